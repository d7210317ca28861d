#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// `text` (UTF-8) with the capital letters of the Latin, Greek and Cyrillic
// alphabets made small, as Unicode's simple case folding makes them, for
// words matched without regard to letter case. Every character keeps its
// length in bytes, so the first n bytes of a folded text are the fold of
// the first n bytes of the text. Anything else, invalid sequences
// included, stays as it is.
std::string FoldedCase(std::string_view text);

} // namespace brindlecot
