#pragma once

#include "ports/installed_applications.h"

#include <utility>
#include <vector>

namespace brindlecot::test {

// Hands the console the lists a test gives it, and records what the
// console opens.
class FakeInstalledApplications final : public InstalledApplications {
public:
    void Watch(Found found) override {
        ++watches;
        found_ = std::move(found);
    }
    ShellResult Open(const Application& application) override {
        opened.push_back(application);
        return result;
    }

    // A list as the desktop's gathering delivers it.
    void Deliver(std::vector<Application> applications) { found_(std::move(applications)); }

    int watches = 0;
    std::vector<Application> opened;
    ShellResult result; // what each Open answers

private:
    Found found_;
};

} // namespace brindlecot::test
