#include "adapters/qt/qt_end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace brindlecot::qt {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Where the handler writes: the pipe of the one object that listens.
volatile sig_atomic_t writeEnd = -1;

// Only what is safe in a signal handler: a write that never blocks.
void OnEndSignal(int signal) {
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    if (write(writeEnd, &number, 1) < 0) {
        // A full pipe holds a signal already; nothing to add.
    }
    errno = saved;
}

void SetHandler(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

QtEndSignals::QtEndSignals(std::function<void()> ending) : ending_(std::move(ending)) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot make the pipe that ending signals are heard through");
    }
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { OnSignal(); });
    SetHandler(&OnEndSignal, SA_RESTART | SA_RESETHAND);
}

QtEndSignals::~QtEndSignals() {
    SetHandler(SIG_DFL, 0);
    writeEnd = -1;
    notifier_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
}

void QtEndSignals::OnSignal() {
    unsigned char numbers[16];
    while (read(pipe_[0], numbers, sizeof numbers) > 0) {
    }
    SetHandler(SIG_DFL, 0);
    notifier_->setEnabled(false);
    if (auto ending = std::exchange(ending_, nullptr)) {
        ending();
    }
}

} // namespace brindlecot::qt
