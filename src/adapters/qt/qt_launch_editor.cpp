/*
 * Builds the launch editor's dialog on first use and passes its buttons, keys and closing on to
 * the connected LaunchEditor. Made creates the Dialog, whose controls come from the
 * kLaunchEditorControls designs placed in screen units, and hands it the editor's mouse if one is
 * already connected; Connect does the same when the dialog already exists, so either order works.
 * ShowModal runs a nested event loop that Close ends by clearing modal_ and exiting loop_.
 * ShowModal then hides the dialog and gives focus back to the owner. Every skinned-window call
 * goes to the same lazily made dialog.
 */
#include "adapters/qt/qt_launch_editor.h"

#include "adapters/common/window_arithmetic.h"
#include "adapters/common/window_designs.h"
#include "adapters/qt/qt_skinned_window.h"
#include "adapters/qt/qt_text_box.h"
#include "launch/launch_editor.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <array>

namespace brindlecot::qt {
namespace {

using Control = QtLaunchEditor::Control;

// Tried in order, so a desktop lacking the first family falls back to the next one in the list.
const QStringList kDialogFonts = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                  QStringLiteral("Arial"), QStringLiteral("Helvetica")};

// Relies on each Control's value being the position of its design in kLaunchEditorControls, since
// MakeControls fills the array in that order.
std::size_t IndexOf(Control control) {
    return static_cast<std::size_t>(control);
}

// Turns Qt's origin-and-size rectangle into edges, with right and bottom one past the last pixel:
// QRect(10, 20, 100, 50) gives {10, 20, 110, 70}.
PixelRect PixelRectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// Makes the widget for one design kind as a child of parent, which then owns and deletes it; of
// the two button kinds only DefaultButton is made the default button.
QWidget* MakeControl(ControlKind kind, const QString& caption, QWidget* parent) {
    switch (kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::Box: {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        return box;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(caption, parent);
        button->setDefault(kind == ControlKind::DefaultButton);
        return button;
    }
    }
    return nullptr;
}

// Makes one widget per design, in design order, and places each at its design rectangle converted
// to the window's pixels; the array points at widgets the window owns.
std::array<QWidget*, kLaunchEditorControls.size()> MakeControls(QtSkinnedWindow& window) {
    std::array<QWidget*, kLaunchEditorControls.size()> controls{};
    for (std::size_t i = 0; i < kLaunchEditorControls.size(); ++i) {
        const ControlDesign& control = kLaunchEditorControls[i];
        controls[i] = MakeControl(control.kind, QString::fromUtf8(control.caption), &window);
        const PixelRect rect = window.Units().ToPixels(control.place);
        controls[i]->setGeometry(rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top);
    }
    return controls;
}

} // namespace

// The window and its controls. Keys the controls leave alone (Enter, Esc)
// come up to it; its closing is a Cancel.
class QtLaunchEditor::Dialog final : public QtSkinnedWindow {
public:
    // name and path are declared after controls_, so by the time they are built Edit can already
    // find the boxes they wrap.
    Dialog(QtLaunchEditor& owner, QWidget* parent)
        : QtSkinnedWindow(Qt::Tool | Qt::FramelessWindowHint, parent), owner_(owner),
          controls_(MakeControls(*this)), name(Edit(Control::NameBox)),
          path(Edit(Control::PathBox)) {
        setWindowTitle(QString::fromUtf8(kLaunchEditorCaption));
        // Application-modal keeps input away from the program's other windows while the dialog
        // shows, alongside the nested loop that ShowModal runs.
        setWindowModality(Qt::ApplicationModal);
        SetAccessibleRole(QAccessible::Dialog);
        // The desktop's default font is wider than the one the places were
        // made for, and would cut labels short.
        QFont small = font();
        small.setFamilies(kDialogFonts);
        small.setPointSizeF(kLaunchEditorFontPoints);
        setFont(small);
        Place({0, 0, kLaunchEditorWidth, kLaunchEditorHeight});
        // A buddy lets the label's shortcut move focus to its box.
        Label(Control::NameLabel).setBuddy(&Edit(Control::NameBox));
        Label(Control::PathLabel).setBuddy(&Edit(Control::PathBox));
        Button(Control::BrowseButton).setAccessibleName(QString::fromUtf8(kBrowseButtonName));
        for (const Control button : {Control::BrowseButton, Control::OkButton,
                                     Control::CancelButton, Control::RemoveButton}) {
            // Each click goes to the owner, which routes it to the connected editor or, with no
            // editor, treats Cancel as Close.
            QObject::connect(&Button(button), &QPushButton::clicked, this,
                             [this, button] { owner_.OnButton(button); });
        }
    }

    QWidget* At(Control control) const { return controls_[IndexOf(control)]; }
    QLineEdit& Edit(Control control) const { return static_cast<QLineEdit&>(*At(control)); }
    QLabel& Label(Control control) const { return static_cast<QLabel&>(*At(control)); }
    QPushButton& Button(Control control) const { return static_cast<QPushButton&>(*At(control)); }

private:
    QtLaunchEditor& owner_;
    std::array<QWidget*, kLaunchEditorControls.size()> controls_;

public:
    QtTextBox name;
    QtTextBox path;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressDefault();
            return;
        case Qt::Key_Escape:
            // Clicking the Cancel button, rather than calling the owner, sends Esc down the same
            // path as a mouse click.
            Button(Control::CancelButton).click();
            return;
        default:
            QtSkinnedWindow::keyPressEvent(event);
        }
    }
    // The window is allowed to close; what follows is left to the Cancel handling in OnButton.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        owner_.OnButton(Control::CancelButton);
    }

private:
    // The focused button, otherwise OK.
    void PressDefault() {
        // OK is left out because it is the fallback; a focused text box also ends in OK.
        for (const Control button :
             {Control::BrowseButton, Control::CancelButton, Control::RemoveButton}) {
            if (At(button)->hasFocus()) {
                Button(button).click();
                return;
            }
        }
        Button(Control::OkButton).click();
    }
};

QtLaunchEditor::QtLaunchEditor(QWidget* owner, const DesktopWindows& windows)
    : owner_(owner), windows_(windows) {}

// editor_ is cleared first so nothing the dialog reports while being deleted reaches the editor;
// dialog_ is a QPointer, so a dialog its parent already deleted is not deleted twice.
QtLaunchEditor::~QtLaunchEditor() {
    editor_ = nullptr;
    delete dialog_;
}

void QtLaunchEditor::Connect(LaunchEditor& editor) {
    editor_ = &editor;
    // If the dialog does not exist yet, Made forwards the mouse when it builds it.
    if (dialog_ != nullptr) {
        dialog_->ForwardMouseTo(editor);
    }
}

QtLaunchEditor::Dialog& QtLaunchEditor::Made() const {
    if (dialog_ == nullptr) {
        // Made is const so that const queries such as Bounds can build the dialog; dialog_ is
        // mutable, and the Dialog needs a non-const owner.
        auto* self = const_cast<QtLaunchEditor*>(this);
        dialog_ = new Dialog(*self, owner_);
        if (editor_ != nullptr) {
            dialog_->ForwardMouseTo(*editor_);
        }
    }
    return *dialog_;
}

QWidget* QtLaunchEditor::Window() const {
    return &Made();
}

QWidget* QtLaunchEditor::ControlWidget(Control control) const {
    return Made().At(control);
}

// Without a connected editor, Cancel and closing still close the dialog.
void QtLaunchEditor::OnButton(Control button) {
    if (editor_ == nullptr) {
        if (button == Control::CancelButton) {
            Close();
        }
        return;
    }
    switch (button) {
    case Control::OkButton:
        editor_->OkClick();
        break;
    case Control::CancelButton:
        editor_->CancelClick();
        break;
    case Control::RemoveButton:
        editor_->RemoveClick();
        break;
    case Control::BrowseButton:
        editor_->BrowseClick();
        break;
    default:
        break;
    }
}

TextBox& QtLaunchEditor::NameBox() {
    return Made().name;
}

TextBox& QtLaunchEditor::PathBox() {
    return Made().path;
}

void QtLaunchEditor::SetRemoveButton(RemoveButton state) {
    // Any state other than Enabled disables the button.
    Made().At(Control::RemoveButton)->setEnabled(state == RemoveButton::Enabled);
}

// The console is the owner in both cases: the launch menu belongs to it.
void QtLaunchEditor::ShowModal(EditorOwner) {
    // A second ShowModal while one runs returns at once rather than nesting another loop.
    if (modal_) {
        return;
    }
    Dialog& dialog = Made();
    CentreOverOwner();
    // Set before show, so a Close that arrives during showing knows a modal run is under way.
    modal_ = true;
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.Edit(Control::NameBox).setFocus();
    QEventLoop loop;
    loop_ = &loop;
    // A Close during showing cleared modal_ before loop_ existed; the loop is then skipped, since
    // nothing would be left to end it.
    if (modal_) {
        loop.exec(QEventLoop::DialogExec);
    }
    loop_ = nullptr;
    modal_ = false;
    // The dialog may have been deleted while the loop ran; the QPointer is then null.
    if (dialog_ != nullptr) {
        dialog_->hide();
    }
    // Hands activation back to the console, which the dialog had taken.
    if (owner_ != nullptr && owner_->isVisible()) {
        owner_->activateWindow();
    }
}

void QtLaunchEditor::Close() {
    // While modal, ending the nested loop is enough: ShowModal hides the dialog once exec returns.
    if (modal_) {
        modal_ = false;
        if (loop_ != nullptr) {
            loop_->exit();
        }
        return;
    }
    Hide();
}

// Over the owner's middle (without a visible owner, over the screen's), yet
// kept on the screen: the small console may sit in a corner.
void QtLaunchEditor::CentreOverOwner() {
    Dialog& dialog = Made();
    // Available geometry leaves out the desktop's panels, so the dialog is kept clear of them as
    // well.
    const QRect screen = dialog.screen()->availableGeometry();
    QRect area = screen;
    // A hidden or minimized owner gives no useful place, so the screen's middle is used.
    if (owner_ != nullptr && owner_->isVisible() && !owner_->isMinimized()) {
        area = owner_->geometry();
    }
    const PixelRect place =
        CentredOver(PixelRectOf(area), dialog.width(), dialog.height(), PixelRectOf(screen));
    dialog.move(place.left, place.top);
}

void QtLaunchEditor::SetPicture(PictureRef picture) {
    Made().SetPicture(std::move(picture));
}

PictureRef QtLaunchEditor::CurrentPicture() const {
    return Made().CurrentPicture();
}

PixelView QtLaunchEditor::PersistentImage() const {
    return Made().PersistentImage();
}

int QtLaunchEditor::PixelsPerInch() const {
    return Made().PixelsPerInch();
}

TwipsRect QtLaunchEditor::Bounds() const {
    return Made().Bounds();
}

// The dialog keeps its design size; the core moves it only.
void QtLaunchEditor::Move(const TwipsRect& bounds) {
    Dialog& dialog = Made();
    // Only the converted left and top are used; the right and bottom edges are ignored.
    const PixelRect rect = dialog.Units().ToPixels(bounds);
    dialog.move(rect.left, rect.top);
}

WindowPlacing QtLaunchEditor::PlacedBy() const {
    return windows_.PlacedBy();
}

void QtLaunchEditor::MoveWithPointer() {
    windows_.MoveWithPointer(Made());
}

void QtLaunchEditor::SetShape(std::span<const PixelRect> outline) {
    Made().SetShape(outline);
}

void QtLaunchEditor::Show() {
    Made().show();
}

void QtLaunchEditor::Hide() {
    if (dialog_ != nullptr) {
        dialog_->hide();
    }
}

} // namespace brindlecot::qt
