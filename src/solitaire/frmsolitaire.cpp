/*
 * Deals a Solitaire tableau and presents it twice: as pixels painted into the surface's image, and
 * as text for screen readers. NewGame has the rules object deal, then Form_Paint redraws
 * everything from that state and ends by refreshing the column descriptions, so picture and text
 * stay in step. The outlines, column places and announcer exist only between createGameControls
 * and releaseGameControls, while the rules object outlives them. Code that touches the controls
 * must therefore allow for null pointers.
 */
#include "solitaire/frmsolitaire.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "frames/announcer.h"
#include "app/mainmod.h"
#include "frames/cardplace.h"
#include "frames/focusring.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "solitaire/outline.h"

#include <QMainWindow>
#include <QPainter>

namespace {
// The empty places, two pixels wider and four higher than a card.
constexpr int kOutlineWidth = 73;
constexpr int kOutlineHeight = 100;
constexpr int kDeckX = 0;
constexpr int kDiscardX = 80;
// Index 0 is a filler so that the index matches the suit number. The last outline ends at 504 + 73
// = 577, inside the 581-pixel client width.
constexpr int kSuitsX[5] = {0, 264, 344, 424, 504}; // SuitsBox(1) to SuitsBox(4)

// The tableau: columns 85 pixels apart from the left edge, rows 10 pixels apart below the outlines.
constexpr int kColumnStep = 85;
constexpr int kTableauTop = 125;
constexpr int kRowStep = 10;
// Rows below this are never drawn; a deal fills at most seven.
constexpr int kDrawnRows = 7;
} // namespace

QPoint FrmSolitaire::cardPlace(int column, int row)
{
    // Columns count from 1 and rows from 0. Column 7, row 6 gives x = 85 * 6 = 510 and y = 125 +
    // 10 * 6 = 185; a 71-pixel card there ends exactly at the client width of 581.
    return {kColumnStep * (column - 1), kTableauTop + kRowStep * row};
}

void FrmSolitaire::createGameControls(Surface* surface)
{
    auto outline = [surface](const char* name, int x) {
        auto* o = new Outline(QRect(x, 0, kOutlineWidth, kOutlineHeight), Style::kWhite, surface);
        o->setObjectName(QString::fromLatin1(name));
        return o;
    };
    surface->setAccessibleName(tr("Solitaire tableau"));
    ui.Deck = outline("Deck", kDeckX);
    ui.Discard = outline("Discard", kDiscardX);
    for (int i = 1; i <= 4; ++i) {
        ui.SuitsBox[i] = outline("SuitsBox", kSuitsX[i]);
        ui.SuitsBox[i]->setObjectName(QStringLiteral("SuitsBox(%1)").arg(i));
    }
    // The table is held only as pixels in the surface's image, so a lost picture has to be drawn
    // again from the rules' state.
    connect(surface, &Surface::pictureLost, this, &FrmSolitaire::Form_Paint);
    // Each column for the keyboard and screen readers: Tab and the arrows read them one by one.
    QList<CardPlace*> columns;
    for (int c = 1; c <= SolitaireRules::kColumns; ++c) {
        auto* column = new CardPlace(QAccessible::StaticText, surface);
        column->setObjectName(QStringLiteral("column(%1)").arg(c));
        column->setFocusPolicy(Qt::TabFocus);
        // Stays hidden until describeTableau gives it a size and a name, which keeps Tab from
        // stopping on an undealt column.
        column->hide();
        ui.columns[c] = column;
        columns << column;
    }
    CardPlace::linkArrows(columns);
    ui.announcer = new Announcer(surface);
    ui.announcer->setObjectName(QStringLiteral("announcer"));
    FocusRing::attach(mainWindow());
}

void FrmSolitaire::releaseGameControls()
{
    // Deletes nothing, only clears the pointers, so the accessors return nullptr from here on.
    ui = Ui{};
}

Outline* FrmSolitaire::Deck() const { return ui.Deck; }
Outline* FrmSolitaire::Discard() const { return ui.Discard; }
Outline* FrmSolitaire::SuitsBox(int index) const
{
    return index >= 1 && index <= 4 ? ui.SuitsBox[index] : nullptr;
}

void FrmSolitaire::NewGame()
{
    m_rules.NewGame();
    Form_Paint();
    if (ui.announcer)
        ui.announcer->announce(faceUpCards().join(QStringLiteral(", ")));
}

QStringList FrmSolitaire::faceUpCards() const
{
    QStringList cards;
    for (int c = 1; c <= SolitaireRules::kColumns; ++c)
        for (int r = 0; r < kDrawnRows && m_rules.intTableau[c][r] != SolitaireRules::kEmpty; ++r)
            if (m_rules.intFaceDown[c][r] == SolitaireRules::kFaceUp)
                cards << CardNames::name(m_rules.intTableau[c][r]);
    return cards;
}

void FrmSolitaire::Form_Paint()
{
    // This check also covers describeTableau, which uses surface() without testing it.
    Surface* s = surface();
    if (!s)
        return;
    s->image().fill(s->background());
    if (blnPlaying != kFalse) {
        // The painter's scope closes before present(), so painting on the image has ended by the
        // time it is shown.
        QPainter p(&s->image());
        for (int c = 1; c <= SolitaireRules::kColumns; ++c) {
            for (int r = 0; r < kDrawnRows; ++r) {
                const std::int16_t card = m_rules.intTableau[c][r];
                if (card == SolitaireRules::kEmpty)
                    break;
                const QPoint at = cardPlace(c, r);
                // For a card not face up, the stored value is itself the drawing mode, and the
                // back design is passed in place of the card.
                const std::int16_t mode = m_rules.intFaceDown[c][r];
                if (mode != SolitaireRules::kFaceUp)
                    cdtDraw(&p, at.x(), at.y(), MainMod::intCardBack, mode, Cards::kWhite);
                else
                    cdtDraw(&p, at.x(), at.y(), card, Cards::kModeFace, Cards::kWhite);
            }
        }
    }
    s->present();
    describeTableau();
}

void FrmSolitaire::describeTableau()
{
    // What the tableau shows, for screen readers: each column's face-down count and its face.
    if (blnPlaying == kFalse) {
        surface()->setAccessibleDescription(tr("No cards dealt"));
        // Element 0 is never filled, hence the null test.
        for (CardPlace* place : ui.columns)
            if (place)
                place->hide();
        return;
    }
    QStringList columns;
    for (int c = 1; c <= SolitaireRules::kColumns; ++c) {
        int faceDown = 0;
        QString faceUp;
        for (int r = 0; r < kDrawnRows && m_rules.intTableau[c][r] != SolitaireRules::kEmpty; ++r) {
            if (m_rules.intFaceDown[c][r] != SolitaireRules::kFaceUp)
                ++faceDown;
            else
                faceUp = CardNames::name(m_rules.intTableau[c][r]);
        }
        // The count of face-down cards agrees with its noun where a language has one ("5 cartes").
        columns << tr("Column %1: %n face down, %2", nullptr, faceDown).arg(c).arg(faceUp);
        if (CardPlace* place = ui.columns[c]) {
            // One face-up card lies on the face-down ones: column 7 with six down has 7 rows,
            // making its place 60 pixels taller than a card.
            const int rows = faceDown + 1;
            place->setGeometry(QRect(cardPlace(c, 0), QSize(Cards::kWidth, Cards::kHeight + kRowStep * (rows - 1))));
            place->setName(columns.last());
            place->show();
        }
    }
    surface()->setAccessibleDescription(columns.join(QStringLiteral("; ")));
}
