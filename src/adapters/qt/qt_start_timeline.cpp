#include "adapters/qt/qt_start_timeline.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace brindlecot::qt::start_timeline {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double ProcessorMilliseconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

// Taken as the program's static data is set up, before main.
const Clock::time_point kLoaded = Clock::now();
const double kLoadingProcessorMs = ProcessorMilliseconds();

bool On() {
    static const bool on = std::getenv("BRINDLECOT_START_TIMELINE") != nullptr;
    return on;
}

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            Mark("first paint");
            deleteLater();
        }
        return false;
    }
};

} // namespace

void Mark(std::string_view step) {
    if (!On()) {
        return;
    }
    static Clock::time_point last = kLoaded;
    static bool first = true;
    if (first) {
        first = false;
        std::fprintf(stderr, "brindlecot start: %.1f ms of processor time to load the program\n",
                     kLoadingProcessorMs);
    }
    const Clock::time_point now = Clock::now();
    std::fprintf(stderr, "brindlecot start: %6.1f ms  (+%.1f)  %.*s\n",
                 Milliseconds(now - kLoaded).count(), Milliseconds(now - last).count(),
                 static_cast<int>(step.size()), step.data());
    last = now;
}

void MarkFirstPaint(QWidget& window) {
    if (On()) {
        new FirstPaint(window);
    }
}

} // namespace brindlecot::qt::start_timeline
