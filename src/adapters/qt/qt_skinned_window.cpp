#include "adapters/qt/qt_skinned_window.h"

#include "skin/region_bands.h"
#include "skin/scaled_picture.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace brindlecot::qt {
namespace {

int RoundedDpi(qreal dpi) {
    return static_cast<int>(std::lround(dpi));
}

// The buttons the core knows; others (back, forward) do nothing.
std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// Qt tells screen readers that a plain widget is a part of another window,
// even one that is a window itself: a skinned window has the role it asks.
QAccessibleInterface* SkinnedWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(QtSkinnedWindow::staticMetaObject.className())) {
        return nullptr;
    }
    auto* window = static_cast<QtSkinnedWindow*>(object);
    return new QAccessibleWidget(window, window->AccessibleRole());
}

// The least window coordinate that Qt puts on or after screen pixel `edge`:
// the one that lands on it, wherever one does.
int WindowEdge(int edge, qreal ratio) {
    int coordinate = static_cast<int>(std::floor(edge / ratio));
    while (qRound(coordinate * ratio) < edge) {
        ++coordinate;
    }
    while (qRound((coordinate - 1) * ratio) >= edge) {
        --coordinate;
    }
    return coordinate;
}

} // namespace

QRegion RegionFromRectangles(std::span<const PixelRect> rectangles, const QRect& clip) {
    const std::vector<PixelRect> bands =
        BandedRectangles(rectangles, {clip.left(), clip.top(), clip.left() + clip.width(),
                                      clip.top() + clip.height()});
    std::vector<QRect> rects;
    rects.reserve(bands.size());
    for (const PixelRect& band : bands) {
        rects.emplace_back(band.left, band.top, band.right - band.left, band.bottom - band.top);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

std::vector<PixelRect> WindowRectangles(std::span<const PixelRect> rectangles, qreal ratio) {
    std::vector<PixelRect> mapped;
    mapped.reserve(rectangles.size());
    for (const PixelRect& rect : rectangles) {
        mapped.push_back({WindowEdge(rect.left, ratio), WindowEdge(rect.top, ratio),
                          WindowEdge(rect.right, ratio), WindowEdge(rect.bottom, ratio)});
    }
    return mapped;
}

QtSkinnedWindow::QtSkinnedWindow(Qt::WindowFlags flags, QWidget* parent)
    : QWidget(parent, flags), units_(RoundedDpi(screen()->logicalDotsPerInchX()),
                                     RoundedDpi(screen()->logicalDotsPerInchY())) {
    // An alpha channel, so that the cut-out pixels are see-through also
    // where the window system ignores the shape when it composes the
    // screen (KWin and sway with X clients, every Wayland compositor).
    setAttribute(Qt::WA_TranslucentBackground);
    // Only the console's own closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    static const bool accessible = (QAccessible::installFactory(&SkinnedWindowAccessible), true);
    static_cast<void>(accessible);
}

Pixel QtSkinnedWindow::Background() const {
    const Pixel face = palette().color(QPalette::Window).rgb() & kColourBits;
    const Pixel key = PixelOf(kKeyColour);
    return face == key ? key - 0x010000 : face;
}

int QtSkinnedWindow::PixelsPerInch() const {
    return static_cast<int>(std::lround(units_.PixelsPerInchX() * devicePixelRatioF()));
}

// As large as Qt makes the window on the screen: each side scaled and
// rounded as Qt rounds it.
QSize QtSkinnedWindow::ScreenSize() const {
    return size() * devicePixelRatioF();
}

// Format_RGB32 keeps the top byte set; readers of the image ignore it. An
// image of the window's device pixel ratio is painted pixel for pixel.
void QtSkinnedWindow::Redraw() {
    shown_ = QImage();
    const QSize screenSize = ScreenSize();
    if (screenSize.isEmpty()) {
        image_ = QImage();
        return;
    }
    if (image_.size() != screenSize) {
        image_ = QImage(screenSize, QImage::Format_RGB32);
    }
    image_.setDevicePixelRatio(devicePixelRatioF());
    DrawPicture(picture_.get(), PixelsPerInch(), Background() | 0xFF000000u,
                {reinterpret_cast<Pixel*>(image_.bits()), image_.width(), image_.height(),
                 image_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel))});
}

// The pixels outside the shape become transparent black, so that the screen
// shows what lies behind them even where the window system ignores the
// shape when it composes; the shape stays for the input and for X servers
// that compose nothing. Before a shape is set, all of the image shows. It
// is made as the window is painted: a skin changes the picture, the size
// and the shape in a row, and only the last of them is painted.
void QtSkinnedWindow::Compose() {
    if (image_.isNull()) {
        return;
    }
    shown_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!shape_) {
        return;
    }
    const QRegion outside = QRegion(shown_.rect()) - *shape_;
    for (const QRect& rect : outside) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            std::fill(row + rect.left(), row + rect.right() + 1, QRgb{0});
        }
    }
}

void QtSkinnedWindow::SetPicture(PictureRef picture) {
    picture_ = std::move(picture);
    Redraw();
    update();
}

PixelView QtSkinnedWindow::PersistentImage() const {
    if (image_.isNull()) {
        return {};
    }
    return {reinterpret_cast<const Pixel*>(image_.constBits()), image_.width(), image_.height(),
            image_.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel))};
}

TwipsRect QtSkinnedWindow::Bounds() const {
    const QRect rect = geometry();
    return units_.ToTwips({rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()});
}

// A hidden window hears of its new size only when shown: the image is
// redrawn here, before the shape scan reads it.
void QtSkinnedWindow::Place(const TwipsRect& bounds) {
    const PixelRect rect = units_.ToPixels(bounds);
    setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    KeepSizeOnScreen();
    if (image_.size() != ScreenSize()) {
        Redraw();
    }
}

// The outline comes in screen pixels and goes to Qt in the window's own
// coordinates. No rectangle within the window: a mask that holds nothing of
// it, since an empty one would mean no mask at all.
void QtSkinnedWindow::SetShape(std::span<const PixelRect> outline) {
    QRegion region = RegionFromRectangles(WindowRectangles(outline, devicePixelRatioF()), rect());
    if (region.isEmpty()) {
        region = QRegion(-1, -1, 1, 1);
    }
    setMask(region);
    shape_ = RegionFromRectangles(outline, QRect(QPoint(0, 0), ScreenSize()));
    shown_ = QImage();
    update();
}

// Qt asks the window manager to size windows in steps of one pixel scaled to
// the screen (two at 150 %) from a base of none, and the manager rounds the
// width and height to that step: a base of the window's own size keeps the
// size the skin gives. The window system hears of it once the window is
// made.
void QtSkinnedWindow::KeepSizeOnScreen() {
    setBaseSize(size());
    if (QWindow* window = windowHandle()) {
        window->setBaseSize(size());
    }
}

void QtSkinnedWindow::showEvent(QShowEvent* event) {
    KeepSizeOnScreen();
    QWidget::showEvent(event);
}

// The whole image, clipped to what needs painting: a part of it would have
// to start and end between screen pixels at a fractional ratio.
void QtSkinnedWindow::paintEvent(QPaintEvent*) {
    if (shown_.isNull()) {
        Compose();
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), shown_);
}

void QtSkinnedWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (image_.size() != ScreenSize()) {
        Redraw();
    }
}

// The pointer's screen position less the window's place as the program
// last set it: the core adds that place back to find the pointer on the
// screen. The window system's own point is relative to where the window
// was when the event happened, which lags behind a window being dragged
// while the window manager catches up.
QPointF QtSkinnedWindow::InsideWindow(const QMouseEvent& event) const {
    return event.globalPosition() - QPointF(geometry().topLeft());
}

void QtSkinnedWindow::mousePressEvent(QMouseEvent* event) {
    const std::optional<MouseButton> button = ButtonOf(event->button());
    if (mouse_.down && button) {
        const QPointF at = InsideWindow(*event);
        mouse_.down(*button, static_cast<float>(at.x() * units_.TwipsPerPixelX()),
                    static_cast<float>(at.y() * units_.TwipsPerPixelY()));
    }
}

void QtSkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (mouse_.move) {
        const QPointF at = InsideWindow(*event);
        mouse_.move(static_cast<float>(at.x() * units_.TwipsPerPixelX()),
                    static_cast<float>(at.y() * units_.TwipsPerPixelY()));
    }
}

void QtSkinnedWindow::mouseReleaseEvent(QMouseEvent*) {
    if (mouse_.up) {
        mouse_.up();
    }
}

} // namespace brindlecot::qt
