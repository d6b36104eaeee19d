// The card flight redraws only what changed. After every frame the picture, with the back in
// flight laid over it, must be exactly what a full repaint of the table with the back drawn on
// top gives, and the parts handed to the screen must cover every pixel that changed. CTest runs this at device pixel ratios 1, 1.5 and 2
// (QT_SCALE_FACTOR), with the built-in card library drawing for real. What the window's repaint
// of each frame leaves on the screen (the table and the labels over it are put there without a
// painter where they can be) must also be what the window drawn afresh through painters shows.
#include "imagediff.h"
#include "app/mainmod.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/cardflight.h"
#include "poker/frmpoker.h"
#include "testapp.h"

#include <QPainter>
#include <QPaintEvent>
#include <QBackingStore>
#include <QPushButton>
#include <QtTest/QtTest>
#include <cmath>
#include <cstring>
#include <optional>

namespace {
// Device pixels `part` of the picture as the screen shows them: what the surface holds, with
// what is laid over it. The image's pixel (0, 0) is the part's top-left corner.
QImage composedPart(Surface* s, const QRect& part)
{
    QImage out = s->picture().copy(part);
    out.setDevicePixelRatio(1);
    if (s->laid().isNull())
        return out;
    QImage over = s->laid();
    over.setDevicePixelRatio(1);
    QPainter p(&out);
    p.drawImage(s->laidRect().topLeft() - part.topLeft(), over);
    return out;
}

// The whole picture as the screen shows it.
QImage composed(Surface* s)
{
    QImage out = composedPart(s, s->picture().rect());
    out.setDevicePixelRatio(s->picture().devicePixelRatio());
    return out;
}

// Keeps what the screen was given: each paint of the surface copies from the picture the device
// pixels that lie wholly inside its region, and nothing else.
class ScreenShadow : public QObject {
public:
    explicit ScreenShadow(Surface* s) : shadow(s->picture().copy()), m_surface(s) { s->installEventFilter(this); }
    QImage shadow;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        const qreal r = m_surface->picture().devicePixelRatio();
        const QRegion region = static_cast<QPaintEvent*>(e)->region();
        // The logical pixels to be painted, and each device pixel whose logical pixels all are.
        QImage logical(m_surface->size(), QImage::Format_Grayscale8);
        logical.fill(0);
        for (const QRect& l : region)
            for (int y = std::max(l.top(), 0); y <= std::min(l.bottom(), logical.height() - 1); ++y)
                std::memset(logical.scanLine(y) + std::max(l.left(), 0), 1,
                            static_cast<std::size_t>(std::min(l.right(), logical.width() - 1) - std::max(l.left(), 0) + 1));
        auto painted = [&](int x, int y) {
            const int x0 = static_cast<int>(std::floor(x / r + 1e-9)), x1 = static_cast<int>(std::ceil((x + 1) / r - 1e-9)) - 1;
            const int y0 = static_cast<int>(std::floor(y / r + 1e-9)), y1 = static_cast<int>(std::ceil((y + 1) / r - 1e-9)) - 1;
            // (At 1.5 the last device column and row reach half a pixel past the widget.)
            for (int ly = y0; ly <= std::min(y1, logical.height() - 1); ++ly)
                for (int lx = x0; lx <= std::min(x1, logical.width() - 1); ++lx)
                    if (!logical.constScanLine(ly)[lx])
                        return false;
            return true;
        };
        const QRect bounds = Surface::deviceRect(region.boundingRect(), r) & m_surface->picture().rect();
        if (bounds.isEmpty())
            return false;
        const QImage picture = composedPart(m_surface, bounds);
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            auto* to = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y - bounds.top()));
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                if (painted(x, y))
                    to[x] = from[x - bounds.left()];
        }
        return false;
    }

private:
    Surface* m_surface;
};
} // namespace

class TestFlightPixels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyFrameAsAFullRepaint();

private:
    FrmPoker& poker() { return frmPoker(); }
    // Plays a deal, a redraw holding two cards and a second deal, animated, from a new game,
    // and returns the picture as shown after every frame. With `reference`, each frame is
    // followed by a full repaint and the back drawn on top at the frame's place; otherwise the
    // screen's shadow is checked against it after each frame has been handed to the screen.
    QList<QImage> play(bool reference);

    std::optional<TestApp> app;
    int m_mostPileBacks = 0; // the most pile backs one frame of the last play drew again
};

void TestFlightPixels::init()
{
    app.emplace();
    app->cards.forward = true;
    QVERIFY(app->start());
    frmMain().LoadGame(1);
    TestApp::settle();
    MainMod::blnAnimate = kFalse;
}

void TestFlightPixels::cleanup()
{
    app.reset();
}

QList<QImage> TestFlightPixels::play(bool reference)
{
    ScopedRandom<SeededRandom> cards(20240611);
    poker().mnuNew_Click();
    TestApp::settle();
    Surface* s = poker().surface();
    std::optional<ScreenShadow> screen;
    if (!reference)
        screen.emplace(s);
    MainMod::blnAnimate = kTrue;

    QList<QImage> frames;
    QImage lastFrame;
    int mismatches = 0;
    auto checkScreen = [&](const QImage& expected, const char* when) {
        if (screen && screen->shadow != expected && mismatches++ == 0)
            qWarning("the screen lacks part of the picture %s: %s", when,
                     firstDifference(screen->shadow, expected).constData());
    };
    // The window as the screen holds it after its repaints, against the window drawn again.
    int windowMismatches = 0;
    int windowChecks = 0;
    auto checkWindow = [&](const char* when) {
        if (reference)
            return;
        QWidget* window = s->window();
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest); // the repaint of what changed
        // What the window system is handed (the window's backing store), in device pixels.
        QPaintDevice* store = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
        QImage shown = store && store->devType() == QInternal::Image
                           ? static_cast<QImage*>(store)->convertToFormat(QImage::Format_RGB32)
                           : QImage();
        QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        drawn.setDevicePixelRatio(1);
        ++windowChecks;
        if (shown.isNull() || shown != drawn) {
            if (windowMismatches++ == 0)
                qWarning("the screen shows the window otherwise than its painters draw it %s: %s", when,
                         shown.isNull() ? "nothing shown" : firstDifference(shown, drawn).constData());
        }
    };
    qsizetype seen = app->cards.draws.size();
    m_mostPileBacks = 0;
    QMetaObject::Connection hook = connect(&poker().flight(), &CardFlight::frameDue, this, [&](int n) {
        // The deck's backs (y 0, from x 0 to 255) this frame drew again into the picture.
        int pileBacks = 0;
        for (qsizetype i = seen; i < app->cards.draws.size(); ++i) {
            const RecordingCardLibrary::Draw& d = app->cards.draws[i];
            if (d.surface == &s->picture() && d.y == 0 && d.mode == 1 && d.x <= 255)
                ++pileBacks;
        }
        m_mostPileBacks = std::max(m_mostPileBacks, pileBacks);
        if (!lastFrame.isNull())
            checkScreen(lastFrame, "after a frame"); // handed over during this frame's wait
        if (reference) {
            // The frame's place of the card in flight, from the top of what is left of the deck.
            const QPoint at = PokerTable::flightAt(poker().rules().flightSlot(), poker().CardsInDeck(), n);
            poker().Form_Paint();
            QVERIFY(s->laid().isNull());
            cdtDraw(&s->painter(), at.x(), at.y(), MainMod::intCardBack, Cards::kModeBack, Cards::kWhite);
        }
        lastFrame = composed(s);
        frames.append(lastFrame);
        seen = app->cards.draws.size();
        checkWindow("after a frame");
    });
    auto hand = [&] {
        QSignalSpy finished(&poker(), &FrmPoker::dealFinished);
        seen = app->cards.draws.size(); // what was drawn between the hands is no frame's
        QTest::mouseClick(poker().cmdGo(), Qt::LeftButton);
        if (poker().isDealing())
            QVERIFY(finished.wait(30000)); // each frame is checked whole: slow under the sanitizers
        TestApp::settle();
        QTest::qWait(30);
        QVERIFY(s->laid().isNull()); // nothing in flight
        checkScreen(s->picture(), "after the hand");
        checkWindow("after the hand");
        lastFrame = QImage();
    };
    hand(); // the deal
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(200, 270)); // hold slots 2 and 4
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(390, 270));
    TestApp::settle();
    hand(); // the redraw: three cards fly
    hand(); // the next deal: the hand goes to the discard pile first
    disconnect(hook);
    MainMod::blnAnimate = kFalse;
    if (!reference) {
        [&] { QCOMPARE(mismatches, 0); }();
        [&] {
            QCOMPARE(windowMismatches, 0);
            QVERIFY(windowChecks > 60);
        }();
    }
    return frames;
}

void TestFlightPixels::everyFrameAsAFullRepaint()
{
    // The ratio under test is the one asked for.
    const qreal ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(poker().surface()->image().devicePixelRatio(), ratio);

    const QList<QImage> partial = play(false);
    if (QTest::currentTestFailed())
        return;
    // Where a card left the deck, a frame draws again only the deck cards that show there: the
    // neighbour's body hides the rest (between whole device pixels every card reaching in).
    if (ratio == std::floor(ratio))
        QVERIFY2(m_mostPileBacks <= 3, QByteArray::number(m_mostPileBacks).constData());
    const QList<QImage> full = play(true);
    QCOMPARE(partial.size(), (5 + 3 + 5) * 5);
    QCOMPARE(full.size(), partial.size());
    for (qsizetype i = 0; i < partial.size(); ++i) {
        const QByteArray where = "frame " + QByteArray::number(i + 1) + ": " + firstDifference(partial[i], full[i]);
        QVERIFY2(partial[i] == full[i], where.constData());
    }
}

QTEST_MAIN(TestFlightPixels)
#include "test_flightpixels.moc"
