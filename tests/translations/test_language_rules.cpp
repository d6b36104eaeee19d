// The language Pastrel shows is the first of the system's preferred languages that it has a
// catalogue for, unless English comes first; anything else is English.
#include "app/language_rules.h"

#include <QtTest/QtTest>

// Checks the choice of language on plain string lists, without installing a catalogue. Qt Test
// runs choose() once for each row of choose_data(), pairing them by the _data suffix, and an empty
// result stands for English. A separate slot pins the list of shipped languages, on which the
// expected values of the rows depend.
class TestLanguageRules : public QObject {
    Q_OBJECT
private slots:
    void choose_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("German of Austria") << QStringList{"de-AT"} << "de";
        QTest::newRow("French of Canada") << QStringList{"fr-CA", "fr"} << "fr";
        QTest::newRow("POSIX form with encoding") << QStringList{"fr_FR.UTF-8"} << "fr";
        QTest::newRow("upper case") << QStringList{"DE"} << "de";
        QTest::newRow("English") << QStringList{"en-US", "en"} << "";
        QTest::newRow("C locale") << QStringList{"C"} << "";
        QTest::newRow("POSIX") << QStringList{"POSIX"} << "";
        QTest::newRow("nothing asked") << QStringList{} << "";
        QTest::newRow("not shipped alone") << QStringList{"ar-EG", "ar"} << "";
        // Both Italian entries are passed over without ending the search, so the third entry
        // decides.
        QTest::newRow("not shipped, then French") << QStringList{"it-IT", "it", "fr"} << "fr";
        // English ends the search at the first entry, though German is shipped.
        QTest::newRow("English before German") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("German before French") << QStringList{"de", "fr"} << "de";
        QTest::newRow("French before German") << QStringList{"fr", "de"} << "fr";
        // Codes must match whole: comparing only two letters would take "dev" for "de".
        QTest::newRow("a language that starts like one") << QStringList{"dev", "fro"} << "";
    }
    void choose()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, shown);
        QCOMPARE(Language::choose(preferred), shown);
    }

    // The list comparison also fixes the order.
    void shipped() { QCOMPARE(Language::shipped(), (QStringList{"de", "fr"})); }
};

QTEST_APPLESS_MAIN(TestLanguageRules)
#include "test_language_rules.moc"
