#pragma once
#include "frames/form.h"

#include <QString>

// The How-to-play window. (Provisional: opens nothing until the dialog lands.)
class FrmHowToPlay : public Form {
    Q_OBJECT
public:
    using Form::Form;
    // Loads the window (reusing it when open), sets it up and shows it, modeless.
    void open(const QString& text, const QString& caption);

protected:
    QWidget* createControls() override;
    void releaseControls() override {}
};
