#include "adapters/qt/qt_file_lookup.h"

#include "adapters/common/skin_file_path.h"

#include <QFileInfo>
#include <QString>

namespace brindlecot::qt {

bool QtFileLookup::IsOrdinaryFile(std::string_view path) const {
    // The system would read such a path only up to its NUL.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const QFileInfo file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    return file.isFile() && !file.fileName().startsWith(QLatin1Char('.'));
}

std::string QtFileLookup::Locate(std::string_view folder, std::string_view name) const {
    return SkinFilePath(folder, name, NameMatching::AnyCaseEitherSeparator);
}

} // namespace brindlecot::qt
