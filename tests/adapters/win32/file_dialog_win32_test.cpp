// The real open and save dialogs, driven from a second thread as a user
// would: typing a name and pressing a button.

#include "adapters/win32/win32_file_dialog.h"
#include "adapters/win32/win32_text.h"
#include "controls/file_common_dialog.h"

#include "adapters/win32/dialog_driver.h"
#include "support/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using namespace std::string_literals;
using test::DialogDriver;
using test::PressButton;
using test::UniqueTitle;

constexpr int kFileNameBox = 0x47C; // the file name's combo box
constexpr int kFileTypeBox = 0x470; // the filter's combo box

// The real port, keeping the buffer as it came back.
class RecordingPort final : public FileDialogPort {
public:
    void RunOpen(FileDialogRecord& record) override {
        port_.RunOpen(record);
        buffer = record.file;
    }
    void RunSave(FileDialogRecord& record) override {
        port_.RunSave(record);
        buffer = record.file;
    }

    std::string buffer;

private:
    win32::Win32FileDialogPort port_;
};

std::wstring TextOf(HWND dialog, int id) {
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

// Types the text into the file name box and presses the default button.
DialogDriver::Action Choose(const std::string& utf8Name, std::wstring* fileType = nullptr) {
    return [utf8Name, fileType](HWND dialog) {
        if (fileType != nullptr) {
            *fileType = TextOf(dialog, kFileTypeBox);
        }
        SetDlgItemTextW(dialog, kFileNameBox, win32::WideFromUtf8(utf8Name).c_str());
        PressButton(dialog, IDOK);
    };
}

class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest() : dialog_(port_, '\\') {}

    // The dialog's title, as the driver finds it.
    std::string Title(const std::string& what) {
        const std::string title = UniqueTitle(what);
        dialog_.SetWindowTitle(title);
        return win32::AnsiFromUtf8(title);
    }

    test::TempFolder folder_;
    RecordingPort port_;
    FileCommonDialog dialog_;
};

TEST_F(FileDialogTest, CancelLeavesTheBufferAndGivesOneNul) {
    dialog_.SetFilter("All files|*.*");
    dialog_.SetInitialDirectory(folder_.FolderText());
    DialogDriver driver(Title("Cancel"), [](HWND dialog) { PressButton(dialog, IDCANCEL); });
    const std::string result = dialog_.GetFileOpenName(Selection::Single);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(result, "\0"s);
    EXPECT_EQ(port_.buffer, "\0"s + std::string(259, ' '));
    EXPECT_EQ(dialog_.Count(), 0);
}

TEST_F(FileDialogTest, AChosenFileComesBackAsItsPathAndOneNul) {
    // "é" is in the system code page as well as in UTF-8.
    const std::string file = folder_.Write("caf\xC3\xA9 skin.ini", "[skin]\n");
    dialog_.SetFilter("Skins|*.ini|All files|*.*");
    dialog_.SetInitialDirectory(folder_.FolderText());
    std::wstring fileType;
    DialogDriver driver(Title("Load Skin"), Choose(file, &fileType));
    const std::string result = dialog_.GetFileOpenName(Selection::Single);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(fileType, L"Skins");
    EXPECT_EQ(result, file + "\0"s);
    EXPECT_EQ(port_.buffer.substr(0, file.size() + 1), file + "\0"s);
    EXPECT_EQ(ChosenPath(result), file);
}

TEST_F(FileDialogTest, SeveralChosenFilesComeBackAsFolderAndNames) {
    folder_.Write("a.txt", "a");
    folder_.Write("b.txt", "b");
    dialog_.SetFilter("All files|*.*");
    dialog_.SetInitialDirectory(folder_.FolderText());
    DialogDriver driver(Title("Several"), Choose("\"a.txt\" \"b.txt\""));
    const std::string result = dialog_.GetFileOpenName(Selection::Multiple);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(result, folder_.FolderText() + "\0a.txt\0b.txt\0\0"s);
    EXPECT_EQ(dialog_.Count(), 2);
    EXPECT_EQ(dialog_.GetMultiFilename(2), folder_.PathText("b.txt"));
}

TEST_F(FileDialogTest, TheSaveDialogTakesANewName) {
    dialog_.SetFilter("Skins|*.ini");
    dialog_.SetInitialDirectory(folder_.FolderText());
    dialog_.SetDefaultExtension("ini");
    DialogDriver driver(Title("Save"), Choose("new"));
    const std::string result = dialog_.GetFileSaveName();
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(result, folder_.PathText("new.ini") + "\0"s);
}

} // namespace
} // namespace brindlecot
