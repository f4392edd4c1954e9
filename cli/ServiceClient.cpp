#include "cli/ServiceClient.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QFileInfo>

#include "app/bus/ServiceTypes.h"
#include "core/jobs/ServiceNames.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace qvctl {

std::unique_ptr<ConfigDocument> NewCommandDocument() {
    auto doc = std::make_unique<ConfigDocument>();
    BuildKeyTables(*doc);
    return doc;
}

namespace {

// A read or write with a real keyboard takes seconds; a verify a little more.
constexpr int kCallTimeoutMs = 10 * 60 * 1000;

bool SessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QString Absolute(const std::string& path) {
    return QString::fromStdString(std::filesystem::absolute(path).lexically_normal().string());
}

class BusClient final : public ServiceClient {
public:
    explicit BusClient(QDBusConnection bus) : bus_(std::move(bus)) {}

    int model() override {
        const auto value = property("Model");
        return value ? *value : 0;
    }

    std::optional<int> property(const char* name) {
        QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(service::kServiceName),
                                                          QString::fromLatin1(service::kObjectPath),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QString::fromLatin1(service::kInterface) << QString::fromLatin1(name);
        const QDBusMessage reply = bus_.call(get, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok) return std::nullopt;
        return number;
    }

    bool detect(int& model, std::string& version, std::string& error) override {
        const QDBusMessage reply = call("Detect", {}, error);
        if (reply.arguments().size() < 3) return false;
        model = reply.arguments().at(0).toInt();
        version = reply.arguments().at(2).toString().toStdString();
        return true;
    }

    bool readProfile(const std::string& path, std::string& error) override {
        return call("ReadProfile", {Absolute(path)}, error).type() == QDBusMessage::ReplyMessage;
    }

    bool writeProfile(const std::string& path, std::string& error) override {
        return call("WriteProfile", {Absolute(path), false, true}, error).type() == QDBusMessage::ReplyMessage;
    }

    std::optional<std::vector<conversion::ConfigDifference>> diff(const std::string& path,
                                                                  std::string& error) override {
        const QDBusMessage reply = call("Diff", {Absolute(path)}, error);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        QList<qv::ServiceDifference> list;
        reply.arguments().first().value<QDBusArgument>() >> list;
        std::vector<conversion::ConfigDifference> differences;
        for (const auto& difference : list) differences.push_back(difference.ToDifference());
        return differences;
    }

    bool apply(const std::string& path, std::string& error) override {
        return call("Apply", {QString::fromStdString(path)}, error).type() == QDBusMessage::ReplyMessage;
    }

    bool counters(ConfigDocument& doc, std::string& error) override {
        const QDBusMessage reply = call("Counters", {}, error);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 3) return false;
        QList<int> counts;
        reply.arguments().at(0).value<QDBusArgument>() >> counts;
        // Bounded: what comes back from another process is not trusted either.
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex && key - kFirstKeyIndex < counts.size(); ++key)
            doc.PressCounts[static_cast<std::size_t>(key)] = counts.at(key - kFirstKeyIndex);
        const auto keyOrNone = [](int key) { return key >= kFirstKeyIndex && key <= kLastKeyIndex ? key : -1; };
        doc.MostPressedKey = keyOrNone(reply.arguments().at(1).toInt());
        doc.LeastPressedKey = keyOrNone(reply.arguments().at(2).toInt());
        return true;
    }

private:
    QDBusMessage call(const char* method, const QList<QVariant>& arguments, std::string& error) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(service::kServiceName), QString::fromLatin1(service::kObjectPath),
            QString::fromLatin1(service::kInterface), QString::fromLatin1(method));
        message.setArguments(arguments);
        const QDBusMessage reply = bus_.call(message, QDBus::Block, kCallTimeoutMs);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // The program's own text; a bus failure (the program ended meanwhile) says so.
            error = reply.errorName().startsWith(QString::fromLatin1(service::kServiceName))
                        ? reply.errorMessage().toStdString()
                        : "the configurator program did not answer: " + reply.errorMessage().toStdString();
        }
        return reply;
    }

    QDBusConnection bus_;
};

}  // namespace

std::unique_ptr<ServiceClient> ServiceClient::Find(const Invocation& invocation) {
    if (invocation.direct || !SessionBusAvailable()) return nullptr;
    // Qt's bus layer wants an application object; qvctl has none otherwise.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "qvctl";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
    qv::RegisterServiceTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return nullptr;
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(service::kServiceName)).value()) return nullptr;
    auto client = std::make_unique<BusClient>(bus);
    // A simulated keyboard and the attached one are different keyboards.
    const auto virtualModel = client->property("VirtualModel");
    if (!virtualModel || *virtualModel != invocation.virtualKeyboard.value_or(0)) return nullptr;
    return client;
}

}  // namespace qvctl
