// Real message boxes, answered by a driver thread as a user would.

#include "adapters/win32/win32_message_boxes.h"
#include "adapters/win32/win32_text.h"

#include "adapters/win32/dialog_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using test::DialogDriver;
using test::PressButton;
using test::UniqueTitle;

struct Answer {
    const char* name;
    Buttons buttons;
    BoxIcon icon;
    // 0 stands for closing the box, which an Ok-only box reports as Ok and an Ok/Cancel box as
    // Cancel.
    int press; // the button's id, or 0 to close the box with its close box
    Choice expected;
};

class MessageBoxAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(MessageBoxAnswers, GiveTheChoiceOfTheButtonPressed) {
    const Answer& answer = GetParam();
    const std::string title = UniqueTitle(answer.name);
    // The owner lambda gives no window, so these boxes have no owner.
    win32::Win32MessageBoxes boxes([] { return HWND{}; });
    // The driver is set up before Show, which blocks until the box is answered; the unique title
    // lets it find this box and no other.
    DialogDriver driver(title, [&](HWND box) {
        if (answer.press == 0) {
            PostMessageA(box, WM_CLOSE, 0, 0);
        } else {
            PressButton(box, answer.press);
        }
    });
    const Choice choice = boxes.Show("Pick one", answer.buttons, answer.icon, title);
    ASSERT_TRUE(driver.Finish()) << "the box was not answered";
    EXPECT_EQ(choice, answer.expected);
}

// Each test is named after its row's name field, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(
    Win32, MessageBoxAnswers,
    ::testing::Values(Answer{"Ok", Buttons::Ok, BoxIcon::None, IDOK, Choice::Ok},
                      Answer{"OkClosed", Buttons::Ok, BoxIcon::Information, 0, Choice::Ok},
                      Answer{"OkCancelOk", Buttons::OkCancel, BoxIcon::None, IDOK, Choice::Ok},
                      Answer{"OkCancelCancel", Buttons::OkCancel, BoxIcon::Exclamation, IDCANCEL,
                             Choice::Cancel},
                      Answer{"OkCancelClosed", Buttons::OkCancel, BoxIcon::None, 0, Choice::Cancel},
                      Answer{"YesNoYes", Buttons::YesNo, BoxIcon::None, IDYES, Choice::Yes},
                      Answer{"YesNoNo", Buttons::YesNo, BoxIcon::None, IDNO, Choice::No}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

// The text of the box's message, wherever the system puts it.
std::wstring MessageText(HWND box) {
    std::wstring found;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) -> BOOL {
            // Only the first Static child with text is taken; returning FALSE stops the
            // enumeration there, and Statics without text are passed over. Text longer than 255
            // characters is cut off.
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            if (std::wstring(className) == L"Static" && text[0] != L'\0') {
                *reinterpret_cast<std::wstring*>(data) = text;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(Win32MessageBoxes, ShowTheTextAndTitleInTheUsersLettersAboveTheOwner) {
    // A hidden popup window stands as the owner; it is never shown and is destroyed at the end.
    const HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    win32::Win32MessageBoxes boxes([owner] { return owner; });
    // "é" exists in every Western code page and in UTF-8.
    const std::string title = UniqueTitle("Caf\xC3\xA9");
    std::wstring text;
    std::wstring shownTitle;
    HWND boxOwner = nullptr;
    // The driver is given the title in the ANSI code page, into which "é" converts on Western
    // systems.
    DialogDriver driver(win32::AnsiFromUtf8(title), [&](HWND box) {
        text = MessageText(box);
        wchar_t caption[256] = {};
        GetWindowTextW(box, caption, 256);
        shownTitle = caption;
        boxOwner = GetWindow(box, GW_OWNER);
        PressButton(box, IDOK);
    });
    // The literal is split after \x9F so that "e" starts a new string and is not read as part of
    // that hex escape.
    boxes.Show("Gr\xC3\xBC\xC3\x9F"
               "e\nzweite Zeile",
               Buttons::Ok, BoxIcon::Information, title);
    ASSERT_TRUE(driver.Finish());
    // The newline is kept, and the UTF-8 letters arrive as the wide characters ü and ß.
    EXPECT_EQ(text, L"Gr\u00FC\u00DFe\nzweite Zeile");
    EXPECT_EQ(shownTitle, win32::WideFromUtf8(title));
    EXPECT_EQ(boxOwner, owner);
    DestroyWindow(owner);
}

} // namespace
} // namespace brindlecot
