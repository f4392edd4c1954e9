/*
 * Finds a program already running in this user's session and asks it, over the session bus, to
 * show its window. The bus is checked before it is connected to, and the service name before it is
 * called, so a missing bus or program gives false quickly.
 */
#include "app/service/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>

#include "core/jobs/ServiceNames.h"

namespace qv {

bool SessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With no address given, the bus socket in the user's runtime folder stands in for it.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool ShowRunningInstance() {
    if (!SessionBusAvailable()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString name = QString::fromLatin1(service::kServiceName);
    if (!bus.interface()->isServiceRegistered(name).value()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(name, QString::fromLatin1(service::kObjectPath),
                                                             QString::fromLatin1(service::kInterface),
                                                             QStringLiteral("ShowWindow"));
    // Waits at most five seconds; an error or a timeout counts as no program running.
    return bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace qv
