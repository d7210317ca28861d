#pragma once

#include <cstdint>

namespace brindlecot {

// What a second start asks of the console that already runs.
enum class HandOverRequest : std::uint8_t { Summon = 1, ChooseSkin = 2 };

// The console that already runs for this user on this desktop, as a second
// start reaches it.
class RunningConsole {
public:
    virtual ~RunningConsole() = default;

    // Hands the request over; false when the console did not answer within
    // a second.
    virtual bool HandOver(HandOverRequest request) = 0;
};

} // namespace brindlecot
