#pragma once
#include <QImage>

// The card art: our own vector drawings of the 52 faces, the thirteen backs (53 to 65) and
// the four further images (52, 66 to 68).
namespace CardArt {

// Builds what every rendering shares (paths, fonts); cheap to call again.
void prepare();

// A 71 x 96 logical image of the card at the given device pixel ratio: (71 x ratio) x (96 x
// ratio) device pixels, premultiplied ARGB, with the ratio set. mode 0 face, 1 image 52 to 68,
// 2 highlighted face.
QImage render(int card, int mode, qreal ratio);

// Paints the card in logical coordinates (0, 0) to (71, 96) onto an active painter.
void paint(QPainter& p, int card, int mode);

} // namespace CardArt
