// A picture laid over a surface's picture shows with it on the screen, where it was laid and
// only where a repaint reaches, and never changes the picture beneath: moved, it uncovers what
// it hid; taken off or cleared away, the picture alone shows. CTest runs this at device pixel
// ratios 1, 1.5 and 2 (QT_SCALE_FACTOR): the image is put straight into the window's image at
// whole ratios and drawn through a painter between them.
#include "imagediff.h"
#include "frames/surface.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QtTest/QtTest>
#include <cmath>
#include <optional>

namespace {
constexpr QPoint kSurfaceAt(10, 20); // logical pixels in the window

// A window holding a surface, its picture painted with stripes so that any misplaced pixel shows.
struct Table {
    QWidget window;
    Surface* surface = nullptr;
    bool exposed = false;

    Table()
    {
        surface = new Surface(QColor(0, 128, 0), QSize(200, 150), &window);
        surface->setGeometry(QRect(kSurfaceAt, QSize(200, 150)));
        window.resize(220, 180);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QImage& picture = surface->image();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 7) % 256, 100 + (y * 3) % 100, (x + y) % 2 ? 40 : 200));
        surface->present();
        shown();
    }

    qreal ratio() const { return surface->image().devicePixelRatio(); }

    // The surface as the screen shows it, in device pixels, once the repaints asked for are done.
    QImage shown()
    {
        QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        // What the window system is handed: the window's backing store, in device pixels.
        QPaintDevice* store = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
        if (!store || store->devType() != QInternal::Image)
            return {};
        const QImage all = static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32);
        const QPoint at(static_cast<int>(std::lround(kSurfaceAt.x() * ratio())),
                        static_cast<int>(std::lround(kSurfaceAt.y() * ratio())));
        QImage out = all.copy(QRect(at, surface->image().size()));
        out.setDevicePixelRatio(1);
        return out;
    }

    // The picture with `over` drawn on it at device pixel `at`, clipped to `within` (device
    // pixels; the whole picture when empty).
    QImage expected(const QImage& over, QPoint at, QRect within = {}) const
    {
        QImage out = surface->image().convertToFormat(QImage::Format_RGB32);
        out.setDevicePixelRatio(1);
        QImage pixels = over;
        pixels.setDevicePixelRatio(1);
        QPainter p(&out);
        if (!within.isEmpty())
            p.setClipRect(within);
        p.drawImage(at, pixels);
        return out;
    }
};

// A card-like image at the ratio: opaque in the middle, half transparent along its edges, a
// clear row near the top and a row with a clear and a faint pixel inside.
QImage card(qreal ratio, QRgb colour)
{
    QImage img(static_cast<int>(std::ceil(30 * ratio)), static_cast<int>(std::ceil(20 * ratio)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1;
            img.setPixel(x, y, edge ? qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), 128)) : colour);
        }
    for (int x = 0; x < img.width(); ++x)
        img.setPixel(x, 1, 0);
    img.setPixel(img.width() / 2, 4, 0);
    img.setPixel(img.width() / 3, 4, qPremultiply(qRgba(255, 255, 255, 60)));
    return img;
}

QRect logical(const QRect& device, qreal ratio) { return Surface::logicalRect(device, ratio); }

bool same(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}
} // namespace

class TestSurfaceLaid : public QObject {
    Q_OBJECT
private slots:
    void showsWhereLaidAndLeavesThePicture();
    void showsOnlyWhereARepaintReaches();
    void takenOffOrClearedAway();
    void vouchedBackgroundLastsUntilThePictureIsTaken();
};

void TestSurfaceLaid::showsWhereLaidAndLeavesThePicture()
{
    Table t;
    QVERIFY(t.exposed);
    const qreal r = t.ratio();
    const QImage before = t.surface->image().copy();
    QVERIFY(same(t.shown(), before));

    const QImage blue = card(r, qRgb(20, 40, 230));
    const QPoint at(static_cast<int>(std::ceil(40 * r)), static_cast<int>(std::ceil(25 * r)));
    t.surface->lay(blue, at);
    QCOMPARE(t.surface->laidRect(), QRect(at, blue.size()));
    t.surface->present(logical(t.surface->laidRect(), r));
    QImage screen = t.shown();
    QImage want = t.expected(blue, at);
    QVERIFY2(same(screen, want), firstDifference(screen, want).constData());
    QVERIFY(t.surface->image() == before); // the picture beneath stays as painted

    // Moved by a few pixels: the strip it left shows the picture again.
    const QRect was = t.surface->laidRect();
    const QPoint next = at + QPoint(static_cast<int>(std::ceil(7 * r)), static_cast<int>(std::ceil(3 * r)));
    t.surface->lay(blue, next);
    t.surface->present(logical(was, r).united(logical(t.surface->laidRect(), r)));
    screen = t.shown();
    want = t.expected(blue, next);
    QVERIFY2(same(screen, want), firstDifference(screen, want).constData());

    // Partly off the picture's right and bottom edges: shown up to them.
    const QPoint corner(t.surface->image().width() - blue.width() / 2, t.surface->image().height() - blue.height() / 3);
    const QRect left = t.surface->laidRect();
    t.surface->lay(blue, corner);
    t.surface->present(logical(left, r));
    t.surface->present(t.surface->rect());
    screen = t.shown();
    want = t.expected(blue, corner);
    QVERIFY2(same(screen, want), firstDifference(screen, want).constData());
    QVERIFY(t.surface->image() == before);
}

void TestSurfaceLaid::showsOnlyWhereARepaintReaches()
{
    Table t;
    QVERIFY(t.exposed);
    const qreal r = t.ratio();
    const QImage red = card(r, qRgb(220, 30, 30));
    const QPoint at(static_cast<int>(std::ceil(50 * r)), static_cast<int>(std::ceil(60 * r)));
    t.surface->lay(red, at);
    // Only the left half of the place is repainted: the right half still shows the picture.
    const QRect half(50, 60, 15, 20);
    t.surface->present(half);
    const QImage screen = t.shown();
    const QImage want = t.expected(red, at, Surface::deviceRect(half, r) & QRect(at, red.size()));
    QVERIFY2(same(screen, want), firstDifference(screen, want).constData());
}

void TestSurfaceLaid::takenOffOrClearedAway()
{
    Table t;
    QVERIFY(t.exposed);
    const qreal r = t.ratio();
    const QImage before = t.surface->image().copy();
    const QImage blue = card(r, qRgb(20, 40, 230));
    const QPoint at(static_cast<int>(std::ceil(30 * r)), static_cast<int>(std::ceil(30 * r)));
    t.surface->lay(blue, at);
    t.surface->present();
    QVERIFY(!same(t.shown(), before));

    const QRect was = t.surface->laidRect();
    t.surface->takeOff();
    QVERIFY(t.surface->laid().isNull());
    QVERIFY(t.surface->laidRect().isEmpty());
    t.surface->present(logical(was, r));
    QImage screen = t.shown();
    QVERIFY2(same(screen, before), firstDifference(screen, before.convertToFormat(QImage::Format_RGB32)).constData());

    // A cleared picture shows its background alone: what was laid over it goes with it.
    t.surface->lay(blue, at);
    t.surface->clear();
    QVERIFY(t.surface->laid().isNull());
    screen = t.shown();
    QImage plain(screen.size(), QImage::Format_RGB32);
    plain.fill(QColor(0, 128, 0));
    QVERIFY2(same(screen, plain), firstDifference(screen, plain).constData());
}

void TestSurfaceLaid::vouchedBackgroundLastsUntilThePictureIsTaken()
{
    Table t;
    QVERIFY(t.exposed);
    const qreal r = t.ratio();
    QImage stripes = t.surface->picture().convertToFormat(QImage::Format_RGB32);
    stripes.setDevicePixelRatio(1);
    // Vouched for the background outside one rectangle (here, wrongly, for the stripes), the
    // copy fills the rest with the background colour: the owner's word is taken as given.
    const QRect kept = Surface::deviceRect(QRect(40, 30, 50, 40), r);
    t.surface->vouchBareOutside(QList<QRect>{kept});
    t.surface->present();
    QImage want(stripes.size(), QImage::Format_RGB32);
    want.fill(QColor(0, 128, 0));
    {
        QPainter p(&want);
        p.drawImage(kept.topLeft(), stripes, kept);
    }
    QImage screen = t.shown();
    if (r == std::floor(r)) // between whole pixels the copy goes through the painter, reading all
        QVERIFY2(same(screen, want), firstDifference(screen, want).constData());
    // Taking the picture (to draw on it) forgets the word: the next copy reads it all.
    t.surface->image();
    t.surface->present();
    screen = t.shown();
    QVERIFY2(same(screen, stripes), firstDifference(screen, stripes).constData());
    // And so does taking the painter; a cleared picture is the background alone.
    t.surface->vouchBareOutside(QList<QRect>{});
    t.surface->painter().fillRect(QRect(5, 5, 20, 20), Qt::red);
    t.surface->present();
    screen = t.shown();
    QCOMPARE(QColor(screen.pixel(QPoint(10, 10) * r)), QColor(Qt::red));
    t.surface->clear();
    screen = t.shown();
    QCOMPARE(QColor(screen.pixel(QPoint(10, 10) * r)), QColor(0, 128, 0));
}

QTEST_MAIN(TestSurfaceLaid)
#include "test_surface_laid.moc"
