// The console window under the real console: its design, placing in twips,
// the box's look, dragging, double-clicks, the launch menu, on-top, the
// window's states and closing.

#include "adapters/qt/qt_console_window.h"
#include "adapters/qt/qt_log_window.h"
#include "adapters/qt/qt_wayland_windows.h"
#include "adapters/qt/qt_x11_windows.h"
#include "support/console_wiring.h"
#include "support/qt_modal_script.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Registers the item vector with Qt's meta-type system so the launch menu's _data rows can carry
// it in a QTest column.
Q_DECLARE_METATYPE(std::vector<brindlecot::LaunchMenuItem>)

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;

// These are the two desktop behaviours a wiring is built with. The default wiring uses the X11
// one. Tests where the desktop, not the program, places the window pass in the Wayland one.
const qt::X11Windows kX11Windows;
const qt::WaylandWindows kWaylandWindows;

// Builds the real console around a Qt window before each test body runs. The view is connected to
// the console, the commands are loaded from the console's alias file, and an empty command is
// completed once.
struct QtConsoleWiring : ConsoleWiring<qt::QtConsoleWindow> {
    // The blank 16 × 16 pixmap still makes a non-null icon, which the first test reads back
    // through IconHandle.
    explicit QtConsoleWiring(const qt::DesktopWindows& windows = kX11Windows)
        : ConsoleWiring(QIcon(QPixmap(16, 16)), windows) {
        view.Connect(console);
        commands.LoadCommands(console.AliasFilePath());
        completion.CompleteCommand("");
    }
};

// A launch menu of exactly these items.
class ItemsMenu final : public LaunchMenu {
public:
    // A test sets these directly. Item checks the index, so one out of range gives an empty
    // caption with both flags false rather than reading past the vector.
    std::vector<LaunchMenuItem> items;

    // Loading does nothing, so the menu shows only what the test put in items.
    void Load() override {}
    int ItemCount() const override { return static_cast<int>(items.size()); }
    std::string Caption(int item) const override { return Item(item).caption; }
    LaunchMenuItem Item(int item) const override {
        return item >= 0 && item < ItemCount() ? items[static_cast<std::size_t>(item)]
                                               : LaunchMenuItem{"", false, false};
    }
    void NewLaunch(std::string_view, std::string_view, LaunchEditing) override {}
};

// Sends a synthetic event straight to the window, taking the global point from where the window is
// now. A release holds no buttons any more; any other event holds the one button, as a drag needs
// to see.
void SendMouse(QWidget* window, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// Returns the popup open now as a QMenu, or null when there is none or it is not a menu.
QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Types the line and presses Return, the way a command reaches the console.
void EnterLine(QWidget* box, const char* line) {
    QTest::keyClicks(box, line);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class QtConsoleWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around every test function and every data row, so each gets new
    // wiring and no window or setting carries over.
    void init() { wiring_ = std::make_unique<QtConsoleWiring>(); }
    void cleanup() { wiring_.reset(); }

    void isAHiddenFramelessToolWindowAtItsDesignSize() {
        const qt::QtConsoleWindow& view = wiring_->view;
        QWidget* window = view.Window();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Brindlecot"));
        QCOMPARE(window->windowType(), Qt::Tool); // no taskbar entry
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->size(), QSize(201, 42));
        QCOMPARE(view.CommandBoxWidget()->geometry(), QRect(17, 8, 156, 22));
        QVERIFY(!view.CommandBoxWidget()->hasFrame());
        // The handle is the window's QWidget pointer as an integer, and the icon handle is a QIcon
        // pointer.
        QCOMPARE(view.Handle(), reinterpret_cast<std::uintptr_t>(window));
        const auto* icon = reinterpret_cast<const QIcon*>(view.IconHandle());
        QVERIFY(icon != nullptr && !icon->isNull());
        QCOMPARE(view.TrayCallbackMessage(), std::uint32_t{0});
    }

    // A screen reader hears a window named as the program, holding a box
    // named "Command" whose description says what Enter does.
    void screenReadersHearTheWindowAndTheBoxByName() {
        const qt::QtConsoleWindow& view = wiring_->view;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view.Window());
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Brindlecot"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(view.CommandBoxWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Command"));
        QVERIFY(box->text(QAccessible::Description).contains(QStringLiteral("press Enter")));
    }

    void placesTheWindowAndTheBoxInTwips() {
        qt::QtConsoleWindow& view = wiring_->view;
        // At the offscreen screen's 15 twips per pixel, 1500 and 3000 twips put the window at
        // (100, 200), and 3015 by 465 twips make it 201 × 31 pixels. Bounds returns the twips
        // unchanged.
        view.Move({1500, 3000, 3015, 465});
        QCOMPARE(view.Window()->geometry(), QRect(100, 200, 201, 31));
        const TwipsRect bounds = view.Bounds();
        QCOMPARE(bounds.left, 1500);
        QCOMPARE(bounds.top, 3000);
        QCOMPARE(bounds.width, 3015);
        QCOMPARE(bounds.height, 465);

        // The box is placed inside the window the same way: 300, 135, 1500 and 300 twips are 20,
        // 9, 100 and 20 pixels.
        view.MoveCommandBox({300, 135, 1500, 300});
        QCOMPARE(view.CommandBoxWidget()->geometry(), QRect(20, 9, 100, 20));
        const TwipsRect box = view.CommandBoxBounds();
        QCOMPARE(box.left, 300);
        QCOMPARE(box.height, 300);

        // A child counts as visible only while its window is shown too, so the window is shown
        // before the box's visibility is tested.
        view.Show();
        view.SetCommandBoxVisibility(Visibility::Hidden);
        QVERIFY(!view.CommandBoxWidget()->isVisible());
        view.SetCommandBoxVisibility(Visibility::Shown);
        QVERIFY(view.CommandBoxWidget()->isVisible());
    }

    void theBoxTakesTheSkinsColours() {
        qt::QtConsoleWindow& view = wiring_->view;
        view.SetCommandBoxBackColour(0x0080FF); // 0x00BBGGRR: orange
        view.SetCommandBoxTextColour(0xFF0000); // blue
        const QPalette palette = view.CommandBoxWidget()->palette();
        // Read as 0x00BBGGRR, 0x0080FF is red 0xFF, green 0x80 and blue 0x00, and 0xFF0000 is pure
        // blue.
        QCOMPARE(palette.color(QPalette::Base), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(palette.color(QPalette::Text), QColor(0x00, 0x00, 0xFF));
    }

    // 12 points at 96 pixels an inch is 12 × 96 / 72 = 16 pixels. No size, or a negative one,
    // leaves the application font's size. A huge size is capped at 16384 pixels.
    void theBoxTakesTheSkinsFont_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels"); // -1: the default font's size
        QTest::newRow("12 points at 96 pixels an inch") << 12.0 << 16;
        QTest::newRow("none") << 0.0 << -1;
        QTest::newRow("below zero") << -5.0 << -1;
        QTest::newRow("absurd") << 1e12 << 16384;
    }
    void theBoxTakesTheSkinsFont() {
        QFETCH(double, points);
        QFETCH(int, pixels);
        qt::QtConsoleWindow& view = wiring_->view;
        view.SetCommandBoxFont({"Courier New", points, true});
        const QFont font = view.CommandBoxWidget()->font();
        QCOMPARE(font.family(), QStringLiteral("Courier New"));
        QVERIFY(font.bold());
        // Where no pixel size comes out, the box keeps the default point size and takes no pixel
        // size.
        if (pixels < 0) {
            QCOMPARE(font.pointSizeF(), QApplication::font().pointSizeF());
        } else {
            QCOMPARE(font.pixelSize(), pixels);
        }
    }

    void draggingWithTheLeftButtonMovesTheWindow() {
        qt::QtConsoleWindow& view = wiring_->view;
        QWidget* window = view.Window();
        // 1500 twips at 15 twips per pixel is 100 pixels each way.
        view.Move({1500, 1500, 3015, 465}); // (100, 100) pixels
        view.Show();
        SendMouse(window, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
        SendMouse(window, QEvent::MouseMove, Qt::RightButton, {40, 40});
        SendMouse(window, QEvent::MouseButtonRelease, Qt::RightButton, {40, 40});
        QCOMPARE(window->pos(), QPoint(100, 100)); // the right button does not drag

        // The window keeps the pointer where it was grabbed. Pressed at (10, 10) and moved to (30,
        // 25), the pointer is at (130, 125) on the screen, so the window goes to (120, 115).
        SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        SendMouse(window, QEvent::MouseMove, Qt::LeftButton, {30, 25});
        QCOMPARE(window->pos(), QPoint(120, 115));
        // Past the window's edge: the grabbed pointer reports a negative point.
        SendMouse(window, QEvent::MouseMove, Qt::LeftButton, {-40, 10});
        // (−40, 10) from the window at (120, 115) is (80, 125) on the screen; less the grab point
        // (10, 10), that is (70, 115). Only the place changes, never the size.
        QCOMPARE(window->pos(), QPoint(70, 115));
        QCOMPARE(window->size(), QSize(201, 31));

        SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
        SendMouse(window, QEvent::MouseMove, Qt::NoButton, {60, 60});
        QCOMPARE(window->pos(), QPoint(70, 115)); // the release ended the drag
    }

    // However the window moved, the console hears of it and writes the
    // place soon after; its own drag only once it ends.
    void aMoveIsWrittenSoonAfter() {
        // Settings are written through a timer that the test advances by hand, so nothing is
        // written until 500 ms pass on it.
        auto& w = *wiring_;
        QWidget* window = w.view.Window();
        w.console.Load();
        w.view.Move({1500, 1500, 3015, 630});
        w.view.Show();
        w.timer.Advance(500ms);

        window->move(130, 140); // as the window manager moves it
        // The outside move arrives as an event, so the test waits until the console has started
        // its timer for the write.
        QTRY_VERIFY(w.timer.Waiting());
        w.timer.Advance(500ms);
        // The place is stored in twips: 130 × 15 = 1950 and 140 × 15 = 2100.
        QCOMPARE(w.settings.GetSetting("Settings", "MainLeft", ""), std::string("1950"));
        QCOMPARE(w.settings.GetSetting("Settings", "MainTop", ""), std::string("2100"));

        SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        SendMouse(window, QEvent::MouseMove, Qt::LeftButton, {30, 25});
        SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 25});
        // No wait is needed after a drag of the console's own. Moving by (20, 15) puts the window
        // at (150, 155), which is 2250 and 2325 twips.
        w.timer.Advance(500ms);
        QCOMPARE(w.settings.GetSetting("Settings", "MainLeft", ""), std::string("2250"));
        QCOMPARE(w.settings.GetSetting("Settings", "MainTop", ""), std::string("2325"));
    }

    // A native Wayland client can neither move its window nor learn where
    // it is: the drag is the compositor's, and the place stored before
    // stays as it was.
    void whereTheDesktopPlacesTheWindowADragMovesNothingAndNoPlaceIsStored() {
        // A wiring of its own with the Wayland behaviour, in place of the default one made in
        // init.
        QtConsoleWiring w(kWaylandWindows);
        QWidget* window = w.view.Window();
        // A place stored earlier, which the quit below must leave as it is.
        w.settings.SaveSetting("Settings", "MainLeft", "1500");
        w.view.Move({1500, 1500, 3015, 465});
        w.view.Show();
        QCOMPARE(w.view.PlacedBy(), WindowPlacing::Desktop);
        SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
        SendMouse(window, QEvent::MouseMove, Qt::LeftButton, {30, 25});
        SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 25});
        // The drag moved nothing: the window stays at (100, 100), where Move put it.
        QCOMPARE(window->pos(), QPoint(100, 100));
        // Under X11 this place would be stored on quitting, as the closing test shows with 4500
        // and 600. Here MainLeft keeps its 1500 and MainTop is never written.
        w.view.Move({4500, 600, 3015, 465});
        EnterLine(w.view.CommandBoxWidget(), "!quit");
        // The main loop, which the closing console ends: its request to end
        // every loop, spent outside one, would end the next test's menu.
        QTimer giveUp;
        // If the quit never ends the loop, exec returns 1 after five seconds, and the comparison
        // fails rather than hanging.
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        giveUp.start(5s);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(w.settings.GetSetting("Settings", "MainLeft", ""), std::string("1500"));
        QVERIFY(!w.settings.Contains("Settings", "MainTop"));
        // Settings other than the place are still written on quitting.
        QCOMPARE(w.settings.GetSetting("Settings", "OnTop", ""), std::string("True"));
    }

    // The token comes forward with the request only: the programs the
    // console starts never see it.
    void aRequestsActivationTokenIsNotLeftBehind() {
        QtConsoleWiring w(kWaylandWindows);
        w.view.Show();
        bool handed = false;
        // The callback hands over a summon request. Checking handed straight after shows it ran
        // before ActivateFor returned, with no event loop turn between.
        w.view.ActivateFor({qt::Activation::Source::User, 0, "token-1"},
                           [&] { handed = true, w.console.HandOver(HandOverRequest::Summon); });
        QVERIFY(handed);
        // The process environment is checked because that is what started programs inherit.
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }

    void aDoubleClickWithTheLeftButtonTogglesTheLook() {
        auto& w = *wiring_;
        // The hidden picture gives the skin a second look to switch to; the normal one is set on
        // the view.
        w.skin.hiddenPicture = std::make_shared<Picture>();
        w.view.SetPicture(std::make_shared<Picture>()); // the normal look
        SendMouse(w.view.Window(), QEvent::MouseButtonDblClick, Qt::RightButton, {5, 5});
        // A right-button double-click asks nothing of the skin.
        QVERIFY(w.skin.hides.empty());
        SendMouse(w.view.Window(), QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
        // The left one records a single request, with true.
        QCOMPARE(w.skin.hides, std::vector<bool>{true});
    }

    void theLaunchMenuShowsTheModelsItems_data() {
        QTest::addColumn<std::vector<LaunchMenuItem>>("items");
        QTest::addColumn<int>("downs"); // Down presses before Enter; 0: Esc
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("chosen");
        // The placeholder is shown but disabled, so Escape closes the menu and nothing is picked.
        QTest::newRow("placeholder")
            << std::vector<LaunchMenuItem>{{"<empty>", true, false}} << 0
            << QStringList{QStringLiteral("<empty>")} << QList<bool>{false} << -1;
        // The ampersand is doubled so it shows as typed. The first Down reaches calc and the
        // second reaches the notes, item 1.
        QTest::newRow("names as typed")
            << std::vector<LaunchMenuItem>{{"calc", true, true}, {"R&D notes", true, true}} << 2
            << QStringList{QStringLiteral("calc"), QStringLiteral("R&&D notes")}
            << QList<bool>{true, true} << 1;
        // The hidden b is left out, so two Downs reach c. The pick still reports its model index,
        // 2, not its place in the menu.
        QTest::newRow("hidden ones left out")
            << std::vector<LaunchMenuItem>{{"a", true, true}, {"b", false, true}, {"c", true, true}}
            << 2 << QStringList{QStringLiteral("a"), QStringLiteral("c")} << QList<bool>{true, true}
            << 2;
    }
    void theLaunchMenuShowsTheModelsItems() {
        QFETCH(std::vector<LaunchMenuItem>, items);
        QFETCH(int, downs);
        ItemsMenu model;
        model.items = items;
        std::vector<int> picked;
        qt::QtConsoleWindow& view = wiring_->view;
        view.ConnectLaunchMenu(model, [&](int item) { picked.push_back(item); });
        view.Move({1500, 1500, 3015, 630});
        view.Show();

        QStringList captions;
        QList<bool> enabled;
        QPoint place;
        // PopUpLaunchMenu returns only once the menu closes, so the reading and key presses run
        // from the script inside the menu's loop. The script waits for a visible menu, then runs
        // the step. The last lambda closes the menu.
        ModalScript script([] { return OpenMenu() != nullptr && OpenMenu()->isVisible(); }, {[&] {
                               place = OpenMenu()->pos();
                               for (const QAction* action : OpenMenu()->actions()) {
                                   captions << action->text();
                                   enabled << action->isEnabled();
                               }
                               for (int i = 0; i < downs; ++i) {
                                   QTest::keyClick(OpenMenu(), Qt::Key_Down);
                               }
                               QTest::keyClick(OpenMenu(),
                                               downs > 0 ? Qt::Key_Return : Qt::Key_Escape);
                           }},
                           [] { OpenMenu()->close(); });
        // 255 and 450 twips are 17 and 30 pixels from the window's corner at (100, 100), which is
        // where the menu is expected to open.
        view.PopUpLaunchMenu(255, 450);
        QVERIFY(script.AllStepsRan());
        QVERIFY(!script.GaveUp());
        QTEST(captions, "captions");
        QTEST(enabled, "enabled");
        QCOMPARE(place, QPoint(100 + 17, 100 + 30));
        QFETCH(int, chosen);
        // A chosen item is reported once; Escape reports nothing.
        QCOMPARE(picked, chosen < 0 ? std::vector<int>{} : std::vector<int>{chosen});
    }

    void onTopFollowsTheConsoleWithoutLosingPlaceOrShape() {
        auto& w = *wiring_;
        QWidget* window = w.view.Window();
        w.console.Load();
        w.view.Move({1500, 1500, 3015, 630});
        w.view.SetShape(std::vector<PixelRect>{{0, 0, 50, 20}});
        w.view.Show();
        // Once the console is loaded, the shown window already stays on top.
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        EnterLine(w.view.CommandBoxWidget(), "!ontop off");
        // Qt hides a widget whose window flags change, so the window must be shown again, in the
        // same place and with its mask kept.
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), QPoint(100, 100));
        // The mask is still the shape set in pixels before the change.
        QCOMPARE(window->mask(), QRegion(0, 0, 50, 20));
        EnterLine(w.view.CommandBoxWidget(), "!ontop on");
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isVisible());
    }

    void theTrayMinimisesHidesAndRestores() {
        auto& w = *wiring_;
        w.console.Load();
        w.view.SetPicture(std::make_shared<Picture>());
        w.view.Show();
        QCOMPARE(w.tray.window, w.view.Handle());

        // A double-click on the tray icon minimises the console, and tray mode then hides it
        // altogether; a second one restores it.
        w.console.TrayEvent(TrayMouse::LeftDoubleClick);
        QCOMPARE(w.view.State(), WindowState::Minimized);
        QVERIFY2(!w.view.Window()->isVisible(), "tray mode hides the minimised console");

        w.console.TrayEvent(TrayMouse::LeftDoubleClick);
        QCOMPARE(w.view.State(), WindowState::Normal);
        QVERIFY(w.view.Window()->isVisible());
    }

    void closingRunsTheShutdownOnceAndClosesOurOtherWindows_data() {
        QTest::addColumn<bool>("byCommand");
        QTest::newRow("the quit command") << true;
        QTest::newRow("the window system") << false;
    }
    void closingRunsTheShutdownOnceAndClosesOurOtherWindows() {
        QFETCH(bool, byCommand);
        auto& w = *wiring_;
        // A log window outside the wiring, which closing the console must hide as well.
        qt::QtLogWindow log;
        log.ShowLog("x");
        w.view.Move({4500, 600, 3015, 630});
        w.view.Show();

        // The quit command and the window system's close must end in the same shutdown, checked
        // below for each row.
        if (byCommand) {
            EnterLine(w.view.CommandBoxWidget(), "!quit");
        } else {
            w.view.Window()->close();
        }
        QVERIFY(!w.view.Window()->isVisible());
        QVERIFY(!log.TextWindow()->isVisible());
        // Closing stores the place as given to Move, in twips.
        QCOMPARE(w.settings.GetSetting("Settings", "MainLeft", ""), std::string("4500"));
        QCOMPARE(w.settings.GetSetting("Settings", "MainTop", ""), std::string("600"));
        QCOMPARE(w.tray.shows, std::vector<bool>{false});

        // A later Close finds the shutdown done, so the tray is not hidden a second time.
        w.view.Close();
        QCOMPARE(w.tray.shows, std::vector<bool>{false});
        // The closing ends the program's event loop, even one that starts
        // only afterwards.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        // The closing has already asked the application to quit, so this loop ends with 0. The
        // single shot turns a hang into a failure after five seconds.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

private:
    // Owned per test and reset in cleanup, so each window is destroyed before the next one is
    // made.
    std::unique_ptr<QtConsoleWiring> wiring_;
};

} // namespace brindlecot::test

// QTEST_MAIN makes the QApplication and runs the private slots in order. The moc include supplies
// the meta-object for the Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(brindlecot::test::QtConsoleWindowTest)
#include "console_window_qt_test.moc"
