// Thousands of random pointer presses and moves, key presses, button clicks, menu commands,
// returns and reopenings across every window of the program, also while Poker cards fly.
// After each step: the Poker bookkeeping holds (a card is in flight only while a flight runs), no
// window exists twice, and the program either shows a window or has ended through the process
// ender; only then is it started again.
#include "app/mainmod.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "forms.h"
#include "frames/frmbasecardgame.h"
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
#include <QKeySequence>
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
    bool open(const QUrl& url, std::function<void()>) override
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
    return Forms::instance().allForms();
}

// The windows loaded and visible.
QList<Form*> onScreen()
{
    QList<Form*> out;
    for (Form* f : allForms())
        if (f->isLoaded() && f->widget()->isVisible())
            out.append(f);
    return out;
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

    [[nodiscard]] bool step(TestApp& app, int n);
    void pointer(QWidget* window);
    void keys(QWidget* window);
    void menu(QWidget* window);
    [[nodiscard]] bool verify(const TestApp& app, int n);
    // Keeps the last steps that did something, for the report of a failure: begin() names the
    // step, note() adds what it did.
    void begin(int n, const QList<Form*>& onScreen, const Form* chosen);
    void note(const QString& what);
    static QString nameOf(const QObject* o);

    static constexpr unsigned kSeed = 20261222;
    std::mt19937 m_rng{kSeed};
    QStringList m_trail;
    QString m_stepName; // of the step under way, until it does something
    QHash<const Form*, int> m_visits; // steps taken with each window loaded
    int m_stepsDuringDeals = 0;
};

void TestProgramRandom::begin(int n, const QList<Form*>& onScreen, const Form* chosen)
{
    QStringList shown;
    for (const Form* f : onScreen)
        shown << nameOf(f);
    m_stepName = QStringLiteral("step %1 (on screen: %2) in %3:")
                     .arg(n)
                     .arg(shown.join(QStringLiteral(", ")), nameOf(chosen));
}

void TestProgramRandom::note(const QString& what)
{
    if (!m_stepName.isEmpty() || m_trail.isEmpty()) {
        m_trail.append(m_stepName);
        m_stepName.clear();
        if (m_trail.size() > 40)
            m_trail.removeFirst();
    }
    m_trail.last() += QLatin1Char(' ') + what;
}

QString TestProgramRandom::nameOf(const QObject* o)
{
    const QString kind = QString::fromLatin1(o->metaObject()->className());
    return o->objectName().isEmpty() ? kind : kind + QLatin1Char(' ') + o->objectName();
}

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
    const int kind = below(3);
    note(QStringLiteral("%1 at (%2, %3) of %4, button %5")
             .arg(kind == 0 ? QStringLiteral("move") : kind == 1 ? QStringLiteral("press") : QStringLiteral("click"))
             .arg(at.x())
             .arg(at.y())
             .arg(nameOf(target))
             .arg(int(button)));
    switch (kind) {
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
    QWidget* target = focus && focus->window() == window ? focus : window;
    note(QStringLiteral("key %1%2 on %3")
             .arg(mods ? QStringLiteral("Ctrl+") : QString(), QKeySequence(key).toString(), nameOf(target)));
    QTest::keyClick(target, Qt::Key(key), mods);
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
    if (actions.isEmpty())
        return;
    QAction* a = pick(actions);
    note(QStringLiteral("menu ") + a->objectName());
    a->trigger();
}

// Takes one random step; false when the program could not be started again.
bool TestProgramRandom::step(TestApp& app, int n)
{
    if (app.endCalls > 0) {
        // The program has ended: start it again.
        for (Form* f : allForms())
            f->unload();
        TestApp::settle();
        app.endCalls = 0;
        m_stepName = QStringLiteral("step %1:").arg(n);
        note(QStringLiteral("the program had ended; started again"));
        return app.start();
    }
    const QList<Form*> loaded = onScreen();
    for (Form* f : loaded)
        ++m_visits[f];
    if (frmPoker().isDealing())
        ++m_stepsDuringDeals;
    // The games get most of the attention; Poker's button most of all.
    Form* chosen = pick(loaded);
    if (frmPoker().isLoaded() && frmPoker().widget()->isVisible() && below(2) == 0)
        chosen = &frmPoker();
    QWidget* window = chosen->widget();
    begin(n, loaded, chosen);
    if (chosen == static_cast<Form*>(&frmPoker()) && below(3) == 0) {
        if (QAbstractButton* go = frmPoker().cmdGo(); go && go->isVisible() && go->isEnabled()) {
            note(QStringLiteral("click ") + go->text());
            QTest::mouseClick(go, Qt::LeftButton);
        } else if (below(4) == 0) {
            note(QStringLiteral("menu mnuNew"));
            frmPoker().action("mnuNew")->trigger();
        }
        QCoreApplication::processEvents();
        return true;
    }
    const Msg::Answer answer = below(2) ? Msg::Answer::Yes : Msg::Answer::No;
    app.boxes.answers = {answer};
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
        note(QStringLiteral("animation %1, back %2").arg(MainMod::blnAnimate).arg(MainMod::intCardBack));
        break;
    default:
        if (below(8) == 0) {
            note(QStringLiteral("the close box"));
            window->close();
        }
        break;
    }
    if (app.boxes.answers.isEmpty())
        note(answer == Msg::Answer::Yes ? QStringLiteral("(a question answered Yes)")
                                        : QStringLiteral("(a question answered No)"));
    // Let flights and timers run now and then.
    if (below(4) == 0)
        QTest::qWait(below(25));
    else
        QCoreApplication::processEvents();
    return true;
}

// True when the program is sound after step n; otherwise says what is wrong.
bool TestProgramRandom::verify(const TestApp& app, int n)
{
    const QByteArray where = QByteArray("after step ") + QByteArray::number(n);
    const auto wrong = [this, &where](const QByteArray& problem) {
        qWarning("seed %u, %s: %s; the last steps:\n  %s", kSeed, where.constData(), problem.constData(),
                 qPrintable(m_trail.join(QStringLiteral("\n  "))));
        return false;
    };
    if (!frmPoker().rules().invariantHolds())
        return wrong("a Poker card is not in exactly one place");
    // A card is in no place only while its flight runs; a deal stops whenever the window goes.
    if (frmPoker().rules().cardInFlight() >= 0 && !(frmPoker().isLoaded() && frmPoker().isDealing()))
        return wrong("Poker card " + QByteArray::number(frmPoker().rules().cardInFlight())
                     + " is in flight with no flight running");
    if (frmPoker().isDealing() && !frmPoker().isLoaded())
        return wrong("a Poker deal runs on without its window");
    // A program with no window left must have ended itself.
    if (app.endCalls == 0 && onScreen().isEmpty())
        return wrong("no window on screen and the program did not end");
    if (frmPoker().rules().sngMoney < -50)
        return wrong("the Poker bankroll is " + QByteArray::number(qint64(frmPoker().rules().sngMoney)));
    // No window twice: one visible top-level window per title and kind.
    QHash<QString, int> seen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            ++seen[QString::fromLatin1(w->metaObject()->className()) + w->windowTitle()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() != 1)
            return wrong("two windows " + it.key().toUtf8());
    return true;
}

void TestProgramRandom::randomSessions()
{
    TestApp app;
    ScopedRandom<SeededRandom> cards(20261222u);
    CoinUrlOpener opener(m_rng);
    QVERIFY(app.start());
    const qint64 residentAtStart = residentKiB();
    const int steps = 4000;
    for (int n = 0; n < steps; ++n) {
        QVERIFY2(step(app, n), "the program did not start again");
        QVERIFY(verify(app, n));
    }
    // Every window was reached, hands were dealt and the deals were interrupted.
    // The windows the player reaches: the selection window, every game's, the dialogs (the
    // frame alone is never shown).
    QList<const Form*> reachable;
    for (const Form* f : allForms())
        if (f != &frmBaseCardGame())
            reachable.append(f);
    QStringList visits;
    for (const Form* f : std::as_const(reachable))
        visits << QStringLiteral("%1 %2").arg(QString::fromLatin1(f->metaObject()->className())).arg(m_visits.value(f));
    qInfo() << "steps per window" << visits.join(QStringLiteral(", ")) << "during deals" << m_stepsDuringDeals
            << "hands" << frmPoker().rules().lngHandsDealt << "links opened" << opener.opened.size();
    QCOMPARE(reachable.size(), Forms::instance().games.all().size() + 4);
    for (const Form* f : std::as_const(reachable))
        QVERIFY2(m_visits.value(f) > 50, f->metaObject()->className());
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
