#pragma once

#include <string_view>

namespace brindlecot {

enum class Buttons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Information, Exclamation };
enum class Choice { Ok, Cancel, Yes, No };

// Modal message boxes. Closing a box without a button counts as Cancel (or No
// for a Yes/No box).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    virtual Choice Show(std::string_view text, Buttons buttons, BoxIcon icon,
                        std::string_view title) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;

    virtual void Beep() = 0;
};

} // namespace brindlecot
