// The launch editor as a real modal dialog over a real console window: its
// controls, its keys, what it stores, its outline and dragging.

#include "adapters/null/memory_settings_store.h"
#include "adapters/qt/qt_console_window.h"
#include "adapters/qt/qt_launch_editor.h"
#include "adapters/qt/qt_x11_windows.h"
#include "commands/command_table.h"
#include "console/completion.h"
#include "launch/launch_editor.h"
#include "launch/launch_list.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/qt_modal_script.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// These let Control, TwipsRect and step functions be QTest data columns.
Q_DECLARE_METATYPE(brindlecot::qt::QtLaunchEditor::Control)
Q_DECLARE_METATYPE(brindlecot::TwipsRect)
Q_DECLARE_METATYPE(std::function<void()>)

namespace brindlecot::test {
namespace {

using Control = qt::QtLaunchEditor::Control;

// The console window, the dialog over it and the launch list and editor over
// an in-memory store.
struct EditorWiring {
    // The body runs after every member is built; it joins the dialog to the editor, then places
    // and shows the console window the dialog opens over.
    EditorWiring() {
        dialog.Connect(editor);
        console.Move({6000, 4500, 3015, 630});
        console.Show();
    }

    // Writes one launch straight into the store, Path then Name, under the slot's section, for
    // Load to pick up.
    void Store(int slot, std::string_view name, std::string_view path) {
        settings.SaveSetting(LaunchSection(slot), "Path", path);
        settings.SaveSetting(LaunchSection(slot), "Name", name);
    }
    std::string Stored(int slot, std::string_view key) const {
        // <missing> marks a key the store does not hold, so a test can tell an empty value from no
        // value.
        return settings.GetSetting(LaunchSection(slot), key, "<missing>");
    }

    qt::X11Windows windows;
    qt::QtConsoleWindow console{QIcon(), windows};
    // The dialog is built over the console's window, which the opening test expects back as its
    // parent.
    qt::QtLaunchEditor dialog{console.Window(), windows};
    MemorySettingsStore settings;
    FakeMessageBoxes messages;
    FakeEnvironment environment;
    FakeFileDialogPort fileDialog;
    CommandTable commands;
    // Empty until a test sets it; the editor reaches it through a lambda that returns the member's
    // current value, so a picture set later is the one it sees.
    PictureRef launchPicture;
    CompletionList completion{list, commands};
    LaunchList list{settings, messages, editor, [this] { completion.CompleteCommand(""); }};
    LaunchEditor editor{dialog,     list,        settings,
                        fileDialog, environment, [this] { return launchPicture; }};
};

void SendMouse(QWidget* window, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // After a release no buttons are held, as with a real release; press and move hold the button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the window's position can be checked straight after the drag.
    QApplication::sendEvent(window, &event);
}

// A picture smaller than the dialog: a corner and a hole cut out.
PictureRef CutPicture() {
    auto picture = std::make_shared<Picture>();
    picture->width = 40;
    picture->height = 20;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            // Key-coloured pixels are the corner where x + y < 6 (21 pixels) and a 5 by 4 hole at
            // x 20 to 24, y 5 to 8; every other pixel is 0x336699.
            const bool key = x + y < 6 || (x >= 20 && x < 25 && y >= 5 && y < 9);
            picture->pixels.push_back(key ? PixelOf(kKeyColour) : 0x336699);
        }
    }
    return picture;
}

} // namespace

class QtLaunchEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init before and cleanup after each test function, so each row starts with a fresh
    // store, console and dialog.
    void init() { w_ = std::make_unique<EditorWiring>(); }
    void cleanup() { w_.reset(); }

    void controlsSitWhereDesigned_data() {
        QTest::addColumn<Control>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<TwipsRect>("place");
        // What a screen reader calls it: the boxes by their labels, the
        // browse button by what it does.
        QTest::addColumn<QString>("spoken");
        QTest::newRow("name label")
            << Control::NameLabel << QStringLiteral("Launch &Name:")
            << TwipsRect{165, 180, 1080, 270} << QStringLiteral("Launch Name:");
        // Boxes have no caption; the empty QString matches the caption left unset for them.
        QTest::newRow("name box") << Control::NameBox << QString()
                                  << TwipsRect{1335, 165, 2325, 270}
                                  << QStringLiteral("Launch Name:");
        QTest::newRow("path label")
            << Control::PathLabel << QStringLiteral("Launch &Path:")
            << TwipsRect{165, 525, 1080, 210} << QStringLiteral("Launch Path:");
        QTest::newRow("path box") << Control::PathBox << QString()
                                  << TwipsRect{1335, 510, 4260, 270}
                                  << QStringLiteral("Launch Path:");
        // The browse button shows ... but is spoken as Browse.
        QTest::newRow("browse") << Control::BrowseButton << QStringLiteral("...")
                                << TwipsRect{5625, 495, 270, 300} << QStringLiteral("Browse");
        QTest::newRow("OK") << Control::OkButton << QStringLiteral("&OK")
                            << TwipsRect{4200, 1005, 870, 390} << QStringLiteral("OK");
        QTest::newRow("Cancel") << Control::CancelButton << QStringLiteral("&Cancel")
                                << TwipsRect{5160, 1005, 870, 390} << QStringLiteral("Cancel");
        QTest::newRow("Remove") << Control::RemoveButton << QStringLiteral("&Remove")
                                << TwipsRect{165, 1080, 750, 345} << QStringLiteral("Remove");
    }
    void controlsSitWhereDesigned() {
        QFETCH(Control, control);
        QFETCH(TwipsRect, place);
        QWidget* widget = w_->dialog.ControlWidget(control);
        // Divides each twips value by 15, so the name label's {165, 180, 1080, 270} must sit at
        // QRect(11, 12, 72, 18).
        QCOMPARE(widget->geometry(),
                 QRect(place.left / 15, place.top / 15, place.width / 15, place.height / 15));
        QString caption;
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            caption = label->text();
        } else if (const auto* button = qobject_cast<QPushButton*>(widget)) {
            caption = button->text();
        } else {
            const auto* box = qobject_cast<QLineEdit*>(widget);
            // Anything that is neither a label nor a button must be a frameless line edit, and its
            // caption stays empty.
            QVERIFY(box != nullptr && !box->hasFrame());
        }
        QTEST(caption, "caption");
        // The spoken names drop the & that marks each mnemonic.
        QTEST(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), "spoken");
        QCOMPARE(QAccessible::queryAccessibleInterface(widget->window())->role(),
                 QAccessible::Dialog);
    }

    void opensModallyOverTheConsoleWithTheFocusInTheNameBox() {
        QWidget* window = w_->dialog.Window();
        QVERIFY(
            qobject_cast<QPushButton*>(w_->dialog.ControlWidget(Control::OkButton))->isDefault());
        // The first step runs while the dialog is modal and showing; Esc then closes it so Run can
        // return.
        Run({[&] {
                 QCOMPARE(QApplication::activeModalWidget(), window);
                 QCOMPARE(window->focusWidget(), w_->dialog.ControlWidget(Control::NameBox));
                 QCOMPARE(window->windowTitle(), QStringLiteral("Edit Launch"));
                 QCOMPARE(window->windowType(), Qt::Tool); // no taskbar entry
                 QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
                 QVERIFY(window->parentWidget() == w_->console.Window()); // kept in front
             },
             Press(Qt::Key_Escape)},
            [this] { w_->list.NewLaunch("", "", LaunchEditing::ShowEditor); });
        QVERIFY(!window->isVisible());
        QVERIFY(!w_->dialog.IsModal());

        const QRect own = window->geometry();
        const QRect owner = w_->console.Window()->geometry();
        // 6225 by 1575 twips is 415 by 105 pixels.
        QCOMPARE(own.size(), QSize(6225 / 15, 1575 / 15));
        // Centres may differ by one pixel because integer halving rounds odd sizes.
        QVERIFY(std::abs(own.center().x() - owner.center().x()) <= 1); // centred
        QVERIFY(std::abs(own.center().y() - owner.center().y()) <= 1);
        // Remove is off because a new launch has nothing stored to remove.
        QVERIFY(!w_->dialog.ControlWidget(Control::RemoveButton)->isEnabled()); // a new launch
    }

    void tabWalksTheControlsInOrder() {
        // Editing a stored launch, opened by clicking slot 0, enables Remove, so Tab reaches it.
        w_->Store(0, "notes", "notepad");
        w_->list.Load();
        std::vector<QWidget*> order;
        std::vector<Control> steps{Control::PathBox,      Control::BrowseButton, Control::OkButton,
                                   Control::CancelButton, Control::RemoveButton, Control::NameBox};
        Run({[&] {
                 // Six Tabs from the name box pass every other control and come back to the name
                 // box.
                 for (std::size_t i = 0; i < steps.size(); ++i) {
                     QTest::keyClick(Focused(), Qt::Key_Tab);
                     order.push_back(Focused());
                 }
             },
             Press(Qt::Key_Escape)},
            [this] { w_->list.Click(0); });
        std::vector<QWidget*> expected;
        for (const Control control : steps) {
            expected.push_back(w_->dialog.ControlWidget(control));
        }
        QVERIFY(order == expected);
    }

    void enterStoresTheTypedLaunchOnceNameAndPathAreGiven() {
        // With slot 0 taken, the new launch must land in slot 1.
        w_->Store(0, "first", "first.exe");
        w_->list.Load();
        // The & in R&D is typed literally and must reach the store and the caption unchanged.
        Run({[this] { QTest::keyClicks(Focused(), "R&D calc"); },
             Press(Qt::Key_Return), // no path yet: stays open
             [this] {
                 QVERIFY(w_->dialog.Window()->isVisible());
                 // Alt+P is the path label's mnemonic and must move focus to the path box.
                 QTest::keyClick(Focused(), Qt::Key_P, Qt::AltModifier); // the label's key
             },
             [this] {
                 QCOMPARE(Focused(), w_->dialog.ControlWidget(Control::PathBox));
                 QTest::keyClicks(Focused(), "calc.exe /x");
             },
             Press(Qt::Key_Return)},
            [this] { w_->list.NewLaunch("", "", LaunchEditing::ShowEditor); });
        QCOMPARE(w_->Stored(1, "Name"), std::string("R&D calc"));
        QCOMPARE(w_->Stored(1, "Path"), std::string("calc.exe /x"));
        QCOMPARE(w_->list.Caption(1), std::string("R&D calc"));
        QVERIFY(!w_->dialog.Window()->isVisible());
    }

    void cancellingStoresNothing_data() {
        QTest::addColumn<std::function<void()>>("cancel");
        QTest::newRow("Esc") << Press(Qt::Key_Escape);
        QTest::newRow("Alt+C") << Press(Qt::Key_C, Qt::AltModifier);
        QTest::newRow("closing") << std::function<void()>([this] { w_->dialog.Window()->close(); });
        // Return on the focused Cancel must cancel, even though OK is the default button.
        QTest::newRow("Enter on Cancel") << std::function<void()>([this] {
            w_->dialog.ControlWidget(Control::CancelButton)->setFocus();
            QTest::keyClick(Focused(), Qt::Key_Return);
        });
    }
    void cancellingStoresNothing() {
        QFETCH(std::function<void()>, cancel);
        w_->Store(0, "notes", "notepad.exe");
        w_->list.Load();
        // Each way of cancelling opens slot 0, changes its name box and then cancels.
        Run({[this] { QTest::keyClicks(Focused(), "changed"); }, cancel},
            [this] { w_->list.Click(0); });
        QVERIFY(!w_->dialog.Window()->isVisible());
        QCOMPARE(w_->Stored(0, "Name"), std::string("notes"));
        // Nothing was written to a new slot either.
        QCOMPARE(w_->Stored(1, "Path"), std::string("<missing>"));
    }

    void removeShiftsTheLaunchesAboveDown() {
        w_->Store(0, "a", "a.exe");
        w_->Store(1, "b", "b.exe");
        w_->list.Load();
        // The editor opens filled with slot 0's name and path, with Remove enabled.
        Run({[this] {
                 QVERIFY(w_->dialog.ControlWidget(Control::RemoveButton)->isEnabled());
                 QCOMPARE(w_->dialog.NameBox().Text(), std::string("a"));
                 QCOMPARE(w_->dialog.PathBox().Text(), std::string("a.exe"));
             },
             Press(Qt::Key_R, Qt::AltModifier)},
            [this] { w_->list.Click(0); });
        // b moved down from slot 1 to slot 0 and slot 1 is empty, so the next free slot is 1.
        QCOMPARE(w_->Stored(0, "Name"), std::string("b"));
        QCOMPARE(w_->Stored(1, "Path"), std::string("<missing>"));
        QCOMPARE(w_->list.nextLaunch(), 1);
    }

    void theOutlineIsThePicturesNonMagentaPixelsAndTheBackgroundDrags() {
        w_->launchPicture = CutPicture();
        QWidget* window = w_->dialog.Window();
        QPoint opened;
        Run({[&] {
                 const QRegion mask = window->mask();
                 // Walks every pixel of the 415 by 105 window: inside the 40 by 20 picture, only
                 // key-coloured pixels are cut from the mask, and everything beyond the picture
                 // stays in.
                 for (int y = 0; y < window->height(); ++y) {
                     for (int x = 0; x < window->width(); ++x) {
                         const bool key = x < 40 && y < 20 &&
                                          w_->launchPicture->View().ColourAt(x, y) == kKeyColour;
                         QVERIFY(mask.contains(QPoint(x, y)) == !key);
                     }
                 }
                 opened = window->pos();
                 // (200, 80) lies outside the picture and on no control's rectangle from the table
                 // above, so the press lands on the background.
                 SendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, {200, 80});
                 SendMouse(window, QEvent::MouseMove, Qt::LeftButton, {210, 85});
                 SendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, {210, 85});
                 // The 10 by 5 pixel drag moves the window by the same amount without resizing it.
                 QCOMPARE(window->pos(), opened + QPoint(10, 5));
                 QCOMPARE(window->size(), QSize(415, 105));
             },
             Press(Qt::Key_Escape)},
            [this] { w_->list.NewLaunch("", "", LaunchEditing::ShowEditor); });
    }

private:
    QWidget* Focused() const { return w_->dialog.Window()->focusWidget(); }

    std::function<void()> Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Focused is called when the step runs, not when it is built, so the key goes to whatever
        // has focus at that moment.
        return [this, key, modifiers] { QTest::keyClick(Focused(), key, modifiers); };
    }

    // Opens the dialog with `open` and plays the steps while it is up; it
    // must have closed by the end.
    void Run(std::vector<ModalScript::Step> steps, const std::function<void()>& open) {
        qt::QtLaunchEditor& dialog = w_->dialog;
        // The first lambda tells the script the dialog is up only while it is modal and visible;
        // the last closes it, for the case the GaveUp check reports.
        ModalScript script([&dialog] { return dialog.IsModal() && dialog.Window()->isVisible(); },
                           std::move(steps), [&dialog] { dialog.Close(); });
        open();
        // Every step must have run, and the script must not have had to close the dialog itself.
        QVERIFY2(script.AllStepsRan(), "the dialog closed before every step ran");
        QVERIFY2(!script.GaveUp(), "the steps left the dialog open");
    }

    std::unique_ptr<EditorWiring> w_;
};

} // namespace brindlecot::test

QTEST_MAIN(brindlecot::test::QtLaunchEditorTest)
#include "launch_editor_qt_test.moc"
