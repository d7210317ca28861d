#include "base/ini_reader.h"

#include "base/file_bytes.h"
#include "base/profile_reader.h"

namespace brindlecot {
namespace {

// The profile reader fills a buffer of this many spaces; what it leaves
// behind its NUL stays spaces.
constexpr std::size_t kValueBufferSize = 200;

// The buffer holds value, NUL, then untouched spaces. Trimming spaces from
// both ends leaves the value without its leading spaces, followed by the
// NUL, which is then dropped; trailing spaces of the value survive because
// the NUL shields them.
std::string TakeBufferText(std::string_view buffer) {
    const auto first = buffer.find_first_not_of(' ');
    const auto last = buffer.find_last_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(buffer.substr(first, last - first));
}

template <typename Reader>
std::string ReadThroughBuffer(Reader read) {
    std::string buffer(kValueBufferSize, ' ');
    if (read(buffer) == 0) {
        return std::string(kIniMissing);
    }
    return TakeBufferText(buffer);
}

} // namespace

std::string ReadIni(std::string_view sPath, std::string_view sSection, std::string_view sKey) {
    return ReadThroughBuffer(
        [&](std::string& buffer) { return ReadProfileString(sPath, sSection, sKey, buffer); });
}

std::string ReadIniText(std::string_view fileBytes, std::string_view sSection,
                        std::string_view sKey) {
    return ReadThroughBuffer([&](std::string& buffer) {
        return ReadProfileStringText(fileBytes, sSection, sKey, buffer);
    });
}

IniFile::IniFile(std::string_view sPath) : bytes_(ReadFileBytes(sPath)) {}

std::string IniFile::Read(std::string_view sSection, std::string_view sKey) const {
    return bytes_ ? ReadIniText(*bytes_, sSection, sKey) : std::string(kIniMissing);
}

} // namespace brindlecot
