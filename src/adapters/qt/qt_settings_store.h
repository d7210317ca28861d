#pragma once

#include "ports/settings_store.h"

#include <QSettings>
#include <QString>

#include <memory>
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
//
// A file that cannot be read whole (binary garbage, a line cut short, more
// than kMaxSettingsFileBytes) is read as far as it can be, and copied to
// "<file>.damaged" before the first change writes it anew. A file that
// cannot be read at all is never written.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // A store in the given file instead.
    explicit QtSettingsStore(const std::string& filePath);
    ~QtSettingsStore() override;

    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override;
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override;
    bool Contains(std::string_view section, std::string_view key) const override;
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override;

private:
    enum class FileState { Whole, Damaged, TooLarge, Unreadable };

    bool MakeFileOwnerOnly();

    void Inspect();
    void OpenReader();
    template <class Change>
    StoreWrite Write(Change change);
    // Copies a damaged file aside and leaves its whole lines in its place.
    std::string SetAside();
    StoreWrite Outcome(std::string failure) const;

    QString path_;
    FileState state_ = FileState::Whole;
    std::string damage_;
    std::string wholeLines_;
    // Reads the file, and holds what the writers could not write; none
    // while the file is not to be read.
    std::unique_ptr<QSettings> reader_;
    // Whether the last write reached the file: until one does, what the
    // reader holds may not be in the file.
    bool written_ = true;
};

} // namespace brindlecot::qt
