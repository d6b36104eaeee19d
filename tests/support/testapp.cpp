/*
 * Sets up and tears down the program's windows around a test, with the process end replaced by a
 * counter.
 */
#include "testapp.h"

#include "app/mainmod.h"
#include "frames/form.h"
#include "frames/frmmain.h"
#include "frames/style.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtTest/QtTest>

TestApp::TestApp()
{
    static bool fonts = false;
    if (!fonts) {
        Style::installFonts();
        fonts = true;
    }
    MainMod::ResetForTests();
    forms = std::make_unique<Forms>();
    // The lambda holds this object's address, so the destructor must put the former ender back.
    m_previousEnder = setProcessEnder([this](int status) {
        ++endCalls;
        lastEndStatus = status;
    });
}

TestApp::~TestApp()
{
    // A press that opened another window leaves the test's pointer state with a button held
    // (and Qt's implicit grab on the old window): let every button go.
    {
        QWidget w;
        w.show();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(&w, b, {}, QPoint(1, 1));
    }
    // The windows go while the fake cards and boxes are still installed, since members are
    // destroyed only after this body; settle then finishes their deferred deletions.
    forms.reset();
    settle();
    setProcessEnder(std::move(m_previousEnder));
}

bool TestApp::start()
{
    frmMain().load();
    QWidget* w = frmMain().widget();
    if (!w) {
        qWarning("the selection window did not load");
        return false;
    }
    if (!QTest::qWaitForWindowExposed(w)) {
        qWarning("the selection window was not exposed");
        return false;
    }
    return true;
}

void TestApp::runTriggered()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void TestApp::settle()
{
    // Sent explicitly because processEvents alone can leave deferred deletions waiting when no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
