/*
 * Connects Qt line edits to the core: QtTextBox turns the core's byte offsets into UTF-16
 * positions and back and reports every text change, while QtCommandBox passes chosen key presses,
 * key releases and dropped local files to a Console. Both directions of position conversion never
 * split a character, so a position the core gets back always begins one. Dropped files reach the
 * console through a queued call, after the drop has been answered.
 */
#include "adapters/qt/qt_text_box.h"

#include "base/utf8.h"
#include "console/console.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::qt {
namespace {

// The UTF-16 position of a byte offset; an offset inside a character counts
// as the start of that character.
int UnitsBefore(const std::string& text, int bytes) {
    // A negative offset counts as 0. For "aé", where é takes bytes 1 and 2, offset 2 falls inside
    // é and gives 1 unit, the length of "a".
    const std::size_t end = Utf8CharacterStart(text, static_cast<std::size_t>(std::max(bytes, 0)));
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(end)).size());
}

// Units are clamped to the text. A position between the two halves of a surrogate pair moves back
// before the pair: in "a😀" unit 2 gives end 1 and so 1 byte, where the lone high surrogate would
// otherwise be encoded.
int BytesBefore(const QString& text, int units) {
    qsizetype end = std::clamp<qsizetype>(units, 0, text.size());
    if (end > 0 && end < text.size() && text[end - 1].isHighSurrogate()) {
        --end; // never half a character
    }
    return static_cast<int>(QStringView(text).left(end).toUtf8().size());
}

// Only file URLs count, so a drag of plain text or a web link finds nothing here and the drag
// handlers pass it on to QLineEdit; no data gives an empty list.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data == nullptr) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.push_back(url.toLocalFile().toStdString());
        }
    }
    return files;
}

// The keys whose presses the console handles; auto-repeated presses too.
std::optional<Key> PressedKey(int key) {
    // Keypad Enter is treated the same as Return.
    switch (key) {
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    default:
        return std::nullopt;
    }
}

DropModifiers HeldModifiers(Qt::KeyboardModifiers modifiers) {
    // Any one of Shift, Control or Alt counts as held; Meta does not.
    const bool held =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    return held ? DropModifiers::Held : DropModifiers::None;
}

} // namespace

QtTextBox::QtTextBox(QLineEdit& edit)
    : edit_(edit),
      changed_(QObject::connect(&edit_, &QLineEdit::textChanged, [this] { RaiseChange(); })) {}

QtTextBox::~QtTextBox() {
    QObject::disconnect(changed_);
}

void QtTextBox::RaiseChange() const {
    if (onChange_) {
        onChange_();
    }
}

std::string QtTextBox::Text() const {
    return edit_.text().toStdString();
}

void QtTextBox::SetText(std::string_view text) {
    const QString wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // An unchanged text makes QLineEdit emit no textChanged, so the change is raised here;
    // otherwise setText emits it and changed_ raises it, which gives one notification either way.
    if (wanted == edit_.text()) {
        RaiseChange();
    } else {
        edit_.setText(wanted);
    }
}

int QtTextBox::SelStart() const {
    // With nothing selected the selection starts at the cursor and SelLength is 0.
    const int start = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    return BytesBefore(edit_.text(), start);
}

int QtTextBox::SelLength() const {
    if (!edit_.hasSelectedText()) {
        return 0;
    }
    const QString text = edit_.text();
    return BytesBefore(text, edit_.selectionEnd()) - BytesBefore(text, edit_.selectionStart());
}

void QtTextBox::Select(int start, int length) {
    const std::string text = Text();
    const int size = static_cast<int>(text.size());
    // Clamping is done in bytes before conversion: for "abc", Select(2, 10) gives first 2 and last
    // 2 + min(10, 1) = 3, so only "c" is selected.
    const int first = std::clamp(start, 0, size);
    const int last = first + std::clamp(length, 0, size - first);
    const int from = UnitsBefore(text, first);
    edit_.setSelection(from, UnitsBefore(text, last) - from);
}

QtCommandBox::QtCommandBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAcceptDrops(true);
}

void QtCommandBox::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<Key> key = PressedKey(event->key()); key && console_ != nullptr) {
        // In case KeyDown destroys the box, the QPointer goes null and the method returns without
        // touching the freed widget.
        const QPointer<QtCommandBox> alive(this);
        console_->KeyDown(*key);
        if (alive == nullptr) {
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QLineEdit leaves Enter presses ignored so that they pass to the parent; accepting the
        // press keeps it here.
        event->accept(); // the line runs at the release
    }
}

void QtCommandBox::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeated releases go to QLineEdit as usual. The Enter, Up and Down releases that reach
    // the console are consumed and never reach QLineEdit.
    if (console_ != nullptr && !event->isAutoRepeat()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            console_->KeyUp(Key::Enter);
            return;
        case Qt::Key_Up:
            console_->KeyUp(Key::Up);
            return;
        case Qt::Key_Down:
            console_->KeyUp(Key::Down);
            return;
        default:
            break;
        }
    }
    QLineEdit::keyReleaseEvent(event);
}

void QtCommandBox::dragEnterEvent(QDragEnterEvent* event) {
    if (LocalFiles(event->mimeData()).empty()) {
        QLineEdit::dragEnterEvent(event);
        return;
    }
    // Accepting the enter is what makes Qt deliver the later move and drop events for the files.
    event->acceptProposedAction();
}

void QtCommandBox::dragMoveEvent(QDragMoveEvent* event) {
    if (LocalFiles(event->mimeData()).empty()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

// The drop is answered first, and the console told afterwards: a plain drop
// opens the modal launch editor, and the program the files came from waits
// for the answer.
void QtCommandBox::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    const DropModifiers modifiers = HeldModifiers(event->modifiers());
    // With this as the context object, the queued call is dropped if the box is destroyed first.
    // console_ is read when the call runs, so a Connect made in between decides where the files
    // go.
    QMetaObject::invokeMethod(
        this,
        [this, files = std::move(files), modifiers] {
            if (console_ != nullptr) {
                console_->FilesDropped(files, modifiers);
            }
        },
        Qt::QueuedConnection);
}

} // namespace brindlecot::qt
