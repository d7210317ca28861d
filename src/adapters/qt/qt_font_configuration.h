#pragma once

namespace brindlecot::qt {

// Starts reading the system's font configuration on a thread of its own.
// It is the largest single cost of a Qt program's start, and Qt reads it
// only once the first window lays out text, after the connection to the
// display is made; read beside that connection instead, Qt finds it done.
void ReadFontConfigurationEarly();

} // namespace brindlecot::qt
