#pragma once
// The keyboard a command works with: the virtual one when --virtual-keyboard was given,
// else the attached one. Connecting says in one line why it failed.
#include <memory>
#include <string>

#include "core/jobs/JobCore.h"
#include "core/model/ConfigDocument.h"
#include "cli/Cli.h"

namespace hwi {
class VirtualKeyboard;
}

namespace qvctl {

class Session {
public:
    // Installs the virtual keyboard when the invocation asks for it; nothing is opened yet.
    explicit Session(const Invocation& invocation);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The document commands fill; its key tables are built, the keys still unset.
    ConfigDocument& doc() { return *doc_; }

    // Finds and opens the keyboard, sets the document's model (keys reset to its defaults
    // unless keepDocument) and checks that the keyboard answers. On failure returns false
    // with a one-line reason in error.
    bool connect(std::string& error, bool keepDocument = false);

    int model() const { return doc_->DeviceModel; }
    std::wstring version() const { return version_; }
    bool isVirtual() const { return virtual_ != nullptr; }
    const std::shared_ptr<hwi::VirtualKeyboard>& virtualKeyboard() const { return virtual_; }

    // The pauses a real keyboard needs; the virtual one needs none.
    jobs::JobSettings jobSettings() const;
    // Runs a job with a terminal progress bar; true when every transfer succeeded. keys: the
    // key table the command checked, sent by the key write (else built anew).
    bool runJob(int job, const char* label, const conversion::BuiltKeyTable* keys = nullptr);
    // Whether the user stopped the last job with Ctrl-C.
    bool interrupted() const { return interrupted_; }
    // Fails a command after a job: says the user stopped it, else gives the message.
    int failJob(std::string_view message) const;

private:
    std::shared_ptr<hwi::VirtualKeyboard> virtual_;
    std::unique_ptr<ConfigDocument> doc_;
    std::wstring version_;
    bool interrupted_ = false;
};

}  // namespace qvctl
