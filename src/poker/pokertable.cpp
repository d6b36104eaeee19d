#include "poker/pokertable.h"

#include "cards/cards.h"
#include "cards/pixels.h"
#include "frames/surface.h"
#include "poker/cardflight.h"

#include <QPainter>
#include <QPointF>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kHandLeft = 65; // slot 1
constexpr int kHandStep = 95; // from one slot to the next

bool wholeRatio(qreal ratio) { return ratio == std::floor(ratio); }

// The device pixels of the image of a card drawn at (x, y): the library puts its image,
// rendered at the ratio, on the first whole device pixel at or after (x, y).
QRect cardImage(int x, int y, qreal ratio)
{
    if (wholeRatio(ratio)) {
        const int k = static_cast<int>(ratio);
        return {x * k, y * k, Cards::kWidth * k, Cards::kHeight * k};
    }
    return {static_cast<int>(std::ceil(x * ratio - 1e-9)), static_cast<int>(std::ceil(y * ratio - 1e-9)),
            static_cast<int>(std::ceil(Cards::kWidth * ratio - 1e-9)), static_cast<int>(std::ceil(Cards::kHeight * ratio - 1e-9))};
}

// The device pixels a card drawn at (x, y) covers: its image, and between whole pixels (ratio
// 1.5) one device pixel more each way, for safety.
QRect cardFootprint(int x, int y, qreal ratio)
{
    const QRect image = cardImage(x, y, ratio);
    return wholeRatio(ratio) ? image : image.adjusted(-1, -1, 1, 1);
}

int deckLeft(int k) { return PokerTable::kPileStep * (k - 1); }
// The same, in the form the pile spans take (the deck stands at the left edge whatever the width).
int deckLeftIn(int /*width*/, int k) { return deckLeft(k); }

// The x of discard pile card k on a client area `width` wide, as the repaint rounds it.
int discardLeft(int width, int k)
{
    return static_cast<int>(std::lround(static_cast<float>(width) - Cards::kWidth
                                        - static_cast<float>(PokerTable::kPileStep * (k - 1))));
}

// Every card of a view's table in the order a full repaint draws it: the hand, then the deck
// pile and the discard pile, card 1 first; draw(x, y, card, mode). The back in flight is not
// among them: it is drawn last, over all.
template <typename Draw>
void forEachCard(const PokerTable::View& v, Draw&& draw)
{
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (v.hand[i] != PokerRules::kEmpty)
            draw(PokerTable::slotLeft(i), PokerTable::kHandTop, v.hand[i], v.held[i] ? Cards::kModeHighlight : Cards::kModeFace);
    for (int k = 1; k <= v.deck; ++k)
        draw(deckLeft(k), 0, v.back, Cards::kModeBack);
    for (int k = 1; k <= v.discard; ++k)
        draw(discardLeft(v.width, k), 0, v.back, Cards::kModeBack);
}

// The device pixels where pile cards first to last (either order) stand.
QRect pileSpan(int first, int last, qreal ratio, int (*left)(int, int), int width)
{
    return cardFootprint(left(width, first), 0, ratio).united(cardFootprint(left(width, last), 0, ratio));
}

// Where the tables of two views of the same picture differ, in device pixels: each slot whose
// card or mark changed, the pile cards that came or went. (The back in flight is not the
// table's: it lies over the picture.)
PokerTable::Rects changedAreas(const PokerTable::View& was, const PokerTable::View& now, qreal ratio)
{
    PokerTable::Rects areas;
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (was.hand[i] != now.hand[i] || was.held[i] != now.held[i])
            areas.append(cardFootprint(PokerTable::slotLeft(i), PokerTable::kHandTop, ratio));
    if (was.deck != now.deck)
        areas.append(pileSpan(std::min(was.deck, now.deck) + 1, std::max(was.deck, now.deck), ratio, deckLeftIn, now.width));
    if (was.discard != now.discard)
        areas.append(pileSpan(std::min(was.discard, now.discard) + 1, std::max(was.discard, now.discard), ratio,
                              discardLeft, now.width));
    return areas;
}

// Joins rectangles two at a time, each pair for which join(a, b) holds becoming their bounding
// rectangle, until no pair is left to join.
template <typename Join>
void joinWhere(PokerTable::Rects& rects, Join&& join)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < rects.size() && !joined; ++i) {
            for (qsizetype j = i + 1; j < rects.size() && !joined; ++j) {
                if (join(rects[i], rects[j])) {
                    rects[i] |= rects[j];
                    rects.remove(j);
                    joined = true;
                }
            }
        }
    }
}

// Areas that share a device pixel become one, so that each is painted under a plain
// rectangular clip (the painter's fast path) and no pixel is painted twice.
PokerTable::Rects disjoint(PokerTable::Rects areas, const QRect& bounds)
{
    for (QRect& a : areas)
        a &= bounds;
    areas.removeIf([](const QRect& a) { return a.isEmpty(); });
    joinWhere(areas, [](const QRect& a, const QRect& b) { return a.intersects(b); });
    return areas;
}

// Places to show that lie close become one, where the one covers no more pixels than the two
// together: each place shown costs a pass of the window's repaint, and the back in flight
// leaves a place that overlaps the one it takes.
void joinClose(PokerTable::Rects& places)
{
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    joinWhere(places, [&](const QRect& a, const QRect& b) { return area(a | b) <= area(a) + area(b); });
}

// A card of a repaint: where it is drawn, the device pixels it covers, and the two bars of the
// cross its opaque body makes there (all its rows but the corners', all its columns but the
// corners'); empty bars when the body is not known, or between whole device pixels, where a
// footprint is more than the pixels drawn.
struct Placed {
    int x = 0;
    int y = 0;
    std::int16_t card = 0;
    int mode = 0;
    QRect footprint;
    QRect rows;
    QRect columns;
};

Placed placedCard(int x, int y, std::int16_t card, int mode, qreal ratio)
{
    Placed c{x, y, card, mode, cardFootprint(x, y, ratio), {}, {}};
    if (!wholeRatio(ratio))
        return c;
    const Cards::Opaque body = cardLibrary().opaque(card, mode, ratio);
    if (body.edge >= 0) {
        c.rows = c.footprint.adjusted(0, body.edge, 0, -body.edge);
        c.columns = c.footprint.adjusted(body.inset, 0, -body.inset, 0);
    }
    return c;
}

// Whether the part of area `d` that card i of `placed` covers lies wholly under the opaque body
// of a card drawn after it. A rectangle inside a cross lies inside one of its two bars.
bool hiddenByLater(const QVarLengthArray<Placed, 64>& placed, qsizetype i, const QRect& d)
{
    const QRect part = d & placed[i].footprint;
    for (qsizetype k = i + 1; k < placed.size(); ++k)
        if (placed[k].rows.contains(part) || placed[k].columns.contains(part))
            return true;
    return false;
}

// Calls fill(r) for each rectangle r of area `d` that no placed card's opaque body covers, no
// two sharing a pixel: the area is cut into bands of rows at the bodies' top and bottom edges,
// so that each bar either spans a band's rows or misses them, and each band is filled in the
// gaps its bars leave.
template <typename Fill>
void forEachBare(const QRect& d, const QVarLengthArray<Placed, 64>& placed, Fill&& fill)
{
    const int top = d.top(), bottom = d.bottom() + 1, left = d.left(), right = d.right() + 1;
    QVarLengthArray<const QRect*, 128> bars;
    QVarLengthArray<int, 256> edges{top, bottom};
    for (const Placed& c : placed) {
        for (const QRect* bar : {&c.rows, &c.columns}) {
            if (bar->isEmpty() || !bar->intersects(d))
                continue;
            bars.append(bar);
            edges.append(std::clamp(bar->top(), top, bottom));
            edges.append(std::clamp(bar->bottom() + 1, top, bottom));
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    QVarLengthArray<std::pair<int, int>, 128> spans;
    for (qsizetype b = 0; b + 1 < edges.size(); ++b) {
        const int y0 = edges[b], y1 = edges[b + 1];
        spans.clear();
        for (const QRect* bar : bars)
            if (bar->top() <= y0 && bar->bottom() + 1 >= y1)
                spans.append({std::max(bar->left(), left), std::min(bar->right() + 1, right)});
        std::sort(spans.begin(), spans.end());
        int x = left;
        for (const auto& [from, to] : spans) {
            if (from > x)
                fill(QRect(x, y0, from - x, y1 - y0));
            x = std::max(x, to);
        }
        if (x < right)
            fill(QRect(x, y0, right - x, y1 - y0));
    }
}

// Region of the screen that shows device pixels `d` of a picture at the ratio: between whole
// pixels the screen copy rounds logical pixels to device pixels its own way, one more each way.
QRect screenRect(const QRect& d, qreal ratio)
{
    const QRect logical = Surface::logicalRect(d, ratio);
    return wholeRatio(ratio) ? logical : logical.adjusted(-1, -1, 1, 1);
}

} // namespace

const QImage& PokerTable::flyingBack(std::int16_t back, qreal ratio)
{
    if (m_back.isNull() || m_backDesign != back || m_back.devicePixelRatio() != ratio) {
        const QRect image = cardImage(0, 0, ratio);
        m_back = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
        m_back.setDevicePixelRatio(ratio);
        m_back.fill(Qt::transparent);
        QPainter p(&m_back);
        cdtDraw(&p, 0, 0, back, Cards::kModeBack, Cards::kWhite);
        m_backDesign = back;
    }
    return m_back;
}

int PokerTable::slotLeft(int slot) { return kHandLeft + kHandStep * (slot - 1); }

int PokerTable::holdSlotAt(QPointF pos)
{
    if (pos.y() < kHandTop || pos.y() > kHandTop + Cards::kHeight)
        return 0;
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (pos.x() >= slotLeft(i) && pos.x() <= slotLeft(i) + Cards::kWidth)
            return i;
    return 0;
}

QRect PokerTable::deckPlace() { return {0, 0, deckLeft(PokerRules::kCards) + Cards::kWidth, Cards::kHeight}; }

QRect PokerTable::discardPlace(int width)
{
    const QRect deck = deckPlace();
    return {width - deck.width(), 0, deck.width(), deck.height()};
}

QPoint PokerTable::flightAt(int slot, int deck, int frame)
{
    float x = 0;
    float y = 0;
    AniCard(static_cast<std::int16_t>(deckLeft(deck)), 0, static_cast<std::int16_t>(slotLeft(slot)), kHandTop,
            CardFlight::kFrames, static_cast<std::int16_t>(frame), x, y);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

PokerTable::View PokerTable::viewOf(const PokerRules& rules, int width, std::int16_t back, std::optional<QPoint> flying)
{
    View v;
    v.width = width;
    v.back = back;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        v.hand[i] = rules.intHand[i];
        v.held[i] = rules.intHand[i] != PokerRules::kEmpty && rules.blnHeld[i] == kTrue;
    }
    v.deck = rules.CardsInDeck();
    v.discard = rules.CardsInDiscard();
    v.flying = flying;
    return v;
}

void PokerTable::paintAll(Surface& surface, const View& view)
{
    paint(surface, view, {surface.image().rect()}, true);
}

bool PokerTable::paintChanges(Surface& surface, const View& view)
{
    if (!m_shown || m_generation != surface.generation() || m_shown->width != view.width || m_shown->back != view.back)
        return false;
    const QImage& picture = surface.image();
    paint(surface, view, disjoint(changedAreas(*m_shown, view, picture.devicePixelRatio()), picture.rect()), false);
    return true;
}

void PokerTable::paint(Surface& surface, const View& view, const Rects& areas, bool whole)
{
    QImage& picture = surface.image(); // a picture made anew (another ratio, another size) has a new generation
    const qreal ratio = picture.devicePixelRatio();
    Rects shown;
    // The background (the picture's clear), row by row: the picture is opaque, 32 bits a pixel.
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const QRgb background = surface.background().rgb();
    const auto clear = [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            Pixels::fillRow(reinterpret_cast<QRgb*>(bits + stride * y) + r.left(), background, r.width());
    };
    // The painter is taken only for an area with a card to draw: most frames of a flight have
    // none, and leave it as it stands.
    QPainter* painter = nullptr;
    const auto begun = [&]() -> QPainter* {
        if (!painter)
            painter = &surface.painter();
        return painter;
    };
    const QTransform toDevicePixels = QTransform::fromScale(1 / ratio, 1 / ratio);
    for (const QRect& d : areas) {
        shown.append(screenRect(d, ratio));
        if (whole) {
            clear(d);
            forEachCard(view, [&](int x, int y, std::int16_t card, int mode) { cdtDraw(begun(), x, y, card, mode, Cards::kWhite); });
            continue;
        }
        // Each area as a full repaint draws it: the background, then every card that reaches
        // into it, in the repaint's order. The background is filled only where no card's
        // opaque body will cover it (a landed slot keeps only its corners' rows to fill).
        QVarLengthArray<Placed, 64> placed;
        // A card whose logical place lies clear of the area's (three pixels more each way) cannot
        // reach into it: most of a pile's cards are passed over without their footprints.
        const QRect near = Surface::logicalRect(d, ratio).adjusted(-3, -3, 3, 3);
        forEachCard(view, [&](int x, int y, std::int16_t card, int mode) {
            if (x > near.right() || x + Cards::kWidth < near.left() || y > near.bottom() || y + Cards::kHeight < near.top())
                return;
            if (d.intersects(cardFootprint(x, y, ratio)))
                placed.append(placedCard(x, y, card, mode, ratio));
        });
        forEachBare(d, placed, clear);
        // A card whose part of the area lies wholly under the opaque body of one drawn after it
        // is left out (where a card left the deck, the pile beneath its neighbour).
        bool clipped = false;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            if (hiddenByLater(placed, i, d))
                continue;
            if (!clipped) {
                QPainter* p = begun();
                p->setWorldTransform(toDevicePixels);
                p->setClipRect(d);
                p->setWorldTransform(QTransform());
                clipped = true;
            }
            cdtDraw(painter, placed[i].x, placed[i].y, placed[i].card, placed[i].mode, Cards::kWhite);
        }
    }
    // The back in flight over the picture, where a card drawn there would stand: the picture
    // beneath stays the table, and the place the back leaves shows it again.
    const QRect left = surface.laidRect() & picture.rect();
    if (view.flying) {
        const QRect at = cardImage(view.flying->x(), view.flying->y(), ratio);
        surface.lay(flyingBack(view.back, ratio), at.topLeft());
        if (!(at & picture.rect()).isEmpty())
            shown.append(screenRect(at & picture.rect(), ratio));
    } else {
        surface.takeOff();
    }
    if (!left.isEmpty())
        shown.append(screenRect(left, ratio));
    // Nothing but the felt lies outside the cards' places: the copies to the screen need not
    // read it.
    Rects drawn;
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (view.hand[i] != PokerRules::kEmpty)
            drawn.append(cardFootprint(slotLeft(i), kHandTop, ratio));
    if (view.deck > 0)
        drawn.append(pileSpan(1, view.deck, ratio, deckLeftIn, view.width));
    if (view.discard > 0)
        drawn.append(pileSpan(1, view.discard, ratio, discardLeft, view.width));
    surface.vouchBareOutside(drawn);
    if (whole) {
        surface.present();
    } else {
        // Each place on its own: a rectangle is marked for the repaint more cheaply than a region.
        joinClose(shown);
        for (const QRect& r : std::as_const(shown))
            surface.present(r);
    }
    m_shown = view;
    m_generation = surface.generation();
}
