#include "frames/style.h"

#include "app/cardart.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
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

QIcon appIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pm(size, size);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            const qreal scale = size / 100.0;
            p.scale(scale, scale);
            // Two fanned cards: the ace of spades over a back.
            p.save();
            p.translate(42, 52);
            p.rotate(-14);
            p.translate(-35.5, -48);
            CardArt::paint(p, 54, 1);
            p.restore();
            p.translate(58, 50);
            p.rotate(10);
            p.translate(-35.5, -48);
            CardArt::paint(p, 0, 0);
            p.end();
            i.addPixmap(pm);
        }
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
