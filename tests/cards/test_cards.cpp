#include "cards/cardart.h"
#include "cards/cards.h"

#include <QImage>
#include <QWidget>
#include <QPainter>
#include <QSet>
#include <QtTest/QtTest>
#include <climits>
#include <cmath>

namespace {

// Every image in the modes it is drawn in: faces plain and highlighted, the rest in mode 1.
QList<int> modesOf(int card)
{
    if (card < Cards::kFaces)
        return {Cards::kModeFace, Cards::kModeHighlight};
    return {Cards::kModeBack};
}

int plainMode(int card)
{
    return card < Cards::kFaces ? Cards::kModeFace : Cards::kModeBack;
}

QImage plain(const QImage& img)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(1.0);
    return out;
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))
        + std::abs(qAlpha(a) - qAlpha(b));
}

// The share of pixels whose colours lie more than `threshold` apart.
double differingShare(const QImage& a, const QImage& b, int threshold = 30)
{
    Q_ASSERT(a.size() == b.size());
    const QImage pa = plain(a), pb = plain(b);
    qint64 differing = 0;
    for (int y = 0; y < pa.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(pa.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(pb.constScanLine(y));
        for (int x = 0; x < pa.width(); ++x)
            differing += distance(la[x], lb[x]) > threshold;
    }
    return double(differing) / (pa.width() * pa.height());
}

QRgb premultiplied(const QColor& c)
{
    return qPremultiply(c.rgba());
}

QString describe(int card, int mode)
{
    return QStringLiteral("card %1 mode %2").arg(card).arg(mode);
}

// A widget that draws one card at (x, y) of its own coordinates on a white ground.
class CardWidget : public QWidget {
public:
    CardWidget(QWidget* parent, QPoint at) : QWidget(parent), m_at(at) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        cdtDraw(&p, m_at.x(), m_at.y(), 0, Cards::kModeFace, Cards::kWhite);
    }

private:
    QPoint m_at;
};

} // namespace

class TestCards : public QObject {
    Q_OBJECT
private slots:
    void init() { m_lib.term(); }

    void everyImageRenders_data();
    void everyImageRenders();
    void plainImagesArePairwiseDistinct();
    void backsAreClearlyDifferent();
    void highlightChangesMostOfTheFace_data();
    void highlightChangesMostOfTheFace();
    void suitsOfOneRankDiffer_data();
    void suitsOfOneRankDiffer();
    void suitShapesAreSolid_data();
    void suitShapesAreSolid();
    void deviceSizeAndCrispEdges_data();
    void deviceSizeAndCrispEdges();
    void drawCopiesTheCachedImageOneToOne_data();
    void drawCopiesTheCachedImageOneToOne();
    void drawKeepsThePainterAndFollowsItsTransform();
    void drawOnAPictureBlendsAsThePainterDoes_data();
    void drawOnAPictureBlendsAsThePainterDoes();
    void drawOnAChildWidgetLandsInItsOwnCoordinates_data();
    void drawOnAChildWidgetLandsInItsOwnCoordinates();
    void oneImagePerCardModeAndRatio();
    void initAgainCostsNothing();
    void termReleasesTheCache();
    void cardOutsideTheRangeDrawsNothing_data();
    void cardOutsideTheRangeDrawsNothing();
    void paintMatchesTheRenderedCard_data();
    void paintMatchesTheRenderedCard();

private:
    VectorCardLibrary m_lib;
};

void TestCards::everyImageRenders_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    for (int card = 0; card < Cards::kImages; ++card)
        for (int mode : modesOf(card))
            QTest::addRow("%s", qPrintable(describe(card, mode))) << card << mode;
}

void TestCards::everyImageRenders()
{
    QFETCH(int, card);
    QFETCH(int, mode);
    const QImage& img = m_lib.image(card, mode, 1.0);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), QSize(Cards::kWidth, Cards::kHeight));
    QCOMPARE(img.deviceIndependentSize(), QSizeF(Cards::kWidth, Cards::kHeight));
    int opaque = 0, visible = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = img.pixel(x, y);
            opaque += qAlpha(px) == 255;
            visible += qAlpha(px) > 0;
            colours.insert(px);
        }
    if (card == 68) {
        // The empty place is an outline: its rim and the dashed line, clear inside.
        QVERIFY2(visible > 300, qPrintable(QString::number(visible)));
        QVERIFY(visible < img.width() * img.height() / 4);
    } else {
        // A whole card: everything but the rounded corners is covered, and it is drawn on.
        QVERIFY2(opaque > img.width() * img.height() * 97 / 100, qPrintable(QString::number(opaque)));
        QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    }
}

void TestCards::plainImagesArePairwiseDistinct()
{
    QList<QImage> images;
    for (int card = 0; card < Cards::kImages; ++card)
        images.append(plain(m_lib.image(card, plainMode(card), 1.0)));
    const int pixels = Cards::kWidth * Cards::kHeight;
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b) {
            // Even neighbours such as the six and the seven of a suit differ in a whole pip.
            const double share = differingShare(images[a], images[b]);
            QVERIFY2(share * pixels > 60,
                     qPrintable(QStringLiteral("%1 and %2: %3").arg(a).arg(b).arg(share)));
        }
}

void TestCards::backsAreClearlyDifferent()
{
    QList<QImage> backs;
    QList<QColor> means;
    for (int card = 53; card <= 65; ++card) {
        const QImage img = plain(m_lib.image(card, Cards::kModeBack, 1.0));
        backs.append(img);
        double r = 0, g = 0, b = 0;
        const QRect pattern(8, 8, 55, 80);
        for (int y = pattern.top(); y <= pattern.bottom(); ++y)
            for (int x = pattern.left(); x <= pattern.right(); ++x) {
                const QRgb px = img.pixel(x, y);
                r += qRed(px);
                g += qGreen(px);
                b += qBlue(px);
            }
        const double n = pattern.width() * pattern.height();
        means.append(QColor(int(r / n), int(g / n), int(b / n)));
    }
    for (int a = 0; a < backs.size(); ++a)
        for (int b = a + 1; b < backs.size(); ++b) {
            const QString pair = QStringLiteral("backs %1 and %2").arg(53 + a).arg(53 + b);
            // Most of the pattern area looks different...
            const double share = differingShare(backs[a], backs[b], 60);
            QVERIFY2(share > 0.5, qPrintable(pair + QStringLiteral(": %1").arg(share)));
            // ...and so does the overall colour, seen from across the table.
            const int meanDistance = distance(means[a].rgb(), means[b].rgb());
            QVERIFY2(meanDistance > 40, qPrintable(pair + QStringLiteral(": %1").arg(meanDistance)));
        }
}

void TestCards::highlightChangesMostOfTheFace_data()
{
    QTest::addColumn<int>("card");
    for (int card = 0; card < Cards::kFaces; ++card)
        QTest::addRow("%d", card) << card;
}

void TestCards::highlightChangesMostOfTheFace()
{
    QFETCH(int, card);
    for (qreal ratio : {1.0, 2.0}) {
        const QImage face = m_lib.image(card, Cards::kModeFace, ratio);
        const QImage lit = m_lib.image(card, Cards::kModeHighlight, ratio);
        QCOMPARE(lit.size(), face.size());
        const double share = differingShare(face, lit, 60);
        QVERIFY2(share > 0.6, qPrintable(QString::number(share)));
    }
}

void TestCards::suitsOfOneRankDiffer_data()
{
    QTest::addColumn<int>("value");
    for (int value = 0; value < 13; ++value)
        QTest::addRow("value %d", value) << value;
}

void TestCards::suitsOfOneRankDiffer()
{
    QFETCH(int, value);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            const QImage ia = m_lib.image(value * 4 + a, Cards::kModeFace, 1.0);
            const QImage ib = m_lib.image(value * 4 + b, Cards::kModeFace, 1.0);
            const double share = differingShare(ia, ib);
            // At least the corner pips and the large pips differ in shape, or in colour.
            QVERIFY2(share * ia.width() * ia.height() > 80,
                     qPrintable(QStringLiteral("suits %1 and %2: %3").arg(a).arg(b).arg(share)));
        }
}

void TestCards::suitShapesAreSolid_data()
{
    QTest::addColumn<int>("suit");
    QTest::newRow("clubs") << 0;
    QTest::newRow("diamonds") << 1;
    QTest::newRow("hearts") << 2;
    QTest::newRow("spades") << 3;
}

// A suit made of overlapping parts (the club's lobes, the spade's blade and stem) is inked
// where its parts overlap: down the middle of every suit, from the top of its ink to the
// bottom, there is no gap.
void TestCards::suitShapesAreSolid()
{
    QFETCH(int, suit);
    constexpr int size = 400;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        CardArt::detail::drawPip(p, suit, QPointF(size / 2.0, size / 2.0), size * 0.9);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < size; ++y)
        if (qAlpha(img.pixel(size / 2, y)) == 255) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    QVERIFY(top >= 0);
    for (int y = top; y <= bottom; ++y)
        QVERIFY2(qAlpha(img.pixel(size / 2, y)) == 255, qPrintable(QStringLiteral("row %1 of %2-%3").arg(y).arg(top).arg(bottom)));
    // Below the heart's cleft, and where the diamond's points are wider than a pixel.
    QVERIFY2(bottom - top > size / 2, qPrintable(QStringLiteral("%1-%2").arg(top).arg(bottom)));
}

void TestCards::deviceSizeAndCrispEdges_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (int card = 0; card < Cards::kImages; ++card)
            for (int mode : modesOf(card))
                QTest::addRow("%s ratio %.2f", qPrintable(describe(card, mode)), ratio) << card << mode << ratio;
}

void TestCards::deviceSizeAndCrispEdges()
{
    QFETCH(int, card);
    QFETCH(int, mode);
    QFETCH(qreal, ratio);
    const QImage& img = m_lib.image(card, mode, ratio);
    const int w = int(std::ceil(71 * ratio)), h = int(std::ceil(96 * ratio));
    QCOMPARE(img.size(), QSize(w, h));
    QCOMPARE(img.devicePixelRatio(), ratio);

    const CardArt::Frame frame = CardArt::frameOf(card, mode);
    const int bw = CardArt::deviceBorder(frame.width, ratio);
    const QRgb border = premultiplied(frame.border);
    const QRgb paper = premultiplied(frame.paper);
    // Beyond the rounded corners every pixel of the four outer edges is the border itself,
    // neither blended with the paper nor partly transparent.
    const int corner = int(std::ceil(4 * ratio)) + 1;
    for (int y = corner; y < h - corner; ++y)
        for (int i = 0; i < bw; ++i) {
            QCOMPARE(img.pixel(i, y), border);
            QCOMPARE(img.pixel(w - 1 - i, y), border);
        }
    for (int x = corner; x < w - corner; ++x)
        for (int i = 0; i < bw; ++i) {
            QCOMPARE(img.pixel(x, i), border);
            QCOMPARE(img.pixel(x, h - 1 - i), border);
        }
    // Across the middle row and column the border gives way to the paper at once.
    const int midY = h / 2, midX = w / 2;
    QCOMPARE(img.pixel(bw, midY), paper);
    QCOMPARE(img.pixel(w - 1 - bw, midY), paper);
    QCOMPARE(img.pixel(midX, bw), paper);
    QCOMPARE(img.pixel(midX, h - 1 - bw), paper);
}

void TestCards::drawCopiesTheCachedImageOneToOne_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::newRow("ratio 2, face") << 2.0 << 13 << 7 << 17 << 0;
    QTest::newRow("ratio 2, highlighted") << 2.0 << 120 << 56 << 17 << 2;
    QTest::newRow("ratio 2, back") << 2.0 << 265 << 56 << 54 << 1;
    QTest::newRow("ratio 2, card place") << 2.0 << 3 << 101 << 68 << 1;
    QTest::newRow("ratio 1, court") << 1.0 << 31 << 9 << 46 << 0;
    QTest::newRow("ratio 1.5, even position") << 1.5 << 40 << 22 << 51 << 0;
    // Between device pixels the card lands on the next whole one, still unscaled.
    QTest::newRow("ratio 1.5, odd position") << 1.5 << 265 << 57 << 54 << 1;
    // The corner (151.25, 71.25) goes to (152, 72), not to the nearest device pixel.
    QTest::newRow("ratio 1.25") << 1.25 << 121 << 57 << 2 << 2;
}

void TestCards::drawCopiesTheCachedImageOneToOne()
{
    QFETCH(qreal, ratio);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, card);
    QFETCH(int, mode);
    QImage surface(int(400 * ratio), int(240 * ratio), QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::transparent);
    CardLibrary* before = setCardLibrary(&m_lib);
    {
        QPainter p(&surface);
        QCOMPARE(cdtDraw(&p, x, y, card, mode, Cards::kWhite), 1);
    }
    setCardLibrary(before);

    // What the surface should hold: the cached image's own pixels at (ratio x, ratio y).
    const QImage cached = plain(m_lib.image(card, mode, ratio));
    QImage expected(surface.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    // The first whole device pixel at or after the logical corner.
    const QPoint at(int(std::ceil(x * ratio - 1e-9)), int(std::ceil(y * ratio - 1e-9)));
    for (int row = 0; row < cached.height(); ++row)
        for (int col = 0; col < cached.width(); ++col)
            expected.setPixel(at.x() + col, at.y() + row, cached.pixel(col, row));
    QCOMPARE(plain(surface), expected);
}

void TestCards::drawKeepsThePainterAndFollowsItsTransform()
{
    QImage surface(600, 400, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2.0);
    surface.fill(Qt::transparent);
    QPainter p(&surface);
    // A translated painter: the card lands at the translated place, still one to one.
    p.translate(15, 20);
    const QTransform before = p.worldTransform();
    QCOMPARE(m_lib.draw(&p, 10, 5, 3, Cards::kModeFace, Cards::kWhite), 1);
    QCOMPARE(p.worldTransform(), before);
    const QImage cached = plain(m_lib.image(3, Cards::kModeFace, 2.0));
    QCOMPARE(plain(surface).copy(50, 50, cached.width(), cached.height()), cached);
    // A turned painter turns the card with it.
    surface.fill(Qt::transparent);
    p.resetTransform();
    p.translate(150, 100);
    p.rotate(90);
    QCOMPARE(m_lib.draw(&p, 0, 0, 3, Cards::kModeFace, Cards::kWhite), 1);
    p.end();
    const QImage turned = plain(surface);
    // Rotated a quarter turn about (150, 100), the card covers x 54..150, y 100..171.
    QCOMPARE(qAlpha(turned.pixel(2 * 100, 2 * 135)), 255);
    QCOMPARE(qAlpha(turned.pixel(2 * 100, 2 * 95)), 0);
    QCOMPARE(qAlpha(turned.pixel(2 * 155, 2 * 135)), 0);
}

void TestCards::drawOnAPictureBlendsAsThePainterDoes_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("shift"); // the painter's own translation
    const QImage::Format table = QImage::Format_RGB32, clear = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("ratio 1, back") << table << 1.0 << 54 << 1 << QPoint(37, 21) << QPoint();
    QTest::newRow("ratio 1, face") << table << 1.0 << 12 << 0 << QPoint(65, 26) << QPoint();
    QTest::newRow("ratio 2, highlighted") << table << 2.0 << 30 << 2 << QPoint(11, 40) << QPoint();
    QTest::newRow("ratio 2, court, translated") << table << 2.0 << 47 << 0 << QPoint(5, 3) << QPoint(20, 9);
    QTest::newRow("ratio 1.5, odd place") << table << 1.5 << 60 << 1 << QPoint(33, 17) << QPoint();
    // The empty place is clear inside: every row of it is blended.
    QTest::newRow("card place") << table << 2.0 << 68 << 1 << QPoint(40, 30) << QPoint();
    QTest::newRow("on a clear picture") << clear << 2.0 << 65 << 1 << QPoint(40, 30) << QPoint();
    // Partly off the picture on every side.
    QTest::newRow("off the left and top") << table << 2.0 << 1 << 0 << QPoint(-30, -50) << QPoint();
    QTest::newRow("off the right and bottom") << table << 1.0 << 53 << 1 << QPoint(140, 90) << QPoint();
    QTest::newRow("wholly off") << table << 1.0 << 53 << 1 << QPoint(-80, 20) << QPoint();
}

// A card drawn on a picture by a painter that could copy it straight into the pixels must
// leave them exactly as the painter's own drawing does (here forced by a clip that hides
// nothing): the table compares frames with full repaints pixel for pixel.
void TestCards::drawOnAPictureBlendsAsThePainterDoes()
{
    QFETCH(QImage::Format, format);
    QFETCH(qreal, ratio);
    QFETCH(int, card);
    QFETCH(int, mode);
    QFETCH(QPoint, at);
    QFETCH(QPoint, shift);
    // A ground where every pixel differs, half of it see-through on a clear picture.
    QImage ground(int(180 * ratio), int(150 * ratio), format);
    ground.setDevicePixelRatio(ratio);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x) {
            const int alpha = format == QImage::Format_RGB32 ? 255 : (x * 7 + y * 3) % 256;
            ground.setPixel(x, y, qPremultiply(qRgba((x * 13) % 256, (y * 29) % 256, (x * y) % 256, alpha)));
        }
    auto drawn = [&](bool throughThePainter) {
        QImage picture = ground.copy();
        QPainter p(&picture);
        p.translate(shift);
        if (throughThePainter)
            p.setClipRect(QRect(-shift, QSize(1000, 1000)));
        cdtDraw(&p, at.x(), at.y(), card, mode, Cards::kWhite);
        p.end();
        return picture;
    };
    CardLibrary* before = setCardLibrary(&m_lib);
    const QImage straight = drawn(false), painted = drawn(true);
    setCardLibrary(before);
    QCOMPARE(straight, painted);
    if (at.x() > -Cards::kWidth)
        QVERIFY(straight != ground);
}

void TestCards::oneImagePerCardModeAndRatio()
{
    QImage surface(400, 200, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QPainter p(&surface);
    for (int i = 0; i < 3; ++i) {
        m_lib.draw(&p, 10 * i, 0, 5, Cards::kModeFace, Cards::kWhite);
        m_lib.draw(&p, 10 * i, 0, 5, Cards::kModeHighlight, Cards::kWhite);
        m_lib.draw(&p, 10 * i, 0, 54, Cards::kModeBack, Cards::kWhite);
    }
    QCOMPARE(m_lib.cachedImages(), 3);
    // A face asked for in mode 1 is its face, an image 52 to 68 is itself in every mode.
    QCOMPARE(m_lib.image(5, Cards::kModeBack, 1.0).cacheKey(), m_lib.image(5, Cards::kModeFace, 1.0).cacheKey());
    QCOMPARE(m_lib.image(54, Cards::kModeFace, 1.0).cacheKey(), m_lib.image(54, Cards::kModeBack, 1.0).cacheKey());
    QCOMPARE(m_lib.cachedImages(), 3);
    // Each ratio has images of its own.
    m_lib.image(5, Cards::kModeFace, 1.5);
    m_lib.image(5, Cards::kModeFace, 2.0);
    QCOMPARE(m_lib.cachedImages(), 5);
    QVERIFY(m_lib.image(5, Cards::kModeFace, 1.5).cacheKey() != m_lib.image(5, Cards::kModeFace, 2.0).cacheKey());
}

void TestCards::initAgainCostsNothing()
{
    std::int32_t w = 0, h = 0;
    const int initsBefore = m_lib.initCount();
    m_lib.init(w, h);
    QCOMPARE(w, 71);
    QCOMPARE(h, 96);
    QVERIFY(m_lib.isInitialised());
    QImage surface(200, 200, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2.0);
    QPainter p(&surface);
    for (int card : {0, 25, 51})
        m_lib.draw(&p, 0, 0, card, Cards::kModeFace, Cards::kWhite);
    m_lib.draw(&p, 0, 0, 60, Cards::kModeBack, Cards::kWhite);
    const int cached = m_lib.cachedImages();
    QCOMPARE(cached, 4);
    const qint64 key = m_lib.image(25, Cards::kModeFace, 2.0).cacheKey();
    for (int i = 0; i < 5; ++i) {
        w = h = 0;
        m_lib.init(w, h);
        QCOMPARE(w, 71);
        QCOMPARE(h, 96);
    }
    QCOMPARE(m_lib.initCount(), initsBefore + 6);
    QCOMPARE(m_lib.cachedImages(), cached);
    // The very same image is still served: nothing was rendered again.
    QCOMPARE(m_lib.image(25, Cards::kModeFace, 2.0).cacheKey(), key);
    QCOMPARE(m_lib.cachedImages(), cached);
}

void TestCards::termReleasesTheCache()
{
    std::int32_t w = 0, h = 0;
    m_lib.init(w, h);
    for (int card = 0; card < Cards::kImages; ++card)
        m_lib.image(card, plainMode(card), 1.0);
    QCOMPARE(m_lib.cachedImages(), Cards::kImages);
    QCOMPARE(m_lib.term(), 1);
    QCOMPARE(m_lib.cachedImages(), 0);
    QVERIFY(!m_lib.isInitialised());
}

void TestCards::cardOutsideTheRangeDrawsNothing_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("69") << 69 << 1;
    QTest::newRow("256, whose low byte is a face") << 256 << 0;
    QTest::newRow("-256") << -256 << 0;
    QTest::newRow("int min") << INT_MIN << 0;
    QTest::newRow("int max") << INT_MAX << 2;
}

void TestCards::cardOutsideTheRangeDrawsNothing()
{
    QFETCH(int, card);
    QFETCH(int, mode);
    QImage surface(200, 200, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    const QImage blank = surface;
    {
        QPainter p(&surface);
        QCOMPARE(m_lib.draw(&p, 10, 10, card, mode, Cards::kWhite), 0);
    }
    QCOMPARE(surface, blank);
    QCOMPARE(m_lib.cachedImages(), 0);
    QVERIFY(m_lib.image(card, mode, 1.0).isNull());
    QVERIFY(CardArt::render(card, mode, 1.0).isNull());
}

void TestCards::paintMatchesTheRenderedCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    for (int card : {0, 9, 30, 44, 51, 52, 54, 62, 67})
        QTest::addRow("%d", card) << card << plainMode(card);
    QTest::addRow("highlighted 7") << 7 << int(Cards::kModeHighlight);
}

void TestCards::paintMatchesTheRenderedCard()
{
    // The application icon paints cards straight onto its own painter; they are the same cards.
    QFETCH(int, card);
    QFETCH(int, mode);
    QImage painted(71, 96, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter p(&painted);
        CardArt::paint(p, card, mode);
    }
    const double share = differingShare(painted, m_lib.image(card, mode, 1.0), 120);
    QVERIFY2(share < 0.03, qPrintable(QString::number(share)));
    QVERIFY(differingShare(painted, m_lib.image(card == 0 ? 1 : 0, 0, 1.0), 120) > 0.003);
}

void TestCards::drawOnAChildWidgetLandsInItsOwnCoordinates_data()
{
    QTest::addColumn<QPoint>("childAt");
    QTest::addColumn<QPoint>("grandchildAt"); // (-1, -1): the card is drawn by the child itself
    QTest::addColumn<QPoint>("cardAt");
    QTest::newRow("top left of the window") << QPoint(0, 0) << QPoint(-1, -1) << QPoint(0, 0);
    QTest::newRow("a picture box inside a frame") << QPoint(6, 13) << QPoint(-1, -1) << QPoint(2, 2);
    QTest::newRow("a widget two levels down") << QPoint(20, 30) << QPoint(5, 7) << QPoint(3, 1);
}

void TestCards::drawOnAChildWidgetLandsInItsOwnCoordinates()
{
    // A painter on a child widget draws into its window's picture, offset by the child's place
    // there: the card must still land at the child's own (x, y), whole and nowhere else.
    QFETCH(QPoint, childAt);
    QFETCH(QPoint, grandchildAt);
    QFETCH(QPoint, cardAt);
    CardLibrary* before = setCardLibrary(&m_lib);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::black);
    window.setPalette(pal);
    window.resize(200, 200);
    QPoint origin = childAt;
    QWidget* drawer = nullptr;
    if (grandchildAt.x() < 0) {
        drawer = new CardWidget(&window, cardAt);
        drawer->setGeometry(QRect(childAt, QSize(120, 140)));
    } else {
        auto* child = new QWidget(&window);
        child->setGeometry(QRect(childAt, QSize(150, 160)));
        drawer = new CardWidget(child, cardAt);
        drawer->setGeometry(QRect(grandchildAt, QSize(120, 140)));
        origin += grandchildAt;
    }
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    setCardLibrary(before);

    QImage card(Cards::kWidth, Cards::kHeight, QImage::Format_RGB32);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        p.drawImage(0, 0, m_lib.image(0, Cards::kModeFace, 1.0));
    }
    const QPoint at = origin + cardAt;
    QCOMPARE(shown.copy(QRect(at, card.size())), card);
    // Right of and below the card the drawing widget shows its own white ground.
    const QRect drawn(origin, drawer->size());
    QCOMPARE(QColor(shown.pixel(at.x() + Cards::kWidth, at.y() + 10)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(at.x() + 10, at.y() + Cards::kHeight)), QColor(Qt::white));
    QVERIFY(drawn.contains(at + QPoint(Cards::kWidth, Cards::kHeight)));
}

QTEST_MAIN(TestCards)
#include "test_cards.moc"
