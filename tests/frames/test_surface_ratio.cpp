// A window that moves to a screen with another device pixel ratio gets a new, empty picture at
// that ratio; its owner must draw it again. The offscreen platform is given two screens, one at
// ratio 1 and one at ratio 2, and the windows are moved from one to the other.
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
                {"name": "2-double", "x": 1280, "y": 0, "width": 1280, "height": 1024, "dpr": 2.0}]})");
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
