/*
 * Checks how LinkMod turns labels into web links: MakeLink registers a label with its target and
 * paints it, HoverLink underlines it in the hover colour, ResetLinks puts a window's links back,
 * and OpenLink sends the registered targets to the opener. The link table and the two colours are
 * shared by the whole process, so init() clears them before each test. Opening is watched through
 * doubles that record addresses and message boxes. The last test does without them and runs the
 * real opener against Qt's URL handlers and a script on PATH.
 */
#include "frames/controls.h"
#include "frames/style.h"
#include "links/linkmod.h"
#include "recordingopener.h"
#include "scriptedboxes.h"

#include "platform/urlopener.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <QtTest/QtTest>
#include <memory>

namespace {
// These match LinkMod's colour numbers, which hold red in the lowest byte: 0x00FF0000 is blue 255,
// and 0x000066FF is red 255, green 102, blue 0.
const QColor kBlue(0, 0, 255);
const QColor kOrange(255, 102, 0);
const QColor kBlack(0, 0, 0);

// Records every address handed to the desktop; succeeds or fails as told.
QColor colourOf(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
bool underlined(const QLabel* label) { return label->font().underline(); }

// A window with labels of our own kind, as the windows build them.
struct Window {
    // Owns the labels too: they are its children, so a Window going out of scope deletes them.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    Label* add(const QString& text, QWidget* parent = nullptr)
    {
        return makeLabel(parent ? parent : widget.get(), text, 0, 0, 100, 13, Style::msSansSerif(8.25, true),
                         Style::kWhite, Qt::AlignLeft, true);
    }
};

// Stands for the desktop's handler of some schemes: records each address the desktop services
// hand it, so that nothing is opened.
class DesktopHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot of this name taking one QUrl: setUrlHandler() is given the name as a string
    // and finds the method at run time.
    void openUrl(const QUrl& url) { opened.append(url); }
};
} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void init();

    void firstMakeLinkGivesTheDefaults();
    void colourSetBeforeTheFirstLinkIsKept();
    void makeLinkLeavesTheUnderlineAlone();
    void zeroColoursDrawBlackUntilTheNextMakeLink();
    void newColoursReachLabelsOnlyWhenTouched();
    void hoverWorksOnAnyLabel();
    void resetTouchesOnlyRegisteredLabelsOfOurKind();
    void resetStaysInItsWindow();
    void resetReachesLabelsInsideContainers();
    void labelOfAClosedWindowNeverMatches();

    void openLinkOpensHttps();
    void labelRegisteredTwiceOpensTwice_data();
    void labelRegisteredTwiceOpensTwice();
    void unregisteredLabelOpensNothing();
    void hostileTargetsNeverReachTheDesktop_data();
    void hostileTargetsNeverReachTheDesktop();
    void theRealOpenerTakesOnlyHttps_data();
    void theRealOpenerTakesOnlyHttps();
};

// Runs before every test and every data row. Without it entries and colours from an earlier test
// would remain, and checks on entry 1 or on the default colours would depend on the order of
// running.
void TestLinks::init()
{
    LinkMod::ResetForTests();
}

void TestLinks::firstMakeLinkGivesTheDefaults()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    link->setTextColor(Style::kWhite);
    LinkMod::MakeLink(link, QStringLiteral("www.example.org"));

    QCOMPARE(colourOf(link), kBlue);
    QCOMPARE(LinkMod::lngLinkColor, 0x00FF0000);
    QCOMPARE(LinkMod::lngLinkHoverColor, 0x000066FF);
    QCOMPARE(LinkMod::lngLinkCount(), 1);
    QVERIFY(LinkMod::Links.at(1).refersTo(link));
    QCOMPARE(LinkMod::Links.at(1).strUrl, QStringLiteral("www.example.org"));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!underlined(link));
    QVERIFY(link->font().bold()); // face, size and weight stay as designed

    LinkMod::HoverLink(link);
    QCOMPARE(colourOf(link), kOrange);
    QVERIFY(underlined(link));
    QVERIFY(link->font().bold());
    LinkMod::ResetLinks(w.widget.get());
    QCOMPARE(colourOf(link), kBlue);
    QVERIFY(!underlined(link));
}

// Each colour is filled in on its own: the green given here is kept, while the zero for hovering
// counts as not set and becomes the default 0x000066FF.
void TestLinks::colourSetBeforeTheFirstLinkIsKept()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    LinkMod::SetLinkColors(0x0000FF00, 0);
    LinkMod::MakeLink(link, link->text());
    QCOMPARE(colourOf(link), QColor(0, 255, 0));
    QCOMPARE(LinkMod::lngLinkColor, 0x0000FF00);
    QCOMPARE(LinkMod::lngLinkHoverColor, 0x000066FF);
}

void TestLinks::makeLinkLeavesTheUnderlineAlone()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    LinkMod::HoverLink(link);
    LinkMod::MakeLink(link, link->text());
    QVERIFY(underlined(link));
    QCOMPARE(colourOf(link), kBlue);
}

// Zero means "not set" only to MakeLink; HoverLink and ResetLinks draw it as black. Registering
// the second label restores both defaults, and the next reset turns the first one blue too,
// because a reset paints with the colours now in force.
void TestLinks::zeroColoursDrawBlackUntilTheNextMakeLink()
{
    Window w;
    Label* first = w.add(QStringLiteral("one.example.org"));
    Label* second = w.add(QStringLiteral("two.example.org"));
    LinkMod::MakeLink(first, first->text());

    LinkMod::SetLinkColors(0, 0);
    LinkMod::ResetLinks(w.widget.get());
    QCOMPARE(colourOf(first), kBlack);
    LinkMod::HoverLink(first);
    QCOMPARE(colourOf(first), kBlack);
    QVERIFY(underlined(first));

    LinkMod::MakeLink(second, second->text());
    QCOMPARE(LinkMod::lngLinkColor, 0x00FF0000);
    QCOMPARE(LinkMod::lngLinkHoverColor, 0x000066FF);
    QCOMPARE(colourOf(second), kBlue);
    LinkMod::ResetLinks(w.widget.get());
    QCOMPARE(colourOf(first), kBlue);
    QVERIFY(!underlined(first));
}

void TestLinks::newColoursReachLabelsOnlyWhenTouched()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    LinkMod::MakeLink(link, link->text());
    LinkMod::SetLinkColors(0x00000080, 0x00008000);
    QCOMPARE(colourOf(link), kBlue); // what is on screen stays
    LinkMod::HoverLink(link);
    QCOMPARE(colourOf(link), QColor(0, 128, 0));
    LinkMod::ResetLinks(w.widget.get());
    QCOMPARE(colourOf(link), QColor(128, 0, 0));
}

void TestLinks::hoverWorksOnAnyLabel()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    Label* stray = w.add(QStringLiteral("not a link"));
    LinkMod::MakeLink(link, link->text());
    LinkMod::HoverLink(stray);
    QVERIFY(underlined(stray));
    QCOMPARE(colourOf(stray), kOrange);
    // It has no entry, so nothing ever puts it back.
    LinkMod::ResetLinks(w.widget.get());
    QVERIFY(underlined(stray));
    QCOMPARE(colourOf(stray), kOrange);
}

// The foreign label is registered and hovered like the other, but it is a plain QLabel. The button
// is given an underline and magenta text so that a stray change to it would show.
void TestLinks::resetTouchesOnlyRegisteredLabelsOfOurKind()
{
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    auto* button = new QPushButton(QStringLiteral("OK"), w.widget.get());
    auto* foreign = new QLabel(QStringLiteral("plain.example.org"), w.widget.get()); // class "QLabel"
    LinkMod::MakeLink(link, link->text());
    LinkMod::MakeLink(foreign, foreign->text());

    QPalette pal = button->palette();
    pal.setColor(QPalette::WindowText, Qt::magenta);
    pal.setColor(QPalette::ButtonText, Qt::magenta);
    button->setPalette(pal);
    QFont f = button->font();
    f.setUnderline(true);
    button->setFont(f);
    LinkMod::HoverLink(link);
    LinkMod::HoverLink(foreign);

    LinkMod::ResetLinks(w.widget.get());
    QCOMPARE(colourOf(link), kBlue);
    QVERIFY(!underlined(link));
    // Not of type "Label": skipped, although registered.
    QVERIFY(underlined(foreign));
    QCOMPARE(colourOf(foreign), kOrange);
    QCOMPARE(button->palette().color(QPalette::WindowText), QColor(Qt::magenta));
    QVERIFY(button->font().underline());
}

void TestLinks::resetStaysInItsWindow()
{
    // Both windows share one link table, so the reset has to pick its labels by window: inB is
    // registered and hovered too, yet keeps its underline.
    Window a, b;
    Label* inA = a.add(QStringLiteral("a.example.org"));
    Label* inB = b.add(QStringLiteral("b.example.org"));
    LinkMod::MakeLink(inA, inA->text());
    LinkMod::MakeLink(inB, inB->text());
    LinkMod::HoverLink(inA);
    LinkMod::HoverLink(inB);
    LinkMod::ResetLinks(a.widget.get());
    QVERIFY(!underlined(inA));
    QVERIFY(underlined(inB));
    LinkMod::ResetLinks(nullptr); // no window: nothing to do
    QVERIFY(underlined(inB));
}

// The label is a grandchild of the window here, so a reset that looked only at direct children
// would miss it.
void TestLinks::resetReachesLabelsInsideContainers()
{
    Window w;
    auto* box = new QWidget(w.widget.get());
    Label* link = w.add(QStringLiteral("www.example.org"), box);
    LinkMod::MakeLink(link, link->text());
    LinkMod::HoverLink(link);
    LinkMod::ResetLinks(w.widget.get());
    QVERIFY(!underlined(link));
}

void TestLinks::labelOfAClosedWindowNeverMatches()
{
    RecordingOpener opener;
    ScriptedMessageBoxes boxes;
    {
        // This window dies at the end of the block and takes its label along, but the entry stays
        // in the table with a null label.
        Window old;
        Label* label = old.add(QStringLiteral("old.example.org"));
        LinkMod::MakeLink(label, label->text());
    }
    Window fresh;
    Label* label = fresh.add(QStringLiteral("new.example.org"));
    // The new label may be given the memory of the old one; an entry that kept a bare address
    // could then match it and open old.example.org.
    QVERIFY(LinkMod::Links.entriesOf(label).isEmpty());
    LinkMod::MakeLink(label, label->text());
    QCOMPARE(LinkMod::lngLinkCount(), 2);
    QVERIFY(LinkMod::Links.at(1).lblLink.isNull());

    LinkMod::OpenLink(label);
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://new.example.org"))}));
    QVERIFY(boxes.shown.isEmpty());
}

void TestLinks::openLinkOpensHttps()
{
    RecordingOpener opener;
    ScriptedMessageBoxes boxes;
    Window w;
    Label* link = w.add(QStringLiteral("shown text"));
    LinkMod::MakeLink(link, QStringLiteral("www.example.org/cards"));
    LinkMod::OpenLink(link);
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/cards"))}));
    QVERIFY(boxes.shown.isEmpty());
    // Still registered: it opens again.
    LinkMod::OpenLink(link);
    QCOMPARE(opener.opened.size(), 2);
}

// The failures column is the number of message boxes at the end. In the third row succeed is true
// because the opener accepts both addresses, and the two failures arrive only afterwards.
void TestLinks::labelRegisteredTwiceOpensTwice_data()
{
    QTest::addColumn<bool>("succeed");
    QTest::addColumn<bool>("failLater"); // the desktop took both, and its opener failed later
    QTest::addColumn<int>("failures");
    QTest::newRow("both open") << true << false << 0;
    QTest::newRow("both fail") << false << false << 2;
    QTest::newRow("both fail after the click") << true << true << 2;
}

void TestLinks::labelRegisteredTwiceOpensTwice()
{
    QFETCH(bool, succeed);
    QFETCH(bool, failLater);
    QFETCH(int, failures);
    RecordingOpener opener;
    opener.succeed = succeed;
    ScriptedMessageBoxes boxes;
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    Label* other = w.add(QStringLiteral("other.example.org"));
    LinkMod::MakeLink(link, QStringLiteral("one.example.org"));
    LinkMod::MakeLink(other, other->text());
    // A second entry for the same label does not replace the first. One click opens both targets
    // in the order of registering and passes over the other label's entry between them.
    LinkMod::MakeLink(link, QStringLiteral("two.example.org"));

    LinkMod::OpenLink(link);
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl(QStringLiteral("https://one.example.org")),
                                         QUrl(QStringLiteral("https://two.example.org"))}));
    if (failLater) {
        // Nothing is said until the opener reports, then once per opening, and only once.
        QVERIFY(boxes.shown.isEmpty());
        opener.failLater();
        opener.failLater();
    }
    QCOMPARE(boxes.shown.size(), failures);
    for (const ScriptedMessageBoxes::Shown& s : boxes.shown) {
        QCOMPARE(s.text, QStringLiteral("Errors occured.  Could not open label link."));
        QCOMPARE(s.title, QStringLiteral("Error"));
        QCOMPARE(s.icon, Msg::Icon::Warning);
        QCOMPARE(s.buttons, Msg::Buttons::Ok);
    }
}

// A label without an entry gets a message of its own, different from that of a failed opening, and
// the opener is not asked. Two clicks make two boxes.
void TestLinks::unregisteredLabelOpensNothing()
{
    RecordingOpener opener;
    ScriptedMessageBoxes boxes;
    Window w;
    Label* stray = w.add(QStringLiteral("www.example.org"));
    LinkMod::OpenLink(stray); // empty table
    Label* link = w.add(QStringLiteral("link.example.org"));
    LinkMod::MakeLink(link, link->text());
    LinkMod::OpenLink(stray); // others registered, not this one
    QVERIFY(opener.opened.isEmpty());
    QCOMPARE(boxes.shown.size(), 2);
    for (const ScriptedMessageBoxes::Shown& s : boxes.shown) {
        QCOMPARE(s.text, QStringLiteral("Label Link not set up correctly, couldn't find url"));
        QCOMPARE(s.title, QStringLiteral("Error"));
        QCOMPARE(s.icon, Msg::Icon::Warning);
        QCOMPARE(s.buttons, Msg::Buttons::Ok);
    }
}

void TestLinks::hostileTargetsNeverReachTheDesktop_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file url") << "file:///etc/passwd";
    QTest::newRow("shell") << "/bin/sh";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("option") << "-x";
    QTest::newRow("empty") << "";
    QTest::newRow("other scheme") << "ftp://files.example.org";
    QTest::newRow("command line") << "www.example.org & rm -rf ~";
}

// A refused target gives the same message as a failed opening, but the opener is never asked. The
// label's text is a proper address, so falling back on it would show up in the opener's list.
void TestLinks::hostileTargetsNeverReachTheDesktop()
{
    QFETCH(QString, target);
    RecordingOpener opener;
    ScriptedMessageBoxes boxes;
    Window w;
    Label* link = w.add(QStringLiteral("www.example.org"));
    LinkMod::MakeLink(link, target);
    LinkMod::OpenLink(link);
    QVERIFY(opener.opened.isEmpty());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("Errors occured.  Could not open label link."));
}

void TestLinks::theRealOpenerTakesOnlyHttps_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("https") << "https://www.example.org/a?b=c" << true;
    QTest::newRow("HTTPS, any case") << "HTTPS://www.example.org/" << true;
    QTest::newRow("http") << "http://www.example.org/" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("mailto") << "mailto:someone@example.org" << false;
    QTest::newRow("no scheme") << "www.example.org" << false;
    QTest::newRow("invalid") << "https://www.exa mple.org:99999/" << false;
}

// The real opener, not a double, asked to open each address. Without the desktop's opener on
// the path it goes through Qt's desktop services, whose handlers of these schemes are replaced by
// a recorder; with a stand-in opener on the path (one that writes down what it is asked and
// fails), the address goes to it and its failure is reported once, later. Nothing is opened.
void TestLinks::theRealOpenerTakesOnlyHttps()
{
    QFETCH(QString, address);
    QFETCH(bool, handedOn);
    // StrictMode keeps QUrl from repairing the text, so a malformed address stays invalid.
    const QUrl url(address, QUrl::StrictMode);
    QCOMPARE(isWebAddress(url), handedOn);
#ifdef Q_OS_WIN
    QSKIP("the Windows shell has no handler a test may replace: only the rule is checked here");
#else
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // Puts PATH back whenever the function is left, also when a failing QCOMPARE returns early.
    // Declared after bin, it is destroyed before the directory is removed.
    struct Path {
        QByteArray saved = qgetenv("PATH");
        ~Path() { qputenv("PATH", saved); }
    } path;
    qputenv("PATH", QFile::encodeName(bin.path()));
    // The call returns the opener set before; null shows that no double is in place and
    // urlOpener() gives the real one.
    QVERIFY(setUrlOpener(nullptr) == nullptr);

    DesktopHandler handler;
    const QStringList schemes{"https", "http", "file", "mailto"};
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &handler, "openUrl");
    const bool opened = urlOpener().open(url, {});
    // Taken off before any check: a failing QCOMPARE returns, and Qt would be left with handlers
    // pointing to a destroyed object.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(opened, handedOn);
    QCOMPARE(handler.opened.size(), handedOn ? 1 : 0);
    if (handedOn)
        QCOMPARE(handler.opened.first(), url);

    const QString asked = bin.filePath(QStringLiteral("asked"));
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script appends its first argument to the file, so a second run would add a line and
    // spoil the comparison below. Exit code 3 makes it an opener that started but failed.
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit 3\n").arg(asked).toLocal8Bit());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    int failures = 0;
    // True only means that the address was handed on; the script's failure comes through the
    // callback later, while events are processed.
    QCOMPARE(urlOpener().open(url, [&failures] { ++failures; }), handedOn);
    if (handedOn) {
        QTRY_COMPARE(failures, 1);
        QFile said(asked);
        QVERIFY(said.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(said.readAll()).trimmed(), url.toString(QUrl::FullyEncoded));
    }
    // Leaves time for a second report, or for a script started for a refused address, to show up
    // before the final checks.
    QTest::qWait(100);
    QCOMPARE(failures, handedOn ? 1 : 0);
    QCOMPARE(QFile::exists(asked), handedOn);
#endif
}

QTEST_MAIN(TestLinks)
#include "test_links.moc"
