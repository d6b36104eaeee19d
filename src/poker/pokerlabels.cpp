#include "poker/pokerlabels.h"

#include "frames/controls.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"

#include <algorithm>

namespace {
const QPoint kDiscardLabel(485, 99); // Label2's design place

// A label of the table at its design place, white, named, hidden; clicks go through it to
// the table.
Label* tableLabel(Surface* surface, const char* name, const QString& text, const QRect& at, const QFont& font,
                  Qt::Alignment align, bool autoSize)
{
    Label* l = makeLabel(surface, text, at.x(), at.y(), at.width(), at.height(), font, Style::kWhite,
                         align | Qt::AlignTop, autoSize, false);
    l->setObjectName(QString::fromLatin1(name));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painted again at each frame of a card flying beneath it.
    l->setKeepsFirstPaint(true);
    return l;
}
} // namespace

PokerLabels::PokerLabels(Surface* surface)
    : lblHands(tableLabel(surface, "lblHands", tr("Hands Dealt: %1").arg(0), QRect(4, 372, 71, 13), surface->font(),
                          Qt::AlignLeft, true)),
      lblHand(tableLabel(surface, "lblHand", tr("Hand - $5"), QRect(15, 131, 545, 37), Style::msSansSerif(9.75),
                         Qt::AlignHCenter, false)),
      Label2(tableLabel(surface, "Label2", tr("Discard (%1)").arg(0), QRect(kDiscardLabel, QSize(90, 24)),
                        Style::msSansSerif(13.5), Qt::AlignRight, true)),
      Label1(tableLabel(surface, "Label1", tr("Deck (%1)").arg(52), QRect(3, 99, 80, 24), Style::msSansSerif(13.5),
                        Qt::AlignLeft, true)),
      lblMessage(tableLabel(surface, "lblMessage", tr("Click a card to hold it"), QRect(240, 207, 99, 13),
                            surface->font(), Qt::AlignLeft, true)),
      lblScore(tableLabel(surface, "lblScore", tr("Score"), QRect(265, 178, 50, 24), Style::msSansSerif(13.5),
                          Qt::AlignHCenter, true))
{
    lblMessage->show();
}

void PokerLabels::showScore(const PokerRules& rules)
{
    if (m_captions.money != rules.sngMoney) {
        lblScore->setCaption(FrmPoker::currency(rules.sngMoney));
        m_captions.money = rules.sngMoney;
    }
    showIfHidden(lblScore);
}

void PokerLabels::showHandsDealt(const PokerRules& rules)
{
    // The count lives with the window object; the label is made with its design text at every
    // load and only a deal writes the count into it: New Game and the repaints show it as it is.
    if (m_captions.hands != rules.lngHandsDealt) {
        lblHands->setCaption(tr("Hands Dealt: %1").arg(rules.lngHandsDealt));
        m_captions.hands = rules.lngHandsDealt;
    }
    showIfHidden(lblHands);
}

void PokerLabels::showPiles(const PokerRules& rules, int width)
{
    const std::int16_t inDeck = rules.CardsInDeck();
    if (m_captions.deck != inDeck) {
        Label1->setCaption(tr("Deck (%1)").arg(inDeck));
        m_captions.deck = inDeck;
    }
    showIfHidden(Label1);
    const std::int16_t inDiscard = rules.CardsInDiscard();
    if (m_captions.discard != inDiscard) {
        Label2->setCaption(tr("Discard (%1)").arg(inDiscard));
        m_captions.discard = inDiscard;
    }
    // Sized to its text, the label keeps its design place while it fits; from "Discard (10)"
    // on it would run past the client's right edge, so it moves left by what it overhangs.
    const QPoint at(std::min(kDiscardLabel.x(), width - Label2->width()), kDiscardLabel.y());
    if (Label2->pos() != at)
        Label2->move(at);
    showIfHidden(Label2);
}

void PokerLabels::hideTable()
{
    for (Label* l : {lblScore, lblMessage, Label1, Label2, lblHands})
        l->hide();
}
