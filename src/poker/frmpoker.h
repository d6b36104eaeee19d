#pragma once
#include "frames/gamewindow.h"
#include "poker/cardflight.h"
#include "poker/poker_rules.h"
#include "poker/pokertable.h"

#include <QPointF>
#include <cstdint>
#include <optional>

class CardPlace;
class QFrame;
class QPushButton;

// The Poker window: five-card draw against the paytable. It builds the table's parts and wires
// them, turns clicks and keys on the hand into hold marks and plays the deal; what the table
// shows is painted by PokerTable (the picture), PokerLabels (the captions) and PokerAccess
// (the keyboard's and screen readers' side), each from the rules' state.
//
// A deal with the animation on runs card by card: each card's flight (CardFlight) waits for its
// five frames on a precise timer and a steady clock, so the event loop goes on serving paints,
// clicks and menu commands in between. New Game drops the rest of a deal; leaving the window
// (Return to Main Menu, Exit, the close box) completes it at once first. The game itself
// (holding, dealing, scoring, paying) is the rules'; the window shows what they hold.
class FrmPoker : public GameWindow {
    Q_OBJECT
public:
    // clock: what the card flights measure their waits with; nullptr for the steady clock.
    explicit FrmPoker(QObject* parent = nullptr, FlightClock* clock = nullptr);

    void NewGame() override;
    // Draws the whole table from the state; safe at any time (not loaded, during a flight).
    void Form_Paint() override;
    // Draws the cards into the slots marked to be filled, with flights when the animation is on.
    void Deal();
    // Scores the full hand, shows the result line and pays. Only with all five slots filled.
    void ScoreHand();
    std::int16_t CardsInDeck() const { return m_rules.CardsInDeck(); }
    std::int16_t CardsInDiscard() const { return m_rules.CardsInDiscard(); }

    // Event handlers.
    void cmdGo_Click();
    void cmdShuffle_Click();
    void Form_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    // The keys 1 to 5: toggle the hold mark of that slot under the rule of a click.
    void holdKey(int slot);

    // The game state; lives with the object across unloads.
    PokerRules& rules() { return m_rules; }
    const PokerRules& rules() const { return m_rules; }
    // True from the press of Deal or Redraw until the last card has landed and the hand is done.
    bool isDealing() const { return m_after != After::Nothing; }
    // How often Form_Paint has drawn the table (or hidden it).
    int paintCount() const { return m_paintCount; }
    // The flight of the card now dealt.
    CardFlight& flight() { return m_flight; }

    // An amount as currency text in the user's locale, with its decimals ($500.00 in en_US);
    // in a right-to-left locale it is wrapped in directional isolates.
    static QString currency(std::int64_t amount);

    // While loaded, else nullptr.
    QPushButton* cmdGo() const;
    QPushButton* cmdShuffle() const;
    Label* lblHands() const;
    Label* lblHand() const;
    Label* Label1() const;
    Label* Label2() const;
    Label* lblMessage() const;
    Label* lblScore() const;
    QFrame* Line1() const;
    // The place of a hand slot (1 to 5) for the keyboard and screen readers.
    CardPlace* slotPlace(int slot) const;

signals:
    // A deal or redraw has stopped running: it was completed, or New Game dropped it.
    void dealFinished();

protected:
    QSize clientSize() const override { return {581, 389}; }
    LoadSteps loadSteps() const override
    {
        static constexpr LoadStep kSteps[] = {LoadStep::PlaceTitle, LoadStep::HowToPlayCaption, LoadStep::NotPlaying, LoadStep::Show, LoadStep::Paint};
        return kSteps;
    }
    void createGameControls(Surface* surface) override;
    void releaseGameControls() override;
    void finishBeforeLeaving() override;
    // Return and Enter in the window, wherever the focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;

private:
    struct Ui;
    // The controls' signals and the window's keys.
    void connectControls(Ui* u, Surface* surface);
    static void prepareFaces(Surface* surface);
    // True while the button offers the redraw: the cards can be held (also during the deal's flights).
    bool holding() const;
    // Return or Enter that no control took: presses the focused push button, else cmdGo.
    void pressForEnter();
    enum class After { Nothing, Deal, Redraw };

    void continueDeal();
    // A flight frame: the table painted again only where it changed, the back at the frame's place.
    void drawFrame(int frame);
    // Form_Paint, with the back in flight at `flying` if there is one.
    void paintWhole(std::optional<QPoint> flying);
    // The table painted again only where it changed since it was last painted, the back in
    // flight at `flying`; the whole table when the picture no longer holds what was painted.
    void paintChanges(std::optional<QPoint> flying);
    // The repaint that follows a deal or a redraw: after flights, only what the last landing
    // changed (the rest is on screen from the last frame); else Form_Paint.
    void paintAfterDeal();
    void completeDealNow();
    void endDeal();
    // Sets the captions that Form_Paint sets, each only when its value changed, and shows them.
    void showTableCaptions();
    // The table as it stands now, the back in flight at `flying`.
    PokerTable::View tableView(std::optional<QPoint> flying) const;

    Ui* ui = nullptr;
    PokerRules m_rules;
    After m_after = After::Nothing;
    bool m_flew = false; // a frame of a flight was drawn since the deal or redraw began
    CardFlight m_flight;
    int m_paintCount = 0;
    PokerTable m_table;
};
