#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>

class QMenuBar;

// Colours and fonts the windows share.
namespace Style {
inline const QColor kTable(0, 64, 0);      // every window's dark green
inline const QColor kTitle(9, 81, 0);      // the big game title, a shade lighter
inline const QColor kWhite(255, 255, 255);

// The faces the windows name, sized in pixels as the points read at 96 logical DPI, so the
// geometry holds whatever the screen's DPI.
QFont msSansSerif(qreal points, bool bold = false);
QFont arial(qreal points);
QFont courierNew(qreal points, bool bold = false, bool underline = false);
int pointsToPixels(qreal points);

// Maps the named faces onto the fonts the system has and sets the program's default font.
void installFonts();

// The height a window's layout gives its menu bar at that width: what a window adds to its
// client area. Not always the bar's size hint (Windows' style asks one pixel more).
int menuBarHeight(const QMenuBar* bar, int width);

// The application icon, shared by every window.
QIcon appIcon();

// A colour in the packed &H00BBGGRR form (red in the low byte).
QColor fromPacked(std::int32_t bbggrr);
std::int32_t toPacked(const QColor& c);
} // namespace Style
