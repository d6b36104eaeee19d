/*
 * Turns card numbers into translated words, either the name of a card image or the design of a
 * back. Both functions pick an English text by number and pass it through Qt's translator on each
 * call, so the result follows the translator installed at that moment. A number outside the
 * handled ranges gives a null string.
 */
#include "app/cardnames.h"

#include <QCoreApplication>

namespace CardNames {

QString name(int card)
{
    // Suits in the art's order: card % 4.
    static const char* const suits[4] = {
        QT_TRANSLATE_NOOP("CardNames", "Spades"), QT_TRANSLATE_NOOP("CardNames", "Hearts"),
        QT_TRANSLATE_NOOP("CardNames", "Diamonds"), QT_TRANSLATE_NOOP("CardNames", "Clubs")};
    // The macro only marks a text for extraction and leaves it in English; the lookup happens in
    // tr below, whose context must match the one given here.
    static const char* const values[13] = {
        QT_TRANSLATE_NOOP("CardNames", "Ace"),   QT_TRANSLATE_NOOP("CardNames", "Two"),
        QT_TRANSLATE_NOOP("CardNames", "Three"), QT_TRANSLATE_NOOP("CardNames", "Four"),
        QT_TRANSLATE_NOOP("CardNames", "Five"),  QT_TRANSLATE_NOOP("CardNames", "Six"),
        QT_TRANSLATE_NOOP("CardNames", "Seven"), QT_TRANSLATE_NOOP("CardNames", "Eight"),
        QT_TRANSLATE_NOOP("CardNames", "Nine"),  QT_TRANSLATE_NOOP("CardNames", "Ten"),
        QT_TRANSLATE_NOOP("CardNames", "Jack"),  QT_TRANSLATE_NOOP("CardNames", "Queen"),
        QT_TRANSLATE_NOOP("CardNames", "King")};
    const auto tr = [](const char* text) { return QCoreApplication::translate("CardNames", text); };
    // Card 37 gives 37 / 4 = 9, Ten, and 37 % 4 = 1, Hearts. The phrase is translated with its
    // placeholders still in it, so a language can put the suit first.
    if (card >= 0 && card < 52)
        //: %1 is the value ("Ace", "Ten", "King"), %2 the suit ("Spades")
        return QCoreApplication::translate("CardNames", "%1 of %2").arg(tr(values[card / 4]), tr(suits[card % 4]));
    if (card >= 53 && card <= 65)
        return QCoreApplication::translate("CardNames", "Card back %1").arg(card);
    if (card == 52 || (card >= 66 && card <= 68))
        return QCoreApplication::translate("CardNames", "Picture card %1").arg(card);
    return QString();
}

QString backDesign(int design)
{
    // The colour and the pattern of each design, as the card library draws them.
    static const char* const designs[13] = {
        QT_TRANSLATE_NOOP("CardNames", "Blue lattice"),    QT_TRANSLATE_NOOP("CardNames", "Red medallion"),
        QT_TRANSLATE_NOOP("CardNames", "Green stripes"),   QT_TRANSLATE_NOOP("CardNames", "Black checks"),
        QT_TRANSLATE_NOOP("CardNames", "Orange dots"),     QT_TRANSLATE_NOOP("CardNames", "Teal waves"),
        QT_TRANSLATE_NOOP("CardNames", "Purple scales"),   QT_TRANSLATE_NOOP("CardNames", "Brown frames"),
        QT_TRANSLATE_NOOP("CardNames", "Navy stars"),      QT_TRANSLATE_NOOP("CardNames", "Sky blue sun"),
        QT_TRANSLATE_NOOP("CardNames", "Pink slants"),     QT_TRANSLATE_NOOP("CardNames", "Olive honeycomb"),
        QT_TRANSLATE_NOOP("CardNames", "Slate tartan")};
    // Back 53 is entry 0 and back 65 entry 12, so this range check also keeps the index inside the
    // table.
    if (design >= 53 && design <= 65)
        return QCoreApplication::translate("CardNames", designs[design - 53]);
    return QString();
}

} // namespace CardNames
