#include "platform/accessiblestates.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace AccessibleStates {

// An object on the accessibility bus, as AT-SPI names it: the connection's name and the
// object's path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Reference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Reference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace AccessibleStates

Q_DECLARE_METATYPE(AccessibleStates::Reference)

namespace AccessibleStates {
namespace {

// The connection Qt's accessibility bridge opens to the accessibility bus, by the name it gives
// it. The events below must come from the bridge's own connection: a screen reader knows an
// object by that connection's name and the object's path.
const QString kBridgeConnection = QStringLiteral("a11y");
// Where the bridge puts its objects: the application at the root, every other object under the
// prefix with the number Qt gives its accessible interface.
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kObjectPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

class VisibleState : public QObject {
public:
    explicit VisibleState(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event of the program passes here: the type first, the rest only for the few.
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowTitleChange)
            return false;
        if (!watched->isWidgetType() || !QAccessible::isActive())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Show || type == QEvent::Hide) {
            tell(widget);
        } else if (type == QEvent::WindowTitleChange && widget->isWindow()) {
            // A window is named by its caption, but Qt does not tell its change: the screen
            // reader would go on naming the window by the caption it first read.
            QAccessibleEvent named(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
        }
        return false;
    }

private:
    static void tell(QWidget* widget)
    {
        QDBusConnection bus(kBridgeConnection);
        if (!bus.isConnected())
            return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface || !iface->isValid() || iface->role() == QAccessible::Application)
            return;
        // What the bridge answers when a screen reader asks the states: "visible" (and
        // "showing") when the widget is neither hidden nor off the screen.
        const QAccessible::State state = iface->state();
        const int visible = !state.invisible && !state.offscreen ? 1 : 0;
        const QString path = kObjectPrefix + QString::number(QAccessible::uniqueId(iface));
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                         QStringLiteral("StateChanged"));
        const Reference self{bus.baseService(), QDBusObjectPath(path)};
        const Reference application{bus.baseService(), QDBusObjectPath(kRootPath)};
        signal << QStringLiteral("visible") << visible << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(self)))
               << QVariant::fromValue(application);
        bus.send(signal);
    }
};

} // namespace

void install()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    qDBusRegisterMetaType<Reference>();
    QCoreApplication::instance()->installEventFilter(new VisibleState(QCoreApplication::instance()));
}

} // namespace AccessibleStates
