#include "dialogs/frmhowtoplay.h"

#include <QWidget>

QWidget* FrmHowToPlay::createControls()
{
    return new QWidget;
}

void FrmHowToPlay::open(const QString&, const QString&) {}
