#include "poker/frmpoker.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "app/mainmod.h"
#include "frames/announcer.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/paytable_rules.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeySequence>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QShortcut>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The texts are looked up when used: the translator is installed after static start-up.
QString dealCaption() { return FrmPoker::tr("&Deal"); }
QString redrawCaption() { return FrmPoker::tr("Re&draw"); }
QString outOfMoney() { return FrmPoker::tr("You've ran out of money.  Start a new game"); }
// A paytable line's name, or the losing line, in the player's language.
QString paytableText(std::string_view name)
{
    return QCoreApplication::translate("Paytable", QByteArray(name.data(), static_cast<qsizetype>(name.size())).constData());
}
const QString kLineBreak = QStringLiteral("\r\n");

// The table.
const QPoint kDiscardLabel(485, 99); // Label2's design place
constexpr int kPileStep = 5;        // each later pile card 5 pixels further
constexpr int kHandLeft = 65;       // slot 1
constexpr int kHandStep = 95;       // from one slot to the next
constexpr int kHandTop = 226;       // Line1's Y1: the top edge of the hand row
constexpr int kBandWidth = Cards::kWidth;  // a hold band ends this far right of its card's left, inclusive
constexpr int kBandHeight = Cards::kHeight;

// The flight.
constexpr int kFlightSteps = CardFlight::kFrames;

int slotLeft(int slot) { return kHandLeft + kHandStep * (slot - 1); }

bool wholeRatio(qreal ratio) { return ratio == std::floor(ratio); }

// The device pixels a card drawn at (x, y) covers: the library puts its image, rendered at
// the ratio, on the first whole device pixel at or after (x, y). Between whole pixels (ratio
// 1.5) one device pixel more each way, for safety.
QRect cardFootprint(int x, int y, qreal ratio)
{
    const QRect image(static_cast<int>(std::ceil(x * ratio - 1e-9)), static_cast<int>(std::ceil(y * ratio - 1e-9)),
                      static_cast<int>(std::ceil(Cards::kWidth * ratio - 1e-9)),
                      static_cast<int>(std::ceil(Cards::kHeight * ratio - 1e-9)));
    return wholeRatio(ratio) ? image : image.adjusted(-1, -1, 1, 1);
}

QRect cardFootprint(QPoint at, qreal ratio) { return cardFootprint(at.x(), at.y(), ratio); }

// The x of discard pile card k on a client area `width` wide, as the repaint rounds it.
int discardLeft(int width, int k)
{
    return static_cast<int>(
        std::lround(static_cast<float>(width) - Cards::kWidth - static_cast<float>(kPileStep * (k - 1))));
}
// Every card of a table in the order a full repaint draws it: the hand, then the deck pile
// and the discard pile, card 1 first; draw(x, y, card, mode).
template <typename Table, typename Draw>
void forEachTableCard(const Table& t, Draw&& draw)
{
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        if (t.hand[i] != PokerRules::kEmpty)
            draw(slotLeft(i), kHandTop, t.hand[i], t.held[i] ? Cards::kModeHighlight : Cards::kModeFace);
    }
    for (int k = 1; k <= t.deck; ++k)
        draw(kPileStep * (k - 1), 0, t.back, Cards::kModeBack);
    // The discard pile hangs from the right edge of the client area, as wide as it is now.
    for (int k = 1; k <= t.discard; ++k)
        draw(discardLeft(t.width, k), 0, t.back, Cards::kModeBack);
}

} // namespace

struct FrmPoker::Ui {
    QPushButton* cmdShuffle = nullptr;
    QPushButton* cmdGo = nullptr;
    Label* lblHands = nullptr;
    Label* lblHand = nullptr;
    Label* Label2 = nullptr;
    Label* Label1 = nullptr;
    Label* lblMessage = nullptr;
    QFrame* Line1 = nullptr;
    Label* lblScore = nullptr;
    // For the keyboard and screen readers: the five slots, the two piles, and what is said
    // when a deal or a redraw is done.
    std::array<CardPlace*, PokerRules::kSlots + 1> slot{}; // 1 to 5
    CardPlace* deck = nullptr;
    CardPlace* discard = nullptr;
    Announcer* announcer = nullptr;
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

void FrmPoker::createGameControls(Surface* surface)
{
    auto* u = new Ui;
    const QFont big = Style::msSansSerif(13.5);
    const QColor white = Style::kWhite;

    u->cmdShuffle = new Button(tr("Shuffle"), surface);
    u->cmdShuffle->setObjectName(QStringLiteral("cmdShuffle"));
    u->cmdShuffle->setGeometry(476, 181, 81, 33);
    u->cmdShuffle->setVisible(false);

    u->cmdGo = new Button(dealCaption(), surface);
    u->cmdGo->setObjectName(QStringLiteral("cmdGo"));
    u->cmdGo->setGeometry(15, 183, 81, 33);
    u->cmdGo->setDefault(true);
    u->cmdGo->setVisible(false);

    u->lblHands = makeLabel(surface, tr("Hands Dealt: %1").arg(0), 4, 372, 71, 13, surface->font(), white,
                            Qt::AlignLeft | Qt::AlignTop, true, false);
    u->lblHands->setObjectName(QStringLiteral("lblHands"));
    u->lblHand = makeLabel(surface, tr("Hand - $5"), 15, 131, 545, 37, Style::msSansSerif(9.75), white,
                           Qt::AlignHCenter | Qt::AlignTop, false, false);
    u->lblHand->setObjectName(QStringLiteral("lblHand"));
    u->Label2 = makeLabel(surface, tr("Discard (%1)").arg(0), kDiscardLabel.x(), kDiscardLabel.y(), 90, 24, big, white,
                          Qt::AlignRight | Qt::AlignTop, true, false);
    u->Label2->setObjectName(QStringLiteral("Label2"));
    u->Label1 = makeLabel(surface, tr("Deck (%1)").arg(52), 3, 99, 80, 24, big, white,
                          Qt::AlignLeft | Qt::AlignTop, true, false);
    u->Label1->setObjectName(QStringLiteral("Label1"));
    u->lblMessage = makeLabel(surface, tr("Click a card to hold it"), 240, 207, 99, 13, surface->font(),
                              white, Qt::AlignLeft | Qt::AlignTop, true, true);
    u->lblMessage->setObjectName(QStringLiteral("lblMessage"));

    // Never shown: it only marks the top edge of the hand row.
    u->Line1 = new QFrame(surface);
    u->Line1->setObjectName(QStringLiteral("Line1"));
    u->Line1->setFrameShape(QFrame::HLine);
    u->Line1->setGeometry(0, kHandTop, clientSize().width(), 1);
    u->Line1->setVisible(false);

    u->lblScore = makeLabel(surface, tr("Score"), 265, 178, 50, 24, big, white,
                            Qt::AlignHCenter | Qt::AlignTop, true, false);
    u->lblScore->setObjectName(QStringLiteral("lblScore"));

    // The labels sit over the painted table; clicks go through them to the table.
    for (Label* l : {u->lblHands, u->lblHand, u->Label2, u->Label1, u->lblMessage, u->lblScore})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(u->cmdGo, &QPushButton::clicked, this, &FrmPoker::cmdGo_Click);
    connect(u->cmdShuffle, &QPushButton::clicked, this, &FrmPoker::cmdShuffle_Click);
    connect(surface, &Surface::mousePressed, this, &FrmPoker::Form_MouseDown);
    connect(surface, &Surface::pictureLost, this, &FrmPoker::Form_Paint);

    // cmdGo is the default button: Enter presses it wherever the focus is in the window.
    QMainWindow* window = mainWindow();
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), window);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            if (ui && ui->cmdGo->isVisible() && ui->cmdGo->isEnabled())
                ui->cmdGo->click();
        });
    }
    // The keys 1 to 5 hold a card as a click on it does.
    for (int slot = 1; slot <= PokerRules::kSlots; ++slot) {
        auto* hold = new QShortcut(QKeySequence(Qt::Key_0 + slot), window);
        hold->setContext(Qt::WindowShortcut);
        connect(hold, &QShortcut::activated, this, [this, slot] { holdKey(slot); });
    }
    surface->setAccessibleName(tr("Poker table"));
    createPlaces(u, surface);

    ui = u;
    // The labels are new, with their design text; and the picture is empty.
    m_captions = Captions{};
    m_shown = Shown{};
    connect(window, &QObject::destroyed, [u] { delete u; });
}

void FrmPoker::createPlaces(Ui* u, Surface* surface)
{
    QList<CardPlace*> hand;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        auto* place = new CardPlace(QAccessible::CheckBox, surface);
        place->setObjectName(QStringLiteral("slot(%1)").arg(i));
        place->setGeometry(slotLeft(i), kHandTop, Cards::kWidth, Cards::kHeight);
        place->hide();
        // Space holds the card as a click on it does.
        connect(place, &CardPlace::activated, this, [this, i] { holdKey(i); });
        u->slot[i] = place;
        hand << place;
    }
    CardPlace::linkArrows(hand);
    // The piles at their widest: the deck's 52 cards from the left edge, as many from the right.
    const int pileWidth = kPileStep * (PokerRules::kCards - 1) + Cards::kWidth;
    u->deck = new CardPlace(QAccessible::StaticText, surface);
    u->deck->setObjectName(QStringLiteral("deckPile"));
    u->deck->setGeometry(0, 0, pileWidth, Cards::kHeight);
    u->deck->hide();
    u->discard = new CardPlace(QAccessible::StaticText, surface);
    u->discard->setObjectName(QStringLiteral("discardPile"));
    u->discard->setGeometry(clientSize().width() - pileWidth, 0, pileWidth, Cards::kHeight);
    u->discard->hide();
    u->announcer = new Announcer(surface);
    u->announcer->setObjectName(QStringLiteral("announcer"));

    // Deal, the five cards from the left, then Shuffle.
    QWidget::setTabOrder(u->cmdGo, u->slot[1]);
    for (int i = 1; i < PokerRules::kSlots; ++i)
        QWidget::setTabOrder(u->slot[i], u->slot[i + 1]);
    QWidget::setTabOrder(u->slot[PokerRules::kSlots], u->cmdShuffle);
    FocusRing::attach(mainWindow());
}

void FrmPoker::describePlaces()
{
    if (!ui)
        return;
    const bool playing = blnPlaying != kFalse;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        CardPlace* place = ui->slot[i];
        const std::int16_t card = m_rules.intHand[i];
        const bool held = m_rules.blnHeld[i] == kTrue;
        if (card != PokerRules::kEmpty) {
            const QString name = CardNames::name(card);
            // A mark set or taken off while the cards can be held is said at once, however
            // it came (Space, the keys 1 to 5, a click).
            const bool toggled = place->accessibleName() == name && place->isChecked() != held
                                 && ui->cmdGo->text() == redrawCaption();
            place->setName(name);
            place->setChecked(held);
            place->setDescription(held ? tr("held") : QString());
            if (toggled)
                ui->announcer->announce(held ? tr("%1 held").arg(name) : tr("%1 not held").arg(name));
        }
        place->setVisible(playing && card != PokerRules::kEmpty);
    }
    const auto cards = [](int n) { return n == 1 ? tr("1 card") : tr("%1 cards").arg(n); };
    ui->deck->setName(tr("Deck, %1").arg(cards(m_rules.CardsInDeck())));
    ui->discard->setName(tr("Discard, %1").arg(cards(m_rules.CardsInDiscard())));
    ui->deck->setVisible(playing);
    ui->discard->setVisible(playing);
}

CardPlace* FrmPoker::slotPlace(int slot) const
{
    return ui && slot >= 1 && slot <= PokerRules::kSlots ? ui->slot[slot] : nullptr;
}

void FrmPoker::announceHand()
{
    QStringList cards;
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (m_rules.intHand[i] != PokerRules::kEmpty)
            cards << CardNames::name(m_rules.intHand[i]);
    ui->announcer->announce(cards.join(QStringLiteral(", ")));
}

void FrmPoker::announceResult()
{
    QString line = ui->lblHand->text();
    line.replace(kLineBreak, QStringLiteral(" "));
    line = line.simplified();
    ui->announcer->announce(tr("%1. Bankroll %2").arg(line, ui->lblScore->text()));
}

void FrmPoker::releaseGameControls()
{
    ui = nullptr;
}

QPushButton* FrmPoker::cmdGo() const { return ui ? ui->cmdGo : nullptr; }
QPushButton* FrmPoker::cmdShuffle() const { return ui ? ui->cmdShuffle : nullptr; }
Label* FrmPoker::lblHands() const { return ui ? ui->lblHands : nullptr; }
Label* FrmPoker::lblHand() const { return ui ? ui->lblHand : nullptr; }
Label* FrmPoker::Label1() const { return ui ? ui->Label1 : nullptr; }
Label* FrmPoker::Label2() const { return ui ? ui->Label2 : nullptr; }
Label* FrmPoker::lblMessage() const { return ui ? ui->lblMessage : nullptr; }
Label* FrmPoker::lblScore() const { return ui ? ui->lblScore : nullptr; }
QFrame* FrmPoker::Line1() const { return ui ? ui->Line1 : nullptr; }

void FrmPoker::showHandsDealt()
{
    // The count lives with the object; the label is rebuilt with its design text at every
    // load and only a deal writes the count into it: New Game and the repaints show it as it is.
    if (m_captions.hands != m_rules.lngHandsDealt) {
        ui->lblHands->setCaption(tr("Hands Dealt: %1").arg(m_rules.lngHandsDealt));
        m_captions.hands = m_rules.lngHandsDealt;
    }
    ui->lblHands->show();
}

void FrmPoker::showScore()
{
    if (m_captions.money != m_rules.sngMoney) {
        ui->lblScore->setCaption(currency(m_rules.sngMoney));
        m_captions.money = m_rules.sngMoney;
    }
    ui->lblScore->show();
}

void FrmPoker::showTableCaptions()
{
    showScore();
    ui->cmdGo->show();
    ui->lblMessage->show();
    ui->cmdShuffle->show();
    const std::int16_t inDeck = m_rules.CardsInDeck();
    if (m_captions.deck != inDeck) {
        ui->Label1->setCaption(tr("Deck (%1)").arg(inDeck));
        m_captions.deck = inDeck;
    }
    ui->Label1->show();
    const std::int16_t inDiscard = m_rules.CardsInDiscard();
    if (m_captions.discard != inDiscard) {
        ui->Label2->setCaption(tr("Discard (%1)").arg(inDiscard));
        m_captions.discard = inDiscard;
    }
    // Sized to its text, the label keeps its design place while it fits; from "Discard (10)"
    // on it would run past the client's right edge, so it moves left by what it overhangs.
    ui->Label2->move(std::min(kDiscardLabel.x(), surface()->width() - ui->Label2->width()), kDiscardLabel.y());
    ui->Label2->show();
    ui->lblHands->show();
}

void FrmPoker::NewGame()
{
    // A deal under way is dropped: its timer must not fire into the new game.
    const bool wasDealing = isDealing();
    m_flight.stop();
    m_after = After::Nothing;
    m_rules.NewGame();
    if (ui) {
        showScore();
        // Whatever state the hand was in, the next press deals.
        ui->cmdGo->setText(dealCaption());
        ui->cmdGo->show();
        ui->cmdGo->setEnabled(true);
        ui->lblMessage->show();
        ui->cmdShuffle->show();
        ui->cmdShuffle->setEnabled(true);
        ui->Label1->show();
        ui->Label2->show();
        ui->lblHands->show();
    }
    Form_Paint();
    // A game starts with the focus on Deal.
    if (ui)
        ui->cmdGo->setFocus(Qt::OtherFocusReason);
    if (wasDealing)
        emit dealFinished();
}

void FrmPoker::Form_Paint()
{
    Surface* s = surface();
    if (!ui || !s)
        return;
    ++m_paintCount;
    if (blnPlaying == kFalse) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblScore, ui->cmdGo, ui->lblMessage, ui->cmdShuffle,
                                                          ui->Label1, ui->Label2, ui->lblHands})
            w->hide();
        s->clear();
        m_shown = Shown{};
        s->setAccessibleDescription(tr("No game"));
        describePlaces();
        return;
    }

    // The whole table: every caption set again, whatever it read.
    m_captions = Captions{};
    showTableCaptions();
    s->clear();

    const Shown table = tableNow(s, std::nullopt);
    QPainter p(&s->image());
    forEachTableCard(table, [&p](int x, int y, std::int16_t card, int mode) {
        cdtDraw(&p, x, y, card, mode, Cards::kWhite);
    });
    p.end();
    s->present();
    m_shown = table;
    m_underBack = QImage();
    m_shown.generation = s->generation();
    describeTable();
}

FrmPoker::Shown FrmPoker::tableNow(const Surface* s, std::optional<QPoint> flying) const
{
    Shown t;
    t.table = true;
    t.generation = s->generation();
    t.width = s->width();
    t.back = MainMod::intCardBack;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        t.hand[i] = m_rules.intHand[i];
        t.held[i] = m_rules.intHand[i] != PokerRules::kEmpty && m_rules.blnHeld[i] == kTrue;
    }
    t.deck = m_rules.CardsInDeck();
    t.discard = m_rules.CardsInDiscard();
    t.flying = flying;
    return t;
}

void FrmPoker::describeTable()
{
    describePlaces();
    // What the table shows, for screen readers.
    QStringList hand;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        const std::int16_t card = m_rules.intHand[i];
        if (card == PokerRules::kEmpty)
            continue;
        hand << CardNames::name(card) + (m_rules.blnHeld[i] == kTrue ? tr(", held") : QString());
    }
    QString text = hand.join(QStringLiteral("; "));
    if (!text.isEmpty())
        text += QStringLiteral(". ");
    text += tr("Deck %1, Discard %2").arg(m_rules.CardsInDeck()).arg(m_rules.CardsInDiscard());
    surface()->setAccessibleDescription(text);
}

void FrmPoker::Form_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPointF pos)
{
    // Holding is possible only while the button offers the redraw (also during the deal's flights).
    if (!ui || ui->cmdGo->text() != redrawCaption())
        return;
    const qreal x = pos.x();
    const qreal y = pos.y();
    if (y >= kHandTop && y <= kHandTop + kBandHeight) {
        for (int i = 1; i <= PokerRules::kSlots; ++i) {
            if (x >= slotLeft(i) && x <= slotLeft(i) + kBandWidth) {
                m_rules.toggleHold(i);
                break;
            }
        }
    }
    Form_Paint();
}

void FrmPoker::holdKey(int slot)
{
    // Exactly what a click on the slot's card does; the focus goes to the card, so that a
    // screen reader tells its new state.
    Form_MouseDown(Qt::NoButton, Qt::NoModifier, QPointF(slotLeft(slot), kHandTop));
    CardPlace* place = slotPlace(slot);
    if (place && place->isVisible() && ui->cmdGo->text() == redrawCaption() && !place->hasFocus())
        place->setFocus(Qt::OtherFocusReason);
}

void FrmPoker::cmdShuffle_Click()
{
    m_rules.Shuffle();
    Form_Paint();
}

void FrmPoker::cmdGo_Click()
{
    // The buttons are disabled while a deal runs; a press that slips through starts nothing.
    if (!ui || isDealing())
        return;
    // The focus leaves the table while the cards move (a disabled button would pass it on to
    // whatever comes next); Deal or Redraw takes it back when it is enabled again.
    if (QWidget* focus = mainWindow()->focusWidget(); focus && focus->parentWidget() == surface())
        focus->clearFocus();
    ui->cmdGo->setEnabled(false);
    ui->cmdShuffle->setEnabled(false);
    if (ui->cmdGo->text() == redrawCaption()) {
        ui->cmdGo->setText(dealCaption());
        m_rules.beginRedraw();
        m_after = After::Redraw;
    } else {
        ui->cmdGo->setText(redrawCaption());
        m_rules.beginDeal();
        showHandsDealt();
        m_after = After::Deal;
    }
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
    const int slot = m_rules.flightSlot();
    float newX = 0;
    float newY = 0;
    // The flight starts on the top card of what is left of the deck, read at every frame.
    AniCard(static_cast<std::int16_t>(kPileStep * (m_rules.CardsInDeck() - 1)), 0,
            static_cast<std::int16_t>(slotLeft(slot)), kHandTop, kFlightSteps, static_cast<std::int16_t>(frame), newX,
            newY);
    Surface* s = surface();
    if (!ui || !s)
        return;
    const QPoint flying(static_cast<int>(std::lround(newX)), static_cast<int>(std::lround(newY)));
    QImage& picture = s->image(); // a picture made anew (another ratio, another size) has a new generation
    const Shown now = tableNow(s, flying);
    const Shown& was = m_shown;
    if (blnPlaying == kFalse || !was.table || was.generation != now.generation || was.width != now.width
        || was.back != now.back) {
        // The picture does not hold the table this record describes: draw it all.
        drawFrameInFull(flying);
        return;
    }

    showTableCaptions();

    const qreal ratio = picture.devicePixelRatio();
    QRegion shown;
    auto show = [&](const QRect& device) {
        // Between whole pixels the screen copy rounds logical pixels to device pixels its own
        // way: one more each way.
        const QRect logical = Surface::logicalRect(device, ratio);
        shown += wholeRatio(ratio) ? logical : logical.adjusted(-1, -1, 1, 1);
    };

    // What the back in flight covered comes back: the picture shows the table as last drawn.
    if (was.flying && !m_underBack.isNull()) {
        putPixels(picture, m_underBackAt, m_underBack);
        show(QRect(m_underBackAt, m_underBack.size()));
    }

    // Where the table changed since: each slot whose card or mark changed, and the pile cards
    // that came or went. Outside these the picture already shows what a full repaint draws.
    QList<QRect> areas; // in device pixels
    auto change = [&](const QRect& device) {
        const QRect d = device & picture.rect();
        if (!d.isEmpty())
            areas.append(d);
    };
    bool handChanged = false;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        if (was.hand[i] != now.hand[i] || was.held[i] != now.held[i]) {
            change(cardFootprint(slotLeft(i), kHandTop, ratio));
            handChanged = true;
        }
    }
    if (was.deck != now.deck) {
        const int first = std::min(was.deck, now.deck) + 1;
        const int last = std::max(was.deck, now.deck);
        change(cardFootprint(kPileStep * (first - 1), 0, ratio).united(cardFootprint(kPileStep * (last - 1), 0, ratio)));
    }
    if (was.discard != now.discard) {
        const int first = std::min(was.discard, now.discard) + 1;
        const int last = std::max(was.discard, now.discard);
        change(cardFootprint(discardLeft(now.width, first), 0, ratio)
                   .united(cardFootprint(discardLeft(now.width, last), 0, ratio)));
    }
    // Areas that share a device pixel become one, so that each is redrawn under a plain
    // rectangular clip (the painter's fast path) and no card that changed is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (qsizetype i = 0; i < areas.size() && !merged; ++i) {
            for (qsizetype j = i + 1; j < areas.size() && !merged; ++j) {
                if (areas[i].intersects(areas[j])) {
                    areas[i] |= areas[j];
                    areas.removeAt(j);
                    merged = true;
                }
            }
        }
    }
    // Each area is redrawn as a full repaint draws it: the background (the same fill as the
    // picture's clear, on a view of the area's pixels), then every card that reaches into it,
    // in the repaint's order.
    const qsizetype pixelBytes = picture.depth() / 8;
    for (const QRect& d : std::as_const(areas)) {
        QImage area(picture.scanLine(d.top()) + d.left() * pixelBytes, d.width(), d.height(), picture.bytesPerLine(),
                    picture.format());
        area.fill(s->background());
        show(d);
    }
    QPainter p(&picture);
    const QTransform toDevicePixels = QTransform::fromScale(1 / ratio, 1 / ratio);
    for (const QRect& d : std::as_const(areas)) {
        p.setWorldTransform(toDevicePixels);
        p.setClipRect(d);
        p.setWorldTransform(QTransform());
        forEachTableCard(now, [&](int x, int y, std::int16_t card, int mode) {
            if (d.intersects(cardFootprint(x, y, ratio)))
                cdtDraw(&p, x, y, card, mode, Cards::kWhite);
        });
    }
    p.setClipping(false);

    // The back in flight on top, what it covers kept for the next frame.
    drawFlyingBack(p, flying);
    p.end();
    show(QRect(m_underBackAt, m_underBack.size()));
    s->present(shown);

    const bool described = !handChanged && was.deck == now.deck && was.discard == now.discard;
    m_shown = now;
    if (!described)
        describeTable();
}

void FrmPoker::drawFlyingBack(QPainter& p, QPoint at)
{
    QImage& picture = surface()->image();
    const QRect under = cardFootprint(at, picture.devicePixelRatio()) & picture.rect();
    m_underBackAt = under.topLeft();
    m_underBack = picture.copy(under);
    cdtDraw(&p, at.x(), at.y(), MainMod::intCardBack, Cards::kModeBack, Cards::kWhite);
}

void FrmPoker::putPixels(QImage& picture, QPoint at, const QImage& pixels)
{
    const qsizetype rowBytes = static_cast<qsizetype>(pixels.width()) * (pixels.depth() / 8);
    const qsizetype offset = static_cast<qsizetype>(at.x()) * (picture.depth() / 8);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(picture.scanLine(at.y() + y) + offset, pixels.constScanLine(y), static_cast<std::size_t>(rowBytes));
}

void FrmPoker::drawFrameInFull(QPoint flying)
{
    Form_Paint();
    Surface* s = surface();
    QPainter p(&s->image());
    drawFlyingBack(p, flying);
    p.end();
    s->present();
    if (m_shown.table)
        m_shown.flying = flying;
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
            Form_Paint();
            ui->lblHand->hide();
            ui->cmdShuffle->setEnabled(true);
            ui->cmdGo->setEnabled(true);
            ui->cmdGo->setFocus(Qt::OtherFocusReason);
            announceHand();
        } else if (after == After::Redraw) {
            ScoreHand();
            Form_Paint();
            ui->cmdShuffle->setEnabled(true);
            if (m_rules.sngMoney < PokerRules::kStake) {
                ui->lblHand->setCaption(ui->lblHand->text() + kLineBreak + outOfMoney());
            } else {
                ui->cmdGo->setEnabled(true);
                ui->cmdGo->setFocus(Qt::OtherFocusReason);
            }
            announceResult();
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
        ui->lblHand->setCaption(paytableText(won.name)
                                + QStringLiteral(" - ") + currency(result.payout));
    } else {
        ui->lblHand->setCaption(paytableText(Paytable::kLose));
    }
    ui->lblHand->show();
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
