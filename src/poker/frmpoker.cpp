#include "poker/frmpoker.h"

#include "cards/cards.h"
#include "app/mainmod.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/paytable_rules.h"
#include "poker/pokeraccess.h"
#include "poker/pokerlabels.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace {
// The texts are looked up when used: the translator is installed after static start-up.
QString dealCaption() { return FrmPoker::tr("&Deal"); }
QString redrawCaption() { return FrmPoker::tr("Re&draw"); }
QString startHint() { return FrmPoker::tr("Press F2 for a new game"); }
QString outOfMoney() { return FrmPoker::tr("You've ran out of money.  Start a new game"); }
// A paytable line's name, or the losing line, in the player's language.
QString paytableText(std::string_view name)
{
    return QCoreApplication::translate("Paytable", QByteArray(name.data(), static_cast<qsizetype>(name.size())).constData());
}
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

struct FrmPoker::Ui {
    QPushButton* cmdShuffle = nullptr;
    QPushButton* cmdGo = nullptr;
    QFrame* Line1 = nullptr;
    std::optional<PokerLabels> labels;
    std::optional<PokerAccess> access; // the table for the keyboard and screen readers
};

FrmPoker::FrmPoker(QObject* parent, FlightClock* clock) : GameWindow(parent), m_flight(clock)
{
    connect(&m_flight, &CardFlight::frameDue, this, &FrmPoker::drawFrame);
    connect(&m_flight, &CardFlight::landed, this, [this] {
        m_rules.landFlight();
        continueDeal();
    });
}

QString FrmPoker::currency(std::int64_t amount)
{
    // The double overload gives the currency's decimals; the integer one prints none.
    const QLocale locale;
    const QString text = locale.toCurrencyString(static_cast<double>(amount));
    // A right-to-left amount is isolated (first strong isolate ... pop directional isolate), so it
    // keeps its own reading order beside the text around it, and the bankroll's label, the result
    // line and what the screen reader says keep the left-to-right order of the rest of the table.
    // Left-to-right amounts stay as they are.
    if (locale.textDirection() == Qt::RightToLeft || text.isRightToLeft())
        return QChar(0x2068) + text + QChar(0x2069);
    return text;
}

namespace {
QPushButton* tableButton(Surface* surface, const char* name, const QString& text, const QRect& at)
{
    auto* b = new Button(text, surface);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    b->setVisible(false);
    return b;
}
} // namespace

void FrmPoker::createGameControls(Surface* surface)
{
    auto* u = new Ui;
    u->cmdShuffle = tableButton(surface, "cmdShuffle", tr("Shuffle"), QRect(476, 181, 81, 33));
    u->cmdGo = tableButton(surface, "cmdGo", dealCaption(), QRect(15, 183, 81, 33));
    u->cmdGo->setDefault(true);
    u->labels.emplace(surface);
    // Never shown: it only marks the top edge of the hand row.
    u->Line1 = new QFrame(surface);
    u->Line1->setObjectName(QStringLiteral("Line1"));
    u->Line1->setFrameShape(QFrame::HLine);
    u->Line1->setGeometry(0, PokerTable::kHandTop, clientSize().width(), 1);
    u->Line1->setVisible(false);

    surface->setAccessibleName(tr("Poker table"));
    // Deal, the five cards from the left, then Shuffle.
    u->access.emplace(surface, clientSize().width(), u->cmdGo, u->cmdShuffle, [this](int slot) { holdKey(slot); });
    FocusRing::attach(mainWindow());
    connectControls(u, surface);

    ui = u;
    // The picture is empty.
    m_table.forget();
    connect(mainWindow(), &QObject::destroyed, [u] { delete u; });
}

void FrmPoker::connectControls(Ui* u, Surface* surface)
{
    connect(u->cmdGo, &QPushButton::clicked, this, &FrmPoker::cmdGo_Click);
    connect(u->cmdShuffle, &QPushButton::clicked, this, &FrmPoker::cmdShuffle_Click);
    connect(surface, &Surface::mousePressed, this, &FrmPoker::Form_MouseDown);
    connect(surface, &Surface::pictureLost, this, &FrmPoker::Form_Paint);
    connect(surface, &Surface::firstShown, surface, [surface] { prepareFaces(surface); });

    // Return and Enter are the window's own keys (eventFilter), not shortcuts: a shortcut would
    // take them before a screen reader's key handling sees them.
    QMainWindow* window = mainWindow();
    // The keys 1 to 5 hold a card as a click on it does.
    for (int slot = 1; slot <= PokerRules::kSlots; ++slot) {
        auto* hold = new QShortcut(QKeySequence(Qt::Key_0 + slot), window);
        hold->setContext(Qt::WindowShortcut);
        connect(hold, &QShortcut::activated, this, [this, slot] { holdKey(slot); });
    }
}

void FrmPoker::prepareFaces(Surface* surface)
{
    // The faces a hand can show are made while the table waits, one a turn of the event loop,
    // so that a card seen for the first time costs its landing nothing.
    auto* timer = new QTimer(surface);
    connect(timer, &QTimer::timeout, surface, [timer, surface, card = 0]() mutable {
        // A window that is going (hidden before its images are let go) makes no more.
        if (surface->isVisible())
            builtInCardLibrary().image(card, Cards::kModeFace, surface->devicePixelRatio());
        if (!surface->isVisible() || ++card == Cards::kFaces) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(0);
}

bool FrmPoker::eventFilter(QObject* watched, QEvent* event)
{
    if (ui && watched == mainWindow() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pressForEnter();
            return true;
        }
    }
    return GameWindow::eventFilter(watched, event);
}

void FrmPoker::pressForEnter()
{
    // What a key the focused control did not take comes to: the push button with the focus,
    // else the default button (Deal or Redraw).
    QPushButton* button = qobject_cast<QPushButton*>(mainWindow()->focusWidget());
    if (!button || !button->isVisible() || !button->isEnabled())
        button = ui->cmdGo;
    if (button->isVisible() && button->isEnabled())
        button->click();
}

CardPlace* FrmPoker::slotPlace(int slot) const
{
    return ui && slot >= 1 && slot <= PokerRules::kSlots ? ui->access->slot(slot) : nullptr;
}

void FrmPoker::releaseGameControls()
{
    ui = nullptr;
}

QPushButton* FrmPoker::cmdGo() const { return ui ? ui->cmdGo : nullptr; }
QPushButton* FrmPoker::cmdShuffle() const { return ui ? ui->cmdShuffle : nullptr; }
Label* FrmPoker::lblHands() const { return ui ? ui->labels->lblHands : nullptr; }
Label* FrmPoker::lblHand() const { return ui ? ui->labels->lblHand : nullptr; }
Label* FrmPoker::Label1() const { return ui ? ui->labels->Label1 : nullptr; }
Label* FrmPoker::Label2() const { return ui ? ui->labels->Label2 : nullptr; }
Label* FrmPoker::lblMessage() const { return ui ? ui->labels->lblMessage : nullptr; }
Label* FrmPoker::lblScore() const { return ui ? ui->labels->lblScore : nullptr; }
QFrame* FrmPoker::Line1() const { return ui ? ui->Line1 : nullptr; }

void FrmPoker::showTableCaptions()
{
    ui->labels->showScore(m_rules);
    showIfHidden(ui->cmdGo);
    showIfHidden(ui->labels->lblMessage);
    showIfHidden(ui->cmdShuffle);
    ui->labels->showPiles(m_rules, surface()->width());
    showIfHidden(ui->labels->lblHands);
}

void FrmPoker::NewGame()
{
    // A deal under way is dropped: its timer must not fire into the new game.
    const bool wasDealing = isDealing();
    m_flight.stop();
    m_after = After::Nothing;
    m_rules.NewGame();
    if (ui) {
        ui->labels->showScore(m_rules);
        // Whatever state the hand was in, the next press deals.
        ui->cmdGo->setText(dealCaption());
        ui->cmdGo->show();
        ui->cmdGo->setEnabled(true);
        ui->labels->lblMessage->show();
        ui->cmdShuffle->show();
        ui->cmdShuffle->setEnabled(true);
        ui->labels->Label1->show();
        ui->labels->Label2->show();
        ui->labels->lblHands->show();
    }
    Form_Paint();
    // A game starts with the focus on Deal.
    if (ui) {
        ui->cmdGo->setFocus(Qt::OtherFocusReason);
        ui->access->announceNewGame(currency(m_rules.sngMoney));
    }
    if (wasDealing)
        emit dealFinished();
}

void FrmPoker::Form_Paint()
{
    paintWhole(std::nullopt);
}

void FrmPoker::paintWhole(std::optional<QPoint> flying)
{
    Surface* s = surface();
    if (!ui || !s)
        return;
    ++m_paintCount;
    if (blnPlaying == kFalse) {
        ui->labels->hideTable();
        ui->cmdGo->hide();
        ui->cmdShuffle->hide();
        s->clear();
        m_table.forget();
        s->setAccessibleDescription(startHint());
        mainWindow()->setAccessibleDescription(startHint());
        ui->access->describePlaces(m_rules, false, holding(), isDealing());
        return;
    }
    // The whole table: every caption set again, whatever it read.
    ui->labels->forget();
    mainWindow()->setAccessibleDescription(QString());
    showTableCaptions();
    m_table.paintAll(*s, tableView(flying));
    ui->access->describeTable(m_rules, holding(), isDealing());
}

PokerTable::View FrmPoker::tableView(std::optional<QPoint> flying) const
{
    return PokerTable::viewOf(m_rules, surface()->width(), MainMod::intCardBack, flying);
}

void FrmPoker::Form_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPointF pos)
{
    // Holding is possible only while the button offers the redraw (also during the deal's flights).
    if (!holding())
        return;
    if (const int slot = PokerTable::holdSlotAt(pos))
        m_rules.toggleHold(slot);
    Form_Paint();
}

bool FrmPoker::holding() const
{
    return ui && ui->cmdGo->text() == redrawCaption();
}

void FrmPoker::holdKey(int slot)
{
    // Exactly what a click on the slot's card does; the focus goes to the card, so that a
    // screen reader tells its new state.
    Form_MouseDown(Qt::NoButton, Qt::NoModifier, QPointF(PokerTable::slotLeft(slot), PokerTable::kHandTop));
    CardPlace* place = slotPlace(slot);
    if (place && place->isVisible() && holding() && !place->hasFocus())
        place->setFocus(Qt::OtherFocusReason);
}

void FrmPoker::cmdShuffle_Click()
{
    m_rules.Shuffle();
    Form_Paint();
    if (ui)
        ui->access->announceShuffled(m_rules);
}

void FrmPoker::cmdGo_Click()
{
    // The buttons are disabled while a deal runs; a press that slips through starts nothing.
    if (!ui || isDealing())
        return;
    // The focus leaves the table while the cards move (a disabled button would pass it on to
    // whatever comes next); Deal or Redraw takes it back when it is enabled again.
    if (QWidget* focus = mainWindow()->focusWidget(); focus && surface()->isAncestorOf(focus))
        focus->clearFocus();
    ui->cmdGo->setEnabled(false);
    ui->cmdShuffle->setEnabled(false);
    m_flew = false;
    if (ui->cmdGo->text() == redrawCaption()) {
        ui->cmdGo->setText(dealCaption());
        m_rules.beginRedraw();
        m_after = After::Redraw;
    } else {
        ui->cmdGo->setText(redrawCaption());
        m_rules.beginDeal();
        ui->labels->showHandsDealt(m_rules);
        m_after = After::Deal;
    }
    // Screen readers are told of the table as the deal begins and as it ends, not as each card
    // lands: the hand's places are out of reach meanwhile.
    ui->access->describeTable(m_rules, holding(), isDealing());
    Deal();
}

void FrmPoker::Deal()
{
    // A short deck takes the discard pile back first, as the Shuffle button would.
    if (m_rules.startDeal())
        Form_Paint();
    continueDeal();
}

void FrmPoker::continueDeal()
{
    // The animation switch counts from the next slot on.
    if (m_rules.dealUntilFlight(MainMod::blnAnimate == kTrue)) {
        m_flight.start();
        return;
    }
    endDeal();
}

void FrmPoker::drawFrame(int frame)
{
    if (!ui || !surface())
        return;
    m_flew = true;
    // The flight starts on the top card of what is left of the deck, read at every frame.
    paintChanges(PokerTable::flightAt(m_rules.flightSlot(), m_rules.CardsInDeck(), frame));
}

void FrmPoker::paintChanges(std::optional<QPoint> flying)
{
    Surface* s = surface();
    const PokerTable::View now = tableView(flying);
    const std::optional<PokerTable::View> was = m_table.shown();
    if (blnPlaying == kFalse || !m_table.paintChanges(*s, now)) {
        paintWhole(now.flying);
        return;
    }
    showTableCaptions();
    // What screen readers are told changes with the hand and the piles, not with the flight,
    // and is told once the cards have stopped moving.
    if (!isDealing()
        && (was->hand != now.hand || was->held != now.held || was->deck != now.deck || was->discard != now.discard))
        ui->access->describeTable(m_rules, holding(), false);
}

void FrmPoker::paintAfterDeal()
{
    if (m_flew && ui && surface())
        paintChanges(std::nullopt);
    else
        Form_Paint();
}

void FrmPoker::completeDealNow()
{
    if (!isDealing())
        return;
    m_flight.stop();
    m_rules.finishDeal();
    endDeal();
}

void FrmPoker::endDeal()
{
    const After after = m_after;
    m_after = After::Nothing;
    if (ui) {
        if (after == After::Deal) {
            paintAfterDeal();
            ui->labels->lblHand->hide();
            ui->cmdShuffle->setEnabled(true);
            ui->cmdGo->setEnabled(true);
            ui->cmdGo->setFocus(Qt::OtherFocusReason);
            ui->access->announceHand(m_rules);
        } else if (after == After::Redraw) {
            ScoreHand();
            paintAfterDeal();
            ui->cmdShuffle->setEnabled(true);
            if (m_rules.sngMoney < PokerRules::kStake) {
                ui->labels->lblHand->setCaption(ui->labels->lblHand->text() + kLineBreak + outOfMoney());
            } else {
                ui->cmdGo->setEnabled(true);
                ui->cmdGo->setFocus(Qt::OtherFocusReason);
            }
            ui->access->announceResult(m_rules, ui->labels->lblHand->text(), ui->labels->lblScore->text());
        }
    }
    emit dealFinished();
}

void FrmPoker::ScoreHand()
{
    if (!ui || !m_rules.handFull())
        return;
    const PokerRules::Settlement result = m_rules.settle();
    if (result.line != Paytable::kNoHand) {
        const Paytable::Line& won = Paytable::kTable[result.line];
        ui->labels->lblHand->setCaption(paytableText(won.name)
                                + QStringLiteral(" - ") + currency(result.payout));
    } else {
        ui->labels->lblHand->setCaption(paytableText(Paytable::kLose));
    }
    ui->labels->lblHand->show();
}

void FrmPoker::finishBeforeLeaving()
{
    completeDealNow();
}

void FrmPoker::Form_Unload()
{
    // The close box: nothing may run on the window once it is gone, and no card may be lost.
    completeDealNow();
}
