// The windows in German and in French with the program's catalogues installed as at start-up,
// and in English, unchanged, when the system asks for English or for a language Pastrel does
// not ship. Qt's own buttons follow the same choice, so that no window mixes two languages.
#include "testapp.h"

#include "app/cardnames.h"
#include "app/language.h"
#include "app/mainmod.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "frames/controls.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QtTest>

namespace {
QString menuTitle(QMainWindow* window, int index)
{
    const QList<QAction*> menus = window->menuBar()->actions();
    return index < menus.size() ? menus[index]->text() : QString();
}

// What one probe reads on its window, the window opened as the player opens it.
QString probe(const QString& what)
{
    if (what == "selection title")
        return frmMain().Label1()->text();
    if (what == "selection File menu")
        return menuTitle(frmMain().mainWindow(), 0);
    if (what == "selection Help menu")
        return menuTitle(frmMain().mainWindow(), 1);
    if (what == "selection Exit")
        return frmMain().action("mnuExit")->text();
    if (what == "selection New Game Solitaire")
        return frmMain().action("mnuStartGame(2)")->text();
    if (what == "selection Solitaire label")
        return frmMain().lblGameChoice(2)->text();
    if (what.startsWith("Poker")) {
        frmMain().LoadGame(MainMod::kPoker);
        FrmPoker& poker = frmPoker();
        poker.action("mnuNew")->trigger();
        if (what == "Poker title")
            return poker.mainWindow()->windowTitle();
        if (what == "Poker Deal")
            return poker.cmdGo()->text();
        if (what == "Poker Shuffle")
            return poker.cmdShuffle()->text();
        if (what == "Poker message")
            return poker.lblMessage()->text();
        if (what == "Poker deck")
            return poker.Label1()->text();
        if (what == "Poker Return to Main Menu")
            return poker.action("mnuMain")->text();
        if (what == "Poker How to Play")
            return poker.action("mnuHowToPlay")->text();
        if (what == "Poker table for screen readers")
            return poker.surface()->accessibleName();
    }
    if (what == "Solitaire title") {
        frmMain().LoadGame(MainMod::kSolitaire);
        return frmSolitaire().mainWindow()->windowTitle();
    }
    if (what.startsWith("Options")) {
        frmOptions().openFor(MainMod::kPoker);
        if (what == "Options caption")
            return frmOptions().widget()->windowTitle();
        if (what == "Options General tab")
            return frmOptions().tabOptions()->tabText(frmOptions().tabOptions()->count() - 1);
        if (what == "Options animation box")
            return frmOptions().chkAni()->text();
        if (what == "Options Close")
            return frmOptions().cmdClose()->text();
    }
    if (what.startsWith("How to Play")) {
        frmHowToPlay().openFor(MainMod::kPoker);
        if (what == "How to Play caption")
            return frmHowToPlay().widget()->windowTitle();
        if (what == "How to Play text")
            return frmHowToPlay().txtHowToPlay()->toPlainText();
    }
    if (what.startsWith("About")) {
        frmAbout().open();
        if (what == "About caption")
            return frmAbout().dialog()->windowTitle();
        if (what == "About visit")
            return frmAbout().Label1()->text();
        if (what == "About version")
            return frmAbout().lblVersion()->text();
        if (what == "About address")
            return frmAbout().lblUrl(1)->text();
    }
    if (what == "question Yes" || what == "question No") {
        // The buttons a question shows: Qt's own texts.
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return box.button(what == "question Yes" ? QMessageBox::Yes : QMessageBox::No)->text();
    }
    return QStringLiteral("<no probe %1>").arg(what);
}
// The access key of a caption ("E&xit": x), lower case; none for a caption without one.
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// Every menu of the bar, and each menu under it: the visible entries whose keys repeat.
QStringList repeatedKeys(const QString& menuName, const QList<QAction*>& actions)
{
    QStringList repeated;
    QHash<QChar, QString> seen;
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        // An entry without a key (the game window's How To Play entry has none) repeats none.
        const QChar key = accessKey(a->text());
        if (!key.isNull() && seen.contains(key))
            repeated << QStringLiteral("%1: %2 and %3").arg(menuName, seen[key], a->text());
        else if (!key.isNull())
            seen.insert(key, a->text());
        if (QMenu* sub = a->menu())
            repeated += repeatedKeys(a->text(), sub->actions());
    }
    return repeated;
}
// The text a control shows, without its access-key marks.
QString shownText(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()) ? label->text() : QString();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Every text-bearing control that shows in `window`.
QList<QWidget*> textControls(QWidget* window)
{
    QList<QWidget*> found;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(window) || (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)))
            continue;
        if (!shownText(w).trimmed().isEmpty())
            found.append(w);
    }
    return found;
}

QRect inWindow(const QWidget* w, const QWidget* window, const QRect& r)
{
    return r.translated(w->mapTo(window, QPoint(0, 0)));
}

// Where a label's text is drawn, as its paint lays it out, and the room it has there, in the
// label's own coordinates.
struct TextPlace {
    QRect text;
    QRect room;
};
TextPlace textPlace(const QLabel* label)
{
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int flags = int(alignment) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A space that ends a left-aligned text draws nothing: what follows may stand over it.
    QString text = shownText(label);
    if (alignment & Qt::AlignLeft) {
        while (text.endsWith(u' '))
            text.chop(1);
    }
    return {QFontMetrics(label->font()).boundingRect(room, flags, text), room};
}

// What does not fit in `window`: a text that needs more room than its control gives it, a
// control that runs past the window, two texts drawn over each other. Empty when every text
// shows whole.
// The slots and English names of the program's games, as its table of games lists them.
QList<std::pair<int, QString>> gameSlots()
{
    TestApp app;
    QList<std::pair<int, QString>> out;
    for (const Game& game : Forms::instance().games.all())
        out.append({game.slot, game.name});
    return out;
}

QStringList misfits(QWidget* window)
{
    QStringList wrong;
    const QList<QWidget*> controls = textControls(window);
    QList<QRect> drawn; // in the window
    for (QWidget* w : controls) {
        const QRect box = inWindow(w, window, w->rect());
        const QString name = QStringLiteral("%1 %2 \"%3\" at %4,%5 %6x%7")
                                 .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), shownText(w))
                                 .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
        if (!window->rect().contains(box))
            wrong << name + QStringLiteral(": past the window's %1x%2").arg(window->width()).arg(window->height());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const TextPlace place = textPlace(label);
            if (!place.room.contains(place.text))
                wrong << name + QStringLiteral(": its text needs %1x%2").arg(place.text.width()).arg(place.text.height());
            drawn << inWindow(w, window, place.text);
        } else {
            // A button's caption within what its style leaves for it beside the face's edge or
            // the indicator.
            QStyleOptionButton option;
            option.initFrom(w);
            option.text = qobject_cast<QAbstractButton*>(w)->text();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(w))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(w))
                contents = QStyle::SE_RadioButtonContents;
            const QRect room = w->style()->subElementRect(contents, &option, w);
            const QFontMetrics fm(w->font());
            const int needed = fm.horizontalAdvance(shownText(w));
            if (needed > room.width() || fm.height() > w->height())
                wrong << name + QStringLiteral(": its text needs %1 pixels of %2").arg(needed).arg(room.width());
            drawn << box;
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            if (drawn[i].intersects(drawn[j]))
                wrong << QStringLiteral("\"%1\" and \"%2\" overlap").arg(shownText(controls[i]), shownText(controls[j]));
        }
    }
    return wrong;
}
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Language::uninstall(); }

    void moneyFollowsTheRegion_data()
    {
        // The environment (empty: unset) and the amount 500 as the bankroll shows it.
        QTest::addColumn<QByteArrayList>("names");
        QTest::addColumn<QByteArrayList>("values");
        QTest::addColumn<QString>("money");
        const QByteArrayList names{"LC_ALL", "LC_MONETARY", "LANG", "LANGUAGE", "LC_MESSAGES"};
        const QString euros = QLocale(QLocale::French, QLocale::France).toCurrencyString(500.0);
        QTest::newRow("LANGUAGE=de, LANG=en_US") << names << QByteArrayList{"", "", "en_US.UTF-8", "de", ""}
                                                 << QStringLiteral("$500.00");
        QTest::newRow("LANGUAGE=fr, LANG=C") << names << QByteArrayList{"", "", "C.UTF-8", "fr", ""}
                                             << QStringLiteral("500.00");
        QTest::newRow("LC_MESSAGES=de_DE, LANG=en_US") << names << QByteArrayList{"", "", "en_US.UTF-8", "", "de_DE.UTF-8"}
                                                       << QStringLiteral("$500.00");
        QTest::newRow("LC_MONETARY=en_US over LANG=de_DE") << names << QByteArrayList{"", "en_US.UTF-8", "de_DE.UTF-8", "", ""}
                                                           << QStringLiteral("$500.00");
        QTest::newRow("LC_ALL=fr_FR over LC_MONETARY=en_US") << names << QByteArrayList{"fr_FR.UTF-8", "en_US.UTF-8", "", "", ""}
                                                             << euros;
        QTest::newRow("LANGUAGE=de, LANG=fr_FR") << names << QByteArrayList{"", "", "fr_FR.UTF-8", "de", ""} << euros;
        QTest::newRow("nothing set") << names << QByteArrayList{"", "", "", "", ""} << QStringLiteral("500.00");
    }

    void moneyFollowsTheRegion()
    {
        QFETCH(QByteArrayList, names);
        QFETCH(QByteArrayList, values);
        QFETCH(QString, money);
        QList<QByteArray> saved;
        for (const QByteArray& name : names)
            saved << qgetenv(name.constData());
        for (qsizetype i = 0; i < names.size(); ++i)
            qputenv(names[i].constData(), values[i]);
        const QLocale regional = Language::regional();
        for (qsizetype i = 0; i < names.size(); ++i)
            qputenv(names[i].constData(), saved[i]);
        QCOMPARE(regional.toCurrencyString(500.0), money);
    }

    void windows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("shown");
        struct Row {
            const char* what;
            const char* en;
            const char* de;
            const char* fr;
        };
        const Row rows[] = {
            {"selection title", "Select a game", "Spiel auswählen", "Choisissez un jeu"},
            {"selection File menu", "&File", "&Datei", "&Fichier"},
            {"selection Help menu", "&Help", "&Hilfe", "&Aide"},
            {"selection Exit", "E&xit", "&Beenden", "&Quitter"},
            {"selection New Game Solitaire", "&Solitaire", "&Solitär", "&Solitaire"},
            {"selection Solitaire label", "Solitaire", "Solitär", "Solitaire"},
            {"Poker title", "Poker", "Poker", "Poker"},
            {"Poker Deal", "&Deal", "&Geben", "&Distribuer"},
            {"Poker Shuffle", "Shuffle", "Mischen", "Mélanger"},
            {"Poker message", "Click a card to hold it", "Karte zum Halten anklicken", "Cliquez sur une carte pour la garder"},
            {"Poker deck", "Deck (52)", "Stapel (52)", "Pioche (52)"},
            {"Poker Return to Main Menu", "&Return to Main Menu", "&Zurück zum Hauptmenü", "&Retour au menu principal"},
            {"Poker How to Play", "How To Play Poker", "Spielanleitung Poker", "Comment jouer\u00a0: Poker"},
            {"Poker table for screen readers", "Poker table", "Pokertisch", "Table de poker"},
            {"Solitaire title", "Solitaire", "Solitär", "Solitaire"},
            {"Options caption", "Options - Poker", "Optionen - Poker", "Options - Poker"},
            {"Options General tab", "General", "Allgemein", "Général"},
            {"Options animation box", "Show Card Animation", "Karten animieren", "Animer les cartes"},
            {"Options Close", "Close", "Schließen", "Fermer"},
            {"How to Play caption", "How to Play ... Poker", "Spielanleitung ... Poker", "Comment jouer ... Poker"},
            // (the text box gives a no-break space back as a plain one)
            {"How to Play text", "This is how to play Poker", "So wird Poker gespielt", "Voici comment jouer : Poker"},
            {"About caption", "About Pastrel", "Über Pastrel", "À propos de Pastrel"},
            {"About visit", "Visit my web site at: ", "Meine Website: ", "Mon site web\u00a0: "},
            // The version line and the addresses are the same in every language.
            {"About version", "Version 1.0.0", "Version 1.0.0", "Version 1.0.0"},
            {"About address", "www.pastrel-games.example.net", "www.pastrel-games.example.net", "www.pastrel-games.example.net"},
            {"question Yes", "&Yes", "&Ja", "&Oui"},
            {"question No", "&No", "&Nein", "&Non"},
        };
        // English as the system asks for it in several ways; Arabic has a Qt catalogue on the
        // system but none of Pastrel's, so its windows and Qt's buttons stay English together.
        for (const char* english : {"C", "en_US", "ar_EG"})
            for (const Row& r : rows)
                QTest::addRow("%s: %s", english, r.what) << english << r.what << QString::fromUtf8(r.en);
        for (const Row& r : rows) {
            QTest::addRow("de_DE: %s", r.what) << "de_DE" << r.what << QString::fromUtf8(r.de);
            QTest::addRow("fr_FR: %s", r.what) << "fr_FR" << r.what << QString::fromUtf8(r.fr);
        }
    }
    void windows()
    {
        QFETCH(QString, locale);
        QFETCH(QString, what);
        QFETCH(QString, shown);
        const QString expectedLanguage = locale.startsWith("de") || locale.startsWith("fr") ? locale.left(2) : QString();
        QCOMPARE(Language::install(QLocale(locale)), expectedLanguage);
        TestApp app;
        QVERIFY(app.start());
        QCOMPARE(probe(what), shown);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // In every language each menu's entries have a key of their own.
    void accessKeys_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("game");
        const QList<std::pair<int, QString>> games = gameSlots();
        for (const char* locale : {"C", "de_DE", "fr_FR"}) {
            QTest::addRow("%s, selection", locale) << locale << 0;
            for (const auto& [slot, name] : games)
                QTest::addRow("%s, %s", locale, qPrintable(name)) << locale << slot;
        }
    }
    void accessKeys()
    {
        QFETCH(QString, locale);
        QFETCH(int, game);
        Language::install(QLocale(locale));
        TestApp app;
        QVERIFY(app.start());
        QMainWindow* window = frmMain().mainWindow();
        if (game != 0) {
            frmMain().LoadGame(static_cast<std::int16_t>(game));
            window = Forms::instance().games.bySlot(game)->window().mainWindow();
        }
        QVERIFY(window);
        const QStringList repeated = repeatedKeys(QStringLiteral("menu bar"), window->menuBar()->actions());
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QStringLiteral("; "))));
    }

    // The selection window's heading stands where the English one does, centred on the same
    // point whatever its length; the English one keeps its own place.
    void headingKeepsItsCentre_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"C", "de_DE", "fr_FR"})
            QTest::newRow(locale) << locale;
    }
    void headingKeepsItsCentre()
    {
        QFETCH(QString, locale);
        int englishCentre2 = 0; // twice the centre, exact
        {
            TestApp app;
            QVERIFY(app.start());
            const QLabel* heading = frmMain().Label1();
            QCOMPARE(heading->x(), 176);
            englishCentre2 = 2 * heading->x() + heading->width();
        }
        Language::install(QLocale(locale));
        TestApp app;
        QVERIFY(app.start());
        const QLabel* heading = frmMain().Label1();
        QCOMPARE(heading->width(), heading->sizeHint().width());
        QVERIFY2(std::abs(2 * heading->x() + heading->width() - englishCentre2) <= 1,
                 qPrintable(QStringLiteral("%1 at x %2, %3 wide").arg(heading->text()).arg(heading->x()).arg(heading->width())));
    }

    // Longer texts still fit: in every window, each control's text has the room it needs,
    // nothing runs past the window and no two texts are drawn over each other, in English as
    // in German and French (run at ratios 1 and 2, offscreen and on an X server).
    // Every game's window, Options tab and How to Play are walked from the table of games; Poker's
    // table is looked at in each of its states besides.
    void textsFit_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("game");
        const QList<std::pair<int, QString>> games = gameSlots();
        for (const char* locale : {"C", "de_DE", "fr_FR"}) {
            for (const char* window : {"selection", "Options General", "About"})
                QTest::addRow("%s: %s", locale, window) << locale << window << 0;
            for (const auto& [slot, name] : games)
                for (const char* window : {"game", "Options", "How to Play"})
                    QTest::addRow("%s: %s %s", locale, window, qPrintable(name)) << locale << window << slot;
            for (const char* window : {"Poker dealt", "Poker result", "Poker broke"})
                QTest::addRow("%s: %s", locale, window) << locale << window << int(MainMod::kPoker);
        }
    }
    void textsFit()
    {
        QFETCH(QString, locale);
        QFETCH(QString, window);
        QFETCH(int, game);
        Language::install(QLocale(locale));
        TestApp app;
        QVERIFY(app.start());
        MainMod::blnAnimate = kFalse;
        const auto slot = static_cast<std::int16_t>(game);
        QWidget* shown = frmMain().mainWindow();
        if (window == "game") {
            frmMain().LoadGame(slot);
            GameWindow& opened = Forms::instance().games.bySlot(slot)->window();
            opened.action("mnuNew")->trigger();
            shown = opened.mainWindow();
        } else if (window.startsWith("Poker")) {
            frmMain().LoadGame(MainMod::kPoker);
            FrmPoker& poker = frmPoker();
            poker.action("mnuNew")->trigger();
            poker.cmdGo()->click();
            if (window == "Poker broke") {
                // The longest result line: a losing hand kept whole, and the last stake gone.
                PokerRules& rules = poker.rules();
                const std::int16_t losing[] = {4, 17, 34, 43, 48}; // 2, 5, 9, Jack, King of four suits
                for (int i = 1; i <= PokerRules::kSlots; ++i) {
                    rules.intHand[i] = losing[i - 1];
                    rules.blnHeld[i] = kTrue;
                }
                rules.sngMoney = 0;
            }
            if (window == "Poker result" || window == "Poker broke")
                poker.cmdGo()->click();
            if (window == "Poker broke")
                QVERIFY(poker.lblHand()->text().contains(u'\n'));
            shown = poker.mainWindow();
        } else if (window.startsWith("Options")) {
            frmOptions().openFor(window == "Options" ? slot : MainMod::kPoker);
            if (window == "Options General")
                frmOptions().tabOptions()->setCurrentIndex(frmOptions().generalTab());
            shown = frmOptions().widget();
        } else if (window == "How to Play") {
            frmHowToPlay().openFor(slot);
            shown = frmHowToPlay().widget();
        } else if (window == "About") {
            frmAbout().open();
            shown = frmAbout().dialog();
        }
        QVERIFY(shown && shown->isVisible());
        QVERIFY(!textControls(shown).isEmpty());
        const QStringList wrong = misfits(shown);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A second install replaces the first; uninstall brings English back.
    void replaceAndRemove()
    {
        QCOMPARE(Language::install(QLocale("de_DE")), QString("de"));
        QCOMPARE(Language::install(QLocale("fr_FR")), QString("fr"));
        {
            TestApp app;
            QVERIFY(app.start());
            QCOMPARE(probe("selection File menu"), QString("&Fichier"));
            QCOMPARE(probe("question No"), QString("&Non"));
        }
        Language::uninstall();
        TestApp app;
        QVERIFY(app.start());
        QCOMPARE(probe("selection File menu"), QString("&File"));
        QCOMPARE(probe("question No"), QString("&No"));
    }

    // The names a screen reader says for the cards: the value and the suit in the language's order.
    void cardNames_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("name");
        QTest::newRow("en ace of spades") << "C" << 0 << "Ace of Spades";
        QTest::newRow("de ace of spades") << "de_DE" << 0 << "Pik-Ass";
        QTest::newRow("fr ace of spades") << "fr_FR" << 0 << "As de pique";
        QTest::newRow("en queen of hearts") << "en_US" << 45 << "Queen of Hearts";
        QTest::newRow("de queen of hearts") << "de_DE" << 45 << "Herz-Dame";
        QTest::newRow("fr queen of hearts") << "fr_FR" << 45 << "Dame de cœur";
        QTest::newRow("fr ten of diamonds") << "fr_FR" << 38 << "Dix de carreau";
        QTest::newRow("de card back") << "de_DE" << 54 << "Kartenrückseite 54";
    }
    void cardNames()
    {
        QFETCH(QString, locale);
        QFETCH(int, card);
        QFETCH(QString, name);
        Language::install(QLocale(locale));
        QCOMPARE(CardNames::name(card), name);
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
