#pragma once
// The running program's service on the session bus: other programs of the logged-in user
// (qvctl, scripts) reach the keyboard through the program, which keeps it. Each request is a
// job on a worker thread with a document of its own that borrows the program's connection,
// so the window stays responsive; the window's jobs and the bus's take turns through the
// keyboard lock (a request while the window's job runs is refused, and the other way round).
// The interface is documented in org.qvconfig.Configurator.xml beside this file.
#include <functional>
#include <memory>
#include <thread>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>

#include "app/bus/ServiceTypes.h"
#include "core/jobs/JobCore.h"
#include "core/jobs/ScriptJobs.h"

class ConfigDocument;

namespace qv {

class CMoraDlg;

class KeyboardService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qvconfig.Configurator")
    Q_PROPERTY(int Model READ Model)
    Q_PROPERTY(int VirtualModel READ VirtualModel)
public:
    // window: the main window that follows what a script wrote (may be null in tests).
    // virtualModel: the model of the simulated keyboard the program runs with, 0 for a real one.
    KeyboardService(ConfigDocument& doc, CMoraDlg* window, int virtualModel, QObject* parent = nullptr);
    // A request still running is stopped at the next report boundary and answered with an error.
    ~KeyboardService() override;

    // Puts the object on connection and takes the well-known name; false (with the bus's
    // reason) when the name is already someone's.
    bool Register(QDBusConnection connection, QString* error);

    int Model() const;
    // Apply for a profile chosen in the notification icon's menu; the result is told there.
    // (Not a slot: the bus does not offer it.)
    void ApplyChosen(const QString& path);
    int VirtualModel() const { return virtualModel_; }

public slots:
    void Detect(int& model, QString& name, QString& firmware, QString& node);
    void ReadProfile(const QString& path);
    void WriteProfile(const QString& path, bool verify, bool force);
    void Diff(const QString& path, QList<qv::ServiceDifference>& differences);
    void Counters(QList<int>& counts, int& most, int& least);
    void ShowWindow();
    // Stops the request under way when the caller is the one who asked for it.
    void Cancel();
    // Writes a profile (an absolute path, or a profile of the profiles folder by name) with
    // the lockout check and a read-back.
    void Apply(const QString& name);

signals:
    void KeyboardConnected(int model);
    void KeyboardLost();
    void ConfigurationChanged();
    // Declared for the interface's description only: it goes to the caller of the request
    // under way (SendProgress), never to the whole bus.
    void Progress(const QString& stage, int percent);

private:
    struct Request;
    // Runs work on the worker with a document holding the borrowed connection; the reply it
    // makes goes back once the connection is home again. after runs on this thread first
    // when the reply is not an error.
    using Work = std::function<QDBusMessage(ConfigDocument& job, const jobs::ScriptJobOptions& options,
                                            const QDBusMessage& call)>;
    using After = std::function<void(ConfigDocument& job)>;
    using Answer = std::function<void(const QDBusMessage& reply)>;
    void Start(const QDBusMessage& call, Answer answer, Work work, After after = {});
    // Start for the bus call being handled: the reply goes back to its caller.
    void StartForCaller(Work work, After after = {});
    void Finish(QDBusMessage reply);
    void SendProgress(const QString& caller, const QString& stage, int percent);
    // Stops the request under way; it is answered with Error.Stopped and why.
    void Stop(const QString& why);
    // The write of Apply: what name means, then WriteProfile's work with verify, no force.
    static Work ApplyWork(const QString& name, Language language);
    void FollowWrite(ConfigDocument& job, const Bilingual<const char*>& step);
    // Gives the connection back to the program's document (unless it opened the keyboard
    // anew meanwhile) and frees the lock.
    void EndRequest();

    ConfigDocument& doc_;
    CMoraDlg* window_;
    int virtualModel_;
    QDBusConnection connection_;
    std::unique_ptr<Request> request_;
};

}  // namespace qv
