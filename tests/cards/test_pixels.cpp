// Pixels put into an image without a painter are the painter's to the bit: source over at every
// alpha and every value beneath, in rows of every length the four-at-a-time loop splits, and a
// picture with its rows' spans put within any clip.
#include "cards/pixels.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest/QtTest>

namespace {

QRgb premultipliedPixel(QRandomGenerator& random)
{
    // Clear, opaque and in between, each often enough to meet the others in a group of four.
    const int pick = random.bounded(4);
    const int a = pick == 0 ? 0 : pick == 1 ? 255 : random.bounded(1, 255);
    return qRgba(random.bounded(a + 1), random.bounded(a + 1), random.bounded(a + 1), a);
}

QImage randomImage(QSize size, QImage::Format format, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = format == QImage::Format_RGB32 ? (random.generate() | 0xFF000000u) : premultipliedPixel(random);
    }
    return image;
}

// What the painter makes of `source` drawn over `target` at `at`, clipped to `clip`.
QImage painted(QImage target, const QImage& source, QPoint at, const QRect& clip)
{
    QPainter p(&target);
    p.setClipRect(clip);
    p.drawImage(at, source);
    p.end();
    return target;
}

} // namespace

class TestPixels : public QObject {
    Q_OBJECT
private slots:
    void everyAlphaOverEveryValue_data();
    void everyAlphaOverEveryValue();
    void rowsOfEveryLength_data();
    void rowsOfEveryLength();
    void fillsRowsOfEveryLength_data() { rowsOfEveryLength_data(); }
    void fillsRowsOfEveryLength();
    void spansHoldEveryPixelToPut();
    void overlayPutsAsThePainterDraws_data();
    void overlayPutsAsThePainterDraws();
};

void TestPixels::everyAlphaOverEveryValue_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("onto an opaque picture") << int(QImage::Format_RGB32);
    QTest::newRow("onto a premultiplied one") << int(QImage::Format_ARGB32_Premultiplied);
}

void TestPixels::everyAlphaOverEveryValue()
{
    QFETCH(int, format);
    // One row: pixel 256 a + v is a source of alpha a over a picture whose channels hold v.
    QImage source(256 * 256, 1, QImage::Format_ARGB32_Premultiplied);
    QImage target(source.size(), static_cast<QImage::Format>(format));
    auto* src = reinterpret_cast<QRgb*>(source.scanLine(0));
    auto* dst = reinterpret_cast<QRgb*>(target.scanLine(0));
    for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
            src[256 * a + v] = qRgba(a, a / 2, a / 3, a);
            dst[256 * a + v] = format == QImage::Format_RGB32 ? qRgb(v, 255 - v, v / 2) : qRgba(v / 2, v / 3, v, v);
        }
    }
    const QImage want = painted(target, source, QPoint(0, 0), target.rect());
    Pixels::blendRow(reinterpret_cast<quint32*>(target.scanLine(0)), reinterpret_cast<const quint32*>(source.constScanLine(0)),
                     source.width());
    QCOMPARE(target, want);
}

void TestPixels::rowsOfEveryLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("offset");
    for (const int length : {0, 1, 3, 4, 5, 7, 8, 9, 71, 142})
        for (const int offset : {0, 1, 3})
            QTest::addRow("%d pixels from %d", length, offset) << length << offset;
}

void TestPixels::rowsOfEveryLength()
{
    QFETCH(int, length);
    QFETCH(int, offset);
    // The row starts `offset` pixels into both images, so that the groups of four fall on
    // unaligned addresses; the pixels around it stay as they were.
    const QImage source = randomImage(QSize(160, 1), QImage::Format_ARGB32_Premultiplied, 7 + length);
    QImage target = randomImage(QSize(160, 1), QImage::Format_RGB32, 11 + offset);
    const QImage want = painted(target, source, QPoint(0, 0), QRect(offset, 0, length, 1));
    Pixels::blendRow(reinterpret_cast<quint32*>(target.scanLine(0)) + offset,
                     reinterpret_cast<const quint32*>(source.constScanLine(0)) + offset, length);
    QCOMPARE(target, want);
}

void TestPixels::fillsRowsOfEveryLength()
{
    QFETCH(int, length);
    QFETCH(int, offset);
    QImage target = randomImage(QSize(160, 1), QImage::Format_RGB32, 13 + length);
    QImage want = target;
    const QRgb colour = qRgb(0, 96, 32);
    QPainter(&want).fillRect(QRect(offset, 0, length, 1), QColor(colour));
    Pixels::fillRow(reinterpret_cast<quint32*>(target.scanLine(0)) + offset, colour, length);
    QCOMPARE(target, want);
}

void TestPixels::spansHoldEveryPixelToPut()
{
    // A row clear at both ends, with opaque runs of 2 and 5 among blended pixels; a clear row;
    // an opaque one; one whose only opaque pixel is its last.
    QImage image(12, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb half = qRgba(40, 40, 40, 128), solid = qRgb(200, 10, 10);
    const QList<QRgb> first{0, 0, half, solid, solid, half, solid, solid, solid, solid, solid, 0};
    for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, 0, first[x]);
        image.setPixel(x, 2, solid);
    }
    image.setPixel(9, 3, half);
    image.setPixel(11, 3, solid);
    const Pixels::Spans spans = Pixels::spansOf(image);
    QCOMPARE(spans.size(), std::size_t(4));
    const auto is = [](const Pixels::Span& s, int begin, int end, int solidBegin, int solidEnd) {
        return s.begin == begin && s.end == end && s.solidBegin == solidBegin && s.solidEnd == solidEnd;
    };
    QVERIFY(is(spans[0], 2, 11, 6, 11));
    QCOMPARE(spans[1].begin, spans[1].end);
    QVERIFY(is(spans[2], 0, 12, 0, 12));
    QVERIFY(is(spans[3], 9, 12, 11, 12));
    // Only premultiplied pictures have spans to read.
    QVERIFY(Pixels::spansOf(image.convertToFormat(QImage::Format_ARGB32)).empty());
}

void TestPixels::overlayPutsAsThePainterDraws_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("clip");
    QTest::newRow("whole, inside") << QPoint(9, 6) << QRect(0, 0, 64, 48);
    QTest::newRow("clipped through its middle") << QPoint(9, 6) << QRect(17, 10, 13, 9);
    QTest::newRow("clipped to one column") << QPoint(9, 6) << QRect(30, 0, 1, 48);
    QTest::newRow("over the left and top edges") << QPoint(-11, -5) << QRect(0, 0, 64, 48);
    QTest::newRow("over the right and bottom edges") << QPoint(40, 30) << QRect(0, 0, 64, 48);
    QTest::newRow("clip beside it") << QPoint(9, 6) << QRect(50, 40, 10, 5);
}

void TestPixels::overlayPutsAsThePainterDraws()
{
    QFETCH(QPoint, at);
    QFETCH(QRect, clip);
    // Rows of text (mostly clear), of a button (opaque between blended edges) and of noise.
    QImage picture = randomImage(QSize(37, 23), QImage::Format_ARGB32_Premultiplied, 3);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (y % 3 == 0 && x > 2 && x < picture.width() - 3)
                row[x] = qRgb(x * 5, y * 9, 90);
            else if (y % 3 == 1 && x % 4 != 0)
                row[x] = 0;
        }
    }
    const QImage target = randomImage(QSize(64, 48), QImage::Format_RGB32, 5);
    QImage mine = target;
    Pixels::blend(mine, at, Pixels::Overlay(picture), clip);
    QCOMPARE(mine, painted(target, picture, at, clip));
}

QTEST_MAIN(TestPixels)
#include "test_pixels.moc"
