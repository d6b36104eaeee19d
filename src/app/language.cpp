/*
 * Switches the texts to another language with two Qt translators, one for the program and one for
 * Qt itself, owned by file-level pointers. install first undoes any earlier call, then chooses a
 * language and loads its catalogues; uninstall detaches them before freeing them. regional shares
 * none of this state.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace Language {

namespace {
// Pastrel's catalogues are built into the program; Qt's come from Qt's own folder or, where Qt
// has none (the Windows packages), from the program too.
const QString kOwnFolder = QStringLiteral(":/i18n");

std::unique_ptr<QTranslator> g_pastrel;
std::unique_ptr<QTranslator> g_qt;

// Returns the first translator that loads, trying the folders in order, or null when none does.
std::unique_ptr<QTranslator> loaded(const QString& file, const QStringList& folders)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders)
        if (translator->load(file, folder))
            return translator;
    return nullptr;
}
} // namespace

QString install(const QLocale& locale)
{
    uninstall();
    const QString language = choose(locale.uiLanguages());
    if (language.isEmpty())
        return QString();
    // A missing program catalogue ends the call before Qt's is tried; a missing Qt catalogue is
    // tolerated.
    g_pastrel = loaded(QStringLiteral("pastrel_") + language, {kOwnFolder});
    if (!g_pastrel)
        return QString();
    QCoreApplication::installTranslator(g_pastrel.get());
    g_qt = loaded(QStringLiteral("qtbase_") + language,
                  {QLibraryInfo::path(QLibraryInfo::TranslationsPath), kOwnFolder});
    if (g_qt)
        QCoreApplication::installTranslator(g_qt.get());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return language;
}

QLocale regional()
{
#ifdef Q_OS_WIN
    return QLocale::system();
#else
    // An empty variable counts as unset: with LC_ALL empty and LC_MONETARY de_DE.UTF-8, the result
    // is German whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return QLocale(QString::fromLocal8Bit(value));
    }
    return QLocale::c();
#endif
}

void uninstall()
{
    if (g_qt)
        QCoreApplication::removeTranslator(g_qt.get());
    if (g_pastrel)
        QCoreApplication::removeTranslator(g_pastrel.get());
    g_qt.reset();
    g_pastrel.reset();
}

} // namespace Language
