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

} // namespace Language
