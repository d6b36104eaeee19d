#include "links/linkmod.h"

#include "frames/style.h"
#include "links/weburl_rules.h"
#include "platform/messagebox.h"
#include "platform/urlopener.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QLatin1StringView>
#include <QUrl>
#include <QWidget>
#include <mutex>

namespace LinkMod {

std::int32_t lngLinkColor = 0;
std::int32_t lngLinkHoverColor = 0;
LinkTable Links;

std::int32_t lngLinkCount()
{
    return Links.count();
}

namespace {
// Only the text colour and the underline change: face, size and weight stay as designed.
void setColour(QLabel* label, std::int32_t colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Style::fromPacked(colour));
    label->setPalette(pal);
}

bool registered(const QLabel* label)
{
    for (std::int32_t i = 1; i <= lngLinkCount(); ++i)
        if (Links.at(i).refersTo(label))
            return true;
    return false;
}

// A registered label as a screen reader sees it: a link, named by its text, whose action
// opens it as a click does.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // After the screen reader's call has returned: a failure message waits for an answer.
        auto* label = static_cast<QLabel*>(widget());
        runAfterTrigger(label, "OpenLink", [label] { OpenLink(label); });
    }
};

QAccessibleInterface* linkLabels(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    return label && registered(label) ? new LinkAccessible(label) : nullptr;
}

// A label made a link after a screen reader first saw it is seen afresh, as a link.
void showAsLink(QLabel* label)
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(linkLabels); });
    if (QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(label); seen && seen->role() != QAccessible::Link)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(seen));
}

void setLook(QLabel* label, std::int32_t colour, bool underline)
{
    setColour(label, colour);
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
}
} // namespace

void SetLinkColors(std::int32_t linkColor, std::int32_t hoverColor)
{
    lngLinkColor = linkColor;
    lngLinkHoverColor = hoverColor;
}

void MakeLink(QLabel* lblLink, const QString& strUrl)
{
    LinkColours::fillDefaults(lngLinkColor, lngLinkHoverColor);
    // A new link keeps its underline as it is.
    setColour(lblLink, lngLinkColor);
    lblLink->setCursor(Qt::PointingHandCursor);
    Links.add(lblLink, strUrl);
    showAsLink(lblLink);
}

void HoverLink(QLabel* lblLink)
{
    setLook(lblLink, lngLinkHoverColor, true);
}

void ResetLinks(QWidget* window)
{
    if (!window)
        return;
    // The window's controls in their creation order; only our own labels count.
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (QLatin1StringView(control->metaObject()->className()) != QLatin1StringView("Label"))
            continue;
        auto* label = static_cast<QLabel*>(control);
        for (std::int32_t i = 1; i <= lngLinkCount(); ++i)
            if (Links.at(i).refersTo(label))
                setLook(label, lngLinkColor, false);
    }
}

void OpenLink(QLabel* lblLink)
{
    // A failure message runs events: the window may close under it.
    const QPointer<QLabel> label(lblLink);
    const QPointer<QWidget> owner(lblLink ? lblLink->window() : nullptr);
    bool found = false;
    for (std::int32_t i = 1; i <= lngLinkCount(); ++i) {
        if (lblLink && !label)
            break; // destroyed meanwhile: none of its entries can match any more
        if (!Links.at(i).refersTo(label))
            continue;
        found = true;
        const QString target = Links.at(i).strUrl;
        const QUrl url = webAddressUrl(target);
        // The desktop may refuse the address at once, or its opener may fail later, after
        // this has returned: either way one failure message for this opening.
        const auto failed = [owner] { tell(owner, openFailedText(), errorTitle(), Msg::Icon::Warning); };
        const bool opened = url.isValid() && urlOpener().open(url, failed);
        if (!opened)
            failed();
    }
    if (!found)
        tell(owner, notRegisteredText(), errorTitle(), Msg::Icon::Warning);
}

QString openFailedText() { return QCoreApplication::translate("LinkMod", "Errors occured.  Could not open label link."); }
QString notRegisteredText()
{
    return QCoreApplication::translate("LinkMod", "Label Link not set up correctly, couldn't find url");
}
QString errorTitle() { return QCoreApplication::translate("LinkMod", "Error"); }

void ResetForTests()
{
    lngLinkColor = 0;
    lngLinkHoverColor = 0;
    Links = LinkTable();
}

} // namespace LinkMod
