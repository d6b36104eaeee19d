#pragma once
#include "frames/form.h"

#include <QString>

// The About box. (Provisional: opens nothing until the dialog lands.)
class FrmAbout : public Form {
    Q_OBJECT
public:
    using Form::Form;
    // Loads the window (reusing it when open), sets it up and shows it, modeless.
    void open();

protected:
    QWidget* createControls() override;
    void releaseControls() override {}
};
