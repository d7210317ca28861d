#include "adapters/qt/qt_settings_store.h"

#include "adapters/common/settings_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringList>
#include <QVariant>

#include <utility>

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

QString DefaultPath() {
    const QString name = QString::fromUtf8(kApplicationName);
    return QSettings(QSettings::IniFormat, QSettings::UserScope, name, name).fileName();
}

// Without the system-wide files as fallbacks a deleted key reads as missing,
// not as some other file's value.
std::unique_ptr<QSettings> OpenSettings(const QString& path) {
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    return settings;
}

// QSettings tells only that writing failed; the file system tells why.
std::string WriteProblem(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.exists() && !file.isWritable()) {
        return "the file is read-only or belongs to someone else";
    }
    if (!folder.exists()) {
        return "its folder cannot be made";
    }
    if (!folder.isWritable()) {
        return "its folder is read-only or belongs to someone else";
    }
    if (QStorageInfo(folder.absoluteFilePath()).bytesAvailable() <= 0) {
        return "the disk is full";
    }
    return "the file cannot be written";
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(Utf8(DefaultPath())) {}

QtSettingsStore::QtSettingsStore(const std::string& filePath)
    : path_(QString::fromStdString(filePath)) {
    Inspect();
    OpenReader();
}

QtSettingsStore::~QtSettingsStore() = default;

// The file is looked at before QSettings reads it: QSettings reads any
// size, and parses what it can of the rest without saying which lines it
// dropped.
void QtSettingsStore::Inspect() {
    QFile file(path_);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        state_ = FileState::Unreadable;
        return;
    }
    if (file.size() > static_cast<qint64>(kMaxSettingsFileBytes)) {
        state_ = FileState::TooLarge;
        damage_ = "it is larger than " + std::to_string(kMaxSettingsFileBytes >> 20) + " MiB";
        return;
    }
    const QByteArray bytes = file.readAll();
    SettingsTextCheck check = CheckSettingsText(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!check.damage.empty()) {
        state_ = FileState::Damaged;
        damage_ = std::move(check.damage);
        wholeLines_ = std::move(check.wholeLines);
    }
}

void QtSettingsStore::OpenReader() {
    if (state_ == FileState::Whole || state_ == FileState::Damaged) {
        reader_ = OpenSettings(path_);
    }
}

std::string QtSettingsStore::GetSetting(std::string_view section, std::string_view key,
                                        std::string_view def) const {
    const QVariant value = reader_ ? reader_->value(PathOf(section, key)) : QVariant();
    return value.isValid() ? TextOf(value) : std::string(def);
}

// A value the file already holds is not written again: the console saves
// its skin's name at every start, and a rewrite, flushed to the disk, would
// come before its window shows.
StoreWrite QtSettingsStore::SaveSetting(std::string_view section, std::string_view key,
                                        std::string_view value) {
    if (state_ == FileState::Whole && written_ && Contains(section, key) &&
        GetSetting(section, key, {}) == value) {
        return Outcome({});
    }
    return Write(
        [&](QSettings& settings) { settings.setValue(PathOf(section, key), QStringOf(value)); });
}

StoreWrite QtSettingsStore::DeleteSetting(std::string_view section, std::string_view key) {
    return Write([&](QSettings& settings) { settings.remove(PathOf(section, key)); });
}

// Each change gets a QSettings of its own, whose status tells of this write
// alone (a QSettings never clears an error it once had). It shares the
// reader's view of the file, so a change it cannot write is still read
// back, and goes into the file with the next write that succeeds.
template <class Change>
StoreWrite QtSettingsStore::Write(Change change) {
    if (state_ == FileState::Unreadable) {
        return Outcome("it cannot be read, so it is left as it is");
    }
    std::string damagedCopy;
    if (state_ != FileState::Whole) {
        if (std::string problem = SetAside(); !problem.empty()) {
            return Outcome(std::move(problem));
        }
        damagedCopy = Utf8(path_) + ".damaged";
    }
    const std::unique_ptr<QSettings> writer = OpenSettings(path_);
    change(*writer);
    writer->sync();
    written_ = writer->status() == QSettings::NoError;
    StoreWrite write = Outcome(written_ ? std::string() : WriteProblem(path_));
    if (!damagedCopy.empty()) {
        write.damagedCopy = std::move(damagedCopy);
        write.damage = std::exchange(damage_, {});
    }
    return write;
}

// A file too large to read is moved aside whole; a damaged one is copied,
// so that it stays in place until its whole lines replace it in one step.
std::string QtSettingsStore::SetAside() {
    const QString copy = path_ + QStringLiteral(".damaged");
    QFile::remove(copy);
    if (state_ == FileState::TooLarge) {
        if (!QFile::rename(path_, copy)) {
            return "the damaged file cannot be moved aside (" + WriteProblem(copy) + ")";
        }
    } else {
        QSaveFile whole(path_);
        if (!QFile::copy(path_, copy) || !whole.open(QIODevice::WriteOnly) ||
            whole.write(wholeLines_.data(), static_cast<qint64>(wholeLines_.size())) !=
                static_cast<qint64>(wholeLines_.size()) ||
            !whole.commit()) {
            QFile::remove(copy);
            return "the damaged file cannot be copied aside (" + WriteProblem(copy) + ")";
        }
    }
    state_ = FileState::Whole;
    wholeLines_.clear();
    reader_.reset();
    OpenReader();
    return {};
}

StoreWrite QtSettingsStore::Outcome(std::string failure) const {
    return {std::move(failure), Utf8(path_), {}, {}};
}

bool QtSettingsStore::Contains(std::string_view section, std::string_view key) const {
    return reader_ && reader_->contains(PathOf(section, key));
}

// The changes reach the file in its one rewrite; removing a section that
// is not there writes nothing.
StoreWrite QtSettingsStore::ReplaceSection(std::string_view section,
                                           std::span<const SettingEntry> entries,
                                           SectionPrivacy privacy) {
    // Private values are better not written than written where others can
    // read them.
    if (privacy == SectionPrivacy::OwnerOnly && !entries.empty() && !MakeFileOwnerOnly()) {
        return Outcome("it cannot be made readable by its owner only");
    }
    return Write([&](QSettings& settings) {
        settings.remove(NameOf(section));
        for (const SettingEntry& entry : entries) {
            settings.setValue(PathOf(section, entry.key), QStringOf(entry.value));
        }
    });
}

// Before the private values are written: the rewrite keeps the permissions
// of the file it replaces, so they never lie in a file others can read.
bool QtSettingsStore::MakeFileOwnerOnly() {
    QFile file(path_);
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
