#pragma once

#include "ports/user_files.h"
#include "support/skin_fakes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlecot::test {

// A user folder that records the copies asked of it. A copy that succeeds
// adds its file to the lookup, as the real one makes the file exist.
class FakeUserFiles final : public UserFiles {
public:
    explicit FakeUserFiles(FakeFileLookup& files) : files_(files) {}

    std::string folder; // empty: none
    std::string error;  // what a copy answers
    std::vector<std::pair<std::string, std::string>> copies;

    std::string Folder() const override { return folder; }
    std::string CopyToNewFile(std::string_view from, std::string_view to) override {
        copies.emplace_back(from, to);
        if (error.empty()) {
            files_.files.emplace(to);
        }
        return error;
    }

private:
    FakeFileLookup& files_;
};

} // namespace brindlecot::test
