#include "frames/style.h"

#include <QApplication>
#include <QMenuBar>
#include <cmath>

namespace Style {

int pointsToPixels(qreal points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

static QFont makeFont(const QString& family, qreal points, bool bold, bool underline)
{
    QFont f(family);
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QFont msSansSerif(qreal points, bool bold)
{
    return makeFont(QStringLiteral("MS Sans Serif"), points, bold, false);
}

QFont arial(qreal points)
{
    return makeFont(QStringLiteral("Arial"), points, false, false);
}

QFont courierNew(qreal points, bool bold, bool underline)
{
    return makeFont(QStringLiteral("Courier New"), points, bold, underline);
}

void installFonts()
{
    // Liberation Sans and Liberation Mono share the metrics of the faces the windows name.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QApplication::setFont(msSansSerif(8.25));
}

int menuBarHeight(const QMenuBar* bar, int width)
{
    // As QLayout places a menu bar: its height for the width, else its size hint, no lower than
    // its smallest height (the size hint too when its policy does not let it shrink) and no
    // higher than its largest.
    int height = bar->heightForWidth(qMax(width, bar->minimumWidth()));
    if (height < 0)
        height = bar->sizeHint().height();
    int least = bar->minimumSizeHint().height();
    if (!(bar->sizePolicy().verticalPolicy() & QSizePolicy::ShrinkFlag))
        least = qMax(least, bar->sizeHint().height());
    if (bar->minimumHeight() > 0)
        least = bar->minimumHeight();
    return qBound(least, height, bar->maximumHeight());
}

QIcon appIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        // Title bars and task switchers show these; the installed theme icons serve larger
        // sizes, and every size here is decoded when a window is first shown.
        for (int size : {16, 24, 32, 48, 64})
            i.addFile(QStringLiteral(":/icons/pastrel-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}

QColor fromPacked(std::int32_t bbggrr)
{
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

std::int32_t toPacked(const QColor& c)
{
    return (c.blue() << 16) | (c.green() << 8) | c.red();
}

} // namespace Style
