/*
 * Writes timed start-up steps to standard error when the environment asks. Recording reads the
 * variable once. Each Mark prints the time since loading and since the step before. On its first
 * call, Mark first prints the processor time used before main.
 */
#include "adapters/common/start_timeline.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace brindlecot::start_timeline {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Taken as the program's static data is set up, before main.
const Clock::time_point kLoaded = Clock::now();
// std::clock counts processor time since the process began, so taken here it gives the cost of
// loading and static setup.
const double kLoadingProcessorMs = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;

} // namespace

bool Recording() {
    // Read on the first call only; later changes to the environment are not seen.
    static const bool on = std::getenv("BRINDLECOT_START_TIMELINE") != nullptr;
    return on;
}

void Mark(std::string_view step) {
    if (!Recording()) {
        return;
    }
    // The first step's increase is measured from loading, so it equals its total.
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
    // Each line is flushed as it is written, so the marks appear even if the program stops soon
    // after.
    std::fflush(stderr);
    last = now;
}

} // namespace brindlecot::start_timeline
