#include "testapp.h"

#include "app/mainmod.h"
#include "frames/form.h"
#include "frames/frmmain.h"
#include "frames/style.h"

#include <QCoreApplication>
#include <QEvent>

TestApp::TestApp()
{
    static bool fonts = false;
    if (!fonts) {
        Style::installFonts();
        fonts = true;
    }
    MainMod::ResetForTests();
    forms = std::make_unique<Forms>();
    m_previousEnder = setProcessEnder([this](int status) {
        ++endCalls;
        lastEndStatus = status;
    });
}

TestApp::~TestApp()
{
    forms.reset();
    settle();
    setProcessEnder(std::move(m_previousEnder));
}

void TestApp::start()
{
    frmMain().load();
}

void TestApp::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
