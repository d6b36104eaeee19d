/*
 * Shows a game's rules in a scrolling text box. Opening by slot looks up the text and name, then
 * loads the window, fills it and shows it; closing hides and unloads it, and the stored control
 * pointers are reset on release.
 */
#include "dialogs/frmhowtoplay.h"

#include "app/mainmod.h"

#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/style.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const QSize kClient(453, 357);
// A function, so that tr() runs when the window is built rather than during static start-up.
QString designCaption() { return FrmHowToPlay::tr("How to Play ... Card Game"); }
} // namespace

QWidget* FrmHowToPlay::createControls()
{
    DialogWindow* window = makeDialogWindow(QStringLiteral("frmHowToPlay"), designCaption(), kClient);
    ui.window = window;

    auto* txt = new QPlainTextEdit(window);
    ui.txtHowToPlay = txt;
    txt->setObjectName(QStringLiteral("txtHowToPlay"));
    txt->setGeometry(6, 9, 441, 290);
    txt->setFont(Style::msSansSerif(8.25));
    // The text can be selected and copied, never changed.
    txt->setReadOnly(true);
    // Must follow setReadOnly(), which replaces these flags and would drop selection by keyboard.
    txt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the box is broken, since there is no sideways scrolling to reach its end.
    txt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette textPal = txt->palette();
    textPal.setColor(QPalette::Base, Style::kTitle);
    textPal.setColor(QPalette::Text, Style::kWhite);
    txt->setPalette(textPal);

    ui.cmdClose = new QPushButton(tr("Close"), window);
    ui.cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ui.cmdClose->setGeometry(188, 317, 81, 33);
    connect(ui.cmdClose, &QPushButton::clicked, this, &FrmHowToPlay::cmdClose_Click);
    window->onCancel = [this] { cmdClose_Click(); };
    FocusRing::attach(window);
    return window;
}

void FrmHowToPlay::releaseControls()
{
    ui = Ui{};
}

// The slot indexes both arrays unchecked, so the caller must pass a valid one.
void FrmHowToPlay::openFor(std::int16_t slot)
{
    open(MainMod::strHowToPlay[slot], tr("How to Play ... %1").arg(MainMod::strGameName[slot]));
}

void FrmHowToPlay::open(const QString& text, const QString& caption)
{
    // Loading comes first: the control pointers used below are null until createControls() has
    // run.
    load();
    ui.txtHowToPlay->setPlainText(text);
    ui.window->setWindowTitle(caption);
    show();
}

void FrmHowToPlay::cmdClose_Click()
{
    hide();
    unload();
}

QPlainTextEdit* FrmHowToPlay::txtHowToPlay() const { return ui.txtHowToPlay; }
QPushButton* FrmHowToPlay::cmdClose() const { return ui.cmdClose; }
