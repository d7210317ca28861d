#pragma once

namespace brindlecot::qt {

// An X server repeats a held key as pairs of a release and a press, which Qt
// does not always tell from real ones: a held Enter would run the line at
// each pair. Asks the server to repeat the press alone, as Windows and
// Wayland do, so that a key's one release is its real one. Does nothing on
// other platforms. Call once the application exists.
void RepeatHeldKeysAsPresses();

} // namespace brindlecot::qt
