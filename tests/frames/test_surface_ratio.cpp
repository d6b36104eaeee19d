// A window that moves to a screen with another device pixel ratio gets a new, empty picture at
// that ratio; its owner must draw it again. The offscreen platform is given screens at ratios 1,
// 2, 1.25 and 1.5, and the windows are moved from one to another. A picture keeps what it shows
// when its window shrinks, and the pointer means the logical pixel of its device pixel.
#include "app/mainmod.h"
#include "dialogs/frmoptions.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"
#include "testapp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest/QtTest>
#include <cmath>
#include <functional>

namespace {
enum class Owner { Selection, Poker, Solitaire, OptionsPicker };

// The screen whose ratio is not the given one; nullptr when every screen has that ratio.
QScreen* otherRatioThan(qreal ratio)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() != ratio)
            return s;
    return nullptr;
}

// True when some pixel of the image differs from the colour.
bool drawnOn(const QImage& image, const QColor& background)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QRgb bg = background.rgb();
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] | 0xFF000000u) != (bg | 0xFF000000u))
                return true;
    }
    return false;
}
} // namespace

Q_DECLARE_METATYPE(Owner)

class TestSurfaceRatio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ownerDrawsAgainAtTheNewRatio_data();
    void ownerDrawsAgainAtTheNewRatio();
    void sameRatioKeepsThePicture();
    void smallerWindowKeepsThePicture_data();
    void smallerWindowKeepsThePicture();
    void pointerMeansTheLogicalPixelOfItsDevicePixel_data();
    void pointerMeansTheLogicalPixelOfItsDevicePixel();

private:
    // Opens the owner and gives it something to show; returns its surface, or nullptr.
    Surface* open(TestApp& app, Owner owner);
    // Runs the owner's own paint procedure.
    static void paint(Owner owner);
    // Moves the top-level window of the widget to the screen and waits for the move to arrive.
    static bool moveTo(QWidget* w, QScreen* screen);
};

void TestSurfaceRatio::initTestCase()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || !otherRatioThan(screens.first()->devicePixelRatio()))
        QSKIP("needs two screens of different device pixel ratios");
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
}

Surface* TestSurfaceRatio::open(TestApp& app, Owner owner)
{
    if (!app.start())
        return nullptr;
    switch (owner) {
    case Owner::Selection:
        return frmMain().surface();
    case Owner::Poker:
        frmMain().LoadGame(MainMod::kPoker);
        TestApp::settle();
        if (!frmPoker().isLoaded())
            return nullptr;
        MainMod::blnAnimate = kFalse;
        frmPoker().mnuNew_Click();
        frmPoker().cmdGo_Click(); // a dealt hand, the deck pile and the labels
        return frmPoker().surface();
    case Owner::Solitaire:
        frmMain().LoadGame(MainMod::kSolitaire);
        TestApp::settle();
        if (!frmSolitaire().isLoaded())
            return nullptr;
        frmSolitaire().mnuNew_Click();
        return frmSolitaire().surface();
    case Owner::OptionsPicker: {
        frmMain().mnuOptions_Click();
        if (!frmOptions().isLoaded())
            return nullptr;
        frmOptions().tabOptions()->setCurrentIndex(frmOptions().generalTab()); // with the picker
        if (!QTest::qWaitForWindowExposed(frmOptions().widget()))
            return nullptr;
        return frmOptions().picBacks();
    }
    }
    return nullptr;
}

void TestSurfaceRatio::paint(Owner owner)
{
    switch (owner) {
    case Owner::Selection:
        frmMain().Form_Paint();
        break;
    case Owner::Poker:
        frmPoker().Form_Paint();
        break;
    case Owner::Solitaire:
        frmSolitaire().Form_Paint();
        break;
    case Owner::OptionsPicker:
        frmOptions().picBacks_Paint();
        break;
    }
}

bool TestSurfaceRatio::moveTo(QWidget* w, QScreen* screen)
{
    QWidget* top = w->window();
    QWindow* handle = top->windowHandle();
    if (!handle)
        return false;
    // Where a user would drag it: onto the other screen.
    top->move(screen->geometry().topLeft() + QPoint(40, 40));
    handle->setScreen(screen);
    return QTest::qWaitFor([&] { return w->devicePixelRatio() == screen->devicePixelRatio(); }, 2000);
}

void TestSurfaceRatio::ownerDrawsAgainAtTheNewRatio_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::newRow("selection window") << Owner::Selection;
    QTest::newRow("Poker") << Owner::Poker;
    QTest::newRow("Solitaire") << Owner::Solitaire;
    QTest::newRow("Options picker") << Owner::OptionsPicker;
}

void TestSurfaceRatio::ownerDrawsAgainAtTheNewRatio()
{
    QFETCH(Owner, owner);
    TestApp app;
    app.cards.forward = true; // real art, so that the picture has pixels to lose
    Surface* s = open(app, owner);
    QVERIFY(s);
    QVERIFY(QTest::qWaitForWindowExposed(s->window()));
    QCOMPARE(s->devicePixelRatio(), 1.0);
    QCOMPARE(s->image().devicePixelRatio(), 1.0);
    QVERIFY(drawnOn(s->image(), s->background()));

    // What one run of the owner's paint draws.
    app.cards.clear();
    paint(owner);
    const QList<RecordingCardLibrary::Draw> onePaint = app.cards.drawsOn(&s->image());
    QVERIFY(!onePaint.isEmpty());

    for (const qreal ratio : {2.0, 1.0}) {
        QScreen* target = ratio == 1.0 ? QGuiApplication::primaryScreen() : otherRatioThan(1.0);
        QVERIFY(target);
        QCOMPARE(target->devicePixelRatio(), ratio);
        QSignalSpy lost(s, &Surface::pictureLost);
        app.cards.clear();
        QVERIFY2(moveTo(s, target), qPrintable(QStringLiteral("the window did not reach ratio %1").arg(ratio)));
        QVERIFY(lost.wait(2000) || !lost.isEmpty());
        TestApp::settle();
        QCOMPARE(lost.size(), 1);
        // The picture is rebuilt at the new ratio, at the surface's size in device pixels...
        const QImage& picture = s->image();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(int(std::ceil(s->width() * ratio)), int(std::ceil(s->height() * ratio))));
        // ...and drawn again, the whole of it, by the owner.
        QCOMPARE(app.cards.drawsOn(&picture), onePaint);
        QVERIFY(drawnOn(picture, s->background()));
        // The screen shows the new picture.
        const QImage shown = s->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QVERIFY(drawnOn(shown, s->background()));
    }
}

void TestSurfaceRatio::sameRatioKeepsThePicture()
{
    // A resize at the same ratio keeps what is drawn and loses nothing.
    TestApp app;
    app.cards.forward = true;
    Surface* s = open(app, Owner::Selection);
    QVERIFY(s);
    const QImage before = s->image().copy();
    QSignalSpy lost(s, &Surface::pictureLost);
    app.cards.clear();
    s->window()->resize(s->window()->size() + QSize(10, 10));
    QVERIFY(QTest::qWaitFor([&] { return s->image().width() > before.width(); }, 2000));
    QTest::qWait(20);
    QVERIFY(lost.isEmpty());
    QVERIFY(app.cards.draws.isEmpty());
    QCOMPARE(s->image().copy(QRect(QPoint(0, 0), before.size())), before);
}

void TestSurfaceRatio::smallerWindowKeepsThePicture_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("selection window, ratio %g", ratio) << Owner::Selection << ratio;
        QTest::addRow("Poker, ratio %g", ratio) << Owner::Poker << ratio;
        QTest::addRow("Solitaire, ratio %g", ratio) << Owner::Solitaire << ratio;
    }
}

void TestSurfaceRatio::smallerWindowKeepsThePicture()
{
    // A window made smaller and then as large as before shows what it showed, and nothing is
    // drawn again: the picture never shrinks.
    QFETCH(Owner, owner);
    QFETCH(qreal, ratio);
    TestApp app;
    app.cards.forward = true;
    Surface* s = open(app, owner);
    QVERIFY(s);
    QVERIFY(QTest::qWaitForWindowExposed(s->window()));
    if (ratio != 1.0) {
        QScreen* target = otherRatioThan(1.0);
        QVERIFY(target);
        QVERIFY(moveTo(s, target));
        TestApp::settle();
    }
    paint(owner);
    TestApp::settle();
    QCOMPARE(s->image().devicePixelRatio(), ratio);
    const QImage before = s->image().copy();
    const QImage shownBefore = s->grab().toImage();
    const QSize full = s->window()->size();
    QSignalSpy lost(s, &Surface::pictureLost);
    app.cards.clear();

    for (const QSize smaller : {QSize(200, 150), QSize(full.width(), 120), QSize(150, full.height())}) {
        s->window()->resize(smaller);
        QVERIFY(QTest::qWaitFor([&] { return s->width() < full.width() || s->height() < full.height(); }, 2000));
        QCOMPARE(s->image().size(), before.size());
        s->window()->resize(full);
        QVERIFY(QTest::qWaitFor([&] { return s->window()->size() == full; }, 2000));
        TestApp::settle();
        QCOMPARE(s->image(), before);
        QCOMPARE(s->grab().toImage(), shownBefore);
    }
    QVERIFY(lost.isEmpty());
    QVERIFY(app.cards.draws.isEmpty());
}

void TestSurfaceRatio::pointerMeansTheLogicalPixelOfItsDevicePixel_data()
{
    // A surface at a place in its window (a menu bar above it, or a tab page around it), the
    // device pixel of the window under the pointer, and the logical pixel of the surface it
    // means: the one that holds the top-left corner of the picture's device pixel there. The
    // picture's device pixel (0, 0) lies on the window's nearest whole device pixel.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QPoint>("logical");
    const QPoint menu(0, 18);
    const QPoint page(26, 83);
    QTest::newRow("1, a card's corner") << 1.0 << menu << QPoint(120, 74) << QPoint(120, 56);
    QTest::newRow("1, beside it") << 1.0 << menu << QPoint(119, 73) << QPoint(119, 55);
    // Ratio 2: both device pixels of a logical pixel mean it; the second is not rounded up.
    QTest::newRow("2, first row's last device row") << 2.0 << page << QPoint(52 + 70, 166 + 191) << QPoint(35, 95);
    QTest::newRow("2, second row's first") << 2.0 << page << QPoint(52 + 70, 166 + 192) << QPoint(35, 96);
    QTest::newRow("2, right of an edge") << 2.0 << page << QPoint(52 + 143, 166 + 96) << QPoint(71, 48);
    QTest::newRow("2, the next logical pixel") << 2.0 << page << QPoint(52 + 144, 166 + 96) << QPoint(72, 48);
    // Ratio 1.5: device pixels 106, 107 and 108 are in logical pixels 70, 71 and 72.
    QTest::newRow("1.5, device 106") << 1.5 << menu << QPoint(106, 27 + 84) << QPoint(70, 56);
    QTest::newRow("1.5, device 107") << 1.5 << menu << QPoint(107, 27 + 84) << QPoint(71, 56);
    QTest::newRow("1.5, device 108") << 1.5 << menu << QPoint(108, 27 + 84) << QPoint(72, 56);
    // Ratio 1.25: the menu bar ends inside device row 22 (22.5), so the picture starts at row 23.
    QTest::newRow("1.25, a hand card's first device column") << 1.25 << menu << QPoint(82, 23 + 283)
                                                             << QPoint(65, 226);
    QTest::newRow("1.25, the device column before it") << 1.25 << menu << QPoint(81, 23 + 282) << QPoint(64, 225);
    QTest::newRow("1.25, a picker at a half device pixel") << 1.25 << page << QPoint(33 + 89, 104 + 60)
                                                           << QPoint(71, 48);
    // The window gives it to the surface (its position rounds into it), but it lies left of
    // the picture's first device pixel: no pixel of the picture.
    QTest::newRow("1.25, left of a picker's first pixel") << 1.25 << page << QPoint(32, 114) << QPoint(-1, 8);
}

void TestSurfaceRatio::pointerMeansTheLogicalPixelOfItsDevicePixel()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, place);
    QFETCH(QPoint, device);
    QFETCH(QPoint, logical);
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() == ratio)
            screen = s;
    if (!screen)
        QSKIP("no screen at that ratio");
    QWidget window;
    window.resize(600, 400);
    auto* s = new Surface(Qt::darkGreen, QSize(501, 196), &window);
    s->setGeometry(QRect(place, window.size() - QSize(place.x(), place.y())));
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (window.windowHandle()->screen() != screen)
        window.windowHandle()->setScreen(screen);
    QVERIFY(QTest::qWaitFor([&] { return s->devicePixelRatio() == ratio; }, 2000));

    QSignalSpy pressed(s, &Surface::mousePressed);
    QSignalSpy moved(s, &Surface::mouseMoved);
    // As the window system gives it to the window: the device pixel's corner, in logical
    // pixels of the window and of the screen. The window passes it on to the surface.
    const QPointF inWindow = QPointF(device) / ratio;
    const QPointF global = window.windowHandle()->mapToGlobal(inWindow);
    QMouseEvent press(QEvent::MouseButtonPress, inWindow, inWindow, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &press);
    QMouseEvent move(QEvent::MouseMove, inWindow, inWindow, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, inWindow, inWindow, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &release);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().at(2).toPointF(), QPointF(logical));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.first().at(2).toPointF(), QPointF(logical));
    QCOMPARE(s->pixelAt(inWindow), logical);
}

int main(int argc, char** argv)
{
    // Two offscreen screens side by side, the second at twice the pixel ratio (the platform adds
    // them in the order of their names; the first is the primary screen).
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (dir.isValid() && (platform.isEmpty() || platform == "offscreen")) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("screens.json"));
        QFile config(path);
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [
                {"name": "1-plain", "x": 0, "y": 0, "width": 1280, "height": 1024, "dpr": 1.0},
                {"name": "2-double", "x": 1280, "y": 0, "width": 1280, "height": 1024, "dpr": 2.0},
                {"name": "3-quarter", "x": 2560, "y": 0, "width": 1280, "height": 1024, "dpr": 1.25},
                {"name": "4-half", "x": 3840, "y": 0, "width": 1280, "height": 1024, "dpr": 1.5}]})");
            config.close();
            // Named from the folder it is in: a drive's colon would end the platform's argument.
            QDir::setCurrent(dir.path());
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
        }
    }
    QApplication app(argc, argv);
    TestSurfaceRatio test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_surface_ratio.moc"
