#pragma once

#include <string_view>

// Where a program's start spends its time, for whoever makes it faster.
// Off unless the environment variable BRINDLECOT_START_TIMELINE is set; then
// each step is written to standard error as it ends, in milliseconds since
// the program was loaded (before main) and since the step before:
//
//   brindlecot start:    9.8 ms  (+6.1)  application
//
// The first line says how much processor time loading the program took.
namespace brindlecot::start_timeline {

// Whether the environment asks for the timeline.
bool Recording();
void Mark(std::string_view step);

} // namespace brindlecot::start_timeline
