// A button keeps the faces it has drawn and copies one on a repaint in a look it has shown
// before. What it shows must be exactly what a plain QPushButton in the same state shows over
// the same table, in every state a game window puts it in, and after any change of look.
// CTest runs this at device pixel ratios 1, 1.5 and 2 (QT_SCALE_FACTOR).
#include "imagediff.h"
#include "frames/controls.h"
#include "frames/style.h"

#include <QApplication>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest/QtTest>
#include <functional>

namespace {
// Two tables side by side in one window: on the left our button, on the right a plain
// QPushButton, each over a dark green box of its own with a card-white patch half beneath it.
struct Pair {
    QWidget window;
    QWidget* boxes[2] = {};
    QPushButton* buttons[2] = {};
    Button* mine = nullptr;

    explicit Pair(const QString& text)
    {
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new QWidget(&window);
            QPalette pal = boxes[i]->palette();
            pal.setColor(QPalette::Window, Style::kTable);
            boxes[i]->setPalette(pal);
            boxes[i]->setAutoFillBackground(true);
            boxes[i]->setGeometry(150 * i, 0, 150, 80);
            auto* patch = new QWidget(boxes[i]);
            patch->setAutoFillBackground(true);
            patch->setGeometry(0, 0, 40, 80);
        }
        mine = new Button(text, boxes[0]);
        buttons[0] = mine;
        buttons[1] = new QPushButton(text, boxes[1]);
        for (QPushButton* b : buttons)
            b->setGeometry(15, 23, 81, 33);
        window.resize(300, 80);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    bool exposed = false;

    void apply(const std::function<void(QPushButton*)>& change)
    {
        for (QPushButton* b : buttons)
            change(b);
    }

    // The window as the screen shows it, each box cut out.
    std::pair<QImage, QImage> shown()
    {
        window.repaint();
        const QImage all = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int half = static_cast<int>(150 * all.devicePixelRatio());
        return {all.copy(0, 0, half, all.height()), all.copy(half, 0, half, all.height())};
    }
};

bool wholeRatio() { return qApp->devicePixelRatio() == std::floor(qApp->devicePixelRatio()); }

using Change = std::function<void(QPushButton*)>;
} // namespace

Q_DECLARE_METATYPE(Change)

class TestButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void looksAsQPushButton_data();
    void looksAsQPushButton();
    void repaintDrawsNoFaceAgain();
};

void TestButton::initTestCase()
{
    // As the program runs: the style's own picture cache is off.
    QPixmapCache::setCacheLimit(0);
}

void TestButton::looksAsQPushButton_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("as made") << Change([](QPushButton*) {});
    QTest::newRow("default") << Change([](QPushButton* b) { b->setDefault(true); });
    QTest::newRow("disabled") << Change([](QPushButton* b) { b->setEnabled(false); });
    QTest::newRow("default, disabled") << Change([](QPushButton* b) {
        b->setDefault(true);
        b->setEnabled(false);
    });
    QTest::newRow("focused") << Change([](QPushButton* b) { b->setFocus(Qt::TabFocusReason); });
    QTest::newRow("held down") << Change([](QPushButton* b) { b->setDown(true); });
    QTest::newRow("new caption") << Change([](QPushButton* b) { b->setText(QStringLiteral("Re&draw")); });
    QTest::newRow("resized") << Change([](QPushButton* b) { b->resize(60, 25); });
    QTest::newRow("font") << Change([](QPushButton* b) { b->setFont(Style::msSansSerif(13.5, true)); });
    QTest::newRow("colour") << Change([](QPushButton* b) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(200, 0, 0));
        b->setPalette(pal);
    });
}

void TestButton::looksAsQPushButton()
{
    QFETCH(Change, change);
    Pair pair(QStringLiteral("&Deal"));
    QVERIFY(pair.exposed);
    const auto [before, plainBefore] = pair.shown();
    QVERIFY2(before == plainBefore, firstDifference(before, plainBefore).constData());
    pair.apply(change);
    const auto [after, plainAfter] = pair.shown();
    QVERIFY2(after == plainAfter, firstDifference(after, plainAfter).constData());
    // Shown again from what was kept, still the same.
    const auto [again, plainAgain] = pair.shown();
    QVERIFY2(again == plainAgain, firstDifference(again, plainAgain).constData());
}

void TestButton::repaintDrawsNoFaceAgain()
{
    // The style the program runs with here keeps faces; the Windows style animates its buttons.
#ifndef Q_OS_WIN
    QVERIFY(Button(QString(), nullptr).keepsFaces());
#endif
    Pair pair(QStringLiteral("&Deal"));
    QVERIFY(pair.exposed);
    (void)pair.shown();
    const int first = pair.mine->faceDraws();
    // Repaints of every kind: the whole button, a part of it, the box beneath it.
    pair.mine->repaint();
    pair.mine->repaint(QRect(5, 5, 20, 10));
    pair.boxes[0]->repaint(QRect(0, 0, 60, 60));
    (void)pair.shown();
    if (!wholeRatio() || !pair.mine->keepsFaces()) {
        // Between whole device pixels, or in a style that animates its buttons, it draws as
        // QPushButton does, keeping nothing.
        QCOMPARE(pair.mine->faceDraws(), 0);
        return;
    }
    QCOMPARE(first, 1);
    QCOMPARE(pair.mine->faceDraws(), first);
    // Without the focus (a disabled button loses it, and nothing here takes it back).
    pair.mine->clearFocus();
    (void)pair.shown();
    QCOMPARE(pair.mine->faceDraws(), first + 1);
    // The looks of a hand: Deal disabled while the cards fly, Redraw enabled, and back. Each is
    // drawn once, then copied.
    const auto hand = [&] {
        pair.mine->setEnabled(false);
        pair.mine->setText(QStringLiteral("Re&draw"));
        (void)pair.shown();
        pair.mine->setEnabled(true);
        (void)pair.shown();
        pair.mine->setEnabled(false);
        pair.mine->setText(QStringLiteral("&Deal"));
        (void)pair.shown();
        pair.mine->setEnabled(true);
        (void)pair.shown();
    };
    hand();
    QCOMPARE(pair.mine->faceDraws(), first + 4);
    hand();
    hand();
    QCOMPARE(pair.mine->faceDraws(), first + 4);
    // A look it never had is drawn.
    pair.mine->resize(70, 30);
    (void)pair.shown();
    QCOMPARE(pair.mine->faceDraws(), first + 5);
}

QTEST_MAIN(TestButton)
#include "test_button.moc"
