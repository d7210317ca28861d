#pragma once

#include <string>

namespace brindlecot {

// The current date and time as the user's system formats them.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::string ShortDate() const = 0;
    virtual std::string TimeText() const = 0;
};

} // namespace brindlecot
