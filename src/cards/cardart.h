#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// The card art: our own vector drawings of the 52 faces, the thirteen backs (53 to 65) and
// the four further images (52, 66 to 68).
//
// Faces: face value card / 4 (0 the ace, 1 the two ... 9 the ten, 10 jack, 11 queen, 12 king),
// suit card % 4 in the order below; hearts and diamonds are red, spades and clubs black.
namespace CardArt {

enum Suit { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3 };

// Builds what every rendering shares (the suits' shapes); cheap to call again. A rendering
// makes what it needs and has not been made yet by itself.
void prepare();

// A 71 x 96 logical image of the card at the given device pixel ratio: ceil(71 x ratio) x
// ceil(96 x ratio) device pixels, premultiplied ARGB, with the ratio set. The card's outer
// edge and border lie on whole device pixels. mode 0 face, 1 image 52 to 68, 2 highlighted face.
QImage render(int card, int mode, qreal ratio);

// Paints the card in logical coordinates (0, 0) to (71, 96) onto an active painter (any
// transform; nothing is aligned to device pixels).
void paint(QPainter& p, int card, int mode);

// The card's outer rim: a border of `width` logical pixels in `border` around `paper`
// (transparent for the empty card place 68).
struct Frame {
    QColor border;
    qreal width;
    QColor paper;
};
Frame frameOf(int card, int mode);

// The border's thickness in whole device pixels at a ratio.
int deviceBorder(qreal logicalWidth, qreal ratio);

namespace detail {

// The card's centre, in logical coordinates.
inline constexpr qreal kCentreX = 35.5;
inline constexpr qreal kCentreY = 48.0;
// The ink of every drawn outline.
inline const QColor kOutline(30, 26, 24);

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry);
// Fills a shape and draws its outline, `pen` logical pixels wide, round at ends and joins.
void fillOutlined(QPainter& p, const QPainterPath& path, const QColor& fill, qreal pen);

// What the painting functions share: where device pixels lie, so that lines and boxes can
// be put on them.
struct Grid {
    qreal ratio = 1.0;
    bool aligned = false; // false: paint() under an arbitrary transform
    // A logical coordinate moved onto the nearest device pixel boundary.
    qreal snap(qreal v) const;
    QRectF snap(const QRectF& r) const;
    // A line width in logical pixels made a whole number of device pixels (at least one).
    qreal line(qreal logicalWidth) const;
};

// Fills the outline of a box `width` wide just inside `r` (rounded by `radius`), so that a
// box put on device pixels stays sharp.
void fillBoxOutline(QPainter& p, const QRectF& r, qreal width, const QColor& colour, qreal radius = 0);

// Suit shapes centred on the origin, one unit high.
const QPainterPath& suitPath(int suit);
QColor suitInk(int suit);
// A pip of the given height centred on `centre`, upside down when `inverted`. Its width is
// the suit's own for that height, made a whole number of pixels whose evenness is that of
// 2 x centre.x(), so that on an aligned grid the pip's box lies on whole device pixels.
void drawPip(QPainter& p, int suit, QPointF centre, qreal height, bool inverted = false, const Grid& grid = Grid{});
// The box drawPip fills.
QRectF pipBox(int suit, QPointF centre, qreal height, const Grid& grid = Grid{});

// The corner ranks (face value 0 the ace to 12 the king), our own outlines kRankHeight high.
inline constexpr qreal kRankHeight = 12.0;
qreal rankWidth(int value);
// The rank with its top-left at `origin`, turned about the card's centre when `turn`, each
// corner of its outline on the nearest device pixel.
QPainterPath rankPath(int value, QPointF origin, bool turn, const Grid& grid);
// A letter of "JOKER" in the same hand, placed the same way.
QPainterPath letterPath(char letter, QPointF origin, bool turn, const Grid& grid);

// The inside of the card within its rim, in logical coordinates.
void paintFace(QPainter& p, int card, const Grid& grid);
// A court figure (value 10 the jack, 11 the queen, 12 the king) in its frame.
void paintCourt(QPainter& p, int value, int suit, const Grid& grid);
void paintBack(QPainter& p, int design, const Grid& grid);  // design 0 to 12 (cards 53 to 65)
void paintExtra(QPainter& p, int card, const Grid& grid);   // cards 52, 66, 67, 68

} // namespace detail
} // namespace CardArt
