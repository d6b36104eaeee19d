// The corner ranks: our own letter and figure outlines, drawn on the pixel grid so that their
// two-pixel stems are solid ink at ratio 1 and whole device pixels at any ratio.
#include "cards/cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <vector>

namespace CardArt::detail {

namespace {

using Outline = std::vector<QPointF>;

// A rank's outline in logical pixels, (0, 0) its top-left, kRankHeight high: filled shapes
// united, holes cut out of them.
struct Glyph {
    int width;
    std::vector<Outline> shapes;
    std::vector<Outline> holes;
};

Outline rect(qreal x0, qreal y0, qreal x1, qreal y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A box with its corners cut at 45 degrees by `c`.
Outline octagon(qreal x0, qreal y0, qreal x1, qreal y1, qreal c)
{
    return {{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c}, {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}};
}

Outline turned(const Outline& o, int width)
{
    Outline t;
    for (const QPointF& pt : o)
        t.emplace_back(width - pt.x(), kRankHeight - pt.y());
    return t;
}

// A bowl under a straight stroke that rises to the right.
Glyph six()
{
    return {7, {octagon(0, 4, 7, 12, 2), {{0, 7}, {4, 0}, {7, 0}, {2, 7}}}, {octagon(2, 6, 5, 10, 1)}};
}

Glyph nine()
{
    Glyph g = six();
    for (Outline& o : g.shapes)
        o = turned(o, g.width);
    for (Outline& o : g.holes)
        o = turned(o, g.width);
    return g;
}

// The ranks: "A", "2" to "9", the narrow "10", "J", "Q", "K"; stems 2 pixels, 12 high.
const std::array<Glyph, 13>& glyphs()
{
    static const std::array<Glyph, 13> all = {{
        // A: slanting to the bar, upright below it
        {9,
         {{{3, 0}, {5, 0}, {2, 7}, {0, 7}}, {{4, 0}, {6, 0}, {9, 7}, {7, 7}}, rect(0, 7, 2, 12), rect(7, 7, 9, 12),
          rect(2, 7, 7, 9)},
         {}},
        // 2
        {7, {{{0, 2}, {2, 0}, {5, 0}, {7, 2}, {7, 6}, {3, 10}, {7, 10}, {7, 12}, {0, 12}, {0, 10}, {5, 5},
              {5, 3}, {4, 2}, {3, 2}, {2, 3}, {2, 4}, {0, 4}}},
         {}},
        // 3: flat-topped, a stroke down to the bowl
        {7, {rect(0, 0, 7, 2), {{4, 2}, {7, 2}, {5, 5}, {2, 5}},
             {{2, 5}, {5, 5}, {7, 7}, {7, 10}, {5, 12}, {2, 12}, {0, 10}, {0, 8}, {2, 8}, {2, 9}, {3, 10},
              {4, 10}, {5, 9}, {5, 8}, {4, 7}, {2, 7}}},
         {}},
        // 4
        {7, {rect(4, 0, 6, 12), rect(0, 7, 7, 9), {{4, 0}, {6, 0}, {2, 7}, {0, 7}}}, {}},
        // 5
        {7, {{{0, 0}, {7, 0}, {7, 2}, {2, 2}, {2, 4}, {5, 4}, {7, 6}, {7, 10}, {5, 12}, {2, 12}, {0, 10},
              {0, 8}, {2, 8}, {2, 9}, {3, 10}, {4, 10}, {5, 9}, {5, 7}, {4, 6}, {0, 6}}},
         {}},
        six(),
        // 7
        {7, {rect(0, 0, 7, 2), {{5, 2}, {7, 2}, {4, 12}, {2, 12}}}, {}},
        // 8
        {7, {octagon(0, 0, 7, 7, 2), octagon(0, 5, 7, 12, 2)}, {octagon(2, 2, 5, 5, 1), octagon(2, 7, 5, 10, 1)}},
        nine(),
        // 10: a one of three pixels and a narrow nought
        {10, {rect(1, 0, 3, 12), {{0, 1}, {1, 0}, {1, 3}, {0, 3}}, octagon(4, 0, 10, 12, 2)}, {octagon(6, 2, 8, 10, 1)}},
        // J
        {7, {{{3, 0}, {7, 0}, {7, 10}, {5, 12}, {2, 12}, {0, 10}, {0, 8}, {2, 8}, {2, 9}, {3, 10}, {4, 10},
              {5, 9}, {5, 2}, {3, 2}}},
         {}},
        // Q
        {7, {octagon(0, 0, 7, 12, 2), {{3, 7}, {5.5, 7}, {8.5, 12}, {6, 12}}}, {octagon(2, 2, 5, 10, 1)}},
        // K
        {7, {rect(0, 0, 2, 12), {{5, 0}, {7, 0}, {3, 7}, {1, 7}}, {{3, 6}, {5, 6}, {7, 12}, {5, 12}}}, {}},
    }};
    return all;
}

// The further letters of the joker's "JOKER".
const Glyph& letter(char c)
{
    static const Glyph o{7, {octagon(0, 0, 7, 12, 2)}, {octagon(2, 2, 5, 10, 1)}};
    static const Glyph e{7, {rect(0, 0, 2, 12), rect(0, 0, 7, 2), rect(0, 5, 6, 7), rect(0, 10, 7, 12)}, {}};
    static const Glyph r{7,
                         {rect(0, 0, 2, 12), {{0, 0}, {5, 0}, {7, 2}, {7, 5}, {5, 7}, {0, 7}}, {{3, 6}, {5, 6}, {7, 12}, {5, 12}}},
                         {{{2, 2}, {4, 2}, {5, 3}, {5, 4}, {4, 5}, {2, 5}}}};
    switch (c) {
    case 'J': return glyphs()[10];
    case 'K': return glyphs()[12];
    case 'O': return o;
    case 'E': return e;
    default: return r;
    }
}

// A polygon with its turning made the same for every shape (holes the other way), so that
// overlapping shapes unite under the winding rule.
QPolygonF oriented(const QPolygonF& poly, bool hole)
{
    qreal area = 0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[(i + 1) % poly.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    if ((area < 0) == hole)
        return poly;
    QPolygonF reversed(poly.rbegin(), poly.rend());
    return reversed;
}

QPainterPath glyphPath(const Glyph& g, QPointF origin, bool turn, const Grid& grid)
{
    auto place = [&](const Outline& o, bool hole) {
        QPolygonF poly;
        for (const QPointF& v : o) {
            QPointF at = origin + v;
            if (turn)
                at = QPointF(2 * kCentreX - at.x(), 2 * kCentreY - at.y());
            poly << QPointF(grid.snap(at.x()), grid.snap(at.y()));
        }
        return oriented(poly, hole);
    };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Outline& o : g.shapes)
        path.addPolygon(place(o, false));
    for (const Outline& o : g.holes)
        path.addPolygon(place(o, true));
    return path;
}

} // namespace

qreal rankWidth(int value)
{
    return glyphs()[static_cast<std::size_t>(value)].width;
}

QPainterPath rankPath(int value, QPointF origin, bool turn, const Grid& grid)
{
    return glyphPath(glyphs()[static_cast<std::size_t>(value)], origin, turn, grid);
}

QPainterPath letterPath(char c, QPointF origin, bool turn, const Grid& grid)
{
    return glyphPath(letter(c), origin, turn, grid);
}

} // namespace CardArt::detail
