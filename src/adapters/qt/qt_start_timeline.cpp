/*
 * Records a "first paint" mark the first time the given window is painted, and only while a start
 * is being recorded; the filter object is parented to the window and removes itself after that one
 * paint.
 */
#include "adapters/qt/qt_start_timeline.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace brindlecot::qt::start_timeline {
namespace {

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            Mark("first paint");
            // The filter is detached before the object is deleted, and deleteLater waits until the
            // event filter has returned; false lets the paint go on as usual.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void MarkFirstPaint(QWidget& window) {
    if (Recording()) {
        new FirstPaint(window);
    }
}

} // namespace brindlecot::qt::start_timeline
