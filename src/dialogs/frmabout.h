#pragma once
#include "app/version.h"
#include "frames/form.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class QDialog;
class QEvent;
class QPushButton;
class QTimer;
class QWindow;
class Label;

namespace About {
inline const QString kAppTitle = QStringLiteral("Pastrel");
inline constexpr int kMajor = Version::kMajor;
inline constexpr int kMinor = Version::kMinor;
inline constexpr int kRevision = Version::kPatch;
inline constexpr int kTickMs = 1000;
} // namespace About

// The picture box of the About box, with a sunken border of 2 pixels around a drawing area of
// exactly one card. What is drawn is not kept: drawCard() paints the card once, and any later
// repaint shows only the background.
class CardPicture : public QFrame {
    Q_OBJECT
public:
    CardPicture(const QColor& background, QWidget* parent);
    // Clears the drawing area and draws the card with its top left at (0, 0) of it: now when
    // the box is on screen, else at its first paint.
    void drawCard(int card, int mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    int m_card = -1; // the card still to draw at the next paint; -1 for none
    int m_mode = 0;
};

// The About box: title, version, two hyperlink labels, a warning and a card that changes
// every second. Modeless; each opening after a close loads a fresh window.
class FrmAbout : public Form {
    Q_OBJECT
public:
    using Form::Form;
    // Loads the window if it is not loaded, then shows it; an open box is only shown again.
    void open();

    // Event handlers.
    void Form_Activate();
    void Form_MouseMove();                 // background and every control but the links
    void lblUrl_MouseMove(int index);      // 0 or 1
    void lblUrl_Click(int index);
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void tmrCards_Timer();

    // The controls, while loaded (nullptr otherwise).
    QDialog* dialog() const;
    CardPicture* picIcon() const;
    QPushButton* cmdOK() const;
    QPushButton* cmdSysInfo() const;
    Label* lblUrl(int index) const; // 0 or 1
    Label* Label1() const;
    Label* lblDescription() const;
    Label* lblTitle() const;
    Label* lblVersion() const;
    Label* lblDisclaimer() const;
    QTimer* tmrCards() const;

protected:
    QWidget* createControls() override;
    void releaseControls() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int urlIndexOf(const QObject* watched) const;
    // Whether the activation now under way comes from another window of the program.
    bool activatedFromProgram() const;

    struct Ui;
    Ui* ui = nullptr;
    bool m_firstActivation = false;
    int m_pressedUrl = -1;
    // The program's focus window now and the one before it (null: another application had it).
    QPointer<QWindow> m_focusNow;
    QPointer<QWindow> m_focusBefore;
};
