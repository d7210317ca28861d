#include "skin/skin.h"

#include "base/ini_reader.h"
#include "controls/file_common_dialog.h"
#include "controls/window_placement.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/file_lookup.h"
#include "ports/message_boxes.h"
#include "ports/picture_loader.h"
#include "ports/settings_store.h"
#include "skin/skin_numbers.h"
#include "skin/window_shape.h"

#include <memory>
#include <string>
#include <utility>

namespace brindlecot {
namespace {

constexpr std::string_view kRemembered = "Skin";
constexpr std::string_view kDefaultSkinFile = "default.ini";
constexpr std::string_view kNotChosen =
    "You have not chosen a skin. Press OK to try again or Cancel to quit.";
constexpr std::string_view kNotRelative =
    "file not found (a picture is named relative to the skin's folder)";

// A window size for a skin that names none: 201 x 31 pixels at 15 twips a
// pixel, used as it stands whatever the screen.
constexpr int kDefaultWidth = 3015;
constexpr int kDefaultHeight = 465;

std::string Joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path.append(name);
    return path;
}

bool IsMissing(std::string_view value) {
    return value == kIniMissing;
}

// Pictures are named relative to the skin's folder ("..", to share pictures
// between skins, included). A full path, a drive or a network path names no
// file, so that a downloaded skin reaches nothing but its folder's
// neighbourhood, and never a network share.
bool IsRelativeName(std::string_view name) {
    if (name.starts_with('/') || name.starts_with('\\')) {
        return false;
    }
    const bool driveLetter =
        name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return !driveLetter;
}

} // namespace

Skin::Skin(SettingsStore& settings, ConsoleView& view, MessageBoxes& messages,
           const Environment& environment, PictureLoader& pictures, const FileLookup& files,
           FileDialogPort& fileDialog)
    : settings_(settings), view_(view), messages_(messages), environment_(environment),
      pictures_(pictures), files_(files), fileDialog_(fileDialog) {}

Skin::~Skin() = default;

SkinLoad Skin::InitSkin(Placement placement) {
    view_.Hide();
    std::string folder;
    std::string fileName;
    if (!ChooseSkinFile(folder, fileName)) {
        return SkinLoad::Abandoned;
    }
    const IniFile file(Joined(folder, fileName));
    ReadSkinInfo(file);
    ApplyBackground(folder, file);
    ApplyTextSettings(file);
    settings_.SaveSetting(kRemembered, "Dir", folder);
    settings_.SaveSetting(kRemembered, "Name", fileName);
    if (placement == Placement::OnScreen) {
        view_.Move(KeptOnScreen(view_.Bounds(), environment_.WorkAreas()));
    }
    ShapeWindow(view_);
    view_.Show();
    // The console's first frame needs neither of the other pictures.
    LoadOtherPictures(folder, file);
    return SkinLoad::Loaded;
}

bool Skin::ChooseSkinFile(std::string& folder, std::string& fileName) {
    if (TakeDefaultSkin(folder, fileName)) {
        return true;
    }
    folder = settings_.GetSetting(kRemembered, "Dir", "");
    fileName = settings_.GetSetting(kRemembered, "Name", "");
    while (!NamesSkinFile(folder, fileName)) {
        AskForSkinFile(folder, fileName);
        if (NamesSkinFile(folder, fileName)) {
            break;
        }
        if (messages_.Show(kNotChosen, Buttons::OkCancel, BoxIcon::None, "Error") != Choice::Ok) {
            view_.Close();
            return false;
        }
    }
    return true;
}

// A first start (no skin remembered at all, not even the empty one that
// "/s" and the reload command leave) shows the console in the default skin
// of the program folder, if it is there, instead of asking a new user for a
// file in a folder they have never seen.
bool Skin::TakeDefaultSkin(std::string& folder, std::string& fileName) const {
    if (settings_.Contains(kRemembered, "Dir")) {
        return false;
    }
    const char separator = environment_.PathSeparator();
    const std::string defaultFolder =
        environment_.ProgramFolder() + separator + "skins" + separator + "default" + separator;
    if (!NamesSkinFile(defaultFolder, kDefaultSkinFile)) {
        return false;
    }
    folder = defaultFolder;
    fileName = kDefaultSkinFile;
    return true;
}

// The dialog's answer is a full path and a NUL, or a lone NUL after a
// cancel, which leaves the name as it was and a folder that names nothing.
void Skin::AskForSkinFile(std::string& folder, std::string& fileName) {
    FileCommonDialog& dialog = Dialog();
    const char separator = environment_.PathSeparator();
    dialog.SetFilter("Skins|*.ini");
    dialog.SetInitialDirectory(environment_.ProgramFolder() + separator + "skins");
    dialog.SetWindowTitle("Load Skin");
    folder = dialog.GetFileOpenName(Selection::Single);
    const std::size_t last = folder.rfind(separator);
    if (last == std::string::npos) {
        return;
    }
    fileName = folder.substr(last + 1);
    if (!fileName.empty()) {
        fileName.pop_back();
    }
    folder.erase(last + 1);
}

// A path holding a NUL (what a cancelled dialog leaves) names no file,
// whatever a platform's lookup would make of it.
bool Skin::NamesSkinFile(std::string_view folder, std::string_view fileName) const {
    if (folder.empty() || fileName.empty()) {
        return false;
    }
    const std::string path = Joined(folder, fileName);
    return path.find('\0') == std::string::npos && files_.IsOrdinaryFile(path);
}

FileCommonDialog& Skin::Dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<FileCommonDialog>(fileDialog_, environment_.PathSeparator());
    }
    return *dialog_;
}

void Skin::ReadSkinInfo(const IniFile& file) {
    info_.name = file.Read("skin", "name");
    info_.author = file.Read("skin", "author");
    info_.email = file.Read("skin", "email");
    info_.www = file.Read("skin", "www");
    info_.about = file.Read("skin", "about");
}

void Skin::ApplyBackground(std::string_view folder, const IniFile& file) {
    // The window and the normal look share one picture object: pictures
    // never change, and the collapsed look is told apart by its own object.
    if (const std::string image = file.Read("background", "image"); !IsMissing(image)) {
        if (LoadPicture(folder, image, imgShow_)) {
            view_.SetPicture(imgShow_);
        }
    }
    const std::string width = file.Read("background", "width");
    const std::string height = file.Read("background", "height");
    TwipsRect bounds = view_.Bounds();
    bounds.width =
        IsMissing(width) ? kDefaultWidth : SizeInTwips(ParseNumber(width), kTwipsPerDesignPixel);
    bounds.height =
        IsMissing(height) ? kDefaultHeight : SizeInTwips(ParseNumber(height), kTwipsPerDesignPixel);
    view_.Move(bounds);
}

void Skin::LoadOtherPictures(std::string_view folder, const IniFile& file) {
    if (const std::string image = file.Read("background", "hideimage"); !IsMissing(image)) {
        LoadPicture(folder, image, imgHide_);
    }
    if (const std::string image = file.Read("background", "launch"); !IsMissing(image)) {
        LoadPicture(folder, image, imgLaunch_);
    }
}

// A picture that cannot be loaded is reported; its holder keeps what it had
// and the rest of the skin still applies.
bool Skin::LoadPicture(std::string_view folder, std::string_view name, PictureRef& holder) {
    // A name the skin may not use is shown as written; one it may use is
    // found by this system's rules for names.
    const bool relative = IsRelativeName(name);
    const std::string path = relative ? files_.Locate(folder, name) : Joined(folder, name);
    LoadedPicture loaded =
        relative ? pictures_.Load(path) : LoadedPicture{nullptr, std::string(kNotRelative)};
    if (!loaded.picture) {
        messages_.Show("Could not load the picture " + path + ": " + loaded.error, Buttons::Ok,
                       BoxIcon::Exclamation, "Error");
        return false;
    }
    holder = std::move(loaded.picture);
    return true;
}

// A missing value reads as 0 wherever the box has no earlier setting to
// keep: place, size, font name, text colour and boldness are always set.
void Skin::ApplyTextSettings(const IniFile& file) {
    constexpr double twips = kTwipsPerDesignPixel;
    const std::string position = file.Read("text", "position");
    view_.MoveCommandBox({ParsePositionX(position, twips), ParsePositionY(position, twips),
                          SizeInTwips(ParseNumber(file.Read("text", "width")), twips),
                          SizeInTwips(ParseNumber(file.Read("text", "height")), twips)});

    if (const std::string colour = file.Read("text", "backcolor"); !IsMissing(colour)) {
        view_.SetCommandBoxBackColour(ParseColor(colour));
    }
    BoxFont font;
    font.name = file.Read("text", "fontfamily");
    view_.SetCommandBoxTextColour(ParseColor(file.Read("text", "fontcolor")));
    if (const std::string size = file.Read("text", "fontsize"); !IsMissing(size)) {
        font.points = FontPoints(ParseNumber(size));
    }
    font.bold = ParseNumber(file.Read("text", "fontbold")) != 0;
    view_.SetCommandBoxFont(font);
}

void Skin::aboutSkin() {
    const std::string text = info_.name + '\n' + info_.author + '\n' + info_.email + '\n' +
                             info_.www + "\n\n" + info_.about;
    messages_.Show(text, Buttons::Ok, BoxIcon::Information, "About Skin");
}

// The window shows the very picture object of the look, which is how the
// console tells whether it is collapsed.
void Skin::setHide(bool bHide) {
    view_.SetPicture(bHide ? imgHide_ : imgShow_);
    view_.SetCommandBoxVisibility(bHide ? Visibility::Hidden : Visibility::Shown);
    ShapeWindow(view_);
}

} // namespace brindlecot
