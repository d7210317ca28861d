#pragma once

#include "adapters/common/start_timeline.h"

class QWidget;

namespace brindlecot::qt::start_timeline {

using brindlecot::start_timeline::Mark;
using brindlecot::start_timeline::Recording;
// Marks the window's first paint, the last step of a start.
void MarkFirstPaint(QWidget& window);

} // namespace brindlecot::qt::start_timeline
