#pragma once

#include "adapters/common/screen_units.h"
#include "controls/window_drag.h"
#include "ports/picture.h"
#include "ports/skinned_window.h"

#include <QAccessible>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace brindlecot::qt {

// The union of the rectangles within `clip`, built in one call from the
// core's bands, the form Qt keeps regions in.
QRegion RegionFromRectangles(std::span<const PixelRect> rectangles, const QRect& clip);

// The same outline in the window's own coordinates, for a window that Qt
// scales by `ratio` (its device pixel ratio): Qt puts each edge of a mask at
// the screen pixel nearest to it, so every edge of `rectangles` that lies
// where a window coordinate lands (as all edges of a picture scaled to the
// window's resolution do) comes back to the same screen pixel.
std::vector<PixelRect> WindowRectangles(std::span<const PixelRect> rectangles, qreal ratio);

// A borderless window whose look is a picture (the console, the launch
// editor). It keeps a persistent image as large as itself in screen pixels,
// Format_RGB32: the picture scaled to the screen's resolution at the top-left
// corner over the window's background colour. The shape scan reads its
// pixels where they lie. What is painted, pixel for pixel, is the image with
// every pixel outside the window's shape fully transparent. The
// background's mouse goes to the core object that drags the window.
class QtSkinnedWindow : public QWidget {
    Q_OBJECT

public:
    explicit QtSkinnedWindow(Qt::WindowFlags flags, QWidget* parent = nullptr);

    // Pixels and twips on the screen the window opens on.
    const ScreenUnits& Units() const { return units_; }

    // What a screen reader is told the window is: a window of its own by
    // default, or a dialog.
    void SetAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }
    QAccessible::Role AccessibleRole() const { return accessibleRole_; }

    void SetPicture(PictureRef picture);
    PictureRef CurrentPicture() const { return picture_; }
    PixelView PersistentImage() const;
    // The screen's pixels per inch as the window is drawn: its logical
    // resolution times the device pixel ratio Qt scales it by.
    int PixelsPerInch() const;
    TwipsRect Bounds() const;
    // Places and sizes the window; the persistent image follows at once.
    void Place(const TwipsRect& bounds);
    void SetShape(std::span<const PixelRect> outline);

    // The background's presses, moves and releases go to `target` (a
    // Console, a LaunchEditor), in twips.
    template <class Target>
    void ForwardMouseTo(Target& target) {
        mouse_ = {
            [&target](MouseButton button, float x, float y) { target.MouseDown(button, x, y); },
            [&target](float x, float y) { target.MouseMove(x, y); },
            [&target] { target.MouseUp(); }};
    }

    // The window's own background colour, or a neighbour of it should the
    // style make it the key colour.
    Pixel Background() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct MouseHandlers {
        std::function<void(MouseButton, float, float)> down;
        std::function<void(float, float)> move;
        std::function<void()> up;
    };

    QSize ScreenSize() const;
    void KeepSizeOnScreen();
    void Redraw();
    void Compose();
    QPointF InsideWindow(const QMouseEvent& event) const;

    ScreenUnits units_;
    QAccessible::Role accessibleRole_ = QAccessible::Window;
    QImage image_;
    QImage shown_;                 // image_ without what lies outside the shape; made to paint
    std::optional<QRegion> shape_; // in screen pixels, once one is set
    PictureRef picture_;
    MouseHandlers mouse_;
};

} // namespace brindlecot::qt
