#include "dialogs/frmoptions.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "app/mainmod.h"
#include "app/settings.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/games.h"
#include "frames/style.h"
#include "frames/surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {
const QSize kClient(563, 354);
// The texts are looked up when used: the translator is installed after static start-up.
QString designCaption() { return FrmOptions::tr("Options - Card Game"); }
QString gameCaption(const QString& game) { return FrmOptions::tr("Options - %1").arg(game); }
QString generalCaption() { return FrmOptions::tr("Options - General"); }
QString generalTabCaption() { return FrmOptions::tr("General"); }

// The picker: two rows of the thirteen designs, edge to edge; the seventh place of the second
// row previews the design now chosen.
constexpr int kFirstRowFirst = 53;  // 53 to 59
constexpr int kFirstRowCount = 7;
constexpr int kSecondRowFirst = 60; // 60 to 65
constexpr int kSecondRowCount = 6;
const QPoint kPreview(426, 96);
} // namespace

QWidget* FrmOptions::createControls()
{
    DialogWindow* window = makeDialogWindow(QStringLiteral("frmOptions"), designCaption(), kClient);
    ui.window = window;

    // The tab control keeps the desktop's own look on the green dialog.
    ui.tabOptions = new QTabWidget(window);
    ui.tabOptions->setObjectName(QStringLiteral("tabOptions"));
    ui.tabOptions->setPalette(QApplication::palette());
    ui.tabOptions->setGeometry(12, 7, 531, 283);

    // The General tab's controls are placed in the tab control's own area, like its tabs; they
    // show only while that tab is selected.
    ui.chkAni = new CheckBox(tr("Show Card Animation"), ui.tabOptions);
    ui.chkAni->setObjectName(QStringLiteral("chkAni"));
    ui.chkAni->setGeometry(12, 22, 129, 33);
    ui.chkAni->setChecked(true);

    ui.Label1 = makeLabel(ui.tabOptions, tr("Select a card background"), 200, 53, 124, 13,
                          Style::msSansSerif(8.25), QApplication::palette().color(QPalette::WindowText),
                          Qt::AlignHCenter | Qt::AlignTop, true);
    ui.Label1->setObjectName(QStringLiteral("Label1"));

    ui.picBacks = new Surface(Style::kTable, QSize(501, 196), ui.tabOptions);
    ui.picBacks->setObjectName(QStringLiteral("picBacks"));
    ui.picBacks->move(14, 76);
    ui.picBacks->installEventFilter(this);

    ui.cmdClose = new QPushButton(tr("Close"), window);
    ui.cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ui.cmdClose->setGeometry(179, 304, 81, 33);

    // Toggled, not clicked: the box changes by the pointer, by Space and by an accessible
    // action (which toggles it without a click), and the option follows every one.
    connect(ui.chkAni, &QCheckBox::toggled, this, &FrmOptions::chkAni_Click);
    connect(ui.picBacks, &Surface::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF pos) { picBacks_MouseDown(pos); });
    connect(ui.picBacks, &Surface::pictureLost, this, &FrmOptions::picBacks_Paint);
    ui.picBacks->setAccessibleName(tr("Select a card background"));
    connect(ui.cmdClose, &QPushButton::clicked, this, &FrmOptions::cmdClose_Click);
    window->onCancel = [this] { cmdClose_Click(); };

    // The designs for the keyboard and screen readers: one radio button a design, chosen with
    // Space or Return under the rule of a click on it; the arrows move among them (Up and Down
    // from row to row) and Tab reaches the chosen one.
    QList<CardPlace*> designs;
    for (int design = kFirstRowFirst; design < kSecondRowFirst + kSecondRowCount; ++design) {
        const bool firstRow = design < kSecondRowFirst;
        const int column = firstRow ? design - kFirstRowFirst : design - kSecondRowFirst;
        const QPoint at(Cards::kWidth * column, firstRow ? 0 : Cards::kHeight);
        auto* place = new CardPlace(QAccessible::RadioButton, ui.picBacks);
        place->setObjectName(QStringLiteral("design(%1)").arg(design));
        place->setGeometry(QRect(at, QSize(Cards::kWidth, Cards::kHeight)));
        place->setName(CardNames::backDesign(design));
        const QPointF middle = QRectF(place->geometry()).center();
        connect(place, &CardPlace::activated, this, [this, middle] { picBacks_MouseDown(middle); });
        designs << place;
    }
    // Up and Down go from a design of one row to the one below or above it.
    CardPlace::linkArrows(designs, kFirstRowCount);
    ui.designs = designs;
    ui.preview = new CardPlace(QAccessible::StaticText, ui.picBacks);
    ui.preview->setObjectName(QStringLiteral("preview"));
    ui.preview->setGeometry(QRect(kPreview, QSize(Cards::kWidth, Cards::kHeight)));
    QWidget::setTabOrder(ui.chkAni, designs.first());
    for (qsizetype i = 1; i < designs.size(); ++i)
        QWidget::setTabOrder(designs[i - 1], designs[i]);
    QWidget::setTabOrder(designs.last(), ui.cmdClose);
    describeDesigns();
    FocusRing::attach(window);
    return window;
}

void FrmOptions::releaseControls()
{
    ui = Ui{};
}

void FrmOptions::Form_Load()
{
    // A tab for each game, then the General tab with the options.
    for (const Game& game : Games::current().all())
        ui.tabOptions->addTab(new QWidget, game.name);
    ui.tabOptions->addTab(new QWidget, generalTabCaption());
    const int general = ui.tabOptions->count() - 1;
    // The box shows the setting as it stands, not always checked.
    ui.chkAni->setChecked(MainMod::blnAnimate != kFalse);
    for (QWidget* w : {static_cast<QWidget*>(ui.chkAni), static_cast<QWidget*>(ui.Label1),
                       static_cast<QWidget*>(ui.picBacks)}) {
        w->raise();
        w->setVisible(ui.tabOptions->currentIndex() == general);
    }
    connect(ui.tabOptions, &QTabWidget::currentChanged, this, &FrmOptions::tabOptions_Click);
    // The options may change while the dialog is open from elsewhere too (the reset on a
    // return to the main menu): the box and the picker always show them as they stand.
    if (Settings* settings = Settings::current()) {
        // The box itself, not the dialog's record of it: an unloaded dialog's box may still
        // be waiting to go.
        connect(settings, &Settings::animateChanged, ui.chkAni,
                [box = ui.chkAni](Flag animate) { box->setChecked(animate != kFalse); });
        connect(settings, &Settings::cardBackChanged, ui.picBacks, [this] { picBacks_Paint(); });
    }
}

void FrmOptions::open(const QString& caption, int tab)
{
    load();
    ui.window->setWindowTitle(caption);
    ui.tabOptions->setCurrentIndex(tab);
    show();
}

void FrmOptions::openFor(std::int16_t slot)
{
    open(gameCaption(MainMod::strGameName[slot]), std::max(0, Games::current().indexOf(slot)));
}

QTabWidget* FrmOptions::tabOptions() const { return ui.tabOptions; }
int FrmOptions::generalTab() const { return ui.tabOptions->count() - 1; }
QCheckBox* FrmOptions::chkAni() const { return ui.chkAni; }
Label* FrmOptions::Label1() const { return ui.Label1; }
Surface* FrmOptions::picBacks() const { return ui.picBacks; }
QPushButton* FrmOptions::cmdClose() const { return ui.cmdClose; }

void FrmOptions::tabOptions_Click()
{
    const int t = ui.tabOptions->currentIndex();
    const bool general = t == generalTab();
    ui.chkAni->setVisible(general);
    ui.Label1->setVisible(general);
    ui.picBacks->setVisible(general);
    ui.window->setWindowTitle(general ? generalCaption()
                                      : gameCaption(MainMod::strGameName[Games::current().all()[t].slot]));
}

void FrmOptions::chkAni_Click()
{
    const Flag animate = toFlag(ui.chkAni->isChecked());
    if (Settings* settings = Settings::current())
        settings->setAnimate(animate);
    else
        MainMod::blnAnimate = animate;
}

std::int16_t FrmOptions::backAt(int x, int y)
{
    // Bands include both ends; the first that holds wins, so a shared edge belongs to the left.
    const bool firstRow = y < Cards::kHeight;
    const int bands = firstRow ? kFirstRowCount : kSecondRowCount;
    const int first = firstRow ? kFirstRowFirst : kSecondRowFirst;
    for (int i = 0; i < bands; ++i)
        if (x >= Cards::kWidth * i && x <= Cards::kWidth * (i + 1))
            return static_cast<std::int16_t>(first + i);
    return 0;
}

void FrmOptions::picBacks_MouseDown(QPointF pos)
{
    const std::int16_t chosen =
        backAt(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())));
    // The picker paints once, whether or not the choice changed: a change through the
    // listener that every change reaches.
    Settings* settings = Settings::current();
    if (chosen != 0 && chosen != MainMod::intCardBack && settings) {
        settings->setCardBack(chosen);
        return;
    }
    if (chosen != 0)
        MainMod::intCardBack = chosen;
    picBacks_Paint();
}

void FrmOptions::picBacks_Paint()
{
    if (!ui.picBacks)
        return;
    Surface* s = ui.picBacks;
    s->image().fill(s->background());
    {
        QPainter p(&s->image());
        for (int i = 0; i < kFirstRowCount; ++i)
            cdtDraw(&p, Cards::kWidth * i, 0, kFirstRowFirst + i, Cards::kModeBack, Cards::kWhite);
        for (int i = 0; i < kSecondRowCount; ++i)
            cdtDraw(&p, Cards::kWidth * i, Cards::kHeight, kSecondRowFirst + i, Cards::kModeBack, Cards::kWhite);
        cdtDraw(&p, kPreview.x(), kPreview.y(), MainMod::intCardBack, Cards::kModeBack, Cards::kWhite);
    }
    s->present();
    s->setAccessibleDescription(tr("Card backs 53 to 65; chosen: %1").arg(MainMod::intCardBack));
    describeDesigns();
    // An open game table shows a newly chosen design at once: it listens to the option.
}

void FrmOptions::describeDesigns()
{
    // The chosen design is the checked one and the one Tab reaches; the others only by the
    // arrows, so that Tab goes on past the picker.
    for (CardPlace* place : ui.designs) {
        const bool chosen = place->objectName() == QStringLiteral("design(%1)").arg(MainMod::intCardBack);
        place->setChecked(chosen);
        place->setFocusPolicy(chosen ? Qt::TabFocus : Qt::ClickFocus);
    }
    if (ui.preview)
        ui.preview->setName(tr("Chosen: %1").arg(CardNames::backDesign(MainMod::intCardBack)));
}

void FrmOptions::cmdClose_Click()
{
    hide();
    unload();
}

bool FrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // The picker paints whenever it comes into view (the General tab selected).
    if (ui.picBacks && watched == ui.picBacks && event->type() == QEvent::Show)
        picBacks_Paint();
    return Form::eventFilter(watched, event);
}
