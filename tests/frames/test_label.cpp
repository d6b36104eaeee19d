// A label keeps its text as drawn and copies it on a repaint. What it shows must be exactly what
// a plain QLabel with the same text, font, colour, size and alignment shows over the same table,
// before and after any of those changes. CTest runs this at device pixel ratios 1, 1.5 and 2
// (QT_SCALE_FACTOR).
#include "imagediff.h"
#include "frames/controls.h"
#include "frames/style.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QtTest>
#include <functional>
#include <memory>

namespace {
// Two tables side by side in one window: on the left our label, on the right a plain QLabel,
// each in a dark green box of its own.
struct Pair {
    QWidget window;
    QWidget* leftBox = nullptr;
    QWidget* rightBox = nullptr;
    Label* mine = nullptr;
    QLabel* plain = nullptr;

    Pair(const QString& text, const QFont& font, Qt::Alignment align, const QRect& geometry)
    {
        for (QWidget** box : {&leftBox, &rightBox}) {
            *box = new QWidget(&window);
            QPalette pal = (*box)->palette();
            pal.setColor(QPalette::Window, Style::kTable);
            (*box)->setPalette(pal);
            (*box)->setAutoFillBackground(true);
        }
        leftBox->setGeometry(0, 0, 300, 90);
        rightBox->setGeometry(300, 0, 300, 90);
        mine = makeLabel(leftBox, text, geometry.x(), geometry.y(), geometry.width(), geometry.height(), font,
                         Style::kWhite, align, false);
        plain = new QLabel(text, rightBox);
        plain->setTextFormat(Qt::PlainText);
        plain->setAttribute(Qt::WA_TranslucentBackground);
        plain->setFont(font);
        QPalette pal = plain->palette();
        pal.setColor(QPalette::WindowText, Style::kWhite);
        plain->setPalette(pal);
        plain->setAlignment(align);
        plain->setGeometry(geometry);
        // Disabled text in a colour of its own, so that the state shows.
        for (QLabel* l : {static_cast<QLabel*>(mine), plain}) {
            QPalette disabled = l->palette();
            disabled.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
            l->setPalette(disabled);
        }
        window.resize(600, 90);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    bool exposed = false;

    // Both labels changed the same way.
    void apply(const std::function<void(QLabel*)>& change)
    {
        change(mine);
        change(plain);
    }

    // The window as the screen shows it, each box cut out.
    std::pair<QImage, QImage> shown()
    {
        window.repaint();
        const QImage all = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = all.devicePixelRatio();
        const int half = static_cast<int>(300 * r);
        return {all.copy(0, 0, half, all.height()), all.copy(half, 0, half, all.height())};
    }
};

bool wholeRatio() { return qApp->devicePixelRatio() == std::floor(qApp->devicePixelRatio()); }

using Change = std::function<void(QLabel*)>;
} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Qt::Alignment)

class TestLabel : public QObject {
    Q_OBJECT
private slots:
    void looksAsQLabel_data();
    void looksAsQLabel();
    void followsEveryChange_data();
    void followsEveryChange();
    void repaintDrawsNoTextAgain();
    void keptLooksComeBack();
    void remembersItsSizes();
    void measuresAsQLabel_data();
    void measuresAsQLabel();
};

void TestLabel::looksAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Qt::Alignment>("align");
    QTest::addColumn<QRect>("geometry");
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("pile count, large") << "Deck (52)" << Style::msSansSerif(13.5) << topLeft << QRect(3, 9, 80, 24);
    QTest::newRow("centred result") << "Two Pair - $10" << Style::msSansSerif(9.75)
                                    << (Qt::AlignHCenter | Qt::AlignTop) << QRect(15, 5, 270, 37);
    QTest::newRow("two lines") << "Lose\r\nYou've ran out of money.  Start a new game" << Style::msSansSerif(9.75)
                               << (Qt::AlignHCenter | Qt::AlignTop) << QRect(0, 5, 300, 40);
    QTest::newRow("right aligned") << "Discard (12)" << Style::msSansSerif(13.5) << (Qt::AlignRight | Qt::AlignTop)
                                   << QRect(150, 40, 140, 24);
    QTest::newRow("centred both ways, odd place") << "$1,000.00" << Style::msSansSerif(13.5, true) << Qt::Alignment(Qt::AlignCenter)
                                                  << QRect(33, 27, 101, 31);
    QTest::newRow("empty") << QString() << Style::msSansSerif(9.75) << topLeft << QRect(4, 4, 71, 13);
    QTest::newRow("a tab") << "Hands\tDealt: 7" << Style::msSansSerif(9.75) << topLeft << QRect(4, 4, 200, 13);
}

void TestLabel::looksAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(Qt::Alignment, align);
    QFETCH(QRect, geometry);
    Pair pair(text, font, align, geometry);
    const auto [mine, plain] = pair.shown();
    QVERIFY2(mine == plain, firstDifference(mine, plain).constData());
    // Shown again from what was kept, still the same.
    const auto [again, plainAgain] = pair.shown();
    QVERIFY2(again == plainAgain, firstDifference(again, plainAgain).constData());
}

void TestLabel::followsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("text") << Change([](QLabel* l) { l->setText(QStringLiteral("Deck (47)")); });
    QTest::newRow("text of the same length") << Change([](QLabel* l) { l->setText(QStringLiteral("Deck (53)")); });
    QTest::newRow("colour") << Change([](QLabel* l) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
        l->setPalette(pal);
    });
    QTest::newRow("font") << Change([](QLabel* l) { l->setFont(Style::msSansSerif(9.75)); });
    QTest::newRow("bold") << Change([](QLabel* l) { l->setFont(Style::msSansSerif(13.5, true)); });
    QTest::newRow("alignment") << Change([](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignBottom); });
    QTest::newRow("size") << Change([](QLabel* l) { l->resize(50, 14); });
    QTest::newRow("disabled") << Change([](QLabel* l) { l->setEnabled(false); });
    QTest::newRow("word wrap") << Change([](QLabel* l) {
        l->setText(QStringLiteral("Deck of cards in a long line"));
        l->setWordWrap(true);
    });
}

void TestLabel::followsEveryChange()
{
    QFETCH(Change, change);
    Pair pair(QStringLiteral("Deck (52)"), Style::msSansSerif(13.5), Qt::AlignLeft | Qt::AlignTop,
              QRect(3, 9, 120, 48));
    const auto [before, plainBefore] = pair.shown();
    QVERIFY2(before == plainBefore, firstDifference(before, plainBefore).constData());
    pair.apply(change);
    const auto [after, plainAfter] = pair.shown();
    // The change shows on the plain label; ours must show it the same, not what it kept.
    QVERIFY(plainAfter != plainBefore);
    QVERIFY2(after == plainAfter, firstDifference(after, plainAfter).constData());
}

void TestLabel::repaintDrawsNoTextAgain()
{
    Pair pair(QStringLiteral("Discard (3)"), Style::msSansSerif(13.5), Qt::AlignLeft | Qt::AlignTop,
              QRect(10, 10, 120, 24));
    QVERIFY(pair.exposed);
    // The first paint of a look draws the text; painted again, the label keeps what it drew.
    (void)pair.shown();
    pair.mine->repaint();
    const int first = pair.mine->textDraws();
    // Repaints of every kind: the whole label, a part of it, the box beneath it.
    pair.mine->repaint();
    pair.mine->repaint(QRect(5, 5, 20, 10));
    pair.leftBox->repaint(QRect(0, 0, 60, 60));
    (void)pair.mine->grab(QRect(2, 2, 30, 12));
    (void)pair.shown();
    if (wholeRatio()) {
        QVERIFY(first >= 1);
        QCOMPARE(pair.mine->textDraws(), first);
        // A new caption is kept once painted twice, whatever repaints follow.
        pair.mine->setText(QStringLiteral("Discard (4)"));
        pair.mine->repaint();
        QCOMPARE(pair.mine->textDraws(), first);
        pair.mine->repaint();
        pair.mine->repaint();
        pair.leftBox->repaint();
        QCOMPARE(pair.mine->textDraws(), first + 1);
    } else {
        // Between whole device pixels it draws as QLabel does, keeping nothing.
        QCOMPARE(pair.mine->textDraws(), 0);
    }
}

void TestLabel::keptLooksComeBack()
{
    // A pile's count, painted at every frame of a card flying beneath it: its picture is kept
    // from the first paint, and a count it showed before is copied, not drawn, however it looks.
    Pair pair(QStringLiteral("Deck (52)"), Style::msSansSerif(13.5), Qt::AlignLeft | Qt::AlignTop,
              QRect(3, 9, 120, 24));
    QVERIFY(pair.exposed);
    pair.mine->setKeepsFirstPaint(true);
    const auto showCount = [&](int n) {
        pair.apply([n](QLabel* l) { l->setText(QStringLiteral("Deck (%1)").arg(n)); });
        const auto [mine, plain] = pair.shown();
        return mine == plain ? QByteArray() : QByteArray::number(n) + ": " + firstDifference(mine, plain);
    };
    const int start = pair.mine->textDraws();
    for (int n = 51; n >= 47; --n)
        QVERIFY2(showCount(n).isEmpty(), showCount(n).constData());
    const int drawn = pair.mine->textDraws();
    if (wholeRatio())
        QCOMPARE(drawn, start + 5);
    // A new game: the same counts again, and a colour change between two rounds.
    for (int round = 0; round < 2; ++round)
        for (int n = 52; n >= 47; --n)
            QVERIFY2(showCount(n).isEmpty(), showCount(n).constData());
    if (wholeRatio())
        QCOMPARE(pair.mine->textDraws(), drawn + 1); // "Deck (52)" was the first look, drawn once more
    pair.apply([](QLabel* l) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
        l->setPalette(pal);
    });
    for (int n = 52; n >= 47; --n)
        QVERIFY2(showCount(n).isEmpty(), showCount(n).constData());
}

void TestLabel::remembersItsSizes()
{
    // An auto-sized label measures a caption once; a caption seen before takes its size again,
    // the size QLabel gives it, until the font changes.
    Label label(QStringLiteral("Deck (52)"), nullptr);
    label.setFont(Style::msSansSerif(13.5));
    label.setAutoSize(true);
    const int first = label.measures();
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label.font());
    for (int round = 0; round < 2; ++round) {
        for (const char* text : {"Deck (52)", "Deck (9)", "Deck (47)", "Deck (0)"}) {
            label.setCaption(QString::fromLatin1(text));
            plain.setText(QString::fromLatin1(text));
            plain.adjustSize();
            QCOMPARE(label.size(), plain.size());
        }
    }
    QCOMPARE(label.measures(), first + 3);
    label.setFont(Style::msSansSerif(20));
    plain.setFont(label.font());
    label.setCaption(QStringLiteral("Deck (9)"));
    plain.setText(QStringLiteral("Deck (9)"));
    plain.adjustSize();
    QCOMPARE(label.size(), plain.size());
    QCOMPARE(label.measures(), first + 4);
    label.setMargin(4);
    plain.setMargin(4);
    label.setCaption(QStringLiteral("Deck (9)"));
    plain.adjustSize();
    QCOMPARE(label.size(), plain.size());
}

void TestLabel::measuresAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<Qt::Alignment>("align");
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("count") << "Hands Dealt: 117" << QApplication::font() << topLeft;
    QTest::newRow("large, right") << "Discard (12)" << Style::msSansSerif(13.5) << (Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("centred, bold") << "$1,000.00" << Style::msSansSerif(13.5, true) << Qt::Alignment(Qt::AlignCenter);
    QTest::newRow("two lines") << "Lose\r\nYou've ran out of money.  Start a new game" << Style::msSansSerif(9.75)
                               << (Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("right to left") << QString::fromUtf8("\u05e7\u05dc\u05e4\u05d9\u05dd (52)") << Style::msSansSerif(13.5)
                                   << topLeft;
    QTest::newRow("a tab") << "Hands\tDealt: 7" << Style::msSansSerif(9.75) << topLeft;
    QTest::newRow("an ampersand") << "Deal & Draw" << Style::msSansSerif(9.75) << topLeft;
    QTest::newRow("empty") << QString() << Style::msSansSerif(9.75) << topLeft;
}

void TestLabel::measuresAsQLabel()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(Qt::Alignment, align);
    // Measured as a plain line, and as QLabel measures once it has a margin, a frame or word
    // wrap: the size QLabel gives, and the one an auto-sized label takes.
    const QList<std::function<void(QLabel*)>> setups{
        [](QLabel*) {},
        [](QLabel* l) { l->setMargin(3); },
        [](QLabel* l) { l->setFrameShape(QFrame::Box); },
        [](QLabel* l) { l->setWordWrap(true); },
        [](QLabel* l) { l->setMinimumSize(150, 30); },
    };
    for (qsizetype i = 0; i < setups.size(); ++i) {
        Label label(text, nullptr);
        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
            l->setFont(font);
            l->setAlignment(align);
            setups[i](l);
        }
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        label.setAutoSize(true);
        plain.adjustSize();
        QCOMPARE(label.size(), plain.size());
    }
}

QTEST_MAIN(TestLabel)
#include "test_label.moc"
