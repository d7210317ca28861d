#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

// A line of fields separated by tabs, each with its escapes (\\, \t, \n)
// undone: how the program's probe and the stand-in screen reader write.
std::vector<std::string> TabFields(std::string_view line);

} // namespace brindlecot::test
