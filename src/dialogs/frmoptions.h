#pragma once
#include "frames/form.h"

#include <QString>

// The Options dialog. (Provisional: opens nothing until the dialog lands.)
class FrmOptions : public Form {
    Q_OBJECT
public:
    using Form::Form;
    // Loads the window (reusing it when open), sets it up and shows it, modeless.
    void open(const QString& caption, int tab);

protected:
    QWidget* createControls() override;
    void releaseControls() override {}
};
