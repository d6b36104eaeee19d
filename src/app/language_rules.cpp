#include "app/language_rules.h"

namespace Language {

QStringList shipped()
{
    return {QStringLiteral("de"), QStringLiteral("fr")};
}

QString choose(const QStringList& uiLanguages)
{
    const QStringList ours = shipped();
    for (const QString& tag : uiLanguages) {
        // "de-DE", "de_DE.UTF-8", "fr-CA": the language is what comes before the first separator.
        QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        language = language.section(QLatin1Char('.'), 0, 0).toLower();
        if (language == QLatin1String("en") || language == QLatin1String("c") || language == QLatin1String("posix"))
            return QString(); // English is wanted before any other
        if (ours.contains(language))
            return language;
    }
    return QString();
}

} // namespace Language
