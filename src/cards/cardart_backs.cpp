// The thirteen back designs (53 to 65) and the four further images (52, 66, 67, 68).
#include "cards/cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace CardArt::detail {

namespace {

constexpr qreal kPen = 0.6; // the outline of the drawn figures

// Corners alternate between the two radii, pi / points apart, so five points give ten corners 36
// degrees apart. The start at -pi / 2 puts the first tip straight up, since y grows downwards.
QPainterPath star(QPointF c, qreal outer, qreal inner, int points = 5)
{
    QPainterPath s;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const qreal r = (i % 2 == 0) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// Lines at 45 degrees both ways (or one way) across r, `step` apart.
void diagonals(QPainter& p, const QRectF& r, qreal step, const QPen& pen, bool both = true)
{
    p.setPen(pen);
    const qreal h = r.height();
    // A line moves right by h on its way across the height, so the first one has to start h left
    // of r to reach the left corner. On the 63 x 88 field t begins at -88. The lines run past r,
    // and the caller's clip cuts them off. The pen stays set on the painter until the caller
    // restores it.
    for (qreal t = -h; t < r.width() + h; t += step) {
        p.drawLine(QPointF(r.left() + t, r.top()), QPointF(r.left() + t + h, r.bottom()));
        if (both)
            p.drawLine(QPointF(r.left() + t, r.bottom()), QPointF(r.left() + t + h, r.top()));
    }
}

void lattice(QPainter& p, const QRectF& r)
{
    diagonals(p, r, 6.0, QPen(QColor(168, 204, 250), 1.0));
    // The dots go on after the lines and so cover them. Both loops run past the right and bottom
    // edges, leaving the clip in paintBack to trim the last row and column.
    for (qreal y = r.top(); y < r.bottom() + 3; y += 6.0)
        for (qreal x = r.left() + 3; x < r.right() + 3; x += 6.0)
            p.fillPath(ellipse(QPointF(x, y + 3), 0.9, 0.9), QColor(236, 244, 255));
}

void medallion(QPainter& p, const QRectF& r)
{
    diagonals(p, r, 7.0, QPen(QColor(226, 104, 116), 1.0));
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.fillPath(ellipse(c, 17, 23), QColor(150, 16, 32));
    p.strokePath(ellipse(c, 17, 23), QPen(QColor(255, 244, 230), 1.6));
    p.strokePath(ellipse(c, 14, 20), QPen(QColor(236, 186, 90), 1.0));
    // One petal, pointing up from the origin, is turned in steps of 45 degrees. The save and
    // restore inside the loop keep the moves and turns from adding up. A petal is 11 long and so
    // ends inside the inner ring, whose radii are 14 and 20.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45.0);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(3.2, -4, 2.6, -9, 0, -11);
        petal.cubicTo(-2.6, -9, -3.2, -4, 0, 0);
        p.fillPath(petal, i % 2 ? QColor(240, 150, 160) : QColor(255, 240, 232));
        p.restore();
    }
    // Drawn last, to cover the point where the petals meet.
    p.fillPath(ellipse(c, 2.6, 2.6), QColor(236, 186, 90));
}

void stripes(QPainter& p, const QRectF& r)
{
    // Three pixels of green with a pixel of white down the middle, every six pixels from the
    // middle out.
    const qreal cx = r.center().x();
    // With the field's middle at x 35.5, the middle stripe runs from 34 to 37 and its white line
    // from 35 to 36, on whole pixels at ratio 1. The stripes at k = -5 and 5 end flush with the
    // field's edges, 4 and 67.
    for (int k = -6; k <= 6; ++k) {
        const qreal x = cx + 6.0 * k;
        p.fillRect(QRectF(x - 1.5, r.top(), 3.0, r.height()), QColor(128, 204, 146));
        p.fillRect(QRectF(x - 0.5, r.top(), 1.0, r.height()), QColor(240, 252, 240));
    }
}

void checks(QPainter& p, const QRectF& r)
{
    constexpr qreal s = 5.0;
    const QPointF c = r.center();
    // The counts are fixed and cover more than the field: 21 rows of 5 make 105 against a height
    // of 88, and 17 columns make 85 against 63. The remainder of a negative odd sum is -1, not 0,
    // so the pattern carries on unbroken through the middle.
    for (int row = -10; row <= 10; ++row)
        for (int col = -8; col <= 8; ++col)
            if ((row + col) % 2 == 0)
                p.fillRect(QRectF(c.x() + col * s - s / 2, c.y() + row * s - s / 2, s, s), QColor(150, 150, 150));
}

void dots(QPainter& p, const QRectF& r)
{
    // Rows 6 apart from the middle out, every other one moved half a step.
    const QPointF c = r.center();
    for (int row = -7; row <= 7; ++row)
        for (int col = -5; col <= 5; ++col) {
            // row & 1 is 1 for negative odd rows too, so rows above and below the middle shift the
            // same way. In a shifted row the leftmost dot is centred on x 4, the field's edge, and
            // is cut in half there.
            const qreal x = c.x() + 7.0 * col + ((row & 1) ? 3.5 : 0.0);
            p.fillPath(ellipse(QPointF(x, c.y() + 6.0 * row), 1.8, 1.8), QColor(255, 246, 226));
        }
}

void waves(QPainter& p, const QRectF& r)
{
    const QPen pen(QColor(196, 242, 236), 1.1);
    for (qreal y = r.top() + 2; y < r.bottom() + 2; y += 5.0) {
        QPainterPath w;
        w.moveTo(r.left() - 6, y);
        // One pass adds a full wave 12 long, a crest and then a trough. A quadratic curve reaches
        // half way to its control point, so 2.4 gives a swing of 1.2. The slopes agree where the
        // halves join, which keeps the line smooth.
        for (qreal x = r.left() - 6; x < r.right() + 6; x += 12.0) {
            w.quadTo(x + 3, y - 2.4, x + 6, y);
            w.quadTo(x + 9, y + 2.4, x + 12, y);
        }
        p.strokePath(w, pen);
    }
}

void scales(QPainter& p, const QRectF& r)
{
    const QPen pen(QColor(220, 184, 240), 1.0);
    constexpr qreal rad = 4.0;
    int row = 0;
    for (qreal y = r.top(); y < r.bottom() + rad; y += 4.0, ++row) {
        for (qreal x = r.left() + (row % 2) * rad; x < r.right() + rad; x += 2 * rad) {
            QPainterPath arc;
            // arcTo joins the current point to the arc's start with a straight line, so the path
            // must first be moved to that start. Angles run anticlockwise from three o'clock: 180
            // degrees from 180 is the lower half, which hangs below y. Its lowest point, rad
            // further down, meets the joint between two arcs of the next row.
            arc.arcMoveTo(QRectF(x - rad, y - rad, 2 * rad, 2 * rad), 180);
            arc.arcTo(QRectF(x - rad, y - rad, 2 * rad, 2 * rad), 180, 180);
            p.strokePath(arc, pen);
        }
    }
}

void frames(QPainter& p, const QRectF& r, const Grid& grid)
{
    // Rings two pixels wide with two pixels between them, inside the white line round the
    // field, each box on whole pixels.
    const qreal w = grid.line(2.0);
    int i = 0;
    // r is already snapped, so insets of whole device pixels keep the rings sharp. At ratio 1 the
    // ring widths are 53, 45, 37, 29, 21 and 13; the next would be 5 and ends the loop. Testing
    // the width is enough because the field is taller than it is wide.
    const qreal first = grid.line(5.0), step = grid.line(4.0); // whole device pixels in from r
    for (QRectF f = r.adjusted(first, first, -first, -first); f.width() > 6; f = f.adjusted(step, step, -step, -step), ++i)
        fillBoxOutline(p, f, w, i % 2 ? QColor(250, 226, 168) : QColor(214, 164, 92));
    QPainterPath d;
    const QPointF c = r.center();
    d.moveTo(c.x(), c.y() - 5);
    d.lineTo(c.x() + 3, c.y());
    d.lineTo(c.x(), c.y() + 5);
    d.lineTo(c.x() - 3, c.y());
    d.closeSubpath();
    p.fillPath(d, QColor(250, 226, 168));
}

void stars(QPainter& p, const QRectF& r)
{
    // Stars in rows 9 apart from the middle out, every other row moved half a step; a small
    // dot between each pair of rows.
    const QPointF c = r.center();
    for (int row = -4; row <= 4; ++row)
        for (int col = -3; col <= 3; ++col) {
            // The dot takes the opposite shift to the star. In row 0 the stars stand at 0 and 11
            // and the dot at 5.5, which is 4.5 above the centre of a star in row 1.
            const qreal shift = (row & 1) ? 5.5 : 0.0;
            p.fillPath(star(QPointF(c.x() + 11.0 * col + shift, c.y() + 9.0 * row), 3.0, 1.25), QColor(244, 198, 52));
            p.fillPath(ellipse(QPointF(c.x() + 11.0 * col + 5.5 - shift, c.y() + 9.0 * row + 4.5), 0.6, 0.6),
                       QColor(220, 228, 255));
        }
}

void sun(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    // Twelve wedges of 15 degrees leave gaps of the same size where the base colour shows. The
    // radius of 80 is well beyond the field's corners, about 54 from the middle, so the curved
    // ends are clipped away.
    for (int i = 0; i < 24; i += 2) {
        QPainterPath wedge;
        wedge.moveTo(c);
        wedge.arcTo(QRectF(c.x() - 80, c.y() - 80, 160, 160), i * 15.0, 15.0);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(150, 212, 246));
    }
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 30.0);
        QPainterPath ray;
        // The base corners lie about 11.4 from the centre, inside the disc of radius 12, so the
        // disc has to be painted after the rays to hide their bases.
        ray.moveTo(-3, -11);
        ray.lineTo(0, -20);
        ray.lineTo(3, -11);
        ray.closeSubpath();
        p.fillPath(ray, QColor(250, 150, 30));
        p.restore();
    }
    p.fillPath(ellipse(c, 12, 12), QColor(250, 150, 30));
    // The smaller disc leaves a rim 2 wide of the darker one showing.
    p.fillPath(ellipse(c, 10, 10), QColor(255, 210, 60));
    // A calm face.
    p.fillPath(ellipse(c + QPointF(-3.5, -2), 1.1, 1.3), QColor(170, 80, 20));
    p.fillPath(ellipse(c + QPointF(3.5, -2), 1.1, 1.3), QColor(170, 80, 20));
    QPainterPath smile;
    smile.moveTo(c + QPointF(-4, 3));
    smile.quadTo(c + QPointF(0, 6.5), c + QPointF(4, 3));
    p.strokePath(smile, QPen(QColor(170, 80, 20), 1.0, Qt::SolidLine, Qt::RoundCap));
}

void slants(QPainter& p, const QRectF& r)
{
    diagonals(p, r, 6.0, QPen(QColor(250, 200, 220), 2.6), false);
}

void honeycomb(QPainter& p, const QRectF& r)
{
    constexpr qreal rad = 4.2;
    // The hexagons stand on a point, which makes them sqrt(3) x rad wide. Rows 1.5 x rad apart,
    // with odd ones moved by half a width, make neighbours share their sides; dx and the row step
    // must change together with rad.
    const qreal dx = rad * std::sqrt(3.0);
    const QPen pen(QColor(222, 234, 110), 1.0);
    int row = 0;
    for (qreal y = r.top(); y < r.bottom() + rad; y += rad * 1.5, ++row)
        for (qreal x = r.left() + (row % 2) * dx / 2; x < r.right() + dx; x += dx) {
            QPainterPath hex;
            for (int i = 0; i < 6; ++i) {
                const qreal a = std::numbers::pi / 6 + i * std::numbers::pi / 3;
                const QPointF pt(x + rad * std::cos(a), y + rad * std::sin(a));
                if (i == 0)
                    hex.moveTo(pt);
                else
                    hex.lineTo(pt);
            }
            hex.closeSubpath();
            p.strokePath(hex, pen);
        }
}

void tartan(QPainter& p, const QRectF& r)
{
    const QColor band(196, 42, 42, 150), dark(16, 24, 34, 110), thread(250, 214, 70);
    // One repeat of 14 holds a band from 0 to 5, its thread from 2 to 3 and a dark stripe from 8
    // to 10. Bands and dark stripes are translucent and deepen where they cross. A later pass also
    // tints the threads of earlier ones, so splitting this loop by colour would change the look.
    for (qreal t = 3; t < 100; t += 14) {
        p.fillRect(QRectF(r.left() + t, r.top(), 5, r.height()), band);
        p.fillRect(QRectF(r.left(), r.top() + t, r.width(), 5), band);
        p.fillRect(QRectF(r.left() + t + 8, r.top(), 2, r.height()), dark);
        p.fillRect(QRectF(r.left(), r.top() + t + 8, r.width(), 2), dark);
        p.fillRect(QRectF(r.left() + t + 2, r.top(), 1, r.height()), thread);
        p.fillRect(QRectF(r.left(), r.top() + t + 2, r.width(), 1), thread);
    }
}

// base fills the field under the pattern, and edge draws the outline round it.
struct BackColours {
    QColor base;
    QColor edge;
};

// The case numbers must match those of the switch in paintBack. Design 12 is the default in both,
// so a new design needs its own case in each.
BackColours coloursOf(int design)
{
    switch (design) {
    case 0: return {QColor(40, 86, 176), QColor(18, 40, 96)};
    case 1: return {QColor(176, 26, 44), QColor(96, 10, 22)};
    case 2: return {QColor(26, 122, 70), QColor(10, 64, 34)};
    case 3: return {QColor(44, 44, 44), QColor(16, 16, 16)};
    case 4: return {QColor(234, 112, 26), QColor(140, 58, 6)};
    case 5: return {QColor(14, 134, 140), QColor(4, 70, 74)};
    case 6: return {QColor(106, 56, 150), QColor(54, 24, 84)};
    case 7: return {QColor(124, 76, 36), QColor(70, 40, 16)};
    case 8: return {QColor(18, 30, 76), QColor(6, 12, 36)};
    case 9: return {QColor(86, 172, 230), QColor(30, 96, 150)};
    case 10: return {QColor(214, 50, 108), QColor(128, 20, 58)};
    case 11: return {QColor(98, 112, 26), QColor(50, 58, 8)};
    default: return {QColor(46, 72, 98), QColor(20, 32, 46)};
    }
}

// The jester: a face under a three-pointed cap with bells, over a ruff.
void jester(QPainter& p)
{
    const QColor red(200, 30, 44), green(30, 130, 70), gold(236, 184, 50), purple(104, 50, 150);
    // Ruff.
    for (int i = -5; i <= 5; ++i) {
        // The ellipses are 5.2 wide but 3.2 apart, so each one laps over the one before. The row
        // is lowest in the middle, y 66, and rises to 63 at the ends.
        const qreal x = kCentreX + i * 3.2;
        const qreal y = 66 + std::abs(i) * -0.6;
        fillOutlined(p, ellipse(QPointF(x, y), 2.6, 3.2), i % 2 ? purple : gold, 0.5);
    }
    // Collar points.
    for (int i = -2; i <= 2; ++i) {
        QPainterPath pt;
        // The points are as wide as their spacing, 7, and so meet side by side at y 68, over the
        // lower edge of the ruff. The middle one reaches down to 80, the outermost to 76.
        const qreal x = kCentreX + i * 7;
        pt.moveTo(x - 3.5, 68);
        pt.lineTo(x, 80 - std::abs(i) * 2);
        pt.lineTo(x + 3.5, 68);
        pt.closeSubpath();
        fillOutlined(p, pt, i % 2 ? red : green, 0.5);
        p.fillPath(ellipse(QPointF(x, 81 - std::abs(i) * 2), 1.4, 1.4), gold);
    }
    // Cap: three tails ending in bells.
    const QPointF tips[3] = {{15, 26}, {kCentreX, 13}, {56, 26}};
    const QColor tails[3] = {red, green, red};
    for (int i = 0; i < 3; ++i) {
        QPainterPath tail;
        // The three feet, 6 wide each, stand side by side from 26.5 to 44.5, centred on the card.
        // In the curves below, i - 1 is 0 for the middle tail, which gets no sideways bend.
        const qreal x0 = kCentreX - 9 + i * 6;
        tail.moveTo(x0, 45);
        tail.quadTo(QPointF((x0 + tips[i].x()) / 2 - (i - 1) * 2, tips[i].y() + 14), tips[i]);
        tail.quadTo(QPointF((x0 + 6 + tips[i].x()) / 2 + (i - 1) * 1, tips[i].y() + 12), QPointF(x0 + 6, 45));
        tail.closeSubpath();
        fillOutlined(p, tail, tails[i], kPen);
    }
    // Painted after the tails so that the bells cover their tips.
    for (const QPointF& t : tips)
        fillOutlined(p, ellipse(t, 2.6, 2.6), gold, 0.5);
    // Face.
    fillOutlined(p, ellipse(QPointF(kCentreX, 54), 9.5, 10.5), QColor(250, 222, 188), kPen);
    // The band hides the feet of the tails at y 45 and the top of the face at 43.5, so it must
    // come after both.
    QPainterPath band;
    band.addRoundedRect(QRectF(kCentreX - 10.5, 42.5, 21, 4.5), 2, 2);
    fillOutlined(p, band, gold, 0.5);
    for (int i = 0; i < 4; ++i)
        p.fillPath(ellipse(QPointF(kCentreX - 7.5 + i * 5, 44.75), 1.2, 1.2), i % 2 ? green : red);
    p.fillPath(ellipse(QPointF(kCentreX - 3.6, 51.5), 1.0, 1.3), kOutline);
    p.fillPath(ellipse(QPointF(kCentreX + 3.6, 51.5), 1.0, 1.3), kOutline);
    p.fillPath(ellipse(QPointF(kCentreX, 55), 1.8, 1.6), red);
    QPainterPath grin;
    grin.moveTo(kCentreX - 5, 58);
    grin.quadTo(kCentreX, 62.5, kCentreX + 5, 58);
    p.strokePath(grin, QPen(QColor(160, 30, 40), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.fillPath(ellipse(QPointF(kCentreX - 6, 56), 1.6, 1.0), QColor(240, 140, 140, 150));
    p.fillPath(ellipse(QPointF(kCentreX + 6, 56), 1.6, 1.0), QColor(240, 140, 140, 150));
}

// "JOKER" down the corner in the ranks' letters, a star under it; `turn` for the opposite one.
void jokerIndex(QPainter& p, bool turn, const Grid& grid)
{
    static const char word[] = "JOKER";
    const QColor red = suitInk(1);
    for (int i = 0; i < 5; ++i)
        p.fillPath(letterPath(word[i], QPointF(4, 3 + 13 * i), turn, grid), red);
    // The letters start 13 apart, the last at y 55, which leaves room for the star at 72. For the
    // opposite corner its centre is reflected through the card's middle, to (63.5, 24).
    const QPointF at(7.5, 72);
    p.fillPath(star(turn ? QPointF(2 * kCentreX, 2 * kCentreY) - at : at, 3.2, 1.3), QColor(236, 184, 50));
}

} // namespace

// design is the card number less 53; a value outside 0 to 11 gets the tartan.
void paintBack(QPainter& p, int design, const Grid& grid)
{
    const BackColours c = coloursOf(design);
    // Snapped once here, so that the clip, the fill, the pattern and the edge line share the same
    // box.
    const QRectF r = grid.snap(QRectF(4, 4, 63, 88));
    constexpr qreal radius = 2.5;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    // The patterns draw beyond r and change the pen; this save and the restore after the switch
    // confine both. IntersectClip keeps a clip the caller has already set.
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.fillRect(r, c.base);
    switch (design) {
    case 0: lattice(p, r); break;
    case 1: medallion(p, r); break;
    case 2: stripes(p, r); break;
    case 3: checks(p, r); break;
    case 4: dots(p, r); break;
    case 5: waves(p, r); break;
    case 6: scales(p, r); break;
    case 7: frames(p, r, grid); break;
    case 8: stars(p, r); break;
    case 9: sun(p, r); break;
    case 10: slants(p, r); break;
    case 11: honeycomb(p, r); break;
    default: tartan(p, r); break;
    }
    p.restore();
    // Drawn once the clip is gone, so the edge line covers the clipped rim of the pattern at its
    // full width.
    fillBoxOutline(p, r, grid.line(1.0), c.edge, radius);
    // Snapped again because an inset of 2 need not be whole device pixels: at ratio 1.25 it is
    // 2.5. The white is translucent and lets the pattern show through.
    fillBoxOutline(p, grid.snap(r.adjusted(2, 2, -2, -2)), grid.line(1.0), QColor(255, 255, 255, 150), 1.2);
}

void paintExtra(QPainter& p, int card, const Grid& grid)
{
    switch (card) {
    case 52:
        jester(p);
        jokerIndex(p, false, grid);
        jokerIndex(p, true, grid);
        break;
    case 66: { // a place that is not open: a large cross
        fillBoxOutline(p, grid.snap(QRectF(4, 4, 63, 88)), grid.line(0.8), QColor(190, 190, 190), 2.5);
        // The round caps add 3.5 beyond the end points. The two lines mirror each other about the
        // card's middle. The pen set here, like the one for card 68, is still set on the painter
        // on return.
        QPen pen(QColor(200, 22, 40), 7.0, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(17, 27), QPointF(54, 69));
        p.drawLine(QPointF(54, 27), QPointF(17, 69));
        break;
    }
    case 67: { // a ring
        fillBoxOutline(p, grid.snap(QRectF(4, 4, 63, 88)), grid.line(0.8), QColor(190, 190, 190), 2.5);
        // The stroke straddles the path, so the ring reaches from 15.5 to 22.5 from the middle.
        p.strokePath(ellipse(QPointF(kCentreX, kCentreY), 19, 19), QPen(QColor(28, 104, 200), 7.0));
        break;
    }
    default: { // 68, an empty card place: only the outline and a dashed line inside it
        QPen pen(QColor(255, 255, 255, 210), 1.0, Qt::CustomDashLine);
        // Dash lengths count in pen widths; at a width of 1.0 they are 3 logical pixels drawn and
        // 2 left out.
        pen.setDashPattern({3.0, 2.0});
        p.setPen(pen);
        // drawRoundedRect also fills with the painter's current brush, which would cover the empty
        // place.
        p.setBrush(Qt::NoBrush);
        // The box moves in by half the pen's width, so the whole line lies inside the snapped
        // edge.
        p.drawRoundedRect(grid.snap(QRectF(4, 4, 63, 88)).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
        break;
    }
    }
}

} // namespace CardArt::detail
