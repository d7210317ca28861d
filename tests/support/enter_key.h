#pragma once

#include "console/console.h"

namespace brindlecot::test {

// Enter as the keyboard gives it to the command box: the press, then the
// release, which runs the line.
inline void PressEnter(Console& console) {
    console.KeyDown(Key::Enter);
    console.KeyUp(Key::Enter);
}

} // namespace brindlecot::test
