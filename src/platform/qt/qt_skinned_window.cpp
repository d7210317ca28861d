#include "platform/qt/qt_skinned_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace brindlecot::qt {
namespace {

// A band's piece of a row: columns [left, right).
struct Span {
    int left = 0;
    int right = 0;

    friend bool operator==(const Span&, const Span&) = default;
    friend auto operator<=>(const Span&, const Span&) = default;
};

std::vector<PixelRect> ClippedRectangles(std::span<const PixelRect> rectangles, const QRect& clip) {
    const int left = clip.left();
    const int top = clip.top();
    const int right = left + clip.width();
    const int bottom = top + clip.height();
    std::vector<PixelRect> clipped;
    clipped.reserve(rectangles.size());
    for (const PixelRect& r : rectangles) {
        const PixelRect c{std::max(r.left, left), std::max(r.top, top), std::min(r.right, right),
                          std::min(r.bottom, bottom)};
        if (c.left < c.right && c.top < c.bottom) {
            clipped.push_back(c);
        }
    }
    return clipped;
}

// The rectangles of a region, band by band; a band whose spans equal those
// of the band just above it, touching it, lengthens that band instead.
class BandList {
public:
    void Add(int top, int bottom, const std::vector<Span>& spans) {
        if (!rects_.empty() && bottom_ == top && spans == spans_) {
            for (std::size_t i = bandStart_; i < rects_.size(); ++i) {
                rects_[i].setBottom(bottom - 1);
            }
        } else {
            bandStart_ = rects_.size();
            for (const Span& span : spans) {
                rects_.emplace_back(span.left, top, span.right - span.left, bottom - top);
            }
            spans_ = spans;
        }
        bottom_ = bottom;
    }
    const std::vector<QRect>& Rects() const { return rects_; }

private:
    std::vector<QRect> rects_;
    std::size_t bandStart_ = 0;
    int bottom_ = 0;
    std::vector<Span> spans_;
};

// The spans crossing a band, sorted from the left, as disjoint spans with
// gaps between them.
void MergeSpans(const std::vector<Span>& active, std::vector<Span>& merged) {
    merged.clear();
    for (const Span& span : active) {
        if (!merged.empty() && span.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, span.right);
        } else {
            merged.push_back(span);
        }
    }
}

// Sweeps from the top: at each edge the rectangles that end leave the
// active spans and those that begin join them.
std::vector<QRect> BandedRectangles(std::vector<PixelRect> byTop) {
    std::vector<PixelRect> byBottom = byTop;
    std::sort(byTop.begin(), byTop.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.top < b.top; });
    std::sort(byBottom.begin(), byBottom.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.bottom < b.bottom; });
    std::vector<Span> active;
    std::vector<Span> merged;
    BandList bands;
    std::size_t starting = 0;
    std::size_t ending = 0;
    int y = byTop.empty() ? 0 : byTop.front().top;
    while (ending < byBottom.size()) {
        for (; ending < byBottom.size() && byBottom[ending].bottom <= y; ++ending) {
            const Span gone{byBottom[ending].left, byBottom[ending].right};
            active.erase(std::lower_bound(active.begin(), active.end(), gone));
        }
        for (; starting < byTop.size() && byTop[starting].top == y; ++starting) {
            const Span span{byTop[starting].left, byTop[starting].right};
            active.insert(std::upper_bound(active.begin(), active.end(), span), span);
        }
        const int next = std::min(starting < byTop.size() ? byTop[starting].top : INT_MAX,
                                  ending < byBottom.size() ? byBottom[ending].bottom : INT_MAX);
        if (!active.empty()) {
            MergeSpans(active, merged);
            bands.Add(y, next, merged);
        }
        y = next;
    }
    return bands.Rects();
}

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

} // namespace

QRegion RegionFromRectangles(std::span<const PixelRect> rectangles, const QRect& clip) {
    const std::vector<QRect> rects = BandedRectangles(ClippedRectangles(rectangles, clip));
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
