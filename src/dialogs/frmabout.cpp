#include "dialogs/frmabout.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "app/random.h"
#include "dialogs/sysinfo.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/style.h"
#include "links/linkmod.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtMath>
#include <functional>

namespace {
const QSize kClient(382, 242);
const QPoint kScreenPlace(156, 129);
const QColor kPaleYellow(255, 255, 192);
const QColor kLineGrey(128, 128, 128);

// The link colours the box asks for: blue at rest, orange under the pointer.
constexpr std::int32_t kLinkColour = 0x00FF0000;
constexpr std::int32_t kHoverColour = 0x000066FF;

// Card numbers above the faces (52 to 68) are backs and further images: always mode 1.
constexpr int kLastFace = 51;
// A face is highlighted when a draw of 0 to 9 gives this number: one time in ten.
constexpr int kHighlightChances = 10;
constexpr int kHighlightDraw = 2;

const QString kUrl0 = QStringLiteral("www.card-drawing-notes.example.org");
const QString kUrl1 = QStringLiteral("www.pastrel-games.example.net");
// The texts are looked up when used: the translator is installed after static start-up.
QString visitText() { return FrmAbout::tr("Visit my web site at: "); }
QString descriptionText()
{
    return FrmAbout::tr("A set of 6 card games mixed into one. Many thanks to the site below for its information on the "
                        "card-drawing library these games are built on, which draws the cards on the left. Find it at:");
}
QString disclaimerText()
{
    return FrmAbout::tr("Warning: this program may not be copied, changed or passed on without the author's permission. "
                        "Comments and questions are welcome at pastrel.author@example.com.");
}

// A label left of an address on the same line ends at least a space before the address, in
// every language: a text too wide for its place moves the label left; the address stays.
void placeBeforeAddress(QLabel* label, const QWidget* address)
{
    QString text = label->text();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    const QFontMetricsF fm(label->font(), label);
    const int space = qCeil(fm.horizontalAdvance(QLatin1Char(' ')));
    const int latest = address->x() - space - qCeil(fm.horizontalAdvance(text));
    if (label->x() > latest)
        label->move(latest, label->y());
}

// The top-level window: the engraved separator is drawn on its background, so it takes no
// pointer events of its own; Esc goes to the OK button's handler.
class AboutWindow final : public QDialog {
public:
    AboutWindow()
        : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint)
    {
    }
    std::function<void()> onCancel;

    void reject() override
    {
        if (onCancel)
            onCancel();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Line1(1), grey, 1 pixel, from (5, 163) to (376, 163); Line1(0), white, 2 pixels,
        // from (5, 164) to (375, 164), the band just below it.
        p.fillRect(QRect(QPoint(5, 163), QPoint(376, 163)), kLineGrey);
        p.fillRect(QRect(QPoint(5, 164), QPoint(375, 165)), Style::kWhite);
    }
};
} // namespace

// ---- the picture box ---------------------------------------------------------------------

CardPicture::CardPicture(const QColor& background, QWidget* parent) : QFrame(parent), m_background(background)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setAccessibleName(FrmAbout::tr("Card"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
}

void CardPicture::drawCard(int card, int mode)
{
    m_card = card;
    m_mode = mode;
    // Tell screen readers what was drawn.
    setAccessibleDescription(CardNames::name(card) + (mode == Cards::kModeHighlight ? FrmAbout::tr(", highlighted") : QString()));
    // Paints now when on screen; a window not yet exposed draws it at its first paint.
    repaint();
}

void CardPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The sunken border, two pixels: dark over shadow at the top and left, light over midlight
    // at the bottom and right. Filled as rows and columns rather than drawn as lines, so that
    // each covers its whole logical pixel at any scale and meets the card with no gap.
    const QPalette& pal = palette();
    const auto sides = [&](int inset, QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
        const QRect o = rect().adjusted(inset, inset, -inset, -inset);
        p.fillRect(QRect(o.left(), o.top(), o.width() - 1, 1), pal.color(topLeft));
        p.fillRect(QRect(o.left(), o.top(), 1, o.height() - 1), pal.color(topLeft));
        p.fillRect(QRect(o.left(), o.bottom(), o.width(), 1), pal.color(bottomRight));
        p.fillRect(QRect(o.right(), o.top(), 1, o.height()), pal.color(bottomRight));
    };
    sides(0, QPalette::Dark, QPalette::Light);
    sides(1, QPalette::Shadow, QPalette::Midlight);
    const QRect area = contentsRect();
    p.fillRect(area, m_background);
    if (m_card >= 0) {
        p.translate(area.topLeft());
        cdtDraw(&p, 0, 0, m_card, m_mode, Cards::kWhite);
        m_card = -1;
    }
}

// ---- the window --------------------------------------------------------------------------

struct FrmAbout::Ui {
    AboutWindow* window = nullptr;
    QTimer* tmrCards = nullptr;
    CardPicture* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    std::array<Label*, 2> lblUrl{};
    Label* Label1 = nullptr;
    Label* lblDescription = nullptr;
    Label* lblTitle = nullptr;
    Label* lblVersion = nullptr;
    Label* lblDisclaimer = nullptr;
};

QWidget* FrmAbout::createControls()
{
    auto* u = new Ui;
    auto* window = new AboutWindow;
    u->window = window;
    window->setObjectName(QStringLiteral("frmAbout"));
    window->setWindowIcon(Style::appIcon());
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Style::kTable);
    window->setPalette(pal);
    window->setFont(Style::msSansSerif(8.25));
    window->setFixedSize(kClient);
    window->setGeometry(QRect(kScreenPlace, kClient));
    window->onCancel = [this] { cmdOK_Click(); };

    u->tmrCards = new QTimer(window);
    u->tmrCards->setObjectName(QStringLiteral("tmrCards"));
    u->tmrCards->setInterval(About::kTickMs);
    connect(u->tmrCards, &QTimer::timeout, this, &FrmAbout::tmrCards_Timer);

    // cmdOK first: it leads the tab order and takes the focus.
    u->cmdOK = new QPushButton(tr("OK"), window);
    u->cmdOK->setObjectName(QStringLiteral("cmdOK"));
    u->cmdOK->setGeometry(281, 181, 84, 23);
    u->cmdOK->setDefault(true);
    connect(u->cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);

    u->cmdSysInfo = new Button(tr("&System Info..."), window);
    u->cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    u->cmdSysInfo->setGeometry(282, 211, 83, 23);
    u->cmdSysInfo->setAutoDefault(false);
    u->cmdSysInfo->setVisible(false);
    // Its message, when there is no tool to start, shows after the click has been handled.
    connect(u->cmdSysInfo, &QPushButton::clicked, this,
            [this] { runAfterTrigger(this, "cmdSysInfo", [this] { cmdSysInfo_Click(); }); });

    u->picIcon = new CardPicture(Style::kTable, window);
    u->picIcon->setObjectName(QStringLiteral("picIcon"));
    u->picIcon->setGeometry(6, 13, 75, 100);

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const QFont linkFont = Style::msSansSerif(8.25, true);
    const QFont plain = Style::msSansSerif(8.25);
    u->lblUrl[1] = makeLabel(window, kUrl1, 156, 142, 187, 13, linkFont, QColor(0, 0, 255), left, true);
    u->lblUrl[1]->setObjectName(QStringLiteral("lblUrl(1)"));
    u->lblUrl[0] = makeLabel(window, kUrl0, 118, 124, 239, 13, linkFont, QColor(0, 0, 255), left, true);
    u->lblUrl[0]->setObjectName(QStringLiteral("lblUrl(0)"));
    u->Label1 = makeLabel(window, visitText(), 59, 142, 95, 13, plain, kPaleYellow, left, true);
    u->Label1->setObjectName(QStringLiteral("Label1"));
    placeBeforeAddress(u->Label1, u->lblUrl[1]);
    u->lblDescription = makeLabel(window, descriptionText(), 99, 70, 277, 57, plain, Style::kWhite, left, false);
    u->lblDescription->setObjectName(QStringLiteral("lblDescription"));
    u->lblDescription->setWordWrap(true);
    u->lblTitle = makeLabel(window, QString(), 99, 17, 259, 32, Style::msSansSerif(13.5), Style::kWhite, left, false);
    u->lblTitle->setObjectName(QStringLiteral("lblTitle"));
    u->lblVersion = makeLabel(window, QString(), 99, 53, 259, 15, plain, Style::kWhite, left, false);
    u->lblVersion->setObjectName(QStringLiteral("lblVersion"));
    u->lblDisclaimer = makeLabel(window, disclaimerText(), 15, 181, 258, 55, plain, Style::kWhite, left, false);
    u->lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    u->lblDisclaimer->setWordWrap(true);

    // The links take the focus after OK, in their order on the box: Return or Space opens the
    // focused one as a click does, and the focus shows it in the hover colour.
    for (Label* link : {u->lblUrl[0], u->lblUrl[1]})
        link->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(u->cmdOK, u->lblUrl[0]);
    QWidget::setTabOrder(u->lblUrl[0], u->lblUrl[1]);
    FocusRing::attach(window);

    // Every control reports pointer movement, and the window sees each report first.
    window->setMouseTracking(true);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    // Which window had the focus before this one: an activation counts only when it comes
    // from another window of the program, not from another application.
    m_focusNow = QGuiApplication::focusWindow();
    m_focusBefore = nullptr;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, window, [this](QWindow* focus) {
        m_focusBefore = m_focusNow;
        m_focusNow = focus;
    });

    ui = u;
    connect(window, &QObject::destroyed, [u] { delete u; });
    return window;
}

void FrmAbout::releaseControls()
{
    ui = nullptr;
    m_pressedUrl = -1;
}

QDialog* FrmAbout::dialog() const { return ui ? ui->window : nullptr; }
CardPicture* FrmAbout::picIcon() const { return ui ? ui->picIcon : nullptr; }
QPushButton* FrmAbout::cmdOK() const { return ui ? ui->cmdOK : nullptr; }
QPushButton* FrmAbout::cmdSysInfo() const { return ui ? ui->cmdSysInfo : nullptr; }
Label* FrmAbout::lblUrl(int index) const { return ui && (index == 0 || index == 1) ? ui->lblUrl[index] : nullptr; }
Label* FrmAbout::Label1() const { return ui ? ui->Label1 : nullptr; }
Label* FrmAbout::lblDescription() const { return ui ? ui->lblDescription : nullptr; }
Label* FrmAbout::lblTitle() const { return ui ? ui->lblTitle : nullptr; }
Label* FrmAbout::lblVersion() const { return ui ? ui->lblVersion : nullptr; }
Label* FrmAbout::lblDisclaimer() const { return ui ? ui->lblDisclaimer : nullptr; }
QTimer* FrmAbout::tmrCards() const { return ui ? ui->tmrCards : nullptr; }

void FrmAbout::open()
{
    // An open box is only brought up again: no second load, no new registrations.
    show();
}

void FrmAbout::Form_Load()
{
    ui->window->setWindowTitle(tr("About %1").arg(About::kAppTitle));
    ui->lblVersion->setCaption(QStringLiteral("Version %1.%2.%3").arg(About::kMajor).arg(About::kMinor).arg(About::kRevision));
    ui->lblTitle->setCaption(About::kAppTitle);
    // Screen readers read a box's short labels only when they say enough by themselves.
    ui->lblVersion->setAccessibleName(About::kAppTitle + QLatin1Char(' ') + ui->lblVersion->text());
    for (int index : {0, 1})
        LinkMod::MakeLink(ui->lblUrl[index], ui->lblUrl[index]->text());
    // A screen reader reading the box out leaves its links out (it reads the labels): the text
    // that leads to each address names the address too, as the eye reads them together.
    ui->lblDescription->setAccessibleName(ui->lblDescription->text() + QLatin1Char(' ') + ui->lblUrl[0]->text());
    ui->Label1->setAccessibleName(ui->Label1->text().trimmed() + QLatin1Char(' ') + ui->lblUrl[1]->text());
    LinkMod::SetLinkColors(kLinkColour, kHoverColour);

    ui->cmdOK->setFocus();
    m_firstActivation = true;
    ui->tmrCards->start();
}

void FrmAbout::Form_Unload()
{
    ui->tmrCards->stop();
}

bool FrmAbout::activatedFromProgram() const
{
    // The focus change may be reported before or after the activation itself.
    QWindow* self = ui->window->windowHandle();
    QWindow* previous = m_focusNow == self ? m_focusBefore.data() : m_focusNow.data();
    return previous != nullptr && previous != self;
}

void FrmAbout::Form_Activate()
{
    tmrCards_Timer();
}

void FrmAbout::tmrCards_Timer()
{
    if (!ui)
        return;
    const int card = randomBelow(Cards::kImages);
    int mode = Cards::kModeBack;
    if (card <= kLastFace)
        mode = randomBelow(kHighlightChances) == kHighlightDraw ? Cards::kModeHighlight : Cards::kModeFace;
    ui->picIcon->drawCard(card, mode);
}

void FrmAbout::Form_MouseMove()
{
    LinkMod::ResetLinks(ui->window);
}

void FrmAbout::lblUrl_MouseMove(int index)
{
    LinkMod::ResetLinks(ui->window);
    LinkMod::HoverLink(ui->lblUrl[index]);
}

void FrmAbout::lblUrl_Click(int index)
{
    // A link that fails says so in a message: after the click or the key has been handled.
    QLabel* link = ui->lblUrl[index];
    runAfterTrigger(link, "OpenLink", [link] { LinkMod::OpenLink(link); });
}

void FrmAbout::cmdOK_Click()
{
    unload();
}

void FrmAbout::cmdSysInfo_Click()
{
    StartSysInfo(ui->window);
}

int FrmAbout::urlIndexOf(const QObject* watched) const
{
    for (int index : {0, 1})
        if (watched == ui->lblUrl[index])
            return index;
    return -1;
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (!ui)
        return Form::eventFilter(watched, event);
    const int url = urlIndexOf(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (url >= 0) {
            lblUrl_MouseMove(url);
            return true; // handled here; the window underneath must not reset it again
        }
        Form_MouseMove();
        // A label would pass the movement on to the window: once is enough.
        return qobject_cast<QLabel*>(watched) != nullptr;
    case QEvent::MouseButtonPress:
        if (url >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressedUrl = url;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (url >= 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const bool click = m_pressedUrl == url
                               && ui->lblUrl[url]->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
            m_pressedUrl = -1;
            if (click)
                lblUrl_Click(url);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (url >= 0) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    lblUrl_Click(url);
                return true; // the link's, not the OK button's
            }
        }
        break;
    case QEvent::FocusIn:
        if (url >= 0)
            lblUrl_MouseMove(url);
        break;
    case QEvent::FocusOut:
        if (url >= 0)
            Form_MouseMove();
        break;
    case QEvent::WindowActivate:
        if (watched == ui->window && (m_firstActivation || activatedFromProgram())) {
            m_firstActivation = false;
            Form_Activate();
        }
        break;
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}
