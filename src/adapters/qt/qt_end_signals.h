#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace brindlecot::qt {

// The signals by which a session, a service manager or a terminal asks a
// program to end: SIGTERM, SIGHUP and SIGINT. The handler only writes the
// signal's number into a pipe; the event loop reads it and calls `ending`,
// once. From then on each of these signals has its default action again, so
// that a second one ends a program whose ending hangs at once; so does a
// second signal of the same kind that comes before the loop has read the
// first. One object at a time.
class QtEndSignals final {
public:
    explicit QtEndSignals(std::function<void()> ending);
    ~QtEndSignals();
    QtEndSignals(const QtEndSignals&) = delete;
    QtEndSignals& operator=(const QtEndSignals&) = delete;

private:
    void OnSignal();

    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> ending_;
};

} // namespace brindlecot::qt
