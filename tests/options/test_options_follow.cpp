// The Options dialog shows the options as they stand, whenever and wherever they change, and
// the animation option follows the check box however the box changes.
#include "app/mainmod.h"
#include "dialogs/frmoptions.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "testapp.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QTabWidget>
#include <QtTest/QtTest>

class TestOptionsFollow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        cleanup(); // what a failed init() left, since Qt Test then skips cleanup()
        m_app = std::make_unique<TestApp>();
        QVERIFY(m_app->start());
        frmMain().LoadGame(MainMod::kPoker);
        TestApp::settle();
        frmPoker().mnuOptions_Click();
        frmOptions().tabOptions()->setCurrentIndex(frmOptions().generalTab());
        QVERIFY(QTest::qWaitForWindowExposed(frmOptions().widget()));
        QVERIFY(frmOptions().picBacks()->isVisible());
    }
    void cleanup() { m_app.reset(); }

    void returnToMainMenuResetsWhatTheOpenDialogShows();
    void everyWayTheBoxChangesSetsTheOption_data();
    void everyWayTheBoxChangesSetsTheOption();

private:
    // The design the picker's preview place shows: the last card drawn there.
    int preview() const
    {
        const QList<RecordingCardLibrary::Draw> draws = m_app->cards.drawsOn(&frmOptions().picBacks()->image());
        for (auto it = draws.crbegin(); it != draws.crend(); ++it)
            if (it->x == 426 && it->y == 96)
                return it->card;
        return -1;
    }

    std::unique_ptr<TestApp> m_app;
};

void TestOptionsFollow::returnToMainMenuResetsWhatTheOpenDialogShows()
{
    QCheckBox* box = frmOptions().chkAni();
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(MainMod::blnAnimate, kFalse);
    frmOptions().picBacks_MouseDown(QPointF(10, 100)); // design 60
    QCOMPARE(MainMod::intCardBack, std::int16_t(60));
    QCOMPARE(preview(), 60);

    frmPoker().mnuMain_Click(); // no game on: returns at once, and the options are reset
    QVERIFY(frmMain().isLoaded());
    QCOMPARE(MainMod::blnAnimate, kTrue);
    QCOMPARE(MainMod::intCardBack, std::int16_t(54));
    QVERIFY(frmOptions().isLoaded());
    QVERIFY2(box->isChecked(), "the open dialog shows the animation on again");
    QCOMPARE(preview(), 54);

    // One click now turns the animation off, as the box shows.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    QCOMPARE(MainMod::blnAnimate, kFalse);
}

void TestOptionsFollow::everyWayTheBoxChangesSetsTheOption_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the pointer") << "pointer";
    QTest::newRow("the Space key") << "space";
    QTest::newRow("toggle(), as accessibility does") << "toggle";
    QTest::newRow("the accessible toggle action") << "accessible";
}

void TestOptionsFollow::everyWayTheBoxChangesSetsTheOption()
{
    QFETCH(QString, way);
    QCheckBox* box = frmOptions().chkAni();
    const auto change = [&] {
        if (way == "pointer") {
            QTest::mouseClick(box, Qt::LeftButton);
        } else if (way == "space") {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else if (way == "toggle") {
            box->toggle();
        } else {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            QVERIFY(iface && iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
    };
    for (bool expected : {false, true, false}) {
        change();
        QCOMPARE(box->isChecked(), expected);
        QCOMPARE(MainMod::blnAnimate, expected ? kTrue : kFalse);
    }
}

QTEST_MAIN(TestOptionsFollow)
#include "test_options_follow.moc"
