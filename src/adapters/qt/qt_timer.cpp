#include "adapters/qt/qt_timer.h"

#include <utility>

namespace brindlecot::qt {

QtTimer::QtTimer() {
    timer_.setSingleShot(true);
    // The call is taken first: it may start the timer again.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto due = std::exchange(due_, nullptr)) {
            due();
        }
    });
}

void QtTimer::Start(std::chrono::milliseconds delay, std::function<void()> due) {
    due_ = std::move(due);
    timer_.start(delay);
}

void QtTimer::Stop() {
    timer_.stop();
    due_ = nullptr;
}

} // namespace brindlecot::qt
