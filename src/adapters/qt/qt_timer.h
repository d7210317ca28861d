#pragma once

#include "ports/timer.h"

#include <QTimer>

#include <chrono>
#include <functional>

namespace brindlecot::qt {

// One single-shot QTimer, kept for the adapter's life.
class QtTimer final : public Timer {
public:
    QtTimer();

    void Start(std::chrono::milliseconds delay, std::function<void()> due) override;
    void Stop() override;

private:
    QTimer timer_;
    std::function<void()> due_;
};

} // namespace brindlecot::qt
