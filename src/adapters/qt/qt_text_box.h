#pragma once

#include "ports/text_box.h"

#include <QLineEdit>

#include <functional>

namespace brindlecot {
class Console;
} // namespace brindlecot

namespace brindlecot::qt {

// The core's view of a QLineEdit. The box counts UTF-16 units; the core
// counts bytes of UTF-8: positions are converted both ways. Setting the text
// raises the change notification before returning, also for the text the box
// already holds (where the box itself stays silent).
class QtTextBox final : public TextBox {
public:
    explicit QtTextBox(QLineEdit& edit);
    ~QtTextBox() override;
    QtTextBox(const QtTextBox&) = delete;
    QtTextBox& operator=(const QtTextBox&) = delete;

    QLineEdit& Edit() const { return edit_; }
    // What runs after every change of the text, typed or set.
    void OnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

    std::string Text() const override;
    void SetText(std::string_view text) override;
    int SelStart() const override;
    int SelLength() const override;
    void Select(int start, int length) override;

private:
    void RaiseChange() const;

    QLineEdit& edit_;
    std::function<void()> onChange_;
    QMetaObject::Connection changed_;
};

// The console's command box: a borderless line whose Enter, Up, Down and
// Backspace keys and dropped files go to the console. The presses of
// Backspace and Enter reach the console before the box's own handling; the
// releases of Enter, Up and Down as the first release after a press (held
// keys repeat presses only).
class QtCommandBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit QtCommandBox(QWidget* parent);

    // Events go to this console from now on (none: nowhere).
    void Connect(Console* console) { console_ = console; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Console* console_ = nullptr;
};

} // namespace brindlecot::qt
