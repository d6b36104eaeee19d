// The court figures: the jack, the queen and the king, each its own figure described as a list
// of shapes, drawn double-ended (the upper half turned round below the middle) in a frame.
#include "cards/cardart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace CardArt::detail {

namespace {

constexpr qreal kPen = 1.0; // the figures' outline: at least one device pixel

// What colour a shape takes: the figure's own, or its suit's dress.
enum class Ink { None, Skin, Hair, Robe, Trim, Accent, Gold, Ermine, Dark, Metal, Wood, Leaf, Rose, Cheek, Lips };

// One shape of a figure: its outline in the little path language below, its fill, the colour
// of its outline and the outline's width (0: none).
//   M x y   L x y   Q cx cy x y   C c1x c1y c2x c2y x y   Z   E cx cy rx ry (an ellipse)
// Coordinates are logical pixels from the middle of the card, y negative upwards: the figure's
// upper half, from the waist (y 0) to the top of the frame (y -37).
struct Part {
    const char* path;
    Ink fill;
    qreal pen = kPen;
    Ink line = Ink::Dark;
};

struct Figure {
    QColor hair;
    std::vector<Part> parts;
};

// The jack: young and beardless, slim in a belted tunic, a flat cap with a feather, a halberd
// taller than himself.
const Figure& jack()
{
    static const Figure f{QColor(110, 64, 28), {
        {"M -19.5 0 L -19.5 -31 L -17 -31 L -17 0 Z", Ink::Wood},
        {"M -18.25 -37 L -16.8 -31.5 L -11 -30 L -11 -24 L -16.8 -26 L -19.7 -26 L -21.5 -25 L -21.5 -30.5 L -19.7 -31.5 Z", Ink::Metal},
        {"M -16.5 0 L -16.5 -9 C -16 -13.5 -13 -15.5 -8 -16.5 L 8 -16.5 C 13 -15.5 16 -13.5 16.5 -9 L 16.5 0 Z", Ink::Robe},
        {"M -4 -16.5 L 4 -16.5 L 4 0 L -4 0 Z", Ink::Trim},
        {"M -16.5 -7 L 16.5 -7 L 16.5 -4.5 L -16.5 -4.5 Z", Ink::Wood, 0.8},
        {"M -2 -7.5 L 2 -7.5 L 2 -4 L -2 -4 Z", Ink::Gold, 0.8},
        {"M -6 -17 L 0 -13 L 6 -17 L 4 -19 L -4 -19 Z", Ink::Ermine},
        {"E -18.25 -10 2.6 2.6", Ink::Skin},
        {"M -6.2 -20 C -7 -28 -4 -30 0 -30 C 4 -30 7 -28 6.2 -20 L 5 -24 L -5 -24 Z", Ink::Hair},
        {"E 0 -22.5 5.2 7", Ink::Skin},
        {"M -6.2 -23 C -7 -28.5 -4 -30 0 -30 C 4 -30 7 -28.5 6.2 -23 C 4 -25.5 -4 -25.5 -6.2 -23 Z", Ink::Hair},
        {"E -2 -22.5 0.9 1", Ink::Dark, 0},
        {"E 2 -22.5 0.9 1", Ink::Dark, 0},
        {"M -1.5 -18.5 Q 0 -17.6 1.5 -18.5", Ink::None, 0.8, Ink::Lips},
        {"M -9 -26 C -10 -32 2 -35.5 10 -30 L 9 -26.5 C 3 -28.5 -3 -28.5 -9 -26 Z", Ink::Accent},
        {"M 6 -30.5 C 10 -33 13 -35.5 17 -36.5 C 14 -33.5 11 -30.5 7.5 -28 Z", Ink::Ermine},
    }};
    return f;
}

// The queen: long hair falling to the shoulders, a narrow waist under puffed sleeves, a small
// crown, a rose held before her.
const Figure& queen()
{
    static const Figure f{QColor(186, 120, 44), {
        {"M -9.5 -23 C -10.5 -33 10.5 -33 9.5 -23 L 11 -11 Q 0 -7.5 -11 -11 Z", Ink::Hair},
        {"M -17 -16 C -12 -18.5 12 -18.5 17 -16 L 18.5 -12 C 14 -9 9 -6 7 0 L -7 0 C -9 -6 -14 -9 -18.5 -12 Z", Ink::Robe},
        {"E -15.5 -13.5 4 3.5", Ink::Trim},
        {"E 15.5 -13.5 4 3.5", Ink::Trim},
        {"M -7 -17.5 Q 0 -9 7 -17.5 Z", Ink::Skin},
        {"M -6.5 -16.5 Q 0 -11 6.5 -16.5", Ink::None, 1.2, Ink::Gold},
        {"M -2.5 -1 L 2.5 -1 L 4 -9 L -4 -9 Z", Ink::Trim, 0.8},
        {"E 0 -23 5 7", Ink::Skin},
        {"M -5.6 -22 C -6 -29 -3 -30.5 0 -30.5 C 3 -30.5 6 -29 5.6 -22 C 4 -27 -4 -27 -5.6 -22 Z", Ink::Hair},
        {"E -1.9 -23 0.9 1", Ink::Dark, 0},
        {"E 1.9 -23 0.9 1", Ink::Dark, 0},
        {"E -3 -20.3 1.1 0.7", Ink::Cheek, 0},
        {"E 3 -20.3 1.1 0.7", Ink::Cheek, 0},
        {"M -1.4 -19 Q 0 -18 1.4 -19 Q 0 -18.6 -1.4 -19 Z", Ink::Lips, 0.8, Ink::Lips},
        {"M -5 -29.5 L -5.5 -34 Q -4 -36 -2.5 -33 Q 0 -37 2.5 -33 Q 4 -36 5.5 -34 L 5 -29.5 Z", Ink::Gold},
        {"E 0 -31.5 1 1", Ink::Accent, 0},
        {"M -9 -3 C -10 -8 -11 -11 -11.5 -15", Ink::None, 1.2, Ink::Leaf},
        {"M -10.6 -9 C -14 -10 -15 -8 -15.5 -6 C -13 -6 -11.5 -7 -10.6 -9 Z", Ink::Leaf, 0.6},
        {"E -11.5 -17 3.4 3.2", Ink::Rose},
        {"E -11.5 -17 1.3 1.2", Ink::Gold, 0},
        {"E -8.5 -4.5 2.4 2.4", Ink::Skin},
    }};
    return f;
}

// The king: broad in a robe to the frame's edges under an ermine cape, a full beard, a tall
// crown, a sceptre with an orb.
const Figure& king()
{
    static const Figure f{QColor(232, 232, 228), {
        {"M 13 0 L 13 -29 L 15.8 -29 L 15.8 0 Z", Ink::Gold},
        {"E 14.4 -31.5 3.2 3.2", Ink::Gold},
        {"M 13.6 -34.5 L 15.2 -34.5 L 15.2 -37 L 13.6 -37 Z", Ink::Gold, 0.6},
        {"M -21.5 0 L -21.5 -10 C -21 -15 -17 -17.5 -11 -18 L 11 -18 C 17 -17.5 21 -15 21.5 -10 L 21.5 0 Z", Ink::Robe},
        {"M -5.5 -14 L 5.5 -14 L 6.5 0 L -6.5 0 Z", Ink::Trim},
        {"M -21 -11 Q 0 -3 21 -11 L 17 -19 Q 0 -12 -17 -19 Z", Ink::Ermine},
        {"E -12 -12 0.7 1.2", Ink::Dark, 0},
        {"E 12 -12 0.7 1.2", Ink::Dark, 0},
        {"E -5 -9 0.7 1.2", Ink::Dark, 0},
        {"E 5 -9 0.7 1.2", Ink::Dark, 0},
        {"E 14.4 -8 2.8 2.8", Ink::Skin},
        {"E 0 -23.5 7.5 6.5", Ink::Hair},
        {"E 0 -23 6 7", Ink::Skin},
        {"M -6.3 -24 C -7 -15 -3 -10.5 0 -10 C 3 -10.5 7 -15 6.3 -24 C 4.5 -19.5 -4.5 -19.5 -6.3 -24 Z", Ink::Hair},
        {"M -3.5 -19.5 Q 0 -21.5 3.5 -19.5 Q 0 -19 -3.5 -19.5 Z", Ink::Hair, 0.8},
        {"E -2.2 -24 0.9 1", Ink::Dark, 0},
        {"E 2.2 -24 0.9 1", Ink::Dark, 0},
        {"M -7.5 -28 L -8.5 -36.5 L -4.2 -32.5 L 0 -37 L 4.2 -32.5 L 8.5 -36.5 L 7.5 -28 Z", Ink::Gold},
        {"M -7.5 -28 L 7.5 -28 L 7.5 -30.5 L -7.5 -30.5 Z", Ink::Trim, 0.8},
        {"E 0 -29.25 1.1 1", Ink::Accent, 0},
        {"E -4.5 -29.25 0.9 0.9", Ink::Accent, 0},
        {"E 4.5 -29.25 0.9 0.9", Ink::Accent, 0},
    }};
    return f;
}

const Figure& figureOf(int court)
{
    return court == 0 ? jack() : court == 1 ? queen() : king();
}

QPainterPath parse(const char* text)
{
    const QStringList t = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QPainterPath path;
    qsizetype i = 0;
    auto num = [&] { return t[i++].toDouble(); };
    while (i < t.size()) {
        const QString op = t[i++];
        if (op == QLatin1String("M")) {
            const qreal x = num(), y = num();
            path.moveTo(x, y);
        } else if (op == QLatin1String("L")) {
            const qreal x = num(), y = num();
            path.lineTo(x, y);
        } else if (op == QLatin1String("Q")) {
            const qreal cx = num(), cy = num(), x = num(), y = num();
            path.quadTo(cx, cy, x, y);
        } else if (op == QLatin1String("C")) {
            const qreal ax = num(), ay = num(), bx = num(), by = num(), x = num(), y = num();
            path.cubicTo(ax, ay, bx, by, x, y);
        } else if (op == QLatin1String("E")) {
            const qreal cx = num(), cy = num(), rx = num(), ry = num();
            path.addEllipse(QPointF(cx, cy), rx, ry);
        } else {
            path.closeSubpath();
        }
    }
    return path;
}

// A shape ready to draw: its area and the area its outline covers.
struct Shape {
    QPainterPath area;
    QPainterPath outline;
};

// Each figure's shapes, read from its description and outlined once: filling a made outline
// costs far less than stroking the shape at every rendering.
const std::vector<Shape>& shapesOf(int court)
{
    static std::array<std::vector<Shape>, 3> made;
    std::vector<Shape>& shapes = made[static_cast<std::size_t>(court)];
    if (shapes.empty())
        for (const Part& part : figureOf(court).parts) {
            Shape shape{parse(part.path), {}};
            if (part.pen > 0) {
                QPainterPathStroker stroker;
                stroker.setWidth(part.pen);
                stroker.setCapStyle(Qt::RoundCap);
                stroker.setJoinStyle(Qt::RoundJoin);
                shape.outline = stroker.createStroke(shape.area);
            }
            shapes.push_back(shape);
        }
    return shapes;
}

// The dress: each rank of a suit in a robe of its own colour.
struct Dress {
    QColor robe, trim, accent;
};

Dress dressOf(int court, int suit)
{
    const QColor blue(40, 70, 150), red(184, 34, 46), green(36, 112, 64), gold(229, 180, 58),
        purple(112, 52, 138), teal(14, 118, 128);
    static const std::array<std::array<QColor, 3>, 4> robes = {{
        {green, purple, blue}, // spades: jack, queen, king
        {gold, blue, red},     // hearts
        {teal, red, gold},     // diamonds
        {blue, red, green},    // clubs
    }};
    const QColor robe = robes[static_cast<std::size_t>(suit)][static_cast<std::size_t>(court)];
    const QColor trim = robe == gold ? red : gold;
    const QColor accent = robe == red ? blue : red;
    return {robe, trim, accent};
}

QColor colourOf(Ink ink, const Dress& d, const Figure& f)
{
    switch (ink) {
    case Ink::Skin: return QColor(248, 218, 182);
    case Ink::Hair: return f.hair;
    case Ink::Robe: return d.robe;
    case Ink::Trim: return d.trim;
    case Ink::Accent: return d.accent;
    case Ink::Gold: return QColor(229, 180, 58);
    case Ink::Ermine: return QColor(252, 252, 250);
    case Ink::Metal: return QColor(200, 204, 212);
    case Ink::Wood: return QColor(128, 82, 40);
    case Ink::Leaf: return QColor(52, 132, 58);
    case Ink::Rose: return QColor(220, 60, 92);
    case Ink::Cheek: return QColor(236, 150, 140, 150);
    case Ink::Lips: return QColor(180, 40, 50);
    case Ink::None: return QColor(Qt::transparent);
    default: return kOutline;
    }
}

void drawFigure(QPainter& p, int court, int suit)
{
    const Figure& f = figureOf(court);
    const Dress d = dressOf(court, suit);
    const std::vector<Shape>& shapes = shapesOf(court);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Part& part = f.parts[i];
        if (part.fill != Ink::None)
            p.fillPath(shapes[i].area, colourOf(part.fill, d, f));
        if (part.pen > 0)
            p.fillPath(shapes[i].outline, colourOf(part.line, d, f));
    }
}

} // namespace

void paintCourt(QPainter& p, int value, int suit, const Grid& grid)
{
    const int court = value - 10; // 0 jack, 1 queen, 2 king
    const QRectF frame = grid.snap(QRectF(14, 11, 43, 74));
    const qreal line = grid.line(1.0);
    const QColor ink = suitInk(suit);
    const QRectF half(frame.left(), frame.top(), frame.width(), kCentreY - frame.top());
    const QRectF turned(2 * kCentreX - half.right(), 2 * kCentreY - half.bottom(), half.width(), half.height());
    const qreal ratio = grid.ratio;
    const QSizeF device = half.size() * ratio;
    auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (grid.aligned && whole(2 * kCentreX * ratio) && whole(2 * kCentreY * ratio) && whole(half.left() * ratio)
        && whole(half.top() * ratio) && whole(device.width()) && whole(device.height())) {
        // The card's middle lies on a device pixel corner or centre: the lower half is the
        // upper one's pixels turned round, drawn once.
        QImage top(qRound(device.width()), qRound(device.height()), QImage::Format_ARGB32_Premultiplied);
        top.fill(Qt::transparent);
        {
            QPainter q(&top);
            q.setRenderHint(QPainter::Antialiasing);
            q.scale(ratio, ratio);
            q.translate(kCentreX - half.left(), kCentreY - half.top());
            drawFigure(q, court, suit);
        }
        p.drawImage(half, top);
        p.drawImage(turned, top.mirrored(true, true));
    } else {
        for (int turn = 0; turn < 2; ++turn) {
            p.save();
            if (turn == 1) {
                p.translate(2 * kCentreX, 2 * kCentreY);
                p.rotate(180);
            }
            p.setClipRect(half, Qt::IntersectClip);
            p.translate(kCentreX, kCentreY);
            drawFigure(p, court, suit);
            p.restore();
        }
    }
    // The line between the halves and the frame round the figure.
    p.fillRect(QRectF(frame.left(), grid.snap(kCentreY - line / 2), frame.width(), line), ink);
    fillBoxOutline(p, frame, line, ink);
}

} // namespace CardArt::detail
