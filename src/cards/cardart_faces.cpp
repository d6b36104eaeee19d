// The 52 faces: corner indices, the pip layouts of the ace to the ten, and the court figures.
#include "cards/cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace CardArt::detail {

namespace {

constexpr qreal kPen = 0.55; // the outline of the court figures
const QColor kSkin(248, 218, 182);
const QColor kGold(229, 180, 58);
const QColor kPaper(252, 252, 250); // the white of the court figures' clothes

// The corner index: the rank at the top, its suit's small pip under it; `turn` for the
// opposite corner.
constexpr qreal kIndexX = 7.5;     // the middle of the index column
constexpr qreal kRankTop = 3.0;
constexpr qreal kIndexPip = 8.0;   // the small pip's height
constexpr qreal kIndexPipY = 21.0; // its centre

void drawIndex(QPainter& p, int value, int suit, bool turn, const Grid& grid)
{
    const qreal left = std::round(kIndexX - rankWidth(value) / 2);
    p.fillPath(rankPath(value, QPointF(left, kRankTop), turn, grid), suitInk(suit));
    const QPointF pip(kIndexX, kIndexPipY);
    drawPip(p, suit, turn ? QPointF(2 * kCentreX, 2 * kCentreY) - pip : pip, kIndexPip, turn, grid);
}

// Pip centres of the two to the ten; those below the middle are drawn upside down.
struct Layout {
    int count;
    std::array<QPointF, 10> at;
};

const Layout& layoutOf(int value)
{
    constexpr qreal L = 21.5, C = kCentreX, R = 49.5;
    constexpr qreal T = 17.0, M = kCentreY, B = 79.0;
    // Rows between them on whole pixels, so that the pips' boxes are.
    constexpr qreal r2 = 38.0, r3 = 2 * M - r2;
    static const std::array<Layout, 9> layouts = {{
        {2, {{{C, T}, {C, B}}}},
        {3, {{{C, T}, {C, M}, {C, B}}}},
        {4, {{{L, T}, {R, T}, {L, B}, {R, B}}}},
        {5, {{{L, T}, {R, T}, {C, M}, {L, B}, {R, B}}}},
        {6, {{{L, T}, {R, T}, {L, M}, {R, M}, {L, B}, {R, B}}}},
        {7, {{{L, T}, {R, T}, {C, 32.0}, {L, M}, {R, M}, {L, B}, {R, B}}}},
        {8, {{{L, T}, {R, T}, {C, 32.0}, {L, M}, {R, M}, {C, 64.0}, {L, B}, {R, B}}}},
        {9, {{{L, T}, {R, T}, {L, r2}, {R, r2}, {C, M}, {L, r3}, {R, r3}, {L, B}, {R, B}}}},
        {10, {{{L, T}, {R, T}, {C, 27.0}, {L, r2}, {R, r2}, {L, r3}, {R, r3},
               {C, 69.0}, {L, B}, {R, B}}}},
    }};
    return layouts[static_cast<std::size_t>(value - 1)];
}

constexpr qreal kPip = 16.0; // the pips' height on the two to the ten

void drawPips(QPainter& p, int value, int suit, const Grid& grid)
{
    if (value == 0) {
        // The ace of spades carries the deck's mark: a larger pip.
        drawPip(p, suit, QPointF(kCentreX, kCentreY), suit == Spades ? 38.0 : 30.0, false, grid);
        return;
    }
    const Layout& layout = layoutOf(value);
    for (int i = 0; i < layout.count; ++i) {
        const QPointF c = layout.at[static_cast<std::size_t>(i)];
        drawPip(p, suit, c, kPip, c.y() > kCentreY + 0.1, grid);
    }
}

// The colours of a court figure's dress, one set per suit.
struct Dress {
    QColor robe;
    QColor trim;
    QColor accent;
};

Dress dressOf(int suit)
{
    switch (suit) {
    case Spades: return {QColor(38, 66, 146), kGold, QColor(196, 38, 42)};
    case Hearts: return {QColor(184, 34, 46), kGold, QColor(38, 66, 146)};
    case Diamonds: return {QColor(228, 170, 44), QColor(184, 34, 46), QColor(38, 66, 146)};
    default: return {QColor(36, 112, 64), kGold, QColor(184, 34, 46)};
    }
}


QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Half a court figure, from the waist up, in coordinates with the origin at the middle of
// the card and y negative upwards; the other half is the same turned round.
void drawCourtHalf(QPainter& p, int court, int suit)
{
    const Dress d = dressOf(suit);

    // What the figure holds rises behind its shoulder on the right.
    if (court == 0) { // jack: a halberd
        p.setPen(QPen(QColor(120, 78, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 2), QPointF(14.5, -33));
        fillOutlined(p, polygon({{14.5, -36.5}, {16.2, -32}, {20.5, -31}, {20.5, -25.5}, {14.5, -28}}),
                     QColor(205, 208, 214), kPen);
    } else if (court == 1) { // queen: a flower
        p.setPen(QPen(QColor(46, 120, 50), 0.9, Qt::SolidLine, Qt::RoundCap));
        QPainterPath s;
        s.moveTo(13.5, -6);
        s.cubicTo(15.5, -12, 14, -18, 16, -24);
        p.drawPath(s);
        fillOutlined(p, polygon({{15, -15}, {19.5, -18}, {16.5, -13}}), QColor(70, 150, 70), 0.4);
        QPainterPath rose = ellipse(QPointF(16, -25.5), 3.2, 3.2);
        fillOutlined(p, rose, d.accent == QColor(38, 66, 146) ? QColor(214, 64, 96) : d.accent, kPen);
        p.fillPath(ellipse(QPointF(16, -25.5), 1.3, 1.3), kGold);
    } else { // king: a sceptre
        p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 0), QPointF(14.5, -30));
        p.setPen(QPen(kGold, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 0), QPointF(14.5, -30));
        fillOutlined(p, ellipse(QPointF(14.5, -32), 2.4, 2.4), kGold, kPen);
        p.setPen(QPen(kOutline, 0.6));
        p.drawLine(QPointF(14.5, -34.4), QPointF(14.5, -36));
        p.drawLine(QPointF(13.6, -35.3), QPointF(15.4, -35.3));
    }

    // Hair behind the head.
    if (court == 1)
        fillOutlined(p, ellipse(QPointF(0, -22.5), 7.8, 8.6), QColor(176, 116, 46), kPen);
    else if (court == 2)
        fillOutlined(p, ellipse(QPointF(0, -24), 6.4, 6.2), QColor(226, 226, 222), kPen);
    else
        fillOutlined(p, ellipse(QPointF(0, -25.5), 6.0, 5.6), QColor(92, 56, 28), kPen);

    // Robe over the shoulders.
    QPainterPath robe;
    robe.moveTo(-21, 1);
    robe.lineTo(-20.5, -9);
    robe.cubicTo(-20, -14, -17, -16.5, -12, -17.2);
    robe.lineTo(-6, -18);
    robe.lineTo(6, -18);
    robe.lineTo(12, -17.2);
    robe.cubicTo(17, -16.5, 20, -14, 20.5, -9);
    robe.lineTo(21, 1);
    robe.closeSubpath();
    fillOutlined(p, robe, d.robe, kPen);
    // Sleeves.
    p.setPen(QPen(d.robe.darker(150), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-13.5, -15.5), QPointF(-11.5, 1));
    p.drawLine(QPointF(13.5, -15.5), QPointF(11.5, 1));
    // The front panel with its buttons.
    fillOutlined(p, polygon({{-6, -17.8}, {6, -17.8}, {4, 1}, {-4, 1}}), d.trim, kPen);
    for (qreal y = -13.5; y < 0; y += 4.0)
        fillOutlined(p, ellipse(QPointF(0, y), 1.1, 1.1), d.accent, 0.35);
    // Trim along the robe's hem at the shoulders.
    p.setPen(QPen(d.trim, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-19.5, -4), QPointF(-19.5, 1));
    p.drawLine(QPointF(19.5, -4), QPointF(19.5, 1));

    // The hand that holds it.
    fillOutlined(p, ellipse(QPointF(14.5, -5.5), 2.2, 2.2), kSkin, kPen);

    // Neck and collar.
    fillOutlined(p, polygon({{-2.3, -20}, {2.3, -20}, {2.3, -17}, {-2.3, -17}}), kSkin, 0.4);
    if (court == 2) { // ermine
        QPainterPath collar;
        collar.moveTo(-13, -16.5);
        collar.quadTo(0, -9.5, 13, -16.5);
        collar.lineTo(9.5, -19);
        collar.quadTo(0, -14.5, -9.5, -19);
        collar.closeSubpath();
        fillOutlined(p, collar, kPaper, kPen);
        for (qreal x : {-8.5, -3.0, 3.0, 8.5})
            p.fillPath(ellipse(QPointF(x, -15.0 + (x * x) / 60.0 + 0.6), 0.55, 0.9), kOutline);
    } else if (court == 1) { // ruff
        for (int i = -4; i <= 4; ++i) {
            const qreal x = i * 2.1;
            fillOutlined(p, ellipse(QPointF(x, -17.2 + (x * x) / 40.0), 1.5, 1.5), kPaper, 0.4);
        }
    } else { // pointed collar
        fillOutlined(p, polygon({{-6.5, -18}, {-0.5, -17.5}, {-3, -13.5}}), d.trim, kPen);
        fillOutlined(p, polygon({{6.5, -18}, {0.5, -17.5}, {3, -13.5}}), d.trim, kPen);
    }

    // Head and face.
    fillOutlined(p, ellipse(QPointF(0, -24.5), 4.9, 5.7), kSkin, kPen);
    p.fillPath(ellipse(QPointF(-1.9, -25.3), 0.6, 0.7), kOutline);
    p.fillPath(ellipse(QPointF(1.9, -25.3), 0.6, 0.7), kOutline);
    p.setPen(QPen(kOutline, 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-3.0, -26.7), QPointF(-1.0, -26.9));
    p.drawLine(QPointF(3.0, -26.7), QPointF(1.0, -26.9));
    QPainterPath nose;
    nose.moveTo(0.1, -25.2);
    nose.lineTo(-0.6, -23.0);
    nose.lineTo(0.4, -22.8);
    p.drawPath(nose);
    p.fillPath(ellipse(QPointF(-2.9, -22.8), 1.0, 0.7), QColor(236, 150, 140, 150));
    p.fillPath(ellipse(QPointF(2.9, -22.8), 1.0, 0.7), QColor(236, 150, 140, 150));
    if (court == 2) { // beard and moustache
        QPainterPath beard;
        beard.moveTo(-4.9, -23.2);
        beard.cubicTo(-4.5, -18.5, -2, -16, 0, -15.2);
        beard.cubicTo(2, -16, 4.5, -18.5, 4.9, -23.2);
        beard.cubicTo(3, -20.5, -3, -20.5, -4.9, -23.2);
        beard.closeSubpath();
        fillOutlined(p, beard, QColor(226, 226, 222), 0.45);
        p.setPen(QPen(kOutline, 0.45, Qt::SolidLine, Qt::RoundCap));
        QPainterPath moustache;
        moustache.moveTo(-2.6, -21.2);
        moustache.quadTo(0, -22.6, 2.6, -21.2);
        p.drawPath(moustache);
    } else {
        p.setPen(QPen(QColor(180, 40, 50), 0.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath mouth;
        mouth.moveTo(-1.3, -21.3);
        mouth.quadTo(0, -20.6, 1.3, -21.3);
        p.drawPath(mouth);
    }

    // Headgear.
    if (court == 2) { // crown
        QPainterPath crown = polygon({{-5.6, -28.5}, {-5.8, -35}, {-3, -31.8}, {0, -36.5},
                                      {3, -31.8}, {5.8, -35}, {5.6, -28.5}});
        fillOutlined(p, crown, kGold, kPen);
        fillOutlined(p, polygon({{-5.6, -28.5}, {5.6, -28.5}, {5.6, -30.3}, {-5.6, -30.3}}),
                     kGold.darker(115), 0.45);
        for (qreal x : {-3.3, 0.0, 3.3})
            p.fillPath(ellipse(QPointF(x, -29.4), 0.8, 0.7), x == 0 ? d.accent : QColor(40, 150, 90));
        for (QPointF tip : {QPointF(-5.8, -35.2), QPointF(0, -36.7), QPointF(5.8, -35.2)})
            fillOutlined(p, ellipse(QPointF(tip.x(), tip.y()), 0.8, 0.8), kGold, 0.35);
    } else if (court == 1) { // small crown on the hair
        QPainterPath crown;
        crown.moveTo(-4.6, -28.8);
        crown.lineTo(-4.8, -32);
        crown.quadTo(-3.4, -34.5, -2.3, -32);
        crown.quadTo(0, -35.5, 2.3, -32);
        crown.quadTo(3.4, -34.5, 4.8, -32);
        crown.lineTo(4.6, -28.8);
        crown.closeSubpath();
        fillOutlined(p, crown, kGold, kPen);
        p.fillPath(ellipse(QPointF(0, -30.5), 0.9, 0.9), d.accent);
        p.fillPath(ellipse(QPointF(-3.3, -30.2), 0.6, 0.6), d.accent);
        p.fillPath(ellipse(QPointF(3.3, -30.2), 0.6, 0.6), d.accent);
    } else { // cap with a feather
        QPainterPath feather;
        feather.moveTo(3.5, -30.5);
        feather.cubicTo(7, -33, 9, -35.5, 8.5, -37);
        feather.cubicTo(7.5, -35, 5, -33.5, 2.5, -32);
        feather.closeSubpath();
        fillOutlined(p, feather, d.trim, 0.4);
        QPainterPath cap;
        cap.moveTo(-6.5, -28.3);
        cap.cubicTo(-7, -33, -2, -34.5, 1, -34);
        cap.cubicTo(5, -33.5, 7.5, -31, 6.8, -28.3);
        cap.closeSubpath();
        fillOutlined(p, cap, d.robe.darker(125), kPen);
        fillOutlined(p, polygon({{-6.6, -28.2}, {6.8, -28.2}, {6.6, -29.8}, {-6.5, -29.8}}), d.trim, 0.4);
    }
}

void drawCourt(QPainter& p, int value, int suit, const Grid& grid)
{
    const int court = value - 10; // 0 jack, 1 queen, 2 king
    const QRectF frame = grid.snap(QRectF(14, 11, 43, 74));
    const qreal line = grid.line(1.0);
    const QColor ink = suitInk(suit);
    const QRectF half(frame.left(), frame.top(), frame.width(), kCentreY - frame.top());
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            p.translate(2 * kCentreX, 2 * kCentreY);
            p.rotate(180);
        }
        p.setClipRect(half, Qt::IntersectClip);
        p.translate(kCentreX, kCentreY);
        drawCourtHalf(p, court, suit);
        p.restore();
    }
    // The line between the halves and the frame round the figure.
    p.fillRect(QRectF(frame.left(), grid.snap(kCentreY - line / 2), frame.width(), line), ink);
    fillBoxOutline(p, frame, line, ink);
}

} // namespace

void paintFace(QPainter& p, int card, const Grid& grid)
{
    const int value = card / 4;
    const int suit = card % 4;
    if (value >= 10)
        drawCourt(p, value, suit, grid);
    else
        drawPips(p, value, suit, grid);
    drawIndex(p, value, suit, false, grid);
    drawIndex(p, value, suit, true, grid);
}

} // namespace CardArt::detail
