#include "frames/style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QMenuBar>
#include <cmath>

namespace Style {

int pointsToPixels(qreal points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

// The family a font is made with: the one the windows name where it is installed, else the
// first installed face that shares its metrics (installFonts). Asked for by a name the system
// lacks, Qt would first have the system sort every installed face to find one that stands in
// for it, the slowest part of showing the first window.
static QString installedFamily(const QString& family)
{
#ifdef Q_OS_WIN
    return family;
#else
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(family);
    if (found != resolved.constEnd())
        return *found;
    // The installed families by their own names: QFontDatabase::hasFamily() would have the
    // system resolve each name through its aliases, which costs as much as the search it saves.
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    // Qt keeps the substitutes' names in lower case; the face keeps its own.
    const QStringList substitutes = QFont::substitutes(family);
    for (const QString& substitute : substitutes)
        for (const QString& face : installed)
            if (face.compare(substitute, Qt::CaseInsensitive) == 0) {
                resolved.insert(family, face);
                return face;
            }
    // Nothing of the same metrics: Qt finds the face that comes nearest.
    return family;
#endif
}

static QFont makeFont(const QString& family, qreal points, bool bold, bool underline)
{
    QFont f(installedFamily(family));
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
