#include "dialogs/frmoptions.h"

#include <QWidget>

QWidget* FrmOptions::createControls()
{
    return new QWidget;
}

void FrmOptions::open(const QString&, int) {}
