#pragma once

#include "ports/picture.h"
#include "skin/skin_control.h"

#include <memory>
#include <string>
#include <string_view>

namespace brindlecot {

class ConsoleView;
class Environment;
class FileCommonDialog;
class FileDialogPort;
class FileLookup;
class IniFile;
class MessageBoxes;
class PictureLoader;
class SettingsStore;

// The descriptive texts of the skin loaded last, as the skin file gives them.
struct SkinInfo {
    std::string name;
    std::string author;
    std::string email;
    std::string www;
    std::string about;
};

// The console's skin: finds the skin file (remembered, or picked by the
// user), dresses the console and its command box from it, and switches
// between the normal and the collapsed look.
class Skin final : public SkinControl {
public:
    Skin(SettingsStore& settings, ConsoleView& view, MessageBoxes& messages,
         const Environment& environment, PictureLoader& pictures, const FileLookup& files,
         FileDialogPort& fileDialog);
    ~Skin() override;
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Keeps the console hidden until the skin is applied and shaped. The
    // skin is remembered only once it has been applied.
    SkinLoad InitSkin(Placement placement) override;
    void aboutSkin() override;
    void setHide(bool bHide) override;
    PictureRef HiddenPicture() const override { return imgHide_; }
    PictureRef ShownPicture() const { return imgShow_; }
    // The launch editor's background.
    PictureRef LaunchPicture() const { return imgLaunch_; }
    const SkinInfo& Info() const { return info_; }

    // Sets `folder` (ending in the path separator) and `fileName` to the
    // remembered skin file, at the first start to the program folder's
    // default skin, or asks the user until they name an existing one.
    // false: the user gave up, and the console has been closed.
    bool ChooseSkinFile(std::string& folder, std::string& fileName);
    // Each part of a skin reads the one copy of its file that InitSkin read.
    void ReadSkinInfo(const IniFile& file);
    // The window's picture (named relative to `folder`) and its size.
    void ApplyBackground(std::string_view folder, const IniFile& file);
    // The collapsed look's picture and the launch editor's, which the
    // console's first frame does not need.
    void LoadOtherPictures(std::string_view folder, const IniFile& file);
    // The command box's place, size, colours and font.
    void ApplyTextSettings(const IniFile& file);

private:
    bool NamesSkinFile(std::string_view folder, std::string_view fileName) const;
    bool TakeDefaultSkin(std::string& folder, std::string& fileName) const;
    void AskForSkinFile(std::string& folder, std::string& fileName);
    bool LoadPicture(std::string_view folder, std::string_view name, PictureRef& holder);
    FileCommonDialog& Dialog();

    SettingsStore& settings_;
    ConsoleView& view_;
    MessageBoxes& messages_;
    const Environment& environment_;
    PictureLoader& pictures_;
    const FileLookup& files_;
    FileDialogPort& fileDialog_;
    std::unique_ptr<FileCommonDialog> dialog_; // made on first use
    SkinInfo info_;
    PictureRef imgShow_;
    PictureRef imgHide_;
    PictureRef imgLaunch_;
};

} // namespace brindlecot
