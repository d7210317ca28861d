#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <chrono>
#include <functional>
#include <utility>

namespace brindlecot::test {

// Acts once on the first modal dialog of type T that opens, from inside the
// event loop that runs it. Every modal dialog still open when the time is up
// is rejected, nested ones first, so a test whose dialog never closes fails
// instead of hanging.
template <typename T>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T&)> act,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10))
        : act_(std::move(act)), deadline_(timeout) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(std::chrono::milliseconds(10));
    }

    bool Acted() const { return acted_; }

private:
    // The action is queued rather than run here: a timer does not fire
    // again while its own handler runs, and the action may open another
    // modal loop.
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(modal); dialog != nullptr && !acted_) {
            acted_ = true;
            QMetaObject::invokeMethod(
                dialog, [this, dialog] { act_(*dialog); }, Qt::QueuedConnection);
        } else if (deadline_.hasExpired()) {
            if (auto* open = qobject_cast<QDialog*>(modal)) {
                open->reject();
            } else {
                timer_.stop();
            }
        }
    }

    std::function<void(T&)> act_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool acted_ = false;
};

} // namespace brindlecot::test
