// Thousands of random pointer presses and moves, key presses, button clicks, menu commands,
// returns and reopenings across every window of the program, also while Poker cards fly.
// After each step: the Poker bookkeeping holds, no window exists twice, and the program goes on.
#include "app/mainmod.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "platform/urlopener.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"
#include "testapp.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTabBar>
#include <QUrl>
#include <QFile>
#include <QtTest/QtTest>
#include <random>

namespace {
// Never opens a browser; accepts or refuses at random.
class CoinUrlOpener final : public UrlOpener {
public:
    explicit CoinUrlOpener(std::mt19937& rng) : m_rng(rng), m_previous(setUrlOpener(this)) {}
    ~CoinUrlOpener() override { setUrlOpener(m_previous); }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return m_rng() % 2 == 0;
    }
    QList<QUrl> opened;

private:
    std::mt19937& m_rng;
    UrlOpener* m_previous;
};

QList<Form*> allForms()
{
    Forms& f = Forms::instance();
    return {&f.main, &f.poker, &f.solitaire, &f.options, &f.howToPlay, &f.about};
}
// Resident memory of this process in KiB, from /proc; 0 where there is none.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}
} // namespace

class TestProgramRandom : public QObject {
    Q_OBJECT
private slots:
    void randomSessions();

private:
    template <class T>
    T pick(const QList<T>& list)
    {
        return list[static_cast<qsizetype>(m_rng() % static_cast<unsigned>(list.size()))];
    }
    int below(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }

    void step(TestApp& app);
    void pointer(QWidget* window);
    void keys(QWidget* window);
    void menu(QWidget* window);
    void verify(int n);

    std::mt19937 m_rng{20261222};
    QHash<QString, int> m_visits;  // steps taken with each window loaded
    int m_stepsDuringDeals = 0;
};

void TestProgramRandom::pointer(QWidget* window)
{
    // Any visible control that takes the pointer: surfaces, labels, buttons, tabs, pictures.
    QList<QWidget*> targets{window};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w))
            targets.append(w);
    QWidget* target = pick(targets);
    const QPoint at(below(std::max(1, target->width())), below(std::max(1, target->height())));
    const Qt::MouseButton button = pick(QList<Qt::MouseButton>{Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
    QPointer<QWidget> guard(target);
    switch (below(3)) {
    case 0:
        QTest::mouseMove(target, at);
        break;
    case 1:
        QTest::mousePress(target, button, {}, at);
        if (guard)
            QTest::mouseRelease(target, button, {}, at);
        break;
    default:
        QTest::mouseClick(target, button, {}, at);
        break;
    }
}

void TestProgramRandom::keys(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    static const QList<int> keyList{Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,
                                    Qt::Key_1,  Qt::Key_2,      Qt::Key_3,     Qt::Key_4,      Qt::Key_5,
                                    Qt::Key_M,  Qt::Key_Tab};
    const int key = pick(keyList);
    const Qt::KeyboardModifiers mods = key == Qt::Key_M ? Qt::ControlModifier : Qt::NoModifier;
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key(key), mods);
}

void TestProgramRandom::menu(QWidget* window)
{
    QList<QAction*> actions;
    for (QAction* a : window->findChildren<QAction*>()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator() || a->menu())
            continue;
        // Exit ends the run; let it come up now and then.
        if (a->objectName() == QLatin1String("mnuExit") && below(20) != 0)
            continue;
        actions.append(a);
    }
    if (!actions.isEmpty())
        pick(actions)->trigger();
}

void TestProgramRandom::step(TestApp& app)
{
    QList<Form*> loaded;
    for (Form* f : allForms())
        if (f->isLoaded() && f->widget()->isVisible())
            loaded.append(f);
    if (loaded.isEmpty() || app.endCalls > 0) {
        // The program would have ended: start it again.
        for (Form* f : allForms())
            f->unload();
        TestApp::settle();
        app.endCalls = 0;
        app.start();
        return;
    }
    for (Form* f : loaded)
        ++m_visits[QString::fromLatin1(f->metaObject()->className())];
    if (frmPoker().isDealing())
        ++m_stepsDuringDeals;
    // The games get most of the attention; Poker's button most of all.
    Form* chosen = pick(loaded);
    if (frmPoker().isLoaded() && frmPoker().widget()->isVisible() && below(2) == 0)
        chosen = &frmPoker();
    QWidget* window = chosen->widget();
    if (chosen == static_cast<Form*>(&frmPoker()) && below(3) == 0) {
        if (QAbstractButton* go = frmPoker().cmdGo(); go && go->isVisible() && go->isEnabled())
            QTest::mouseClick(go, Qt::LeftButton);
        else if (below(4) == 0)
            frmPoker().action("mnuNew")->trigger();
        QCoreApplication::processEvents();
        return;
    }
    app.boxes.answers = {below(2) ? Msg::Answer::Yes : Msg::Answer::No};
    switch (below(10)) {
    case 0: case 1: case 2: case 3:
        pointer(window);
        break;
    case 4: case 5:
        keys(window);
        break;
    case 6: case 7:
        menu(window);
        break;
    case 8:
        // Option changes from outside the dialog, as the picker and the box make them.
        MainMod::blnAnimate = below(3) ? kTrue : kFalse;
        MainMod::intCardBack = static_cast<std::int16_t>(53 + below(13));
        break;
    default:
        if (below(8) == 0)
            window->close(); // the close box
        break;
    }
    // Let flights and timers run now and then.
    if (below(4) == 0)
        QTest::qWait(below(25));
    else
        QCoreApplication::processEvents();
}

void TestProgramRandom::verify(int n)
{
    const QByteArray where = QByteArray("after step ") + QByteArray::number(n);
    QVERIFY2(frmPoker().rules().invariantHolds(), where.constData());
    QVERIFY2(frmPoker().rules().sngMoney >= -50, where.constData());
    // No window twice: one visible top-level window per title and kind.
    QHash<QString, int> seen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            ++seen[QString::fromLatin1(w->metaObject()->className()) + w->windowTitle()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 1, (where + " two windows " + it.key().toUtf8()).constData());
}

void TestProgramRandom::randomSessions()
{
    TestApp app;
    ScopedRandom<SeededRandom> cards(20261222u);
    CoinUrlOpener opener(m_rng);
    app.start();
    const qint64 residentAtStart = residentKiB();
    const int steps = 4000;
    for (int n = 0; n < steps; ++n) {
        step(app);
        verify(n);
        if (QTest::currentTestFailed())
            return;
    }
    // Every window was reached, hands were dealt and the deals were interrupted.
    qInfo() << "steps per window" << m_visits << "during deals" << m_stepsDuringDeals << "hands"
            << frmPoker().rules().lngHandsDealt << "links opened" << opener.opened.size();
    for (const char* name : {"FrmMain", "FrmPoker", "FrmSolitaire", "FrmOptions", "FrmHowToPlay", "FrmAbout"})
        QVERIFY2(m_visits.value(QString::fromLatin1(name)) > 50, name);
    QVERIFY(frmPoker().rules().lngHandsDealt > 20);
    QVERIFY(m_stepsDuringDeals > 50);
    // A gross leak shows as resident memory far past the start. (Not under AddressSanitizer,
    // whose quarantine keeps freed memory resident; its leak checker finds leaks there.)
#ifndef __SANITIZE_ADDRESS__
    const qint64 residentAtEnd = residentKiB();
    qInfo() << "resident memory at start" << residentAtStart << "KiB, at the end" << residentAtEnd << "KiB";
    QVERIFY2(residentAtEnd < 2 * residentAtStart, qPrintable(QStringLiteral("%1 KiB after %2 KiB at the start")
                                                                 .arg(residentAtEnd).arg(residentAtStart)));
#else
    Q_UNUSED(residentAtStart);
#endif
}

QTEST_MAIN(TestProgramRandom)
#include "test_program_random.moc"
