// What a window leaves behind when it unloads: the card images and the style's painted faces
// are released, and the windows still open draw the same pixels as before.
#include "cards/cards.h"
#include "frames/form.h"
#include "testapp.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest/QtTest>

namespace {
// Shows one card and a push button, as the dialogs do.
class CardView : public QWidget {
public:
    CardView(int card, QWidget* parent) : QWidget(parent), m_card(card) { setFixedSize(91, 116); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 64, 0));
        cdtDraw(&p, 10, 10, m_card, Cards::kModeFace, Cards::kWhite);
    }

private:
    int m_card;
};

class CardWindow : public Form {
public:
    explicit CardWindow(int card) : m_card(card) {}

protected:
    QWidget* createControls() override
    {
        auto* window = new QWidget;
        window->resize(200, 160);
        new CardView(m_card, window);
        auto* button = new QPushButton(QStringLiteral("OK"), window);
        button->setGeometry(100, 120, 81, 33);
        return window;
    }
    void releaseControls() override {}

private:
    int m_card;
};

// The window as it is drawn now, painted afresh.
QImage picture(const Form& form)
{
    return form.widget()->grab().toImage();
}
} // namespace

class TestRelease : public QObject {
    Q_OBJECT
private slots:
    void init();
    void unloadReleasesTheCardsAndTheStylesFaces();
    void windowsLeftDrawTheSame();
};

void TestRelease::init()
{
    std::int32_t w = 0, h = 0;
    cdtInit(w, h);
    builtInCardLibrary().releaseImages();
    QPixmapCache::clear();
}

void TestRelease::unloadReleasesTheCardsAndTheStylesFaces()
{
    CardWindow window(5);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
    const QImage drawn = picture(window);
    QVERIFY(builtInCardLibrary().cachedImages() > 0);
    QPixmap marker(8, 8);
    marker.fill(Qt::red);
    QVERIFY(QPixmapCache::insert(QStringLiteral("drawn for the window"), marker));

    window.unload();
    TestApp::settle();
    QVERIFY(!window.isLoaded());
    QCOMPARE(builtInCardLibrary().cachedImages(), 0);
    QPixmap found;
    QVERIFY(!QPixmapCache::find(QStringLiteral("drawn for the window"), &found));

    // Loaded again, it renders what it needs and looks as it did.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(window.widget()));
    QCOMPARE(picture(window), drawn);
    QVERIFY(builtInCardLibrary().cachedImages() > 0);
}

void TestRelease::windowsLeftDrawTheSame()
{
    CardWindow left(12), closed(40);
    left.show();
    closed.show();
    QVERIFY(QTest::qWaitForWindowExposed(left.widget()));
    QVERIFY(QTest::qWaitForWindowExposed(closed.widget()));
    const QImage before = picture(left);
    QVERIFY(before != picture(closed)); // the two show different cards

    closed.unload();
    TestApp::settle();
    QCOMPARE(builtInCardLibrary().cachedImages(), 0);
    QVERIFY(left.isLoaded());
    QCOMPARE(picture(left), before);
    QCOMPARE(builtInCardLibrary().cachedImages(), 1);
}

QTEST_MAIN(TestRelease)
#include "test_release.moc"
