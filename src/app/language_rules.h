#pragma once
#include <QString>
#include <QStringList>

// Which of Pastrel's languages the player reads, from the languages the system asks for.
namespace Language {

// The languages Pastrel ships a catalogue for, besides English: their ISO 639 codes.
QStringList shipped();

/* uiLanguages: the system's preferred languages, the first preferred ("de-DE", "fr", "en-US",
   "C"). Result: the code of the first one that Pastrel shows ("de", "fr"), or empty for
   English: English itself, the C locale, or a list with no shipped language. A language
   Pastrel does not ship is passed over for the next preferred one. */
QString choose(const QStringList& uiLanguages);

} // namespace Language
