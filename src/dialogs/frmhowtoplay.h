#pragma once
#include "frames/form.h"

#include <QString>
#include <cstdint>

class QPlainTextEdit;
class QPushButton;

// The How-to-play window: one game's rules text in a read-only box that wraps at its width and
// scrolls vertically. Modeless and only ever one; the caller fills in the text and caption.
class FrmHowToPlay : public Form {
    Q_OBJECT
public:
    using Form::Form;

    // Loads the window if needed, sets the text and the caption, and shows it.
    void open(const QString& text, const QString& caption);
    // Opened for a game (slot 1 to 6): its rules text, captioned "How to Play ... " and its name.
    void openFor(std::int16_t slot);

    void cmdClose_Click();

    // While loaded, else nullptr.
    QPlainTextEdit* txtHowToPlay() const;
    QPushButton* cmdClose() const;

protected:
    QWidget* createControls() override;
    void releaseControls() override;

private:
    struct Ui {
        QWidget* window = nullptr;
        QPlainTextEdit* txtHowToPlay = nullptr;
        QPushButton* cmdClose = nullptr;
    };
    Ui ui;
};
