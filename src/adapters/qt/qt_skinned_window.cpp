#include "adapters/qt/qt_skinned_window.h"

#include "skin/region_bands.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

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

QtSkinnedWindow::QtSkinnedWindow(Qt::WindowFlags flags, QWidget* parent)
    : QWidget(parent, flags), units_(RoundedDpi(screen()->logicalDotsPerInchX()),
                                     RoundedDpi(screen()->logicalDotsPerInchY())) {
    // The persistent image covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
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

// Format_RGB32 keeps the top byte set; readers of the image ignore it.
void QtSkinnedWindow::Redraw() {
    if (width() <= 0 || height() <= 0) {
        image_ = QImage();
        return;
    }
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
    }
    image_.fill(Background() | 0xFF000000u);
    const PixelView source = picture_ ? picture_->View() : PixelView{};
    if (source.Empty()) {
        return;
    }
    const int columns = std::min(image_.width(), source.width);
    const int rows = std::min(image_.height(), source.height);
    for (int y = 0; y < rows; ++y) {
        auto* target = reinterpret_cast<Pixel*>(image_.scanLine(y));
        const Pixel* from = source.pixels + y * source.stride;
        for (int x = 0; x < columns; ++x) {
            target[x] = from[x] | 0xFF000000u;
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
    if (image_.size() != size()) {
        Redraw();
    }
}

// No rectangle within the window: a mask that holds nothing of it, since an
// empty one would mean no mask at all.
void QtSkinnedWindow::SetShape(std::span<const PixelRect> outline) {
    QRegion region = RegionFromRectangles(outline, rect());
    if (region.isEmpty()) {
        region = QRegion(-1, -1, 1, 1);
    }
    setMask(region);
}

void QtSkinnedWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void QtSkinnedWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (image_.size() != size()) {
        Redraw();
    }
}

void QtSkinnedWindow::mousePressEvent(QMouseEvent* event) {
    const std::optional<MouseButton> button = ButtonOf(event->button());
    if (mouse_.down && button) {
        const QPointF at = event->position();
        mouse_.down(*button, static_cast<float>(at.x() * units_.TwipsPerPixelX()),
                    static_cast<float>(at.y() * units_.TwipsPerPixelY()));
    }
}

void QtSkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    if (mouse_.move) {
        const QPointF at = event->position();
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
