/*
 * Runs the program through TestApp and drives the Options dialog as a user would: it is opened
 * from the selection window or from a game, and its tabs, check box and card-back picker are
 * clicked or worked by keys. The dialog writes two shared settings, MainMod::intCardBack and
 * MainMod::blnAnimate, which the tests compare with what is on screen. Card drawing is recorded in
 * app.cards, so a repaint can be checked as an exact list of draws. A test needs a started TestApp
 * before it touches a window, and selectGeneral() before it clicks the picker or the box.
 */
#include "app/mainmod.h"
#include "dialogs/frmoptions.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"
#include "closeways.h"
#include "testapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QAccessible>
#include <QtTest/QtTest>

namespace {
using Draw = RecordingCardLibrary::Draw;

enum class Opener { Main, Poker, Solitaire };

// Starts the program and opens the dialog from the given window's File menu. True when the
// dialog is on screen.
[[nodiscard]] bool openFrom(TestApp& app, Opener opener)
{
    if (!app.start())
        return false;
    if (opener == Opener::Poker)
        frmMain().LoadGame(MainMod::kPoker);
    else if (opener == Opener::Solitaire)
        frmMain().LoadGame(MainMod::kSolitaire);
    TestApp::settle();
    switch (opener) {
    case Opener::Main:
        frmMain().mnuOptions_Click();
        break;
    case Opener::Poker:
        frmPoker().mnuOptions_Click();
        break;
    case Opener::Solitaire:
        frmSolitaire().mnuOptions_Click();
        break;
    }
    // The caller's QVERIFY would report only that the result was false, so a step that fails here
    // is named by a warning.
    if (!frmOptions().isLoaded()) {
        qWarning("the Options dialog did not load");
        return false;
    }
    // Clicks and paints need a dialog that is on screen, not merely loaded.
    if (!QTest::qWaitForWindowExposed(frmOptions().widget())) {
        qWarning("the Options dialog was not exposed");
        return false;
    }
    return true;
}

// Selects the General tab by a click on its tab, as the user does. True when the tab and its
// picker show.
[[nodiscard]] bool selectGeneral()
{
    QTabBar* bar = frmOptions().tabOptions()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(frmOptions().generalTab()).center());
    if (frmOptions().tabOptions()->currentIndex() != frmOptions().generalTab()) {
        qWarning("the General tab was not selected: tab %d", frmOptions().tabOptions()->currentIndex());
        return false;
    }
    if (!frmOptions().picBacks()->isVisible()) {
        qWarning("the General tab does not show the picker");
        return false;
    }
    return true;
}

// The draws that one full paint of the picker must give, in order: designs 53 to 59 in the upper
// row, 60 to 65 in the lower, then the preview in the last cell. A cell is 71 by 96, so i = 2 puts
// 55 at (142, 0) and 62 at (142, 96). That makes fourteen draws.
QList<Draw> pickerDraws(int preview)
{
    // Draws are told apart by the image they went to, so the dialog must be open when this is
    // called.
    const QPaintDevice* device = &frmOptions().picBacks()->image();
    QList<Draw> out;
    for (int i = 0; i <= 6; ++i)
        out.append({device, 71 * i, 0, 53 + i, 1, 0xFFFFFF});
    for (int i = 0; i <= 5; ++i)
        out.append({device, 71 * i, 96, 60 + i, 1, 0xFFFFFF});
    out.append({device, 426, 96, preview, 1, 0xFFFFFF});
    return out;
}

// A press and release at an exact point of the picker (QTest takes (0, 0) for the centre).
void clickPicker(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    Surface* pic = frmOptions().picBacks();
    const QPointF local(at);
    const QPointF global = pic->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, mods);
    QApplication::sendEvent(pic, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, mods);
    QApplication::sendEvent(pic, &release);
}
} // namespace

// Lets a column of this type go into a QTest table and come back through QFETCH.
Q_DECLARE_METATYPE(Opener)

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void designState();
    void captionFollowsTheTab_data();
    void captionFollowsTheTab();
    void openAgainReusesTheDialog();
    void closingUnloads_data();
    void closingUnloads();
    void checkBoxShowsTheSetting_data();
    void checkBoxShowsTheSetting();
    void pickerBands_data();
    void pickerBands();
    void pickerPaint();
    void previewShowsTheChoiceOnScreen();
    void choiceRepaintsAnOpenPokerTable();
    void choiceRepaintsAnOpenSolitaireTable();
    void optionsResetOnReturnToTheMainMenu();
    void pickerByKeys();
    void tabBarTakesTheFocusAndShowsIt_data();
    void tabBarTakesTheFocusAndShowsIt();
};

// Positions are relative to the parent widget: chkAni and picBacks count from the corner of the
// tab control, not of the dialog.
void TestOptions::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("tabOptions") << "tabOptions" << QRect(12, 7, 531, 283);
    QTest::newRow("chkAni") << "chkAni" << QRect(12, 22, 129, 33);
    QTest::newRow("picBacks") << "picBacks" << QRect(14, 76, 501, 196);
    QTest::newRow("cmdClose") << "cmdClose" << QRect(179, 304, 81, 33);
}

void TestOptions::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TestApp app;
    QVERIFY(openFrom(app, Opener::Main));
    QVERIFY(selectGeneral());
    auto* w = frmOptions().widget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    // The General tab's controls are placed in the tab control's area.
    if (name == "chkAni" || name == "picBacks")
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(frmOptions().tabOptions()));
}

void TestOptions::designState()
{
    TestApp app;
    QVERIFY(app.start());
    // Calls load() alone, without open(), so the caption is still the design one and not yet that
    // of a tab.
    frmOptions().load();
    QWidget* dlg = frmOptions().widget();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Options - Card Game"));
    QCOMPARE(dlg->size(), QSize(563, 354));
    QCOMPARE(dlg->palette().color(QPalette::Window), QColor(0, 64, 0));
    QVERIFY(!dlg->windowIcon().isNull());
    QVERIFY(!dlg->isModal());
    // A tab for each game, named by its row, in slot order, then General.
    QTabWidget* tabs = frmOptions().tabOptions();
    const QList<Game>& games = Forms::instance().games.all();
    QCOMPARE(tabs->count(), games.size() + 1);
    for (int t = 0; t < games.size(); ++t)
        QCOMPARE(tabs->tabText(t), games[t].name);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Poker"));
    QCOMPARE(tabs->tabText(tabs->count() - 1), QStringLiteral("General"));
    QCOMPARE(frmOptions().chkAni()->text(), QStringLiteral("Show Card Animation"));
    QCOMPARE(frmOptions().cmdClose()->text(), QStringLiteral("Close"));
    Label* label = frmOptions().Label1();
    QCOMPARE(label->text(), QStringLiteral("Select a card background"));
    QCOMPARE(label->pos(), QPoint(200, 53));
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(frmOptions().picBacks()->background(), QColor(0, 64, 0));
    // The Poker tab is empty: nothing of the General tab shows there.
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    // isVisible() is false for every child of a window that is not shown, so these checks say
    // something only now that the dialog is up.
    QVERIFY(!frmOptions().chkAni()->isVisible());
    QVERIFY(!frmOptions().picBacks()->isVisible());
    QVERIFY(!label->isVisible());
}

void TestOptions::captionFollowsTheTab_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("openCaption");
    QTest::addColumn<int>("openTab");
    QTest::newRow("selection window") << Opener::Main << "Options - Poker" << 0;
    QTest::newRow("Poker window") << Opener::Poker << "Options - Poker" << 0;
    QTest::newRow("Solitaire window") << Opener::Solitaire << "Options - Solitaire" << 1;
}

void TestOptions::captionFollowsTheTab()
{
    QFETCH(Opener, opener);
    QFETCH(QString, openCaption);
    QFETCH(int, openTab);
    TestApp app;
    QVERIFY(openFrom(app, opener));
    QWidget* dlg = frmOptions().widget();
    QCOMPARE(dlg->windowTitle(), openCaption);
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), openTab);

    // Every tab in turn, General first, then back down: each game's tab is captioned with its
    // row's name.
    QStringList captions;
    for (const Game& game : Forms::instance().games.all())
        captions.append(QStringLiteral("Options - ") + game.name);
    captions.append(QStringLiteral("Options - General"));
    const int general = frmOptions().generalTab();
    QCOMPARE(general, captions.size() - 1);
    // With two games, for example, general is 2 and the order becomes 2, 0, 1, 2, 1, 0, so that
    // tab 1 is reached from either side.
    QList<int> order{general};
    for (int t = 0; t <= general; ++t)
        order.append(t);
    for (int t = general - 1; t >= 0; --t)
        order.append(t);
    QTabBar* bar = frmOptions().tabOptions()->tabBar();
    for (int t : std::as_const(order)) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
        QCOMPARE(frmOptions().tabOptions()->currentIndex(), t);
        QCOMPARE(dlg->windowTitle(), captions[t]);
        QCOMPARE(frmOptions().picBacks()->isVisible(), t == general);
        QCOMPARE(frmOptions().chkAni()->isVisible(), t == general);
    }
}

// The dialog is first turned to the General tab and its box changed, so that a return to tab 1 can
// be seen and a fresh dialog told from the old one. Both ways in are tried on it: open() and the
// menu.
void TestOptions::openAgainReusesTheDialog()
{
    TestApp app;
    QVERIFY(openFrom(app, Opener::Solitaire));
    QWidget* first = frmOptions().widget();
    QVERIFY(selectGeneral());
    QTest::mouseClick(frmOptions().chkAni(), Qt::LeftButton);
    QCOMPARE(MainMod::blnAnimate, kFalse);
    frmOptions().open(QStringLiteral("Options - Solitaire"), 1);
    frmSolitaire().mnuOptions_Click();
    TestApp::settle();
    QCOMPARE(frmOptions().widget(), first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Options - Solitaire"));
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), 1);
    QVERIFY(first->isVisible());
    // Not loaded again: the box keeps what the user made of it.
    QVERIFY(!frmOptions().chkAni()->isChecked());
    int dialogs = 0;
    // A second dialog could exist without frmOptions() knowing of it, so the visible top-level
    // windows of that name are counted; each match adds one.
    for (QWidget* w : QApplication::topLevelWidgets())
        dialogs += w->objectName() == QStringLiteral("frmOptions") && w->isVisible();
    QCOMPARE(dialogs, 1);
}

void TestOptions::closingUnloads_data()
{
    CloseWays::addRows("Close");
}

void TestOptions::closingUnloads()
{
    QFETCH(QString, way);
    TestApp app;
    QVERIFY(openFrom(app, Opener::Main));
    // A QPointer turns null once its widget is deleted. Unloading must show in isLoaded() at once,
    // while the deletion is checked only after settle().
    QPointer<QWidget> first = frmOptions().widget();
    // A dialog to screen readers, not a plain pane.
    QCOMPARE(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Dialog);
    CloseWays::close(first, frmOptions().cmdClose(), way);
    QVERIFY(!frmOptions().isLoaded());
    TestApp::settle();
    QVERIFY(first.isNull());
    // Closing this dialog must neither end the program nor take the selection window with it.
    QCOMPARE(app.endCalls, 0);
    QVERIFY(frmMain().isLoaded());
    // Opened again: a new dialog from its design values, as the caller sets it.
    frmMain().mnuOptions_Click();
    QVERIFY(frmOptions().isLoaded());
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - Poker"));
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), 0);
}

void TestOptions::checkBoxShowsTheSetting_data()
{
    QTest::addColumn<Flag>("animate");
    QTest::newRow("animation on") << kTrue;
    QTest::newRow("animation off") << kFalse;
}

void TestOptions::checkBoxShowsTheSetting()
{
    QFETCH(Flag, animate);
    TestApp app;
    QVERIFY(app.start());
    MainMod::blnAnimate = animate;
    frmMain().mnuOptions_Click();
    QVERIFY(selectGeneral());
    QCheckBox* box = frmOptions().chkAni();
    QCOMPARE(box->isChecked(), animate == kTrue);
    // Each click sets the setting from the box.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(MainMod::blnAnimate, notFlag(animate));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(MainMod::blnAnimate, animate);
    // The third click leaves the setting opposite to where it began: from kTrue the clicks give
    // kFalse, kTrue, kFalse. The dialog opened again then has to show a value other than the
    // starting one.
    QTest::mouseClick(box, Qt::LeftButton);
    // Closed and opened again, the box still tells the truth.
    QTest::mouseClick(frmOptions().cmdClose(), Qt::LeftButton);
    TestApp::settle();
    frmMain().mnuOptions_Click();
    QCOMPARE(frmOptions().chkAni()->isChecked(), MainMod::blnAnimate == kTrue);
    QCOMPARE(MainMod::blnAnimate, notFlag(animate));
}

// A shared edge belongs to the card on its left: the first column covers x 0 to 71, the second 72
// to 142, the third 143 to 213, and the seventh ends at 497. From y 96 on the lower row counts,
// even below its cards, which end at 191. The seventh column holds design 59 above and the preview
// below, where a click chooses nothing.
void TestOptions::pickerBands_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("expected"); // 0: unchanged
    QTest::newRow("(0,0)") << QPoint(0, 0) << 53;
    QTest::newRow("(71,0) shared edge goes left") << QPoint(71, 0) << 53;
    QTest::newRow("(72,0)") << QPoint(72, 0) << 54;
    QTest::newRow("(142,95)") << QPoint(142, 95) << 54;
    QTest::newRow("(143,95)") << QPoint(143, 95) << 55;
    QTest::newRow("(284,50)") << QPoint(284, 50) << 56;
    QTest::newRow("(355,50)") << QPoint(355, 50) << 57;
    QTest::newRow("(426,0)") << QPoint(426, 0) << 58;
    QTest::newRow("(427,0)") << QPoint(427, 0) << 59;
    QTest::newRow("(497,0)") << QPoint(497, 0) << 59;
    QTest::newRow("(498,0) right of the cards") << QPoint(498, 0) << 0;
    QTest::newRow("(500,95)") << QPoint(500, 95) << 0;
    QTest::newRow("(0,96)") << QPoint(0, 96) << 60;
    QTest::newRow("(71,96)") << QPoint(71, 96) << 60;
    QTest::newRow("(72,150)") << QPoint(72, 150) << 61;
    QTest::newRow("(355,191)") << QPoint(355, 191) << 64;
    QTest::newRow("(426,96)") << QPoint(426, 96) << 65;
    QTest::newRow("(427,96) the preview") << QPoint(427, 96) << 0;
    QTest::newRow("(480,150) the preview") << QPoint(480, 150) << 0;
    QTest::newRow("(5,195) below the second row") << QPoint(5, 195) << 60;
    QTest::newRow("(300,193) below the second row") << QPoint(300, 193) << 64;
    QTest::newRow("(450,195) below the preview") << QPoint(450, 195) << 0;
}

void TestOptions::pickerBands()
{
    QFETCH(QPoint, at);
    QFETCH(int, expected);
    TestApp app;
    QVERIFY(openFrom(app, Opener::Main));
    QVERIFY(selectGeneral());
    // Start from a design no row of the table chooses, so "unchanged" is seen as such.
    for (std::int16_t start : {std::int16_t(62), std::int16_t(57)}) {
        // Row (355,50) chooses 57 itself, so from that start a click that did nothing would look
        // right; the pair is skipped.
        if (expected == start)
            continue;
        MainMod::intCardBack = start;
        clickPicker(at);
        QCOMPARE(int(MainMod::intCardBack), expected ? expected : start);
        // backAt() is the bare mapping from a point to a design, with 0 for no card; the click
        // must agree with it.
        QCOMPARE(int(FrmOptions::backAt(at.x(), at.y())), expected);
    }
    // Any button, any modifier.
    MainMod::intCardBack = 62;
    clickPicker(at, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(int(MainMod::intCardBack), expected ? expected : 62);
    // Screen readers hear the choice.
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(frmOptions().picBacks());
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), QStringLiteral("Select a card background"));
    QCOMPARE(ai->text(QAccessible::Description),
             QStringLiteral("Card backs 53 to 65; chosen: %1").arg(expected ? expected : 62));
}

void TestOptions::pickerPaint()
{
    TestApp app;
    QVERIFY(openFrom(app, Opener::Main));
    // Drops what was drawn while opening, so that the list holds the General tab's paint alone.
    app.cards.clear();
    // Shown with the General tab, the picker paints itself.
    QVERIFY(selectGeneral());
    QCOMPARE(app.cards.draws, pickerDraws(54));
    app.cards.clear();
    // At x 100 lies design 54, which is already chosen: choosing it again still paints the whole
    // picker once.
    clickPicker(QPoint(100, 20));
    QCOMPARE(app.cards.draws, pickerDraws(54));
    app.cards.clear();
    clickPicker(QPoint(20, 120));
    QCOMPARE(app.cards.draws, pickerDraws(60));
    // The preview chooses nothing but still repaints.
    app.cards.clear();
    clickPicker(QPoint(450, 120));
    QCOMPARE(app.cards.draws, pickerDraws(60));
}

void TestOptions::previewShowsTheChoiceOnScreen()
{
    TestApp app;
    // This test compares pixels, so the draws have to reach the image as well as the record.
    app.cards.forward = true;
    QVERIFY(openFrom(app, Opener::Main));
    QVERIFY(selectGeneral());
    Surface* pic = frmOptions().picBacks();
    auto cell = [pic](int x, int y) { return pic->grab(QRect(x, y, 71, 96)).toImage(); };
    QCOMPARE(cell(426, 96), cell(71, 0)); // design 54
    clickPicker(QPoint(300, 150));         // design 64
    QCOMPARE(MainMod::intCardBack, std::int16_t(64));
    // Design 64 is the fifth of the lower row, so its own cell starts at x = 71 * 4 = 284.
    QCOMPARE(cell(426, 96), cell(284, 96));
    // Rules out that the cells all look alike, for instance blank, which would satisfy the
    // comparisons above.
    QVERIFY(cell(426, 96) != cell(71, 0));
}

void TestOptions::choiceRepaintsAnOpenPokerTable()
{
    TestApp app;
    QVERIFY(openFrom(app, Opener::Poker));
    frmPoker().mnuNew_Click();
    QVERIFY(selectGeneral());
    // Read after the General tab is up, so that only the click's effect is counted: one paint of
    // the table.
    const int paints = frmPoker().paintCount();
    app.cards.clear();
    clickPicker(QPoint(200, 10)); // design 55
    QCOMPARE(frmPoker().paintCount(), paints + 1);
    // The picker repaints on the same click; drawsOn() leaves its draws out.
    const QList<Draw> table = app.cards.drawsOn(&frmPoker().surface()->image());
    QCOMPARE(table.size(), 52); // the full deck pile, face down
    for (const Draw& d : table) {
        QCOMPARE(d.card, 55);
        QCOMPARE(d.mode, 1);
    }
}

void TestOptions::choiceRepaintsAnOpenSolitaireTable()
{
    TestApp app;
    ScopedRandom<SeededRandom> random(12u);
    QVERIFY(openFrom(app, Opener::Solitaire));
    frmSolitaire().mnuNew_Click();
    QVERIFY(selectGeneral());
    app.cards.clear();
    clickPicker(QPoint(150, 100)); // design 62
    const QList<Draw> table = app.cards.drawsOn(&frmSolitaire().surface()->image());
    // Seven columns of 1 to 7 cards make 28 draws. All but one card of each column lie face down,
    // and 0 + 1 + 2 + 3 + 4 + 5 + 6 = 21. Mode 1 marks a card drawn face down, and only such a
    // card shows the chosen back.
    QCOMPARE(table.size(), 28);
    int backs = 0;
    for (const Draw& d : table)
        if (d.mode == 1) {
            ++backs;
            QCOMPARE(d.card, 62);
        }
    QCOMPARE(backs, 21);
}

// Both settings are first moved off their defaults, 54 and kTrue, so that the reset on leaving the
// game can be seen. The dialog lives through the return, and its preview must show the restored
// design when the picker is next painted.
void TestOptions::optionsResetOnReturnToTheMainMenu()
{
    TestApp app;
    QVERIFY(openFrom(app, Opener::Solitaire));
    QWidget* dlg = frmOptions().widget();
    QVERIFY(selectGeneral());
    clickPicker(QPoint(10, 100));
    QTest::mouseClick(frmOptions().chkAni(), Qt::LeftButton);
    QCOMPARE(MainMod::intCardBack, std::int16_t(60));
    QCOMPARE(MainMod::blnAnimate, kFalse);

    frmSolitaire().mnuMain_Click();
    TestApp::settle();
    QVERIFY(frmMain().isLoaded());
    QCOMPARE(MainMod::intCardBack, std::int16_t(54));
    QCOMPARE(MainMod::blnAnimate, kTrue);
    // The dialog stays open across the return and is reused from the selection window.
    QVERIFY(frmOptions().isLoaded());
    frmMain().mnuOptions_Click();
    QCOMPARE(frmOptions().widget(), dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Options - Poker"));
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), 0);
    // Back on the General tab the preview shows the design in force again.
    app.cards.clear();
    QVERIFY(selectGeneral());
    QCOMPARE(app.cards.draws, pickerDraws(54));
}

void TestOptions::pickerByKeys()
{
    TestApp app;
    QVERIFY(openFrom(app, Opener::Main));
    QVERIFY(selectGeneral());
    QWidget* dialog = frmOptions().widget();
    const auto design = [dialog](int n) { return dialog->findChild<CardPlace*>(QStringLiteral("design(%1)").arg(n)); };
    // Thirteen radio buttons, each named for what it shows; the chosen one is checked.
    QSet<QString> names;
    for (int n = 53; n <= 65; ++n) {
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(design(n));
        QCOMPARE(ai->role(), QAccessible::RadioButton);
        QCOMPARE(ai->state().checked, n == 54);
        QCOMPARE(ai->rect().size(), QSize(71, 96));
        // The names must tell the designs apart without their numbers; the set below shows that
        // none repeats and none is empty.
        QVERIFY(!ai->text(QAccessible::Name).contains(QString::number(n)));
        names.insert(ai->text(QAccessible::Name));
    }
    QCOMPARE(names.size(), 13);
    QVERIFY(!names.contains(QString()));
    auto* preview = dialog->findChild<CardPlace*>(QStringLiteral("preview"));
    QCOMPARE(preview->accessibleName(), QStringLiteral("Chosen: ") + design(54)->accessibleName());

    // Tab from the box reaches the chosen design, and goes on past the others to Close.
    frmOptions().chkAni()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frmOptions().chkAni(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), design(54));
    // What must hold after one key: focused is the design with the focus, or 0 where no design is
    // checked for it, and chosen is the value of intCardBack.
    struct Step {
        Qt::Key key;
        int focused;
        int chosen;
    };
    // Arrows move the focus and choose nothing; Space and Return choose. Down from 55, third in
    // the upper row, reaches 62, third in the lower. Left from 53 wraps round to 65, and Down
    // there stays put, as no row lies below.
    const Step steps[] = {
        {Qt::Key_Right, 55, 54}, {Qt::Key_Space, 55, 55}, {Qt::Key_Down, 62, 55}, {Qt::Key_Return, 62, 62},
        {Qt::Key_Up, 55, 62},    {Qt::Key_Left, 54, 62},  {Qt::Key_Left, 53, 62}, {Qt::Key_Left, 65, 62},
        {Qt::Key_Down, 65, 62},  {Qt::Key_Space, 65, 65}, {Qt::Key_Tab, 0, 65},
    };
    for (const Step& step : steps) {
        // The key goes to whatever holds the focus, so each step starts where the one before it
        // ended and the order of the table matters.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(MainMod::intCardBack, std::int16_t(step.chosen));
        if (step.focused)
            QCOMPARE(QApplication::focusWidget(), design(step.focused));
    }
    QCOMPARE(QApplication::focusWidget(), frmOptions().cmdClose());
    QVERIFY(QAccessible::queryAccessibleInterface(design(65))->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(design(62))->state().checked);
    // The choice made by a key is the click's: the picker shows it in the preview at once.
    const QList<Draw> drawn = app.cards.drawsOn(&frmOptions().picBacks()->image());
    // Earlier paints come first in the record; the last fourteen draws are one whole paint, made
    // for the latest choice.
    QVERIFY(drawn.size() >= 14);
    QCOMPARE(drawn.mid(drawn.size() - 14), pickerDraws(65));
}

void TestOptions::tabBarTakesTheFocusAndShowsIt_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("opened after a key") << true;
    QTest::newRow("opened after the pointer") << false;
}

// The tab bar has the focus either way, but the mark shows at once only if the last input before
// opening came from the keyboard.
void TestOptions::tabBarTakesTheFocusAndShowsIt()
{
    QFETCH(bool, byKeys);
    TestApp app;
    QVERIFY(app.start());
    QWidget* main = frmMain().widget();
    if (byKeys)
        QTest::keyClick(main, Qt::Key_Shift);
    else
        QTest::mouseClick(frmMain().surface(), Qt::LeftButton, {}, QPoint(20, 300)); // no game there
    frmMain().mnuOptions_Click();
    QWidget* dialog = frmOptions().widget();
    // focusWidget() answers for the active window only, so the dialog has to be active first.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTabBar* bar = frmOptions().tabOptions()->tabBar();
    QCOMPARE(QApplication::focusWidget(), bar);
    auto* ring = dialog->findChild<FocusRing*>();
    QVERIFY(ring);
    // The mark stands around the current tab, on the dialog, its top not cut by the tab control.
    const auto around = [&](int tab) {
        // The tab's rectangle is in the tab bar's coordinates and the ring's in its parent's, so
        // both are brought to the dialog's before comparing. The ring must exceed the tab by
        // kMargin on each side and lie wholly inside the dialog, or an edge of it would be cut
        // off.
        const int m = FocusRing::kMargin;
        const QRect tabOnDialog(bar->mapTo(dialog, bar->tabRect(tab).topLeft()), bar->tabRect(tab).size());
        return ring->isVisible() && QRect(ring->mapTo(dialog, QPoint(0, 0)), ring->size()) == tabOnDialog.adjusted(-m, -m, m, m)
               && dialog->rect().contains(QRect(ring->mapTo(dialog, QPoint(0, 0)), ring->size()));
    };
    QCOMPARE(ring->isVisible(), byKeys);
    if (!byKeys) // any key then shows it
        QTest::keyClick(bar, Qt::Key_Shift);
    QVERIFY(around(0));
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), 1);
    QVERIFY(around(1));
}

// Creates the QApplication that the windows need. The .moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
