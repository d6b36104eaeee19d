#pragma once
#include "app/language_rules.h"

#include <QLocale>
#include <QString>

namespace Language {

// Installs Pastrel's catalogue for the language chosen from `locale`'s preferred languages, and
// with it Qt's own catalogue of that language (the questions' buttons), so that no window
// mixes two languages. Any translators installed before by this function are removed first.
// Returns the language installed, or empty for English (nothing installed). The layout
// stays left to right: the windows have fixed geometry.
QString install(const QLocale& locale = QLocale::system());

// Removes what install() put in; the program shows English again (tests).
void uninstall();

// The locale of the regional settings, in which amounts of money are written: on Linux the
// first of LC_ALL, LC_MONETARY and LANG that is set (C when none is), as Qt's system locale
// takes its currency; on Windows the system locale, the user's regional settings. The language
// of the texts (LANGUAGE, LC_MESSAGES) plays no part.
QLocale regional();

} // namespace Language
