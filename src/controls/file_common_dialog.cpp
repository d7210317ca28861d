#include "controls/file_common_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace brindlecot {

namespace {

constexpr std::uint32_t kSingleFlags = kOfnExplorer | kOfnHideReadOnly;
constexpr std::uint32_t kMultipleFlags = kSingleFlags | kOfnAllowMultiSelect;

// A NUL first gives the dialog an empty name field; the spaces give the
// buffer its size.
std::string EmptyFileBuffer() {
    std::string buffer(kFileBufferSize, ' ');
    buffer[0] = '\0';
    return buffer;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every answer of a dialog ends in a NUL. Anything else, such as the size a
// dialog leaves when the chosen names do not fit, names no file.
std::string ResultOf(std::string_view buffer) {
    const std::string_view result = TrimSpaces(buffer);
    if (result.empty() || result.back() != '\0') {
        return std::string(1, '\0');
    }
    return std::string(result);
}

// The NUL-terminated texts of a result; text after the last NUL is dropped.
std::vector<std::string_view> Fields(std::string_view result) {
    std::vector<std::string_view> fields;
    for (auto end = result.find('\0'); end != std::string_view::npos; end = result.find('\0')) {
        fields.push_back(result.substr(0, end));
        result.remove_prefix(end + 1);
    }
    return fields;
}

} // namespace

void FileCommonDialog::SetFilter(std::string_view filter) {
    std::string text(filter);
    std::replace(text.begin(), text.end(), '|', '\0');
    text.push_back('\0');
    record_.filter = std::move(text);
}

std::string FileCommonDialog::GetFileOpenName(Selection selection) {
    return Run(&FileDialogPort::RunOpen,
               selection == Selection::Multiple ? kMultipleFlags : kSingleFlags);
}

std::string FileCommonDialog::GetFileSaveName() {
    return Run(&FileDialogPort::RunSave, kSingleFlags);
}

std::string FileCommonDialog::Run(void (FileDialogPort::*run)(FileDialogRecord&),
                                  std::uint32_t flags) {
    record_.file = EmptyFileBuffer();
    record_.flags = flags;
    (port_.*run)(record_);
    result_ = ResultOf(record_.file);
    return result_;
}

int FileCommonDialog::Count() const {
    const auto nuls = static_cast<int>(std::count(result_.begin(), result_.end(), '\0'));
    // A multiple selection ends in two NULs; so does one file picked in a
    // dialog that allowed several.
    return nuls - 2 >= 1 ? nuls - 2 : nuls - 1;
}

std::string FileCommonDialog::GetMultiFilename(int number) const {
    const std::vector<std::string_view> fields = Fields(result_);
    if (number < 1 || static_cast<std::size_t>(number) >= fields.size()) {
        return {};
    }
    std::string path(fields[0]);
    if (path.empty() || path.back() != separator_) {
        path.push_back(separator_);
    }
    path.append(fields[static_cast<std::size_t>(number)]);
    // A folder alone, or a full path picked on its own, ends in the separator.
    if (path.back() == separator_) {
        path.pop_back();
    }
    return path;
}

std::optional<std::string> ChosenPath(std::string_view result) {
    const std::string_view path = result.substr(0, result.find('\0'));
    if (path.empty()) {
        return std::nullopt;
    }
    return std::string(path);
}

} // namespace brindlecot
