/*
 * Find decides whether a command runs through the configurator program already on the session bus;
 * a null result means the command talks to the keyboard itself. BusClient turns each command into
 * a method call on the program's object and waits for the reply in a local event loop. Meanwhile
 * the program's Progress signals draw bars and Ctrl-C sends a Cancel. Error replies become
 * one-line messages that name the path as the user typed it.
 */
#include "cli/ServiceClient.h"

#include <filesystem>
#include <memory>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include "app/bus/ServiceTypes.h"
#include "core/jobs/ServiceNames.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "cli/Interrupt.h"
#include "cli/Progress.h"

namespace qvctl {

// The key tables are built at once, so the document can be loaded and checked like one from a
// direct session.
std::unique_ptr<ConfigDocument> NewCommandDocument() {
    auto doc = std::make_unique<ConfigDocument>();
    BuildKeyTables(*doc);
    return doc;
}

namespace {

// A read or write with a real keyboard takes seconds; a verify a little more.
constexpr int kCallTimeoutMs = 10 * 60 * 1000;

// An address in the environment is enough; otherwise the bus socket under XDG_RUNTIME_DIR must
// exist. If neither holds, Find gives up without starting Qt's bus layer.
bool SessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// The program resolves paths in its own working directory, so every path is sent absolute and
// normalised.
QString Absolute(const std::string& path) {
    return QString::fromStdString(std::filesystem::absolute(path).lexically_normal().string());
}

// The program's Progress signals for our request, drawn as the direct path draws its jobs:
// one bar per stage.
class ProgressBars : public QObject {
    Q_OBJECT
public:
    ~ProgressBars() override { finish(); }
    void finish() { bar_.reset(); }

public slots:
    // Each new stage label, cut to 32 characters, replaces the bar, and the old bar's destructor
    // ends its line. Percentages within one stage move a single bar.
    void show(const QString& stage, int percent) {
        const std::string label = stage.left(32).toStdString();
        if (!bar_ || bar_->label() != label) {
            bar_.reset();
            bar_ = std::make_unique<TerminalProgress>(label);
        }
        bar_->show(percent);
    }

private:
    std::unique_ptr<TerminalProgress> bar_;
};

class BusClient final : public ServiceClient {
public:
    explicit BusClient(QDBusConnection bus) : bus_(std::move(bus)) {}

    // When the property cannot be read, the model is 0.
    int model() override {
        const auto value = property("Model");
        return value ? *value : 0;
    }

    // Properties are read through the standard Properties interface with a five-second blocking
    // call. An error reply, an empty reply or a value that is not an integer gives nothing.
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
        return call("ReadProfile", {Absolute(path)}, error, path).type() == QDBusMessage::ReplyMessage;
    }

    bool writeProfile(const std::string& path, std::string& error) override {
        return call("WriteProfile", {Absolute(path), false, true}, error, path).type() == QDBusMessage::ReplyMessage;
    }

    std::optional<std::vector<conversion::ConfigDifference>> diff(const std::string& path,
                                                                  std::string& error) override {
        const QDBusMessage reply = call("Diff", {Absolute(path)}, error, path);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        QList<qv::ServiceDifference> list;
        reply.arguments().first().value<QDBusArgument>() >> list;
        std::vector<conversion::ConfigDifference> differences;
        for (const auto& difference : list) differences.push_back(difference.ToDifference());
        return differences;
    }

    bool apply(const std::string& path, std::string& error) override {
        // The name is sent as given, not made absolute, because apply's NAME may be a profile's
        // name rather than a path.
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
        // A most- or least-pressed key outside 1..66 becomes -1, meaning no key.
        const auto keyOrNone = [](int key) { return key >= kFirstKeyIndex && key <= kLastKeyIndex ? key : -1; };
        doc.MostPressedKey = keyOrNone(reply.arguments().at(1).toInt());
        doc.LeastPressedKey = keyOrNone(reply.arguments().at(2).toInt());
        return true;
    }

private:
    static QDBusMessage method(const char* name) {
        return QDBusMessage::createMethodCall(QString::fromLatin1(service::kServiceName),
                                              QString::fromLatin1(service::kObjectPath),
                                              QString::fromLatin1(service::kInterface), QString::fromLatin1(name));
    }

    // Waits for the reply while drawing the request's progress; Ctrl-C asks the program to stop
    // the request, as it stops a transfer of our own. typedPath: the path as the user wrote it,
    // which the program's messages then name instead of the absolute one it was given.
    QDBusMessage call(const char* name, const QList<QVariant>& arguments, std::string& error,
                      const std::string& typedPath = {}) {
        QDBusMessage message = method(name);
        message.setArguments(arguments);
        ProgressBars bars;
        const QString service = QString::fromLatin1(service::kServiceName);
        const QString path = QString::fromLatin1(service::kObjectPath);
        const QString interface = QString::fromLatin1(service::kInterface);
        // Progress is connected before the call is sent, so signals for an early stage are not
        // missed.
        bus_.connect(service, path, interface, QStringLiteral("Progress"), &bars, SLOT(show(QString, int)));
        QDBusPendingCall pending = bus_.asyncCall(message, kCallTimeoutMs);
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        // This instance has no device, so it only notes the signal; the timer below does the bus
        // work outside the signal handler.
        CancelOnInterrupt interrupt;
        bool cancelSent = false;
        QTimer poll;
        // Every 50 ms the timer checks the flag and sends Cancel once; the loop still waits for
        // the program's reply.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!interrupt.interrupted() || cancelSent) return;
            cancelSent = true;
            bus_.send(method("Cancel"));
        });
        poll.start(50);
        // A reply that is already in skips the loop entirely.
        if (!pending.isFinished()) loop.exec();
        poll.stop();
        bus_.disconnect(service, path, interface, QStringLiteral("Progress"), &bars, SLOT(show(QString, int)));
        bars.finish();
        const QDBusMessage reply = pending.reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // The program's own text; a bus failure (the program ended meanwhile) says so.
            QString text = reply.errorMessage();
            // The absolute path the program saw is replaced with the typed one, so "cannot read
            // /home/u/x.pro" reads "cannot read x.pro".
            if (!typedPath.empty() && arguments.size() > 0)
                text.replace(arguments.first().toString(), QString::fromStdString(typedPath));
            // Interruption is checked first. Error names under the service's own prefix carry the
            // program's text; any other error is a bus failure, such as the program having exited.
            error = interrupt.interrupted() ? std::string(kInterruptedMessage)
                    : reply.errorName().startsWith(service) ? text.toStdString()
                                                            : "the configurator program did not answer: " + text.toStdString();
        }
        return reply;
    }

    QDBusConnection bus_;
};

}  // namespace

// This returns null, so the command runs directly, when --direct was given, when there is no bus,
// when the service is not registered, or when the program's virtual model differs from the one
// requested (0 for none).
std::unique_ptr<ServiceClient> ServiceClient::Find(const Invocation& invocation) {
    if (invocation.direct || !SessionBusAvailable()) return nullptr;
    // Qt's bus layer wants an application object; qvctl has none otherwise.
    if (QCoreApplication::instance() == nullptr) {
        // The statics are needed because QCoreApplication keeps references to argc and argv, which
        // must outlive it.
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

#include "ServiceClient.moc"
