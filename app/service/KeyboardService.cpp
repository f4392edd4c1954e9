/*
 * Serves keyboard jobs over D-Bus, one at a time. Each exported slot wraps its job in a Work
 * lambda and goes through StartForCaller, which defers the D-Bus reply; ApplyChosen builds a local
 * call whose answer becomes a tray message. Start takes the keyboard lock for scripts and runs the
 * Work on a worker thread against a BorrowedDocument, posting progress and the result back to this
 * object's thread. Finish joins the worker, rewrites errors of a stopped request, runs the After
 * hook on success, releases the lock through EndRequest and only then answers.
 */
#include "app/service/KeyboardService.h"

#include <atomic>

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QFileInfo>

#include "app/main/CMoraDlg.h"
#include "app/progress/KeyboardWrites.h"
#include "app/progress/ProgressWindow.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"
#include "core/jobs/BorrowedDocument.h"
#include "core/jobs/KeyboardLock.h"
#include "core/jobs/ProfileShelf.h"
#include "core/jobs/ServiceNames.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "hwi/Models.h"

namespace qv {

namespace {

using jobs::ScriptOutcome;

// Scripts read the English texts, as qvctl prints them when it goes to the keyboard itself.
QDBusMessage ErrorReply(const QDBusMessage& call, const ScriptOutcome& outcome, Language language) {
    // Transfer and None keep the default transfer error name; the text is taken from the outcome
    // in the given language.
    const char* name = service::kErrorTransfer;
    switch (outcome.failure) {
    case ScriptOutcome::Failure::File: name = service::kErrorFile; break;
    case ScriptOutcome::Failure::Refused: name = service::kErrorRefused; break;
    case ScriptOutcome::Failure::Mismatch: name = service::kErrorMismatch; break;
    case ScriptOutcome::Failure::Transfer:
    case ScriptOutcome::Failure::None: break;
    }
    return call.createErrorReply(QString::fromLatin1(name), QString::fromStdString(outcome.message.in(language)));
}

QDBusMessage Reply(const QDBusMessage& call, const ScriptOutcome& outcome, QList<QVariant> arguments = {},
                   Language language = Language::English) {
    // On success the arguments become the reply; on failure they are dropped.
    if (!outcome.ok()) return ErrorReply(call, outcome, language);
    return call.createReply(arguments);
}

std::filesystem::path PathOf(const QString& path) { return std::filesystem::path(path.toStdString()); }

}  // namespace

// State of the single running request, owned by request_. The worker reads call, cancel, ending
// and the document; the other fields are used on this object's thread.
struct KeyboardService::Request {
    QDBusMessage call;
    std::unique_ptr<jobs::BorrowedDocument> borrowed;  // gives the connection back when the request ends
    ConfigDocument& doc() { return borrowed->doc(); }
    jobs::CancelToken cancel;
    std::atomic<bool> ending{false};  // the program ends: its destructor answers
    QString stopped;                  // why Stop ended it early, on this thread
    // Joined by Finish or the destructor before the Request is destroyed.
    std::thread worker;
    // Runs only when the reply is not an error, while the document is still borrowed.
    After after;
    // Delivers the reply: a D-Bus send for bus callers, a tray message for ApplyChosen.
    Answer answer;
};

// connection_ starts unopened; SendProgress and the destructor use it only after Register has
// stored a connected one. Without a window only configuration writes are followed.
KeyboardService::KeyboardService(ConfigDocument& doc, CMoraDlg* window, int virtualModel, QObject* parent)
    : QObject(parent), doc_(doc), window_(window), virtualModel_(virtualModel), connection_(QString()) {
    RegisterServiceTypes();
    // Any write reported by KeyboardWrites is re-emitted as ConfigurationChanged.
    connect(&KeyboardWrites::Instance(), &KeyboardWrites::Written, this, &KeyboardService::ConfigurationChanged);
    if (window_) {
        connect(window_, &CMoraDlg::KeyboardOpened, this, &KeyboardService::KeyboardConnected);
        connect(window_, &CMoraDlg::KeyboardGone, this, &KeyboardService::KeyboardLost);
        // A request on a keyboard that is gone stops now instead of failing report by report.
        connect(window_, &CMoraDlg::KeyboardGone, this,
                [this] { Stop(QStringLiteral("the keyboard went away during the request")); });
        // A profile chosen in the window goes through the same request path as Apply.
        connect(window_, &CMoraDlg::ProfileChosen, this, &KeyboardService::ApplyChosen);
    }
}

KeyboardService::~KeyboardService() {
    // Order matters: ending keeps the worker from posting Finish to this dying object, cancel and
    // CancelTransfer make the work return so join does not wait out a transfer, and call and
    // answer are copied before EndRequest destroys the Request.
    if (request_) {
        request_->ending.store(true);
        request_->cancel.cancel();
        request_->doc().Device.CancelTransfer();
        request_->worker.join();
        const QDBusMessage call = request_->call;
        const Answer answer = request_->answer;
        EndRequest();
        answer(call.createErrorReply(QString::fromLatin1(service::kErrorEnded),
                                     QStringLiteral("the program ended before the request was done")));
    }
    if (connection_.isConnected()) {
        connection_.unregisterObject(QString::fromLatin1(service::kObjectPath));
        connection_.unregisterService(QString::fromLatin1(service::kServiceName));
    }
}

// error may be null. The object path is registered before the service name; if the name is refused
// the object is unregistered again, and connection_ is stored only after both succeed.
bool KeyboardService::Register(QDBusConnection connection, QString* error) {
    if (!connection.isConnected()) {
        if (error) *error = connection.lastError().message();
        return false;
    }
    if (!connection.registerObject(QString::fromLatin1(service::kObjectPath), this,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                       QDBusConnection::ExportAllProperties)) {
        if (error) *error = connection.lastError().message();
        return false;
    }
    if (!connection.registerService(QString::fromLatin1(service::kServiceName))) {
        if (error) *error = connection.lastError().message();
        connection.unregisterObject(QString::fromLatin1(service::kObjectPath));
        return false;
    }
    connection_ = connection;
    return true;
}

int KeyboardService::Model() const { return doc_.DeviceModel; }

void KeyboardService::StartForCaller(Work work, After after) {
    // A delayed reply keeps QtDBus from answering when the slot returns, so the slots'
    // out-parameters are never filled; the reply goes out later through the Answer. The bus is
    // captured by value since message() and connection() hold the call only inside the slot.
    setDelayedReply(true);
    QDBusConnection bus = connection();
    Start(message(), [bus](const QDBusMessage& reply) mutable { bus.send(reply); }, std::move(work), std::move(after));
}

void KeyboardService::Start(const QDBusMessage& call, Answer answer, Work work, After after) {
    const auto refuse = [&](const char* name, const QString& text) {
        answer(call.createErrorReply(QString::fromLatin1(name), text));
    };
    // A second request is refused without touching the lock; the text names the window only when
    // the lock is held by it rather than by this service's request.
    if (request_ || !jobs::KeyboardLock::Instance().TryAcquire(jobs::KeyboardUser::Script)) {
        const bool window = !request_ && jobs::KeyboardLock::Instance().Holder() == jobs::KeyboardUser::Window;
        refuse(service::kErrorBusy, window ? QStringLiteral("the keyboard is busy with a job in the program's window; "
                                                            "try again when it has finished")
                                           : QStringLiteral("the keyboard is busy with another request; try again "
                                                            "when it has finished"));
        return;
    }
    // The lock taken just above is released before refusing.
    if (!doc_.Device.IsConnected()) {
        jobs::KeyboardLock::Instance().Release();
        refuse(service::kErrorNotConnected, QStringLiteral("Keyboard is not connected!"));
        return;
    }
    request_ = std::make_unique<Request>();
    request_->call = call;
    request_->after = std::move(after);
    request_->answer = std::move(answer);
    request_->borrowed = std::make_unique<jobs::BorrowedDocument>(doc_);
    // The raw pointer stays valid for the worker, since every path that destroys the Request joins
    // the worker first.
    Request* request = request_.get();
    request_->worker = std::thread([this, request, work = std::move(work)] {
        // The pauses of the window's jobs, a stop when asked or when the program ends, and
        // the progress for the caller (the tray's own requests have none).
        jobs::ScriptJobOptions options{CMoraDialogProgress::Settings(), &request->cancel, {}};
        // Progress is set only when the call has a non-empty service; each report is posted to
        // this object's thread, the stage copied into a QString before the post.
        if (const QString caller = request->call.service(); !caller.isEmpty()) {
            options.progress = [this, caller](const char* stage, int percent) {
                QMetaObject::invokeMethod(
                    this, [this, caller, stage = QString::fromLatin1(stage), percent] { SendProgress(caller, stage, percent); },
                    Qt::QueuedConnection);
            };
        }
        QDBusMessage reply = work(request->doc(), options, request->call);
        // When the program ends the destructor answers instead, so nothing is posted.
        if (request->ending.load()) return;
        QMetaObject::invokeMethod(this, [this, reply] { Finish(reply); }, Qt::QueuedConnection);
    });
}

void KeyboardService::SendProgress(const QString& caller, const QString& stage, int percent) {
    if (!connection_.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createTargetedSignal(caller, QString::fromLatin1(service::kObjectPath),
                                                             QString::fromLatin1(service::kInterface),
                                                             QStringLiteral("Progress"));
    signal << stage << percent;
    connection_.send(signal);
}

void KeyboardService::Stop(const QString& why) {
    // Only the first reason is kept; the token stops the work between reports and CancelTransfer
    // the transfer in flight.
    if (!request_ || !request_->stopped.isEmpty()) return;
    request_->stopped = why;
    request_->cancel.cancel();
    request_->doc().Device.CancelTransfer();
}

void KeyboardService::Cancel() {
    // Only the client that started the request may cancel it; other callers are ignored.
    if (!request_ || request_->call.service() != message().service()) return;
    Stop(QStringLiteral("stopped between two reports; the keyboard may hold part of it"));
}

void KeyboardService::Finish(QDBusMessage reply) {
    // The worker has already posted this reply, so the join returns at once.
    if (!request_) return;
    request_->worker.join();
    // A stopped request that failed reports the Stopped error with the reason; one that succeeded
    // despite the stop keeps its reply.
    if (!request_->stopped.isEmpty() && reply.type() == QDBusMessage::ErrorMessage)
        reply = request_->call.createErrorReply(QString::fromLatin1(service::kErrorStopped), request_->stopped);
    const bool ok = reply.type() != QDBusMessage::ErrorMessage;
    // After runs before EndRequest because it uses the borrowed document; answer is copied first
    // and called last, so the lock is free when the reply goes out.
    if (ok && request_->after) request_->after(request_->doc());
    const Answer answer = request_->answer;
    EndRequest();
    answer(reply);
}

void KeyboardService::EndRequest() {
    // Destroying the Request gives back the borrowed document before the lock is released; both
    // callers join the worker first, as a joinable std::thread must not be destroyed.
    request_.reset();
    jobs::KeyboardLock::Instance().Release();
}

// The out-parameters only give the D-Bus signature; the reply carries model value, model name,
// version text and the path of the last failed open.
void KeyboardService::Detect(int&, QString&, QString&, QString&) {
    StartForCaller([](ConfigDocument& job, const jobs::ScriptJobOptions&, const QDBusMessage& call) {
        wchar_t version[64] = {};
        if (!job.Device.ReadKeyboardVersion(version))
            return call.createErrorReply(QString::fromLatin1(service::kErrorTransfer),
                                         QStringLiteral("the keyboard does not answer; is another program using it?"));
        // The forced terminator bounds the version text at 63 characters whatever the device
        // wrote.
        version[63] = L'\0';
        const hwi::ModelInfo& model = hwi::ModelByValue(job.DeviceModel);
        return call.createReply(QList<QVariant>{model.value, QString::fromLatin1(model.name),
                                                QString::fromWCharArray(version),
                                                QString::fromStdString(job.Device.LastOpenFailure().path)});
    });
}

void KeyboardService::ReadProfile(const QString& path) {
    StartForCaller([path](ConfigDocument& job, const jobs::ScriptJobOptions& options, const QDBusMessage& call) {
        return Reply(call, jobs::ReadToProfile(job, PathOf(path), options));
    });
}

// On success the window follows the written state and ConfigurationChanged is emitted.
void KeyboardService::WriteProfile(const QString& path, bool verify, bool force) {
    StartForCaller(
        [path, verify, force](ConfigDocument& job, const jobs::ScriptJobOptions& options, const QDBusMessage& call) {
            return Reply(call, jobs::WriteFromProfile(job, PathOf(path), verify, force, options));
        },
        [this](ConfigDocument& job) { FollowWrite(job, {"由 qvctl 写入", "Written by qvctl"}); });
}

void KeyboardService::Diff(const QString& path, QList<ServiceDifference>&) {
    StartForCaller([path](ConfigDocument& job, const jobs::ScriptJobOptions& options, const QDBusMessage& call) {
        const ScriptOutcome outcome = jobs::CompareWithProfile(job, PathOf(path), options);
        QList<ServiceDifference> differences;
        // The list reaches the caller only when the comparison succeeded, as Reply drops arguments
        // on failure.
        for (const auto& difference : outcome.differences) differences.append(ServiceDifference::From(difference));
        return Reply(call, outcome, {QVariant::fromValue(differences)});
    });
}

void KeyboardService::Counters(QList<int>&, int&, int&) {
    StartForCaller([](ConfigDocument& job, const jobs::ScriptJobOptions& options, const QDBusMessage& call) {
        const ScriptOutcome outcome = jobs::ReadPressCounters(job, options);
        QList<int> counts;
        // One count per key from kFirstKeyIndex to kLastKeyIndex, followed in the reply by the
        // most and least pressed keys.
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
            counts.append(job.PressCounts[static_cast<std::size_t>(key)]);
        return Reply(call, outcome, {QVariant::fromValue(counts), job.MostPressedKey, job.LeastPressedKey});
    });
}

void KeyboardService::FollowWrite(ConfigDocument& job, const Bilingual<const char*>& step) {
    if (window_) window_->FollowKeyboardWrite(DocumentState::Capture(job), step);
    emit ConfigurationChanged();
}

KeyboardService::Work KeyboardService::ApplyWork(const QString& name, Language language) {
    return [name, language](ConfigDocument& job, const jobs::ScriptJobOptions& options, const QDBusMessage& call) {
        const auto folder = jobs::ProfilesFolder();
        // Without a profiles folder the name is resolved against an empty path.
        const auto path = jobs::ResolveProfileName(name.toStdString(), folder.value_or(std::filesystem::path()));
        if (!path) {
            const std::string where = folder ? folder->string() : std::string("(no profiles folder)");
            ScriptOutcome missing;
            // A missing profile is a File failure, its message built in both languages and sent in
            // the Reply language.
            missing.failure = ScriptOutcome::Failure::File;
            missing.message = {"配置文件文件夹 " + where + " 中没有配置文件 " + name.toStdString(),
                               "no profile " + name.toStdString() + " in the profiles folder " + where};
            return Reply(call, missing, {}, language);
        }
        // Profiles applied by name are verified and not forced.
        return Reply(call, jobs::WriteFromProfile(job, *path, true, false, options), {}, language);
    };
}

void KeyboardService::Apply(const QString& name) {
    StartForCaller(ApplyWork(name, Language::English),
                   [this](ConfigDocument& job) { FollowWrite(job, {"由 qvctl 写入", "Written by qvctl"}); });
}

void KeyboardService::ApplyChosen(const QString& path) {
    const Language language = doc_.Language;
    // The tray names the profile by completeBaseName, so /p/work.v2.cfg shows as work.v2, while
    // ApplyWork gets the whole path.
    const QString name = QFileInfo(path).completeBaseName();
    // No call arrives over the bus here, so one is built locally for the request; tell turns its
    // reply into a tray message in the document's language.
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service::kServiceName),
                                                             QString::fromLatin1(service::kObjectPath),
                                                             QString::fromLatin1(service::kInterface),
                                                             QStringLiteral("Apply"));
    const auto tell = [language, name](const QDBusMessage& reply) {
        const bool failed = reply.type() == QDBusMessage::ErrorMessage;
        const QString text = failed ? reply.errorMessage()
                                    : QtText({"已将配置文件 %1 写入键盘并核对无误。", "%1 was written to the keyboard and checked."},
                                             language)
                                          .arg(name);
        Platform().showTrayMessage(ProgramName(), text, failed);
    };
    Start(call, tell, ApplyWork(path, language),
          [this](ConfigDocument& job) { FollowWrite(job, {"从托盘菜单写入配置文件", "Profile written from the tray"}); });
}

void KeyboardService::ShowWindow() {
    if (window_) window_->ShowFromElsewhere();
}

}  // namespace qv
