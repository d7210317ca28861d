#pragma once

#include <string_view>

class QWidget;

// Where the program's start spends its time, for whoever makes it faster.
// Off unless the environment variable BRINDLECOT_START_TIMELINE is set; then
// each step is written to standard error as it ends, in milliseconds since
// the program was loaded (before main) and since the step before:
//
//   brindlecot start:    9.8 ms  (+6.1)  application
//
// The first line says how much processor time loading the program took.
namespace brindlecot::qt::start_timeline {

void Mark(std::string_view step);
// Marks the window's first paint, the last step of a start.
void MarkFirstPaint(QWidget& window);

} // namespace brindlecot::qt::start_timeline
