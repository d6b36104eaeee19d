#pragma once
#include "links/linktable_rules.h"

#include <QString>
#include <cstdint>

class QLabel;
class QWidget;

// Makes ordinary labels of any window behave as hyperlinks: the link colour at rest, the hover
// colour and an underline while the pointer moves over it, the pointing hand, and its target
// opened in the browser when clicked. The window drives it from its own pointer events:
// ResetLinks on every movement, then HoverLink for the link under the pointer.
namespace LinkMod {

// Module state: zero at start, lasting the whole run. Colours in the packed &H00BBGGRR form,
// 0 meaning "not set".
extern std::int32_t lngLinkColor;
extern std::int32_t lngLinkHoverColor;
extern LinkTable Links; // indexed 1 to lngLinkCount()
std::int32_t lngLinkCount();

// The messages of a link that fails, in the player's language.
QString openFailedText();    // "Errors occured.  Could not open label link."
QString notRegisteredText(); // "Label Link not set up correctly, couldn't find url"
QString errorTitle();        // "Error"

// Stores both colours as given (0 included); labels on screen keep theirs until reached again.
void SetLinkColors(std::int32_t linkColor, std::int32_t hoverColor);
// Gives unset colours their defaults, colours the label, gives it the hand pointer and adds
// one entry for it. A label registered twice has two entries.
void MakeLink(QLabel* lblLink, const QString& strUrl);
// Underline on, hover colour: for any label, registered or not.
void HoverLink(QLabel* lblLink);
// Puts every registered label of the window (class "Label") back to rest; nothing else changes.
void ResetLinks(QWidget* window);
// Opens the target of every entry of the label as an https address, without waiting for the
// browser; one failure message per failed opening (refused at once, or reported later by the
// desktop's opener), or the unregistered message when the label has no entry.
void OpenLink(QLabel* lblLink);

// Back to the state at program start (tests only).
void ResetForTests();

} // namespace LinkMod
