#pragma once

#include "ports/clock.h"

#include <string>

namespace brindlecot::qt {

// The local date and time in the user's short formats.
class QtClock final : public Clock {
public:
    std::string ShortDate() const override;
    std::string TimeText() const override;
};

} // namespace brindlecot::qt
