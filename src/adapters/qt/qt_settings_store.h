#pragma once

#include "ports/settings_store.h"

#include <QSettings>

#include <string>
#include <string_view>

namespace brindlecot::qt {

// The settings store as an INI file in the user's configuration folder
// (Brindlecot/Brindlecot.ini under the XDG config folder): one INI section
// per section, every value a string. Names are kept exactly, letter case
// included. Each change is written to the file at once, through a temporary
// file that replaces the old one, so a program that dies loses nothing and
// never leaves half a file. A file that has held a private section stays
// readable by its owner only.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // A store in the given file instead.
    explicit QtSettingsStore(const std::string& filePath);

    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    void SaveSetting(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void DeleteSetting(std::string_view section, std::string_view key) override;
    bool Contains(std::string_view section, std::string_view key) const override;
    void ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                        SectionPrivacy privacy) override;

private:
    void KeepToOwnFile();
    bool MakeFileOwnerOnly();

    mutable QSettings settings_; // reading may refresh it from the file
};

} // namespace brindlecot::qt
