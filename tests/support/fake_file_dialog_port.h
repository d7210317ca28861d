#pragma once

#include "ports/file_dialog.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

// What the user does in the dialog, as the text the system writes over the
// start of the file buffer. Empty: the user cancels and nothing is written.
inline std::string PickedFile(std::string_view path) {
    std::string answer(path);
    answer.push_back('\0');
    return answer;
}

inline std::string PickedFiles(std::string_view folder,
                               std::initializer_list<std::string_view> names) {
    std::string answer(folder);
    answer.push_back('\0');
    for (const std::string_view name : names) {
        answer.append(name);
        answer.push_back('\0');
    }
    answer.push_back('\0');
    return answer;
}

// Open and save dialogs that record the record as each was handed over and
// answer like the system: an answer that does not fit the buffer leaves the
// needed size in its first two characters instead.
class FakeFileDialogPort final : public FileDialogPort {
public:
    enum class Kind { Open, Save };
    struct Call {
        Kind kind;
        FileDialogRecord record;
    };

    void RunOpen(FileDialogRecord& record) override { Run(Kind::Open, record); }
    void RunSave(FileDialogRecord& record) override { Run(Kind::Save, record); }

    std::string answer;
    std::vector<Call> calls;

private:
    void Run(Kind kind, FileDialogRecord& record) {
        calls.push_back({kind, record});
        if (answer.size() <= record.file.size()) {
            record.file.replace(0, answer.size(), answer);
            return;
        }
        const std::size_t needed = answer.size();
        record.file[0] = static_cast<char>(needed & 0xFF);
        record.file[1] = static_cast<char>((needed >> 8) & 0xFF);
    }
};

} // namespace brindlecot::test
