#pragma once

#include "ports/message_boxes.h"

#include <QWidget>

#include <functional>
#include <string_view>
#include <utility>

namespace brindlecot::qt {

// Modal message boxes through QMessageBox, owned by the window that the owner
// function names at the moment a box opens.
class QtMessageBoxes final : public MessageBoxes {
public:
    using OwnerFunction = std::function<QWidget*()>;

    // By default the box is owned by the application's active window, if any.
    explicit QtMessageBoxes(OwnerFunction owner = DefaultOwner) : owner_(std::move(owner)) {}

    Choice Show(std::string_view text, Buttons buttons, BoxIcon icon,
                std::string_view title) override;

private:
    static QWidget* DefaultOwner();

    OwnerFunction owner_;
};

// The desktop's bell, which the user may have silenced.
class QtBeeper final : public Beeper {
public:
    void Beep() override;
};

} // namespace brindlecot::qt
