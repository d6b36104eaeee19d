/*
 * Checks the rules behind clickable links: default colours, the table that ties label objects to
 * addresses, and the conversion of a bare web address into an https URL. No window is needed, as
 * plain QObjects stand in for the labels and results are compared directly. Qt Test runs a _data
 * slot before the test of the same name, which then fetches one row at a time.
 */
#include "links/linktable_rules.h"
#include "links/weburl_rules.h"

#include <QObject>
#include <QtTest/QtTest>
#include <memory>

class TestLinkRules : public QObject {
    Q_OBJECT
private slots:
    void defaultsFillOnlyUnsetColours_data();
    void defaultsFillOnlyUnsetColours();
    void entriesAreNumberedFromOneInCallOrder();
    void matchingIsByIdentityOnly();
    void destroyedLabelNeverMatchesAgain();
    void plainWebAddressesBecomeHttps_data();
    void plainWebAddressesBecomeHttps();
    void anythingElseIsRefused_data();
    void anythingElseIsRefused();
};

void TestLinkRules::defaultsFillOnlyUnsetColours_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("expectedLink");
    QTest::addColumn<int>("expectedHover");
    // A colour of 0 means unset and is replaced, so black cannot be asked for through this value.
    QTest::newRow("both unset") << 0 << 0 << 0x00FF0000 << 0x000066FF;
    QTest::newRow("link set") << 0x00123456 << 0 << 0x00123456 << 0x000066FF;
    QTest::newRow("hover set") << 0 << 0x00ABCDEF << 0x00FF0000 << 0x00ABCDEF;
    // The smallest value above 0 must survive, which shows that nothing but 0 itself counts as
    // unset.
    QTest::newRow("both set") << 0x00000001 << 0x00FFFFFF << 0x00000001 << 0x00FFFFFF;
}

void TestLinkRules::defaultsFillOnlyUnsetColours()
{
    QFETCH(int, link);
    QFETCH(int, hover);
    // fillDefaults() changes its arguments in place, so it is given copies of the row's values.
    std::int32_t l = link, h = hover;
    LinkColours::fillDefaults(l, h);
    // QTEST compares with the named column of the current row and needs the column's type, hence
    // the cast to int.
    QTEST(int(l), "expectedLink");
    QTEST(int(h), "expectedHover");
}

void TestLinkRules::entriesAreNumberedFromOneInCallOrder()
{
    QObject a, b;
    LinkTable table;
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.add(&a, QStringLiteral("first.example.org")), 1);
    QCOMPARE(table.add(&b, QStringLiteral("second.example.org")), 2);
    // The same label again gets a further entry and does not replace its first one, so one label
    // can own several numbers, here 1 and 3.
    QCOMPARE(table.add(&a, QStringLiteral("third.example.org")), 3);
    QCOMPARE(table.count(), 3);
    QCOMPARE(table.at(1).strUrl, QStringLiteral("first.example.org"));
    QCOMPARE(table.at(3).strUrl, QStringLiteral("third.example.org"));
    QCOMPARE(table.entriesOf(&a), (QList<std::int32_t>{1, 3}));
    QCOMPARE(table.entriesOf(&b), (QList<std::int32_t>{2}));
}

void TestLinkRules::matchingIsByIdentityOnly()
{
    // Both objects carry the same name, so a match by name would wrongly take the twin for the
    // label.
    QObject a, twin;
    a.setObjectName(QStringLiteral("lblUrl(0)"));
    twin.setObjectName(QStringLiteral("lblUrl(0)"));
    LinkTable table;
    table.add(&a, QStringLiteral("www.example.org"));
    QVERIFY(table.at(1).refersTo(&a));
    QVERIFY(!table.at(1).refersTo(&twin));
    QVERIFY(!table.at(1).refersTo(nullptr));
    QVERIFY(table.entriesOf(&twin).isEmpty());
}

void TestLinkRules::destroyedLabelNeverMatchesAgain()
{
    LinkTable table;
    auto gone = std::make_unique<QObject>();
    // Kept for comparison only; after the reset nothing may be read through it.
    const QObject* address = gone.get();
    table.add(gone.get(), QStringLiteral("www.example.org"));
    gone.reset();
    QCOMPARE(table.count(), 1); // entries are never removed
    // The entry stays but its pointer turns null with the label, so the old address has nothing
    // left to match.
    QVERIFY(table.at(1).lblLink.isNull());
    QVERIFY(!table.at(1).refersTo(address));
    // A newcomer may well be given the freed address: it still has no entry.
    auto next = std::make_unique<QObject>();
    QVERIFY(table.entriesOf(next.get()).isEmpty());
    // The entry now holds a null pointer, and a plain comparison would find it equal to nullptr; a
    // search for no label must still find nothing.
    QVERIFY(table.entriesOf(nullptr).isEmpty());
}

void TestLinkRules::plainWebAddressesBecomeHttps_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url");
    QTest::newRow("host") << "www.example.org" << "https://www.example.org";
    QTest::newRow("two labels") << "example.net" << "https://example.net";
    // Only the host is lower-cased, since host names ignore case; a path may depend on it and is
    // kept as given.
    QTest::newRow("host is lower-cased") << "WWW.Example.ORG" << "https://www.example.org";
    QTest::newRow("path") << "www.example.org/cards/index.html" << "https://www.example.org/cards/index.html";
    QTest::newRow("query and fragment") << "www.example.org/a?b=1&c=2#top" << "https://www.example.org/a?b=1&c=2#top";
    QTest::newRow("hyphens and digits") << "card-2-notes.example.org" << "https://card-2-notes.example.org";
    QTest::newRow("path keeps its case") << "example.org/Rules" << "https://example.org/Rules";
}

void TestLinkRules::plainWebAddressesBecomeHttps()
{
    QFETCH(QString, target);
    const QUrl url = webAddressUrl(target);
    // Checked first, because an invalid URL would fail the next comparisons without showing which
    // target was refused.
    QVERIFY2(url.isValid(), qPrintable(target));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QTEST(url.toString(QUrl::FullyEncoded), "url");
}

void TestLinkRules::anythingElseIsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("empty") << "";
    QTest::newRow("file url") << "file:///etc/passwd";
    QTest::newRow("local path") << "/bin/sh";
    QTest::newRow("relative path") << "bin/sh";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("option") << "-x";
    QTest::newRow("http scheme") << "http://www.example.org";
    // Even the scheme that the function adds itself is refused: a target has to come without one.
    QTest::newRow("https scheme given") << "https://www.example.org";
    QTest::newRow("mailto") << "mailto:someone@example.org";
    QTest::newRow("user info") << "user@www.example.org";
    QTest::newRow("port") << "www.example.org:8080";
    QTest::newRow("blank inside") << "www.example.org rm";
    QTest::newRow("leading blank") << " www.example.org";
    QTest::newRow("newline") << "www.example.org\n/bin/sh";
    QTest::newRow("windows path") << "C:\\Windows\\notepad.exe";
    QTest::newRow("backslash in path") << "www.example.org\\..\\x";
    // A host needs at least two labels, so a name without a dot is refused.
    QTest::newRow("single label") << "localhost";
    // Its labels are digits, which are allowed inside a name, so counting labels and checking
    // their characters would not be enough to refuse it.
    QTest::newRow("ip address") << "127.0.0.1";
    QTest::newRow("dot only") << ".";
    QTest::newRow("empty label") << "www..example.org";
    // The final dot leaves an empty last label, refused like the empty one in the middle above.
    QTest::newRow("trailing dot") << "www.example.org.";
    QTest::newRow("label starts with hyphen") << "-www.example.org";
    // Refused as it stands, not converted to the ASCII form that international host names have.
    QTest::newRow("non-ascii host") << QString::fromUtf8("www.ex\xc3\xa4mple.org");
    QTest::newRow("tilde home") << "~/notes.txt";
    QTest::newRow("leading slashes") << "//www.example.org";
}

void TestLinkRules::anythingElseIsRefused()
{
    QFETCH(QString, target);
    // Refusal shows as an invalid QUrl; on failure the message prints the URL that was accepted
    // instead.
    QVERIFY2(!webAddressUrl(target).isValid(), qPrintable(webAddressUrl(target).toString()));
}

// Creates a QCoreApplication without a GUI, which is enough for QObject and QUrl.
QTEST_GUILESS_MAIN(TestLinkRules)
#include "test_link_rules.moc"
