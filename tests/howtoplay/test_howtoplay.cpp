/*
 * Drives the rules window from bare loading through opening, refilling and closing to opening
 * again. Each test starts the program with its own TestApp and then works on the form behind
 * frmHowToPlay(), so app.start() has to succeed before a form is touched. Expected texts come from
 * MainMod::strHowToPlay, at index 1 for Poker and 2 for Solitaire, while the captions are spelled
 * out here. The last test nests two event loops to check when the widgets of a closed window are
 * destroyed.
 */
#include "app/mainmod.h"
#include "dialogs/frmhowtoplay.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"
#include "closeways.h"
#include "testapp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QAccessible>
#include <QtTest/QtTest>

namespace {
// Asks the form on each call instead of keeping a pointer: closing destroys the box, and the next
// load makes another.
QPlainTextEdit* box()
{
    return frmHowToPlay().txtHowToPlay();
}

QString caption()
{
    return frmHowToPlay().widget()->windowTitle();
}
} // namespace

class TestHowToPlay : public QObject {
    Q_OBJECT
private slots:
    void designState();
    void openedFromTheSelectionWindow_data();
    void openedFromTheSelectionWindow();
    void openedFromAGameWindow_data();
    void openedFromAGameWindow();
    void openAgainReplacesTextInTheSameWindow();
    void typingChangesNothing();
    void longTextScrollsVerticallyOnly();
    void closingUnloads_data();
    void closingUnloads();
    void closedWhileItsTextBoxRunsALoop_data();
    void closedWhileItsTextBoxRunsALoop();
};

void TestHowToPlay::designState()
{
    TestApp app;
    QVERIFY(app.start());
    // load() without open() shows what the form has before a caller supplies a text: the general
    // caption and an empty box.
    frmHowToPlay().load();
    QWidget* w = frmHowToPlay().widget();
    QCOMPARE(w->windowTitle(), QStringLiteral("How to Play ... Card Game"));
    QCOMPARE(w->size(), QSize(453, 357));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0, 64, 0));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(!w->isModal());
    QCOMPARE(box()->geometry(), QRect(6, 9, 441, 290));
    QVERIFY(box()->toPlainText().isEmpty());
    QVERIFY(box()->isReadOnly());
    QVERIFY(box()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(box()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Excludes just the one policy that would put the end of a long text out of reach of the
    // mouse; as-needed and always-on both pass.
    QVERIFY(box()->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QCOMPARE(box()->palette().color(QPalette::Base), QColor(9, 81, 0));
    QCOMPARE(box()->palette().color(QPalette::Text), QColor(255, 255, 255));
    QCOMPARE(frmHowToPlay().cmdClose()->geometry(), QRect(188, 317, 81, 33));
    QCOMPARE(frmHowToPlay().cmdClose()->text(), QStringLiteral("Close"));
}

void TestHowToPlay::openedFromTheSelectionWindow_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("expectedCaption");
    // The number is used twice: in the name of the menu action and as the index of the expected
    // text.
    QTest::newRow("Poker") << 1 << "How to Play ... Poker";
    QTest::newRow("Solitaire") << 2 << "How to Play ... Solitaire";
}

void TestHowToPlay::openedFromTheSelectionWindow()
{
    QFETCH(int, game);
    QFETCH(QString, expectedCaption);
    TestApp app;
    QVERIFY(app.start());
    // Triggering the action by its name, mnuHTP(1) or mnuHTP(2), tests the menu's connection as
    // well as the handler behind it.
    frmMain().action(QStringLiteral("mnuHTP(%1)").arg(game))->trigger();
    QVERIFY(frmHowToPlay().isLoaded());
    QVERIFY(frmHowToPlay().widget()->isVisible());
    QCOMPARE(caption(), expectedCaption);
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[game]);
    // If the text in the table were empty, an empty box would pass the comparison above.
    QVERIFY(!box()->toPlainText().isEmpty());
    // The selection window stays usable.
    QVERIFY(frmMain().widget()->isEnabled());
}

void TestHowToPlay::openedFromAGameWindow_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("expectedCaption");
    QTest::newRow("Poker") << 1 << "How to Play ... Poker";
    QTest::newRow("Solitaire") << 2 << "How to Play ... Solitaire";
}

void TestHowToPlay::openedFromAGameWindow()
{
    QFETCH(int, game);
    QFETCH(QString, expectedCaption);
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(static_cast<std::int16_t>(game));
    TestApp::settle();
    // The cast gives both branches the common type GameWindow, so the reference binds to the form
    // itself and not to a copy.
    GameWindow& window = game == 1 ? static_cast<GameWindow&>(frmPoker()) : frmSolitaire();
    window.action("mnuHowToPlay")->trigger();
    QVERIFY(frmHowToPlay().isLoaded());
    QCOMPARE(caption(), expectedCaption);
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[game]);
}

void TestHowToPlay::openAgainReplacesTextInTheSameWindow()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(MainMod::kPoker);
    TestApp::settle();
    frmPoker().mnuHowToPlay_Click();
    // Kept to compare identity later: reuse means this very widget, not another that looks the
    // same.
    QWidget* first = frmHowToPlay().widget();
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[1]);
    // Back to the selection window; the window stays open and is reused for Solitaire.
    frmPoker().mnuMain_Click();
    TestApp::settle();
    // Leaving the game must not take the rules window with it, or the next opening would have
    // nothing to reuse.
    QVERIFY(frmHowToPlay().isLoaded());
    frmMain().mnuHTP_Click(2);
    QCOMPARE(frmHowToPlay().widget(), first);
    QCOMPARE(caption(), QStringLiteral("How to Play ... Solitaire"));
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[2]);
    // The caption says Poker but the text is not Poker's, which shows that the box takes the text
    // it is passed and does not look it up by the caption.
    frmHowToPlay().open(QStringLiteral("other"), QStringLiteral("How to Play ... Poker"));
    QCOMPARE(frmHowToPlay().widget(), first);
    QCOMPARE(box()->toPlainText(), QStringLiteral("other"));
}

void TestHowToPlay::typingChangesNothing()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().mnuHTP_Click(1);
    QVERIFY(QTest::qWaitForWindowExposed(frmHowToPlay().widget()));
    const QString text = box()->toPlainText();
    box()->setFocus();
    // The keys cover the ways to alter a text: inserting, deleting backwards and forwards,
    // breaking a line and pasting.
    QTest::keyClicks(box(), QStringLiteral("xyz"));
    QTest::keyClick(box(), Qt::Key_Backspace);
    QTest::keyClick(box(), Qt::Key_Delete);
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), text);
    // Selecting is allowed.
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    // selectedText() gives a paragraph break as U+2029 where toPlainText() gives a newline, so
    // this equality needs a text of one paragraph.
    QCOMPARE(box()->textCursor().selectedText(), text);
}

void TestHowToPlay::longTextScrollsVerticallyOnly()
{
    TestApp app;
    QVERIFY(app.start());
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("A rather long line of rules text that does not fit the width of the box at all. ");
    // Has no space to break at: a box that wrapped between words only could be left with something
    // to scroll sideways.
    text += QStringLiteral("Averyveryverylongwordwithoutanyspacesthatstillhastowrapsomewhereinsidethebox.");
    frmHowToPlay().open(text, QStringLiteral("How to Play ... Poker"));
    QVERIFY(QTest::qWaitForWindowExposed(frmHowToPlay().widget()));
    // The bar is switched off by policy, so being hidden proves little; a maximum of 0 shows that
    // no text lies beyond the right edge.
    QCOMPARE(box()->horizontalScrollBar()->maximum(), 0);
    QVERIFY(!box()->horizontalScrollBar()->isVisible());
    QVERIFY(box()->verticalScrollBar()->isVisible());
    QVERIFY(box()->verticalScrollBar()->maximum() > 0);
}

void TestHowToPlay::closingUnloads_data()
{
    CloseWays::addRows("Close");
}

void TestHowToPlay::closingUnloads()
{
    QFETCH(QString, way);
    TestApp app;
    QVERIFY(app.start());
    frmMain().mnuHTP_Click(1);
    // A QPointer turns null when its widget is destroyed, which is how the end of the window is
    // seen below.
    QPointer<QWidget> first = frmHowToPlay().widget();
    // A dialog to screen readers, not a plain pane.
    QCOMPARE(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Dialog);
    CloseWays::close(first, frmHowToPlay().cmdClose(), way);
    // Closing has two steps: the form counts as unloaded at once, while the widget need only be
    // gone after pending events have run.
    QVERIFY(!frmHowToPlay().isLoaded());
    TestApp::settle();
    QVERIFY(first.isNull());
    QCOMPARE(app.endCalls, 0);
    // The next opening starts with an empty box, then the caller fills it.
    frmHowToPlay().load();
    QVERIFY(box()->toPlainText().isEmpty());
    frmMain().mnuHTP_Click(2);
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[2]);
}

void TestHowToPlay::closedWhileItsTextBoxRunsALoop_data()
{
    QTest::addColumn<QString>("way");
    // The test compares with "title bar" only; another value takes the branch that clicks the
    // button.
    QTest::newRow("title bar") << "title bar";
    QTest::newRow("Close button") << "click";
}

// Dragging selected text out of the box runs an event loop inside the box's own handler (a
// mouse move, or the timer that scrolls while the pointer is outside) until the button is let
// go; whatever the player does elsewhere meanwhile is handled in that loop. The window closed
// then must outlast the loop: once it ends, the box's handler goes on with the box and its
// scroll bar. The window goes when the program is back in its own loop.
void TestHowToPlay::closedWhileItsTextBoxRunsALoop()
{
    QFETCH(QString, way);
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(MainMod::kPoker);
    TestApp::settle();
    frmPoker().mnuHowToPlay_Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmHowToPlay().widget()));
    QPointer<QWidget> window = frmHowToPlay().widget();
    QPointer<QPlainTextEdit> text = box();
    QPointer<QScrollBar> bar = box()->verticalScrollBar();
    QPointer<QPushButton> close = frmHowToPlay().cmdClose();

    // Set inside the lambdas and checked after the loops: a failing QVERIFY in a lambda would
    // return from that lambda alone and the test would go on.
    bool closed = false, kept = false;
    // The program's own loop, as QApplication::exec() runs it.
    QEventLoop program;
    // The destruction itself ends the outer loop, so the checks after exec() run once the window
    // is gone.
    connect(window, &QObject::destroyed, &program, &QEventLoop::quit);
    // A zero timer fires only when a loop runs, so this body runs inside program.exec(), and the
    // timer within it inside drag.exec(). That puts the close two loops deep.
    QTimer::singleShot(0, text, [&] {
        // The box's handler: a loop of its own, as a drag's.
        QEventLoop drag;
        QTimer::singleShot(0, window, [&] {
            if (way == QLatin1String("title bar"))
                window->close();
            else
                QTest::mouseClick(close, Qt::LeftButton);
            // Read straight after the close: the form must be unloaded and the window hidden even
            // though its destruction has to wait.
            closed = !frmHowToPlay().isLoaded() && !window->isVisible();
            // Ends the drag through another timer, not directly, so the inner loop turns once more
            // after the close. A deletion carried out too early gets its chance to happen there
            // and be noticed.
            QTimer::singleShot(0, &drag, &QEventLoop::quit);
        });
        drag.exec();
        // Taken as soon as the inner loop returns, while the outer one has not yet had its turn to
        // destroy anything.
        kept = !text.isNull() && !bar.isNull();
        // The scroll step stands for the handler going on with its widgets. The guard lets a
        // failed run report through kept instead of using a null pointer.
        if (kept)
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    // If the window is never destroyed, the loop still ends after five seconds and the null checks
    // below fail, where the test would otherwise hang.
    QTimer::singleShot(5000, &program, &QEventLoop::quit);
    program.exec();
    QVERIFY(closed);
    QVERIFY2(kept, "the window was destroyed while its text box's handler waited for its loop");
    QVERIFY(window.isNull());
    QVERIFY(text.isNull());
    // Opened again, it is a window of its own.
    frmPoker().mnuHowToPlay_Click();
    QVERIFY(frmHowToPlay().isLoaded());
    QCOMPARE(box()->toPlainText(), MainMod::strHowToPlay[1]);
}

QTEST_MAIN(TestHowToPlay)
#include "test_howtoplay.moc"
