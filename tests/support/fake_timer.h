#pragma once

#include "ports/timer.h"

#include <chrono>
#include <functional>
#include <utility>

namespace brindlecot::test {

// A timer whose time passes only when a test says so.
class FakeTimer final : public Timer {
public:
    void Start(std::chrono::milliseconds delay, std::function<void()> due) override {
        due_ = std::move(due);
        left_ = delay;
        ++starts;
    }
    void Stop() override { due_ = nullptr; }

    bool Waiting() const { return static_cast<bool>(due_); }
    // Lets `time` pass: the waiting call runs if its delay is over by then.
    void Advance(std::chrono::milliseconds time) {
        if (!due_) {
            return;
        }
        if (time < left_) {
            left_ -= time;
            return;
        }
        std::exchange(due_, nullptr)();
    }

    int starts = 0;

private:
    std::function<void()> due_;
    std::chrono::milliseconds left_{0};
};

} // namespace brindlecot::test
