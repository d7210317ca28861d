#include "adapters/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

namespace brindlecot::qt {

namespace {

QString QStringOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QSettings reads "/" as a level of groups and folds repeated, leading and
// trailing slashes away, and refuses an empty key. Spelling "%" and "/" as
// "%25" and "%2F", and the empty name as a lone "%" (which no spelled name
// can be), keeps every name its own; QSettings escapes the rest of the INI
// syntax itself.
QString NameOf(std::string_view name) {
    if (name.empty()) {
        return QStringLiteral("%");
    }
    QString text = QStringOf(name);
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return text;
}

QString PathOf(std::string_view section, std::string_view key) {
    return NameOf(section) + QLatin1Char('/') + NameOf(key);
}

// A value edited by hand may hold an unquoted comma, which QSettings reads
// as a list.
std::string TextOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    }
    return value.toString().toStdString();
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(kApplicationName),
                QString::fromUtf8(kApplicationName)) {
    KeepToOwnFile();
}

QtSettingsStore::QtSettingsStore(const std::string& filePath)
    : settings_(QString::fromStdString(filePath), QSettings::IniFormat) {
    KeepToOwnFile();
}

// Without the system-wide files as fallbacks a deleted key reads as missing,
// not as some other file's value.
void QtSettingsStore::KeepToOwnFile() {
    settings_.setFallbacksEnabled(false);
}

std::string QtSettingsStore::GetSetting(std::string_view section, std::string_view key,
                                        std::string_view def) const {
    const QVariant value = settings_.value(PathOf(section, key));
    return value.isValid() ? TextOf(value) : std::string(def);
}

// Nothing in the store is worth stopping the console for: a value that
// cannot be written is lost, as it would be without a store.
void QtSettingsStore::SaveSetting(std::string_view section, std::string_view key,
                                  std::string_view value) {
    settings_.setValue(PathOf(section, key), QStringOf(value));
    settings_.sync();
}

void QtSettingsStore::DeleteSetting(std::string_view section, std::string_view key) {
    settings_.remove(PathOf(section, key));
    settings_.sync();
}

bool QtSettingsStore::Contains(std::string_view section, std::string_view key) const {
    return settings_.contains(PathOf(section, key));
}

// The changes are collected in memory and reach the file in its one
// rewrite; removing a section that is not there writes nothing.
void QtSettingsStore::ReplaceSection(std::string_view section,
                                     std::span<const SettingEntry> entries,
                                     SectionPrivacy privacy) {
    // Private values are better lost than written where others can read them.
    if (privacy == SectionPrivacy::OwnerOnly && !entries.empty() && !MakeFileOwnerOnly()) {
        return;
    }
    settings_.remove(NameOf(section));
    for (const SettingEntry& entry : entries) {
        settings_.setValue(PathOf(section, entry.key), QStringOf(entry.value));
    }
    settings_.sync();
}

// Before the private values are written: the rewrite keeps the permissions
// of the file it replaces, so they never lie in a file others can read.
bool QtSettingsStore::MakeFileOwnerOnly() {
    QFile file(settings_.fileName());
    if (!file.exists()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.close();
    }
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace brindlecot::qt
