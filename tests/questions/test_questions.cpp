// The real message boxes wait in a loop of their own, in which every other handler of the
// program can run: a second question, a return to the main menu, a close box, an accessible
// action. None of them may destroy a window (and the box with it) under the waiting box, ask
// a window a second question at once, or have an answer acted on for a window that is gone.
#include "testapp.h"

#include "dialogs/frmabout.h"
#include "frames/form.h"
#include "frames/frmmain.h"
#include "poker/frmpoker.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>
#include <functional>

namespace {

QList<QMessageBox*> visibleBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes.append(box);
    return boxes;
}

// Runs the steps one after the other, each once a message box is on screen, from inside the
// loop of the box that waits. A watchdog closes every box if a step never comes.
class WhileABoxWaits : public QObject {
public:
    explicit WhileABoxWaits(QList<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (m_steps.isEmpty() || visibleBoxes().isEmpty())
                return;
            auto step = m_steps.takeFirst();
            step();
        });
        m_poll.start(5);
        QTimer::singleShot(5000, this, [this] {
            if (m_steps.isEmpty())
                return;
            timedOut = true;
            m_steps.clear();
            for (QMessageBox* box : visibleBoxes())
                box->reject();
        });
    }
    bool done() const { return m_steps.isEmpty() && !timedOut; }
    bool timedOut = false;

private:
    QList<std::function<void()>> m_steps;
    QTimer m_poll;
};

void press(QMessageBox* box, QMessageBox::StandardButton which)
{
    box->button(which)->click();
}

} // namespace

class TestQuestions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        cleanup(); // what a failed init() left, since Qt Test then skips cleanup()
        m_app = std::make_unique<TestApp>();
        m_scripted = setMessageBoxes(nullptr); // the real boxes
        QVERIFY(m_app->start());
        frmMain().LoadGame(1);
        TestApp::settle();
        QVERIFY(frmPoker().isLoaded());
    }
    void cleanup()
    {
        if (!m_app)
            return;
        for (QMessageBox* box : visibleBoxes())
            box->reject();
        setMessageBoxes(m_scripted);
        m_app.reset();
    }

    void askedOnceTheEntryHasReturned_data();
    void askedOnceTheEntryHasReturned();
    void returnWhileExitAsks();
    void aSecondQuestionIsNotAsked_data();
    void aSecondQuestionIsNotAsked();
    void closeBoxWhileAsked();
    void windowReopenedWhileAsked();
    void aboutClosedWhileItsMessageWaits();

private:
    // The menu entry, then the command it set off, which runs once the entry has returned.
    void trigger(const char* action)
    {
        frmPoker().action(action)->trigger();
        TestApp::runTriggered();
    }

    std::unique_ptr<TestApp> m_app;
    MessageBoxes* m_scripted = nullptr;
};

void TestQuestions::askedOnceTheEntryHasReturned_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::newRow("Exit") << QByteArray("mnuExit");
    QTest::newRow("Return to Main Menu") << QByteArray("mnuMain");
}

void TestQuestions::askedOnceTheEntryHasReturned()
{
    // The entry returns with nothing asked yet; set off twice before it runs, it asks once, and
    // the answer (No) leaves the game as it was.
    QFETCH(QByteArray, action);
    trigger("mnuNew");
    frmPoker().action(action.constData())->trigger();
    QVERIFY(visibleBoxes().isEmpty());
    frmPoker().action(action.constData())->trigger();
    int asked = 0;
    QString question;
    WhileABoxWaits script({[&] {
        ++asked;
        question = visibleBoxes().constFirst()->text();
        press(visibleBoxes().constFirst(), QMessageBox::No);
    }});
    QTRY_VERIFY(script.done());
    QCOMPARE(asked, 1);
    QVERIFY(question.startsWith(QStringLiteral("Are you sure you want to ")));
    // Nothing else comes: the second trigger asked nothing.
    QTest::qWait(100);
    QVERIFY(visibleBoxes().isEmpty());
    QVERIFY(frmPoker().isLoaded());
    QCOMPARE(m_app->endCalls, 0);
}

void TestQuestions::returnWhileExitAsks()
{
    // No game on: Return to Main Menu asks nothing and unloads the window whose Exit question
    // waits. The question goes with its window, unanswered, and nothing ends.
    QPointer<QWidget> poker = frmPoker().widget();
    WhileABoxWaits script({[this] { trigger("mnuMain"); }});
    trigger("mnuExit");
    QVERIFY(script.done());
    QVERIFY(visibleBoxes().isEmpty());
    QVERIFY(!frmPoker().isLoaded());
    QVERIFY(frmMain().isLoaded());
    QCOMPARE(m_app->endCalls, 0);
    QCOMPARE(m_app->cards.terms, 0);
    TestApp::settle();
    QVERIFY(poker.isNull());
}

void TestQuestions::aSecondQuestionIsNotAsked_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("backToMenu"); // Yes on the first question returns to the menu
    QTest::newRow("Return to Main Menu twice") << QByteArray("mnuMain") << QByteArray("mnuMain") << true;
    QTest::newRow("Exit, then Return to Main Menu") << QByteArray("mnuExit") << QByteArray("mnuMain") << false;
    QTest::newRow("Return to Main Menu, then Exit") << QByteArray("mnuMain") << QByteArray("mnuExit") << true;
}

void TestQuestions::aSecondQuestionIsNotAsked()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, backToMenu);
    trigger("mnuNew");
    int boxesWhileAsking = 0;
    WhileABoxWaits script({[&] { trigger(second.constData()); },
                           [&] {
                               boxesWhileAsking = int(visibleBoxes().size());
                               press(visibleBoxes().constFirst(), QMessageBox::Yes);
                           }});
    trigger(first.constData());
    QVERIFY(script.done());
    QCOMPARE(boxesWhileAsking, 1);
    QVERIFY(visibleBoxes().isEmpty());
    // Yes answered the first question, once.
    QCOMPARE(frmMain().isLoaded(), backToMenu);
    QCOMPARE(frmPoker().isLoaded(), backToMenu ? false : true);
    QCOMPARE(m_app->endCalls, backToMenu ? 0 : 1);
    QCOMPARE(m_app->cards.terms, backToMenu ? 0 : 1);
    TestApp::settle();
}

void TestQuestions::closeBoxWhileAsked()
{
    // The window's close box while its Exit question waits: the window goes (the last one, so
    // the program ends, without releasing the card library) and the question with it.
    trigger("mnuNew");
    QPointer<QWidget> poker = frmPoker().widget();
    WhileABoxWaits script({[&] { poker->close(); }});
    trigger("mnuExit");
    QVERIFY(script.done());
    QVERIFY(visibleBoxes().isEmpty());
    QVERIFY(!frmPoker().isLoaded());
    QCOMPARE(m_app->endCalls, 1);
    QCOMPARE(m_app->lastEndStatus, 0);
    QCOMPARE(m_app->cards.terms, 0);
    TestApp::settle();
    QVERIFY(poker.isNull());
}

void TestQuestions::windowReopenedWhileAsked()
{
    // The window is left and opened again while its old question waits: that question is not
    // the new window's, and no answer to it is acted on.
    QPointer<QWidget> first = frmPoker().widget();
    WhileABoxWaits script({[this] {
        trigger("mnuMain");
        frmMain().LoadGame(1);
    }});
    trigger("mnuExit");
    QVERIFY(script.done());
    QVERIFY(visibleBoxes().isEmpty());
    QVERIFY(frmPoker().isLoaded());
    QVERIFY(frmPoker().widget() != first.data());
    QCOMPARE(m_app->endCalls, 0);
    TestApp::settle();
    QVERIFY(first.isNull());
    QVERIFY(frmPoker().widget()->isVisible());
}

void TestQuestions::aboutClosedWhileItsMessageWaits()
{
    // The system-information message waits over the About box; the box's OK (an accessible
    // press) closes the About box under it.
    frmAbout().open();
    QPointer<QWidget> about = frmAbout().widget();
    WhileABoxWaits script({[] { frmAbout().cmdOK_Click(); }});
    frmAbout().cmdSysInfo_Click();
    QVERIFY(script.done());
    QVERIFY(visibleBoxes().isEmpty());
    QVERIFY(!frmAbout().isLoaded());
    QVERIFY(frmPoker().isLoaded());
    QCOMPARE(m_app->endCalls, 0);
    TestApp::settle();
    QVERIFY(about.isNull());
}

QTEST_MAIN(TestQuestions)
#include "test_questions.moc"
