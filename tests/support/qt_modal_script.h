#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace brindlecot::test {

// Plays the user inside a modal loop (a dialog's, a pop-up menu's): while it
// lives, each timer tick runs the next step once `ready` says the modal
// window is up, so that what a step does is handled before the next. A loop
// still running a while after the last step (or never ready) is ended with
// `giveUp`, and GaveUp() tells the test.
class ModalScript {
public:
    using Step = std::function<void()>;

    ModalScript(std::function<bool()> ready, std::vector<Step> steps, Step giveUp)
        : ready_(std::move(ready)), steps_(std::move(steps)), giveUp_(std::move(giveUp)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Advance(); });
        timer_.start(kTickMs);
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool AllStepsRan() const { return next_ == steps_.size(); }
    bool GaveUp() const { return gaveUp_; }

private:
    static constexpr int kTickMs = 20;
    static constexpr int kPatienceTicks = 250;

    void Advance() {
        if (++ticks_ >= kPatienceTicks) {
            timer_.stop();
            gaveUp_ = true;
            giveUp_();
            return;
        }
        if (next_ < steps_.size() && ready_()) {
            ticks_ = 0;
            steps_[next_++]();
        }
    }

    std::function<bool()> ready_;
    std::vector<Step> steps_;
    Step giveUp_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    bool gaveUp_ = false;
    QTimer timer_;
};

} // namespace brindlecot::test
