#include "dialogs/frmabout.h"

#include <QWidget>

QWidget* FrmAbout::createControls()
{
    return new QWidget;
}

void FrmAbout::open() {}
