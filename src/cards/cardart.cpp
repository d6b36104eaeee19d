#include "cards/cardart.h"

#include "cards/cards.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace CardArt {

namespace {

constexpr qreal kCornerRadius = 4.0;
const QColor kBorder(58, 58, 58);
const QColor kPaper(255, 255, 255);
const QColor kHighlightBorder(10, 80, 214);
const QColor kHighlightPaper(196, 244, 255);

// The stem and foot shared by the spade and the club.
QPainterPath stem()
{
    QPainterPath s;
    s.moveTo(-0.045, 0.08);
    s.cubicTo(-0.05, 0.3, -0.12, 0.44, -0.24, 0.5);
    s.lineTo(0.24, 0.5);
    s.cubicTo(0.12, 0.44, 0.05, 0.3, 0.045, 0.08);
    s.closeSubpath();
    return s;
}

// Twice the area a closed outline encloses, positive when it turns one way and negative when
// it turns the other.
qreal turning(const QPainterPath& outline)
{
    const QPolygonF poly = outline.toFillPolygon();
    qreal area = 0;
    for (qsizetype i = 0, n = poly.size(); i < n; ++i) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area;
}

// Outlines that overlap, filled as one shape: each part is added turning the same way, so the
// winding rule fills their overlap once and leaves no seam between them. This takes
// microseconds where a geometric union of the curves took milliseconds.
QPainterPath unite(std::initializer_list<QPainterPath> parts)
{
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPainterPath& part : parts)
        all.addPath(turning(part) < 0 ? part.toReversed() : part);
    return all;
}

QPainterPath heartShape()
{
    QPainterPath heart;
    heart.moveTo(0, 0.5);
    heart.cubicTo(-0.14, 0.3, -0.5, 0.08, -0.5, -0.2);
    heart.cubicTo(-0.5, -0.4, -0.36, -0.5, -0.25, -0.5);
    heart.cubicTo(-0.12, -0.5, -0.03, -0.42, 0, -0.3);
    heart.cubicTo(0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
    heart.cubicTo(0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
    heart.cubicTo(0.5, 0.08, 0.14, 0.3, 0, 0.5);
    heart.closeSubpath();
    return heart;
}

// Each suit's outline, centred on (0, 0), one unit high.
QPainterPath makeSuit(int suit)
{
    switch (suit) {
    case Hearts:
        return heartShape();
    case Spades: {
        // The spade's blade is a heart turned over and pressed a little flatter.
        const QPainterPath spade = QTransform(1, 0, 0, -0.8, 0, -0.1).map(heartShape());
        return unite({spade, stem()});
    }
    case Diamonds: {
        QPainterPath diamond;
        diamond.moveTo(0, -0.5);
        diamond.quadTo(0.18, -0.2, 0.4, 0);
        diamond.quadTo(0.18, 0.2, 0, 0.5);
        diamond.quadTo(-0.18, 0.2, -0.4, 0);
        diamond.quadTo(-0.18, -0.2, 0, -0.5);
        diamond.closeSubpath();
        return diamond;
    }
    default: {
        QPainterPath club;
        club.addEllipse(QPointF(0, -0.26), 0.235, 0.235);
        QPainterPath left, right, middle;
        left.addEllipse(QPointF(-0.255, 0.1), 0.235, 0.235);
        right.addEllipse(QPointF(0.255, 0.1), 0.235, 0.235);
        middle.addEllipse(QPointF(0, 0.02), 0.12, 0.12);
        return unite({club, left, right, middle, stem()});
    }
    }
}

// The suits' outlines, each made when first drawn: the first window shows only an ace of
// spades and an ace of hearts, and prepare() makes the rest once that window is on screen.
std::array<QPainterPath, 4>& suits()
{
    static std::array<QPainterPath, 4> made;
    return made;
}

const QPainterPath& suitShape(int suit)
{
    QPainterPath& path = suits()[static_cast<std::size_t>(suit & 3)];
    if (path.isEmpty())
        path = makeSuit(suit & 3);
    return path;
}

// Fills the rim: the border colour over the whole outline, the paper inside it.
void drawRim(QPainter& p, const QRectF& outer, qreal radius, qreal border, const Frame& f)
{
    p.setPen(Qt::NoPen);
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const qreal innerRadius = std::max<qreal>(radius - border, 0.5);
    if (f.paper.alpha() == 0) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addRoundedRect(outer, radius, radius);
        ring.addRoundedRect(inner, innerRadius, innerRadius);
        p.fillPath(ring, f.border);
        return;
    }
    p.setBrush(f.border);
    p.drawRoundedRect(outer, radius, radius);
    p.setBrush(f.paper);
    p.drawRoundedRect(inner, innerRadius, innerRadius);
}

void paintInside(QPainter& p, int card, const detail::Grid& grid)
{
    p.save();
    if (card < Cards::kFaces)
        detail::paintFace(p, card, grid);
    else if (card >= 53 && card <= 65)
        detail::paintBack(p, card - 53, grid);
    else
        detail::paintExtra(p, card, grid);
    p.restore();
}

bool valid(int card) { return card >= 0 && card < Cards::kImages; }

} // namespace

void prepare()
{
    for (int suit = Spades; suit <= Clubs; ++suit)
        suitShape(suit);
}

Frame frameOf(int card, int mode)
{
    if (card < Cards::kFaces && mode == Cards::kModeHighlight)
        return {kHighlightBorder, 2.0, kHighlightPaper};
    if (card == 68)
        return {kBorder, 1.0, QColor(Qt::transparent)};
    return {kBorder, 1.0, kPaper};
}

int deviceBorder(qreal logicalWidth, qreal ratio)
{
    return std::max(1, static_cast<int>(std::lround(logicalWidth * ratio)));
}

QImage render(int card, int mode, qreal ratio)
{
    if (!valid(card))
        return {};
    if (ratio <= 0)
        ratio = 1;
    const int w = static_cast<int>(std::ceil(Cards::kWidth * ratio - 1e-9));
    const int h = static_cast<int>(std::ceil(Cards::kHeight * ratio - 1e-9));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The rim is drawn in device pixels so that its straight edges fall on whole pixels;
        // the rest is drawn in logical coordinates on top.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const Frame f = frameOf(card, mode);
        const int border = deviceBorder(f.width, ratio);
        drawRim(p, QRectF(0, 0, w, h), kCornerRadius * ratio, border, f);
        // Nothing inside may spill onto the rim.
        p.setClipRect(QRect(border, border, w - 2 * border, h - 2 * border));
        p.scale(ratio, ratio);
        detail::Grid grid;
        grid.ratio = ratio;
        grid.aligned = true;
        paintInside(p, card, grid);
    }
    img.setDevicePixelRatio(ratio);
    return img;
}

void paint(QPainter& p, int card, int mode)
{
    if (!valid(card))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const Frame f = frameOf(card, mode);
    drawRim(p, QRectF(0, 0, Cards::kWidth, Cards::kHeight), kCornerRadius, f.width, f);
    paintInside(p, card, detail::Grid{});
    p.restore();
}

namespace detail {

qreal Grid::snap(qreal v) const
{
    if (!aligned)
        return v;
    return std::round(v * ratio) / ratio;
}

QRectF Grid::snap(const QRectF& r) const
{
    if (!aligned)
        return r;
    const qreal l = snap(r.left()), t = snap(r.top());
    return QRectF(QPointF(l, t), QPointF(snap(r.right()), snap(r.bottom())));
}

qreal Grid::line(qreal logicalWidth) const
{
    if (!aligned)
        return logicalWidth;
    return deviceBorder(logicalWidth, ratio) / ratio;
}

void fillBoxOutline(QPainter& p, const QRectF& r, qreal width, const QColor& colour, qreal radius)
{
    QPainterPath box;
    box.setFillRule(Qt::OddEvenFill);
    const QRectF inner = r.adjusted(width, width, -width, -width);
    if (radius > 0) {
        box.addRoundedRect(r, radius, radius);
        const qreal ir = std::max<qreal>(radius - width, 0.3);
        box.addRoundedRect(inner, ir, ir);
    } else {
        box.addRect(r);
        box.addRect(inner);
    }
    p.fillPath(box, colour);
}

const QPainterPath& suitPath(int suit)
{
    return suitShape(suit);
}

QColor suitInk(int suit)
{
    return (suit == Hearts || suit == Diamonds) ? QColor(215, 0, 0) : QColor(0, 0, 0);
}

// The exact box of each suit's outline, found once.
const QRectF& suitBounds(int suit)
{
    static std::array<QRectF, 4> bounds;
    QRectF& b = bounds[static_cast<std::size_t>(suit & 3)];
    if (b.isNull())
        b = suitPath(suit).boundingRect();
    return b;
}

QRectF pipBox(int suit, QPointF centre, qreal height, const Grid& grid)
{
    const QRectF& shape = suitBounds(suit);
    // Widths of the same evenness as twice the centre's x put both edges on whole pixels.
    const int parity = static_cast<int>(std::lround(2 * centre.x())) & 1;
    const qreal natural = height * shape.width() / shape.height();
    int width = static_cast<int>(std::lround(natural));
    if ((width & 1) != parity)
        width += natural > width ? 1 : -1;
    const QRectF box(centre.x() - width / 2.0, centre.y() - height / 2, width, height);
    return grid.snap(box);
}

void drawPip(QPainter& p, int suit, QPointF centre, qreal height, bool inverted, const Grid& grid)
{
    const QRectF& shape = suitBounds(suit);
    const QRectF box = pipBox(suit, centre, height, grid);
    p.save();
    p.translate(box.center());
    if (inverted)
        p.rotate(180);
    p.scale(box.width() / shape.width(), box.height() / shape.height());
    p.translate(-shape.center());
    p.fillPath(suitPath(suit), suitInk(suit));
    p.restore();
}

} // namespace detail
} // namespace CardArt

namespace CardArt::detail {

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath e;
    e.addEllipse(centre, rx, ry);
    return e;
}

void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal pen)
{
    p.fillPath(path, fill);
    p.strokePath(path, QPen(kOutline, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace CardArt::detail
