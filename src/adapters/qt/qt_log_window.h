#pragma once

#include "ports/log_viewer.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace brindlecot::qt {

// The "Log" window: a sizeable tool window without a taskbar entry, owned by
// nobody, that is one multi-line box. Made the first time the log is shown;
// closing it hides it.
class QtLogWindow final : public LogViewer {
public:
    QtLogWindow() = default;
    ~QtLogWindow() override;
    QtLogWindow(const QtLogWindow&) = delete;
    QtLogWindow& operator=(const QtLogWindow&) = delete;

    void ShowLog(std::string_view text) override;

    // None until the log is first shown.
    QPlainTextEdit* TextWindow() const { return text_; }

private:
    QPointer<QPlainTextEdit> text_;
};

} // namespace brindlecot::qt
