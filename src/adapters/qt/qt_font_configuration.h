#pragma once

#include <thread>

namespace brindlecot::qt {

// Reads the system's font configuration on a thread of its own. It is the
// largest single cost of a Qt program's start, and Qt reads it only once
// the first widget lays out text, after the connection to the display is
// made: read beside that connection instead, it is ready by then. Join the
// thread before the first widget is made; Qt, finding the reading
// unfinished, would read it all again beside it.
[[nodiscard]] std::jthread ReadFontConfiguration();

} // namespace brindlecot::qt
