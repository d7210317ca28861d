#include "adapters/qt/qt_console_window.h"

#include "adapters/common/window_arithmetic.h"
#include "adapters/common/window_designs.h"
#include "adapters/qt/qt_skinned_window.h"
#include "console/console.h"
#include "launch/launch_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace brindlecot::qt {
namespace {

QColor ColorOf(Colour colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

QRect PixelsOf(const ScreenUnits& units, const TwipsRect& bounds) {
    const PixelRect rect = units.ToPixels(bounds);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

TwipsRect TwipsOf(const ScreenUnits& units, const QRect& rect) {
    return units.ToTwips({rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()});
}

// Item i of the model is the action whose data is i; -1: nothing chosen.
int ChooseFromMenu(const LaunchMenu& model, QWidget* parent, const QPoint& at) {
    QMenu menu(parent);
    const int count = model.ItemCount();
    for (int index = 0; index < count; ++index) {
        const LaunchMenuItem item = model.Item(index);
        if (!item.visible) {
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(MenuCaption(item.caption)));
        action->setEnabled(item.enabled);
        action->setData(index);
    }
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : -1;
}

} // namespace

// The window itself: its closing and its double-click belong to the console.
class QtConsoleWindow::Widget final : public QtSkinnedWindow {
public:
    explicit Widget(QtConsoleWindow& owner)
        : QtSkinnedWindow(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        owner_.OnClose();
    }
    void changeEvent(QEvent* event) override {
        QtSkinnedWindow::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange) {
            owner_.OnStateChange();
        }
    }
    void moveEvent(QMoveEvent* event) override {
        QtSkinnedWindow::moveEvent(event);
        owner_.OnMove();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            owner_.OnDoubleClick();
            return;
        }
        QtSkinnedWindow::mouseDoubleClickEvent(event);
    }

private:
    QtConsoleWindow& owner_;
};

QtConsoleWindow::QtConsoleWindow(const QIcon& icon, const DesktopWindows& windows)
    : icon_(icon), windows_(windows), window_(new Widget(*this)),
      boxEdit_(new QtCommandBox(window_)), box_(*boxEdit_) {
    window_->setWindowTitle(QString::fromUtf8(kConsoleCaption));
    window_->setWindowIcon(icon_);
    window_->Place(kConsoleDesignBounds);
    boxEdit_->setGeometry(PixelsOf(window_->Units(), kCommandBoxDesignBounds));
    boxEdit_->setAccessibleName(QString::fromUtf8(kCommandBoxName));
    boxEdit_->setAccessibleDescription(QString::fromUtf8(kCommandBoxDescription));
    ApplyColours();
    // The session's end quits the program without closing the window: the
    // settings are saved as when the console closes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window_, [this] { Unload(); });
}

QtConsoleWindow::~QtConsoleWindow() {
    console_ = nullptr;
    delete window_;
}

void QtConsoleWindow::Connect(Console& console) {
    console_ = &console;
    boxEdit_->Connect(&console);
    box_.OnChange([&console] { console.Change(); });
    window_->ForwardMouseTo(console);
}

void QtConsoleWindow::ConnectLaunchMenu(const LaunchMenu& menu,
                                        std::function<void(int item)> onChosen) {
    launchMenu_ = &menu;
    onLaunchChosen_ = std::move(onChosen);
}

QWidget* QtConsoleWindow::Window() const {
    return window_;
}

// The console's end is the program's end: its shutdown runs once, then the
// event loops stop.
void QtConsoleWindow::OnClose() {
    Unload();
    // Queued: the loops stop once the handler that closed the console has
    // returned. While the console starts, that is a dialog's loop, which
    // quit() would leave running (it acts only in the main loop); the
    // program then ends once start-up returns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void QtConsoleWindow::Unload() {
    if (console_ != nullptr && !unloaded_) {
        unloaded_ = true;
        console_->Unload();
    }
}

void QtConsoleWindow::OnMove() {
    if (console_ != nullptr) {
        console_->WindowMoved();
    }
}

void QtConsoleWindow::OnDoubleClick() {
    if (console_ != nullptr) {
        console_->DblClick();
    }
}

// The console hears of it once Qt is done with the change: its answer may
// change the window's type.
void QtConsoleWindow::OnStateChange() {
    QMetaObject::invokeMethod(
        window_,
        [this] {
            if (console_ != nullptr) {
                console_->WindowStateChanged(State());
            }
        },
        Qt::QueuedConnection);
}

void QtConsoleWindow::SetPicture(PictureRef picture) {
    window_->SetPicture(std::move(picture));
}

PictureRef QtConsoleWindow::CurrentPicture() const {
    return window_->CurrentPicture();
}

PixelView QtConsoleWindow::PersistentImage() const {
    return window_->PersistentImage();
}

int QtConsoleWindow::PixelsPerInch() const {
    return window_->PixelsPerInch();
}

TwipsRect QtConsoleWindow::Bounds() const {
    return window_->Bounds();
}

void QtConsoleWindow::Move(const TwipsRect& bounds) {
    window_->Place(bounds);
}

WindowPlacing QtConsoleWindow::PlacedBy() const {
    return windows_.PlacedBy();
}

void QtConsoleWindow::MoveWithPointer() {
    windows_.MoveWithPointer(*window_);
}

void QtConsoleWindow::SetShape(std::span<const PixelRect> outline) {
    window_->SetShape(outline);
}

// A console that appears takes the keyboard, as a program's first window
// does on Windows: window managers do not give it to tool windows.
void QtConsoleWindow::Show() {
    window_->show();
    window_->activateWindow();
    windows_.SeeShown(*window_);
}

void QtConsoleWindow::Hide() {
    window_->hide();
}

TwipsRect QtConsoleWindow::CommandBoxBounds() const {
    return TwipsOf(window_->Units(), boxEdit_->geometry());
}

void QtConsoleWindow::MoveCommandBox(const TwipsRect& bounds) {
    boxEdit_->setGeometry(PixelsOf(window_->Units(), bounds));
}

// Keys typed into the restored console go to the box again.
void QtConsoleWindow::SetCommandBoxVisibility(Visibility visibility) {
    boxEdit_->setVisible(visibility == Visibility::Shown);
    if (visibility == Visibility::Shown && window_->isActiveWindow()) {
        boxEdit_->setFocus();
    }
}

void QtConsoleWindow::SetCommandBoxBackColour(Colour colour) {
    boxBackColour_ = colour & 0xFFFFFF;
    ApplyColours();
}

void QtConsoleWindow::SetCommandBoxTextColour(Colour colour) {
    boxTextColour_ = colour & 0xFFFFFF;
    ApplyColours();
}

void QtConsoleWindow::ApplyColours() {
    QPalette palette = boxEdit_->palette();
    palette.setColor(QPalette::Base, ColorOf(boxBackColour_));
    palette.setColor(QPalette::Text, ColorOf(boxTextColour_));
    boxEdit_->setPalette(palette);
}

void QtConsoleWindow::SetCommandBoxFont(const BoxFont& font) {
    fontName_ = font.name;
    fontPoints_ = font.points.value_or(fontPoints_);
    fontBold_ = font.bold;
    ApplyFont();
}

// Points at the screen's resolution; no size (or a nonsense one) keeps the
// default font's size.
void QtConsoleWindow::ApplyFont() {
    QFont font = QApplication::font();
    if (!fontName_.empty()) {
        font.setFamilies({QString::fromStdString(fontName_)});
    }
    if (const auto pixels = FontPixels(fontPoints_, window_->Units().PixelsPerInchY())) {
        font.setPixelSize(*pixels);
    }
    font.setBold(fontBold_);
    boxEdit_->setFont(font);
}

// A hidden window may have lost its minimised state on the way (the window
// manager's answers come after the hide), so being hidden counts on its own.
WindowState QtConsoleWindow::State() const {
    return window_->isMinimized() || window_->isHidden() ? WindowState::Minimized
                                                         : WindowState::Normal;
}

void QtConsoleWindow::Minimize() {
    window_->showMinimized();
}

void QtConsoleWindow::Restore() {
    // A window hidden after minimising still asks to be mapped iconic unless
    // Qt sees it leave the minimised state; the window manager may have
    // cleared that state while the window was hidden.
    if (window_->isHidden()) {
        window_->setWindowState(Qt::WindowMinimized);
    }
    window_->showNormal();
    windows_.Activate(*window_, activation_);
    windows_.SeeShown(*window_);
}

void QtConsoleWindow::SetTaskbarEntry(TaskbarEntry entry) {
    const Qt::WindowFlags type = entry == TaskbarEntry::Shown ? Qt::Window : Qt::Tool;
    ApplyFlags((window_->windowFlags() & ~Qt::WindowType_Mask) | type);
}

void QtConsoleWindow::Focus() {
    windows_.Activate(*window_, activation_);
    if (boxEdit_->isVisible()) {
        boxEdit_->setFocus();
    } else {
        window_->setFocus();
    }
}

bool QtConsoleWindow::IsActive() const {
    return window_->isVisible() && !window_->isMinimized() && windows_.HasKeyboardFocus(*window_);
}

bool QtConsoleWindow::HasModalWindow() const {
    return QApplication::activeModalWidget() != nullptr;
}

void QtConsoleWindow::ActivateModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return;
    }
    if (modal->isMinimized()) {
        modal->showNormal();
    }
    windows_.Activate(*modal, activation_);
}

void QtConsoleWindow::ActivateFor(const Activation& activation, const std::function<void()>& run) {
    activation_ = activation;
    struct Forget {
        std::optional<Activation>& request;
        ~Forget() { request.reset(); }
    } forget{activation_};
    run();
}

void QtConsoleWindow::Close() {
    window_->close();
}

// Every other window of the program closes as if the user closed it: the
// log, the launch editor, any dialog.
void QtConsoleWindow::CloseOtherWindows() {
    std::vector<QPointer<QWidget>> others;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != window_) {
            others.emplace_back(widget);
        }
    }
    for (const QPointer<QWidget>& widget : others) {
        if (widget != nullptr) {
            widget->close();
        }
    }
}

void QtConsoleWindow::SetZOrder(ZOrder order) {
    Qt::WindowFlags flags = window_->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, order == ZOrder::TopMost);
    ApplyFlags(flags);
}

// The flags are changed on the window as it stands: setting the widget's
// flags would recreate it, hidden.
void QtConsoleWindow::ApplyFlags(Qt::WindowFlags flags) {
    window_->overrideWindowFlags(flags);
    if (QWindow* handle = window_->windowHandle()) {
        handle->setFlags(flags);
    }
}

// The menu shows the model's items as they are: hidden ones are left out,
// disabled ones greyed.
void QtConsoleWindow::PopUpLaunchMenu(int x, int y) {
    if (launchMenu_ == nullptr) {
        return;
    }
    const ScreenUnits& units = window_->Units();
    const int chosen =
        ChooseFromMenu(*launchMenu_, window_,
                       window_->mapToGlobal(QPoint(units.ToPixelsX(x), units.ToPixelsY(y))));
    if (chosen >= 0 && onLaunchChosen_) {
        onLaunchChosen_(chosen);
    }
}

std::uintptr_t QtConsoleWindow::Handle() const {
    return reinterpret_cast<std::uintptr_t>(static_cast<QWidget*>(window_));
}

std::uintptr_t QtConsoleWindow::IconHandle() const {
    return icon_.isNull() ? 0 : reinterpret_cast<std::uintptr_t>(&icon_);
}

} // namespace brindlecot::qt
