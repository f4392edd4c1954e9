// qvctl export: a configuration's keymap as a PDF, SVG or PNG file, from a profile or from
// what the keyboard holds (through the running program while it holds the keyboard).
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "app/keymap/KeymapExport.h"
#include "core/model/ConfigDocument.h"
#include "cli/ProfileIO.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"
#include "hwi/Models.h"

namespace qvctl {

namespace {

// The command's name, passed to UsageError for the "see 'qvctl export --help'" hint.
constexpr std::string_view kName = "export";

// Text measuring needs a GUI application; it never shows anything, so no display is needed.
std::unique_ptr<QGuiApplication> StartGui() {
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive it. "-platform offscreen" needs no display.
    static int argc = 3;
    static char arg0[] = "qvctl", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The language asked for (nothing when that is no language), else the desktop's: Chinese where
// the locale is Chinese, English otherwise.
std::optional<qv::Language> LanguageOf(const Invocation& invocation) {
    // An explicit --language wins. An unknown code gives nullopt, which becomes the usage error
    // below. Otherwise the first non-empty variable of LC_ALL, LC_MESSAGES, LANG decides alone. If
    // it names no known language the result is English, and the later variables are not tried.
    if (auto code = invocation.option("--language")) return qv::LanguageOfCode(*code);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return qv::LanguageOfLocaleName(value.toStdString()).value_or(qv::Language::English);
    }
    return qv::Language::English;
}

// --colours for a model without per-key light: said, not silently left out.
bool RefuseColours(const qv::keymap::KeymapRequest& request, int model, std::string& reason) {
    // Returns false, with no refusal, when colours were not asked for or the model has a colour
    // page. Otherwise it builds a comma-separated list of every model with a colour page for the
    // message.
    if (!request.colours || qv::keymap::HasColourPage(model)) return false;
    std::string models;
    for (const hwi::ModelInfo& m : hwi::kModels)
        if (qv::keymap::HasColourPage(m.value)) models += (models.empty() ? "" : ", ") + std::string(m.name);
    reason = "the " + std::string(hwi::ModelByValue(model).name) + " has no per-key backlight; --colours is for the " +
             models;
    return true;
}

}  // namespace

int RunExport(const Invocation& invocation) {
    const bool fromKeyboard = invocation.flag("--keyboard");
    // With --keyboard the only argument is OUT; otherwise PROFILE OUT. Either way OUT is the last
    // argument.
    const std::size_t wanted = fromKeyboard ? 1 : 2;
    if (invocation.arguments.size() != wanted)
        return UsageError(fromKeyboard ? "export --keyboard takes one file name: OUT"
                                       : "export takes a profile and an output file: PROFILE OUT",
                          kName);
    const std::optional<qv::Language> language = LanguageOf(invocation);
    if (!language) return UsageError("--language takes " + qv::LanguageCodesText(), kName);
    const auto layers = qv::keymap::ParseLayers(invocation.option("--layers").value_or("all"));
    if (!layers) return UsageError("--layers takes all, NoneFN, LeftFN or RightFN", kName);
    const std::string paperWord = invocation.option("--paper").value_or("");
    if (!paperWord.empty() && paperWord != "a4" && paperWord != "letter")
        return UsageError("--paper takes a4 or letter", kName);
    const QString out = QString::fromStdString(invocation.arguments.back());
    // Checked before anything is read, so a wrong name costs no keyboard transfer.
    if (!qv::keymap::FormatOfPath(out))
        return UsageError("cannot tell the format of '" + invocation.arguments.back() +
                              "': the file name must end in .pdf, .svg or .png",
                          kName);

    // Created only after every argument check passed. It is held in a local for the rest of the
    // function, because the export's text measuring needs it alive.
    const auto gui = StartGui();
    qv::keymap::KeymapRequest request;
    request.language = *language;
    request.layers = *layers;
    // The date is written in ISO form, for example 2024-05-01, whatever the locale.
    request.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    request.colours = invocation.flag("--colours");
    // Without --paper, the size comes from the system locale; "a4" and "letter" were already
    // validated above.
    const qv::keymap::Paper paper = paperWord.empty() ? qv::keymap::PaperOfLocale(QLocale::system())
                                    : paperWord == "letter" ? qv::keymap::Paper::Letter
                                                            : qv::keymap::Paper::A4;
    QString error;
    std::string reason;
    std::unique_ptr<ServiceClient> service;
    // The service is looked up only for --keyboard; a profile export never contacts the running
    // program.
    if (fromKeyboard && (service = ServiceClient::Find(invocation))) {
        // The running program holds the keyboard: it reads it into a profile of ours.
        const QTemporaryDir scratch;
        // The scratch directory is removed when it goes out of scope at the end of this branch,
        // together with the profile read into it.
        const std::string read = QDir(scratch.path()).filePath(QStringLiteral("keyboard.pro")).toStdString();
        if (!scratch.isValid() || !service->readProfile(read, reason)) {
            // Error text naming the scratch file names the user's OUT instead; only the first
            // occurrence is replaced.
            const std::size_t at = reason.find(read);
            if (at != std::string::npos) reason.replace(at, read.size(), out.toStdString());
            return Fail(reason);
        }
        auto doc = NewDefaultDocument(1);
        if (!LoadProfileFile(*doc, read, reason)) return Fail(reason);
        // A profile whose root gives a model below 1 is treated as model 1.
        doc->DeviceModel = std::max(ProfileRootModel(read), 1);
        if (RefuseColours(request, doc->DeviceModel, reason)) return Fail(reason);
        if (!qv::keymap::ExportConfiguration(*doc, request, paper, out, &error)) return Fail(error.toStdString());
        return kExitOk;
    }
    if (fromKeyboard) {
        Session session(invocation);
        if (!session.connect(reason)) return Fail(reason);
        // The colour check runs before the read job, so a refused --colours costs no keyboard
        // transfer.
        if (RefuseColours(request, session.doc().DeviceModel, reason)) return Fail(reason);
        if (!session.runJob(jobs::kJobReadAll, "Reading"))
            return session.failJob("reading the keyboard's configuration failed; " + out.toStdString() +
                                   " was not written");
        if (!qv::keymap::ExportConfiguration(session.doc(), request, paper, out, &error))
            return Fail(error.toStdString());
        return kExitOk;
    }
    const std::string& profile = invocation.arguments.front();
    auto doc = NewDefaultDocument(1);
    if (!LoadProfileFile(*doc, profile, reason)) return Fail(reason);
    doc->DeviceModel = std::max(ProfileRootModel(profile), 1);
    if (RefuseColours(request, doc->DeviceModel, reason)) return Fail(reason);
    // Only this path sets the source, to the profile's file name without its directory.
    request.source = QFileInfo(QString::fromStdString(profile)).fileName().toStdString();
    if (!qv::keymap::ExportConfiguration(*doc, request, paper, out, &error)) return Fail(error.toStdString());
    return kExitOk;
}

}  // namespace qvctl
