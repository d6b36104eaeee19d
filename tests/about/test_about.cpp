/*
 * Drives the About box with the mouse, the keyboard, its timer and the accessibility interfaces,
 * then checks its widgets and what the recording helpers noted. init() builds a fresh TestApp and
 * empties the shared link table before a test; the test then opens the box through openAbout() and
 * reads card draws, message boxes and end calls from m_app. Opening the box already draws one
 * card, so tests that count or script later draws clear the record first. Link and button actions
 * run after the click has returned, so TestApp::runTriggered() or a polling check has to come
 * between the input and the check of its effect.
 */
#include "dialogs/frmabout.h"
#include "frames/controls.h"
#include "frames/frmmain.h"
#include "frames/style.h"
#include "links/linkmod.h"
#include "platform/urlopener.h"
#include "recordingopener.h"
#include "closeways.h"
#include "testapp.h"

#include <QAccessible>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest/QtTest>
#include <array>
#include <cmath>

namespace {
const QColor kBlue(0, 0, 255);
const QColor kOrange(255, 102, 0);
const QString kUrl0 = QStringLiteral("www.card-drawing-notes.example.org");
const QString kUrl1 = QStringLiteral("www.pastrel-games.example.net");

QColor colourOf(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
// hovered() and atRest() are not opposites: each asks for both the underline and the colour, so a
// link that changed just one of them, say underlined but still blue, fails both.
bool hovered(const QLabel* label) { return label->font().underline() && colourOf(label) == kOrange; }
bool atRest(const QLabel* label) { return !label->font().underline() && colourOf(label) == kBlue; }

// Shows the About box and waits until it is on screen and active; nullptr when it is not.
[[nodiscard]] QDialog* openAbout()
{
    frmAbout().open();
    QDialog* box = frmAbout().dialog();
    // Checked before the waits below, which need a window to wait for. The callers test the
    // returned pointer with QVERIFY, so a box that did not load ends the test there.
    if (!box) {
        qWarning("the About box did not load");
        return nullptr;
    }
    // Being active matters as well as being exposed: QApplication::focusWidget() and the keyboard
    // tests depend on the box having the focus.
    if (!QTest::qWaitForWindowExposed(box) || !QTest::qWaitForWindowActive(box)) {
        qWarning("the About box is not on screen and active");
        return nullptr;
    }
    return box;
}

// True when every pixel of the image is the colour.
bool allOf(const QImage& image, const QColor& colour)
{
    // RGB32 has no transparency, so each pixel reads back as opaque and compares equal to an
    // opaque QColor of the same red, green and blue.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != colour)
                return false;
    // Also reached for an image without pixels, which therefore counts as matching.
    return true;
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test but fills the table for the slot of the same name without the ending, and init() and
// cleanup() run around each row of such a table.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadSetsCaptionTextsAndLinks();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void visitLabelEndsASpaceBeforeTheAddress();
    void windowIsAFixedDialog();
    void textsFillTheirRoles();
    void openingAgainShowsTheSameWindow();
    void everyWayOutUnloads_data();
    void everyWayOutUnloads();
    void entriesOfAClosedBoxNeverMatch();

    void tickChoosesCardAndMode_data();
    void tickChoosesCardAndMode();
    void ticksAreFairOverManyDraws();
    void timerTicksEverySecondWhileLoaded();
    void cardIsNotKept();
    void activationFromTheProgramTicks();

    void pointerOverAControlRestsBothLinks_data();
    void pointerOverAControlRestsBothLinks();
    void pointerMovesStraightBetweenLinks();
    void clickOpensTheAddress_data();
    void clickOpensTheAddress();
    void systemInfoSaysUnavailable();
    void linksFromTheKeyboard();
    void boxAsScreenReadersHearIt();

private:
    // Owned here so that it can be destroyed and built again between tests; null before the first
    // init() and after cleanup().
    std::unique_ptr<TestApp> m_app;
};

void TestAbout::init()
{
    cleanup(); // what a failed init() left, since Qt Test then skips cleanup()
    // The link table is static and outlives a box: opening a second box brings the count from 2 to
    // 4. Without this reset, the counts and entry numbers checked below would depend on which
    // tests ran earlier.
    LinkMod::ResetForTests();
    m_app = std::make_unique<TestApp>();
}

void TestAbout::cleanup()
{
    // Resetting an empty pointer does nothing, so it does not matter that this also runs from
    // init().
    m_app.reset();
}

void TestAbout::loadSetsCaptionTextsAndLinks()
{
    QDialog* box = openAbout();
    QVERIFY(box);
    FrmAbout& a = frmAbout();
    QCOMPARE(box->windowTitle(), QStringLiteral("About Pastrel"));
    QCOMPARE(a.lblTitle()->text(), QStringLiteral("Pastrel"));
    QCOMPARE(a.lblVersion()->text(), QStringLiteral("Version 1.0.0"));
    QCOMPARE(a.cmdOK()->text(), QStringLiteral("OK"));
    QCOMPARE(a.cmdSysInfo()->text(), QStringLiteral("&System Info..."));
    QCOMPARE(a.Label1()->text(), QStringLiteral("Visit my web site at: "));

    // These numbers hold blue in the third byte and red in the lowest: 0x000066FF is red 255,
    // green 102, blue 0, the same colour as kOrange, and 0x00FF0000 is kBlue.
    QCOMPARE(LinkMod::lngLinkColor, 0x00FF0000);
    QCOMPARE(LinkMod::lngLinkHoverColor, 0x000066FF);
    QCOMPARE(LinkMod::lngLinkCount(), 2);
    // The table counts from 1 while the labels count from 0, hence the i + 1.
    for (int i : {0, 1}) {
        Label* link = a.lblUrl(i);
        QVERIFY(LinkMod::Links.at(i + 1).refersTo(link)); // lblUrl(0) first
        QCOMPARE(LinkMod::Links.at(i + 1).strUrl, link->text());
        QVERIFY(atRest(link));
        QVERIFY(link->font().bold());
        QCOMPARE(link->font().pixelSize(), Style::msSansSerif(8.25, true).pixelSize());
        QCOMPARE(link->font().family(), Style::msSansSerif(8.25).family());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }
    QCOMPARE(a.lblUrl(0)->text(), kUrl0);
    QCOMPARE(a.lblUrl(1)->text(), kUrl1);

    QCOMPARE(a.lblTitle()->font().pixelSize(), Style::msSansSerif(13.5).pixelSize());
    QVERIFY(!a.lblTitle()->font().bold());
    for (Label* l : {a.lblVersion(), a.lblDescription(), a.lblDisclaimer(), a.Label1()}) {
        QCOMPARE(l->font().pixelSize(), Style::msSansSerif(8.25).pixelSize());
        QVERIFY(!l->font().bold());
    }
    QCOMPARE(colourOf(a.Label1()), QColor(255, 255, 192));
    for (Label* l : {a.lblTitle(), a.lblVersion(), a.lblDescription(), a.lblDisclaimer()})
        QCOMPARE(colourOf(l), Style::kWhite);

    // isVisible() alone would also be false if just the parent were hidden; isHidden() tells that
    // the button itself is.
    QVERIFY(!a.cmdSysInfo()->isVisible());
    QVERIFY(a.cmdSysInfo()->isHidden());
    QVERIFY(a.cmdOK()->isDefault());
    QCOMPARE(box->focusWidget(), a.cmdOK());
    // A card at once, before the first timer tick.
    QCOMPARE(m_app->cards.drawsOn(a.picIcon()).size(), 1);
}

// Label1 has no row because its x may lie left of the design place;
// visitLabelEndsASpaceBeforeTheAddress() checks it instead.
void TestAbout::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");   // a zero size: sized to its text, only the place is fixed
    QTest::newRow("picIcon") << "picIcon" << QRect(6, 13, 75, 100);
    QTest::newRow("cmdOK") << "cmdOK" << QRect(281, 181, 84, 23);
    QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(282, 211, 83, 23);
    QTest::newRow("lblUrl(1)") << "lblUrl(1)" << QRect(156, 142, 0, 0);
    QTest::newRow("lblUrl(0)") << "lblUrl(0)" << QRect(118, 124, 0, 0);
    QTest::newRow("lblDescription") << "lblDescription" << QRect(99, 70, 277, 57);
    QTest::newRow("lblTitle") << "lblTitle" << QRect(99, 17, 259, 32);
    QTest::newRow("lblVersion") << "lblVersion" << QRect(99, 53, 259, 15);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(15, 181, 258, 55);
}

// "Visit my web site at: " stands on the address's line, at its design place (59, 142) or left
// of it: its text ends at least a space before the address, which keeps its own place.
void TestAbout::visitLabelEndsASpaceBeforeTheAddress()
{
    QDialog* box = openAbout();
    QVERIFY(box);
    FrmAbout& a = frmAbout();
    Label* label = a.Label1();
    QCOMPARE(label->text(), QStringLiteral("Visit my web site at: "));
    QCOMPARE(label->y(), 142);
    QVERIFY(label->x() <= 59 && label->x() >= 0);
    QCOMPARE(a.lblUrl(1)->pos(), QPoint(156, 142));
    const QFontMetricsF fm(label->font());
    // The label's own trailing space is trimmed and a space's width added back in the check, so a
    // failure reports where the visible text ends. With the label at x 59, text and space together
    // may take 156 - 59 = 97 pixels; a wider font has to move the label left.
    const qreal end = label->x() + fm.horizontalAdvance(label->text().trimmed());
    QVERIFY2(end + fm.horizontalAdvance(QLatin1Char(' ')) <= a.lblUrl(1)->x(),
             qPrintable(QStringLiteral("the text ends at %1").arg(end)));
}

void TestAbout::controlsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QDialog* box = openAbout();
    QVERIFY(box);
    auto* control = box->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), rect.topLeft());
    // isNull() holds for a size of 0 by 0, the mark the table uses for a self-sized control. Such
    // a control's size depends on the font, so just a range is checked.
    if (!rect.size().isNull()) {
        QCOMPARE(control->size(), rect.size());
    } else {
        // Self-sized: one line of text, inside the window.
        QVERIFY(control->height() >= 10 && control->height() <= 20);
        QVERIFY(control->geometry().right() < box->width());
    }
}

void TestAbout::windowIsAFixedDialog()
{
    QDialog* box = openAbout();
    QVERIFY(box);
    QCOMPARE(box->size(), QSize(382, 242));
    // A minimum and maximum equal to the size are what keep the window from being resized.
    QCOMPARE(box->minimumSize(), QSize(382, 242));
    QCOMPARE(box->maximumSize(), QSize(382, 242));
    QCOMPARE(box->geometry().topLeft(), QPoint(156, 129));
    const Qt::WindowFlags flags = box->windowFlags();
    // Window types share bits, so the whole masked type is compared; flags & Qt::Tool would be
    // non-zero for a plain window too.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!box->parentWidget());
    QCOMPARE(box->palette().color(QPalette::Window), Style::kTable);
    QVERIFY(box->autoFillBackground());
    QVERIFY(!box->isModal());
    // The control is 75 by 100; a border of 2 on each side leaves 71 by 96, exactly one card.
    QCOMPARE(frmAbout().picIcon()->contentsRect(), QRect(2, 2, 71, 96));
    QVERIFY(!box->windowIcon().isNull());
}

void TestAbout::textsFillTheirRoles()
{
    QVERIFY(openAbout());
    FrmAbout& a = frmAbout();
    const QString description = a.lblDescription()->text();
    QVERIFY(description.startsWith(QStringLiteral("A set of 6 card games mixed into one. ")));
    QVERIFY(a.lblDescription()->wordWrap());
    QVERIFY(a.lblDisclaimer()->wordWrap());
    QVERIFY(a.lblDisclaimer()->text().contains(u'@'));
    // Each wrapped text fits its label.
    for (Label* l : {a.lblDescription(), a.lblDisclaimer()}) {
        // The rectangle is far taller than the label, so the label's width alone decides the
        // wrapping and the result is the height the text really needs.
        const QRect needed = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1000), Qt::TextWordWrap, l->text());
        QVERIFY2(needed.height() <= l->height(), qPrintable(l->objectName()));
    }
    // The addresses are links that can be opened as they stand.
    for (int i : {0, 1})
        QVERIFY(!a.lblUrl(i)->text().contains(QStringLiteral("://")));
}

void TestAbout::openingAgainShowsTheSameWindow()
{
    QDialog* box = openAbout();
    QVERIFY(box);
    FrmAbout& a = frmAbout();
    // The altered title serves as a marker that has to survive the second open(). The link count
    // below is a second sign, since loading the box again would raise it from 2 to 4.
    a.lblTitle()->setText(QStringLiteral("changed"));
    const int draws = m_app->cards.draws.size();
    frmAbout().open();
    QCOMPARE(frmAbout().dialog(), box);
    QCOMPARE(a.lblTitle()->text(), QStringLiteral("changed")); // not loaded again
    QCOMPARE(LinkMod::lngLinkCount(), 2);
    QVERIFY(box->isVisible());
    QVERIFY(m_app->cards.draws.size() <= draws + 1); // at most the tick of a new activation
}

void TestAbout::everyWayOutUnloads_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("alone"); // the box is the program's last window
    QTest::newRow("OK button") << CloseWays::kClick << false;
    QTest::newRow("Enter") << CloseWays::kEnter << false;
    QTest::newRow("Esc") << CloseWays::kEsc << false;
    QTest::newRow("close box") << CloseWays::kTitleBar << false;
    // In the rows with true the selection window is never opened, so closing the box has to end
    // the program as well.
    QTest::newRow("OK button, last window") << CloseWays::kClick << true;
    QTest::newRow("Esc, last window") << CloseWays::kEsc << true;
    QTest::newRow("close box, last window") << CloseWays::kTitleBar << true;
}

void TestAbout::everyWayOutUnloads()
{
    QFETCH(QString, way);
    QFETCH(bool, alone);
    if (!alone)
        QVERIFY(m_app->start()); // the selection window stays open
    // QPointer turns null when its object is destroyed, which lets the test hold on to the box and
    // its timer past the closing and see when the box is gone.
    QPointer<QDialog> box = openAbout();
    QVERIFY(box);
    QPointer<QTimer> timer = frmAbout().tmrCards();
    QVERIFY(timer->isActive());
    CloseWays::close(box, frmAbout().cmdOK(), way);
    // Unloading shows at once: the form reports itself closed and the timer has stopped before any
    // further events run. The timer is read ahead of settle(), after which the box itself has been
    // destroyed.
    QVERIFY(!frmAbout().isLoaded());
    QVERIFY(!frmAbout().dialog());
    QVERIFY(!timer->isActive());
    TestApp::settle();
    QVERIFY(box.isNull());
    // Closing the last window of the program ends it, whichever way it is closed.
    QCOMPARE(m_app->endCalls, alone ? 1 : 0);

    // Drops the draws of the first box, so that the single draw expected below can come just from
    // the new one.
    m_app->cards.clear();
    QDialog* again = openAbout();
    QVERIFY(again);
    QCOMPARE(again->windowTitle(), QStringLiteral("About Pastrel"));
    QCOMPARE(LinkMod::lngLinkCount(), 4); // registered anew
    QCOMPARE(m_app->cards.drawsOn(frmAbout().picIcon()).size(), 1);
}

// Entries of a closed box stay in the table, but their label pointer reads null. A label of a
// later box therefore cannot be taken for an old one, even if it happens to get the same memory
// address.
void TestAbout::entriesOfAClosedBoxNeverMatch()
{
    RecordingOpener opener;
    QVERIFY(openAbout());
    QPointer<Label> old = frmAbout().lblUrl(0);
    frmAbout().cmdOK_Click();
    TestApp::settle();
    QVERIFY(old.isNull());
    QVERIFY(openAbout());
    QCOMPARE(LinkMod::lngLinkCount(), 4);
    QVERIFY(LinkMod::Links.at(1).lblLink.isNull());
    QVERIFY(LinkMod::Links.at(2).lblLink.isNull());
    // The closed box left entries 1 and 2 behind, so the new lblUrl(0) is entry 3 and nothing
    // else.
    QCOMPARE(LinkMod::Links.entriesOf(frmAbout().lblUrl(0)), (QList<std::int32_t>{3}));
    frmAbout().lblUrl_Click(0);
    TestApp::runTriggered();
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + kUrl0)}));
    // No message box means the opening succeeded through the new entry, without an error from the
    // two dead ones.
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void TestAbout::tickChoosesCardAndMode_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("draws"); // random numbers taken
    QTest::addColumn<QString>("spoken"); // what a screen reader hears
    // Gives the random value that makes a draw among the 69 card numbers, 0 to 68, land on the
    // given card.
    auto v = [](int card) { return drawFor(card, 69); };
    QTest::newRow("ace, plain") << QList<double>{v(0), 0.0} << 0 << 0 << 2 << "Ace of Spades";
    QTest::newRow("ace, highlighted") << QList<double>{v(0), 0.25} << 0 << 2 << 2 << "Ace of Spades, highlighted";
    // This row and the next bracket the highlight: as a second value 0.19 and 0.3 stay plain while
    // 0.2 and 0.25 highlight, which is a tenth of the range.
    QTest::newRow("second draw 1 is plain") << QList<double>{v(7), 0.19} << 7 << 0 << 2 << "Two of Clubs";
    QTest::newRow("second draw 3 is plain") << QList<double>{v(7), 0.3} << 7 << 0 << 2 << "Two of Clubs";
    QTest::newRow("last face, highlighted") << QList<double>{v(51), 0.2} << 51 << 2 << 2 << "King of Clubs, highlighted";
    // From 52 on the mode is 1 and no second number is drawn. The 0.25 is there to be left over: a
    // draw count of 2 would show that it had been taken.
    QTest::newRow("52 is an image") << QList<double>{v(52), 0.25} << 52 << 1 << 1 << "Picture card 52";
    QTest::newRow("first back") << QList<double>{v(53), 0.25} << 53 << 1 << 1 << "Card back 53";
    // The top of the range: 0.999999 * 69 is 68.99993, cut to 68, so the draw stays below 69.
    QTest::newRow("last image") << QList<double>{0.999999, 0.25} << 68 << 1 << 1 << "Picture card 68";
}

void TestAbout::tickChoosesCardAndMode()
{
    QFETCH(QList<double>, values);
    QFETCH(int, card);
    QFETCH(int, mode);
    QVERIFY(openAbout());
    // Set up after the box is open, because the card drawn on opening would otherwise use up the
    // start of the sequence. The recorded draws are cleared for the same reason.
    ScopedRandom<SequenceRandom> random(values);
    m_app->cards.clear();
    // Calling the handler directly gives exactly one tick; the real timer needs the event loop,
    // which does not run between here and the checks.
    frmAbout().tmrCards_Timer();
    const RecordingCardLibrary::Draw expected{frmAbout().picIcon(), 0, 0, card, mode, 0xFFFFFF};
    QCOMPARE(m_app->cards.draws, (QList<RecordingCardLibrary::Draw>{expected}));
    QTEST(random->draws, "draws");
    QTEST(frmAbout().picIcon()->accessibleDescription(), "spoken");
}

void TestAbout::ticksAreFairOverManyDraws()
{
    QVERIFY(openAbout());
    // A fixed seed repeats the same draws on each run, so the statistical limits below give the
    // same verdict every time.
    ScopedRandom<SeededRandom> random(20240607u);
    m_app->cards.clear();
    constexpr int kPerCard = 200;
    // 69 * 200 = 13800 ticks, made without running the event loop, so the real timer cannot add to
    // the count.
    constexpr int kTicks = 69 * kPerCard;
    for (int i = 0; i < kTicks; ++i)
        frmAbout().tmrCards_Timer();
    QCOMPARE(m_app->cards.draws.size(), kTicks);

    std::array<int, 69> seen{};
    int faces = 0, highlighted = 0;
    for (const RecordingCardLibrary::Draw& d : m_app->cards.draws) {
        // Must come before the count below, since the card number is used as an index into the 69
        // places of seen.
        QVERIFY(d.card >= 0 && d.card <= 68);
        ++seen[d.card];
        if (d.card <= 51) {
            QVERIFY2(d.mode == 0 || d.mode == 2, "a face is drawn plain or highlighted");
            ++faces;
            highlighted += d.mode == 2;
        } else {
            QCOMPARE(d.mode, 1);
        }
        QCOMPARE(d.x, 0);
        QCOMPARE(d.y, 0);
        QCOMPARE(d.colour, 0xFFFFFF);
    }
    // Chi-square of the 69 numbers against a uniform draw: 68 degrees of freedom, 111.0 at p = 0.001.
    double chi = 0;
    for (int n : seen)
        chi += std::pow(n - kPerCard, 2) / kPerCard;
    QVERIFY2(chi < 111.0, qPrintable(QString::number(chi)));
    const double share = double(highlighted) / faces;
    // Of 13800 draws about 10400 are faces, and a tenth of them, 1040, should be highlighted. The
    // limits allow roughly 884 to 1196, about five standard deviations either way.
    QVERIFY2(share > 0.085 && share < 0.115, qPrintable(QString::number(share)));
}

void TestAbout::timerTicksEverySecondWhileLoaded()
{
    QVERIFY(openAbout());
    QTimer* timer = frmAbout().tmrCards();
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    // Removes the draw made on opening; the polling check below runs the event loop, so the one
    // draw it waits for comes from the timer.
    m_app->cards.clear();
    // The next tick draws one card on the picture box, without any activation.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->cards.drawsOn(frmAbout().picIcon()).size(), 1, 5000);
    frmAbout().cmdOK_Click();
    QVERIFY(!timer->isActive());
}

void TestAbout::cardIsNotKept()
{
    QDialog* box = openAbout();
    QVERIFY(box);
    // Switched on just for this test, which compares pixels on the screen; the others read the
    // recorded draws.
    m_app->cards.forward = true;
    frmAbout().tmrCards_Timer();
    CardPicture* pic = frmAbout().picIcon();
    // On screen the card shows...
    QScreen* screen = box->screen();
    // The screen grab takes coordinates relative to the window, so the corner inside the picture's
    // border is mapped to the box first.
    const QPoint at = pic->mapTo(box, pic->contentsRect().topLeft());
    // This reads what is on the screen now, without asking the widget to paint. pic->grab() below
    // does the opposite and renders the widget afresh, so the two can differ while a card shows.
    const QImage shown = screen->grabWindow(box->winId(), at.x(), at.y(), 71, 96).toImage();
    QVERIFY(!allOf(shown, Style::kTable));
    // ...but any repaint that is not a tick shows the plain background.
    const QImage again = pic->grab(pic->contentsRect()).toImage();
    QVERIFY(allOf(again, Style::kTable));
    // repaint() paints at once rather than through a later event, so the card is already gone from
    // the widget when the screen is read again.
    pic->repaint();
    const QImage uncovered = screen->grabWindow(box->winId(), at.x(), at.y(), 71, 96).toImage();
    QVERIFY(allOf(uncovered, Style::kTable));
}

void TestAbout::activationFromTheProgramTicks()
{
    QVERIFY(m_app->start());
    QWidget* main = frmMain().widget();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    m_app->cards.clear();
    QDialog* box = openAbout();
    QVERIFY(box);
    CardPicture* pic = frmAbout().picIcon();
    QCOMPARE(m_app->cards.drawsOn(pic).size(), 1); // its first showing

    // Back to the box from another window of the program: one tick.
    main->activateWindow();
    // The box must really lose the activation first, otherwise activating it again would change
    // nothing and bring no tick.
    QVERIFY(QTest::qWaitForWindowActive(main));
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QCOMPARE(m_app->cards.drawsOn(pic).size(), 2);

    // Another application took the focus (the program has no focus window), then the user
    // comes straight back to the box: no tick.
    emit qGuiApp->focusWindowChanged(nullptr);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(box, &activate);
    QCOMPARE(m_app->cards.drawsOn(pic).size(), 2);
}

void TestAbout::pointerOverAControlRestsBothLinks_data()
{
    QTest::addColumn<QString>("name"); // empty: the window's background
    QTest::addColumn<QPoint>("at");    // in the control, or in the window for the background
    // A point above the controls, the highest of which in the design table starts at y 13. The two
    // line points lie between the links' row and the OK button at y 181.
    QTest::newRow("background") << "" << QPoint(200, 8);
    QTest::newRow("grey line") << "" << QPoint(100, 163);
    QTest::newRow("white line") << "" << QPoint(100, 165);
    QTest::newRow("picIcon") << "picIcon" << QPoint(30, 40);
    QTest::newRow("cmdOK") << "cmdOK" << QPoint(40, 10);
    QTest::newRow("Label1") << "Label1" << QPoint(10, 5);
    QTest::newRow("lblDescription") << "lblDescription" << QPoint(50, 20);
    QTest::newRow("lblTitle") << "lblTitle" << QPoint(10, 10);
    QTest::newRow("lblVersion") << "lblVersion" << QPoint(10, 5);
    QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QPoint(50, 20);
}

void TestAbout::pointerOverAControlRestsBothLinks()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QDialog* box = openAbout();
    QVERIFY(box);
    Label* link0 = frmAbout().lblUrl(0);
    Label* link1 = frmAbout().lblUrl(1);
    // Each link is made to hover first, so finding it at rest afterwards proves a change. Both are
    // tried, since leaving either must restore it.
    for (Label* link : {link0, link1}) {
        QTest::mouseMove(link, QPoint(5, 5));
        QVERIFY(hovered(link));
        QWidget* target = name.isEmpty() ? box : box->findChild<QWidget*>(name);
        QVERIFY(target);
        QTest::mouseMove(target, at);
        QVERIFY2(atRest(link0) && atRest(link1), qPrintable(name));
    }
}

void TestAbout::pointerMovesStraightBetweenLinks()
{
    QVERIFY(openAbout());
    Label* link0 = frmAbout().lblUrl(0);
    Label* link1 = frmAbout().lblUrl(1);
    // No move here stops on the background in between, so entering one link has to put the other
    // to rest by itself.
    QTest::mouseMove(link0, QPoint(5, 5));
    QVERIFY(hovered(link0) && atRest(link1));
    QTest::mouseMove(link1, QPoint(5, 5));
    QVERIFY(atRest(link0) && hovered(link1));
    QTest::mouseMove(link1, QPoint(20, 6)); // on along the same link
    QVERIFY(atRest(link0) && hovered(link1));
    QTest::mouseMove(link0, QPoint(30, 6));
    QVERIFY(hovered(link0) && atRest(link1));
}

void TestAbout::clickOpensTheAddress_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("succeed");
    QTest::newRow("lblUrl(0)") << 0 << true;
    QTest::newRow("lblUrl(1)") << 1 << true;
    // A failing opener still records the address, so this row too expects one opened URL, and one
    // message box besides.
    QTest::newRow("lblUrl(1) fails") << 1 << false;
}

void TestAbout::clickOpensTheAddress()
{
    QFETCH(int, index);
    QFETCH(bool, succeed);
    RecordingOpener opener;
    opener.succeed = succeed;
    QVERIFY(openAbout());
    Label* link = frmAbout().lblUrl(index);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    // Opened once the click has been handled, and only once when clicked again before that.
    QVERIFY(opener.opened.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    TestApp::runTriggered();
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + link->text())}));
    QCOMPARE(m_app->boxes.shown.size(), succeed ? 0 : 1);
    if (!succeed)
        QCOMPARE(m_app->boxes.shown[0].text, QStringLiteral("Errors occured.  Could not open label link."));
    // The right button is no click.
    QTest::mouseClick(link, Qt::RightButton, {}, QPoint(5, 5));
    TestApp::runTriggered();
    QCOMPARE(opener.opened.size(), 1);
}

void TestAbout::systemInfoSaysUnavailable()
{
    QVERIFY(openAbout());
    // click() works on a hidden button as long as it is enabled, which is why this path can be
    // tested although the button is not shown.
    frmAbout().cmdSysInfo()->click();
    // The message shows once the click has returned, and once for two quick clicks.
    QVERIFY(m_app->boxes.shown.isEmpty());
    frmAbout().cmdSysInfo()->click();
    TestApp::runTriggered();
    QCOMPARE(m_app->boxes.shown.size(), 1);
    QCOMPARE(m_app->boxes.shown[0].text, QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(m_app->boxes.shown[0].title, QStringLiteral("Pastrel"));
    QCOMPARE(m_app->boxes.shown[0].icon, Msg::Icon::None);
    QVERIFY(frmAbout().isLoaded()); // the box goes on as before
}

void TestAbout::linksFromTheKeyboard()
{
    RecordingOpener opener;
    QVERIFY(openAbout());
    Label* link0 = frmAbout().lblUrl(0);
    Label* link1 = frmAbout().lblUrl(1);
    for (Label* link : {link0, link1}) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(ai->role(), QAccessible::Link);
        QCOMPARE(ai->text(QAccessible::Name), link->text());
        QVERIFY(ai->state().focusable);
        QVERIFY(ai->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // OK first, then the links in their order; the focused link shows the hover colour.
    QCOMPARE(QApplication::focusWidget(), frmAbout().cmdOK());
    QVERIFY(atRest(link0) && atRest(link1));
    QTest::keyClick(frmAbout().cmdOK(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link0);
    QVERIFY(hovered(link0) && atRest(link1));
    QTest::keyClick(link0, Qt::Key_Return);
    TestApp::runTriggered();
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://") + kUrl0)}));
    QVERIFY(frmAbout().isLoaded()); // Return opened the link, not the OK button
    QTest::keyClick(link0, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link1);
    QVERIFY(atRest(link0) && hovered(link1));
    // Return, Space and, further down, the keypad's Enter, which Qt reports as a key of its own,
    // all have to open a focused link.
    QTest::keyClick(link1, Qt::Key_Space);
    TestApp::runTriggered();
    QCOMPARE(opener.opened.size(), 2);
    QCOMPARE(opener.opened.last(), QUrl(QStringLiteral("https://") + kUrl1));
    // A screen reader's Press opens it as well, once its call has returned.
    QAccessible::queryAccessibleInterface(link1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polls with the event loop running, because the press takes effect after doAction() has
    // returned.
    QTRY_COMPARE(opener.opened.size(), 3);
    // A failed opening says so, as a click's does.
    opener.succeed = false;
    QTest::keyClick(link1, Qt::Key_Enter);
    TestApp::runTriggered();
    // One box in all: the three openings that succeeded before this showed none.
    QCOMPARE(m_app->boxes.shown.size(), 1);
    QCOMPARE(m_app->boxes.shown[0].text, QStringLiteral("Errors occured.  Could not open label link."));
    // Tab goes round to OK from the last link, as the hidden System Info button cannot take the
    // focus.
    QTest::keyClick(link1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), frmAbout().cmdOK());
    QVERIFY(atRest(link0) && atRest(link1));
    QTest::keyClick(frmAbout().cmdOK(), Qt::Key_Return);
    QVERIFY(!frmAbout().isLoaded());
}

void TestAbout::boxAsScreenReadersHearIt()
{
    QVERIFY(openAbout());
    QCOMPARE(QAccessible::queryAccessibleInterface(frmAbout().dialog())->role(), QAccessible::Dialog);
    // Short labels are read when they say enough by themselves: the version names the program.
    QCOMPARE(QAccessible::queryAccessibleInterface(frmAbout().lblVersion())->text(QAccessible::Name),
             QStringLiteral("Pastrel Version 1.0.0"));
    // The longer name is for the screen reader alone; the text on screen must not change with it.
    QCOMPARE(frmAbout().lblVersion()->text(), QStringLiteral("Version 1.0.0"));
}

// Creates a QApplication, which the widgets need, before running the slots. The .moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
