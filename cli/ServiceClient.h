#pragma once
// qvctl's way through the running program: while the program runs it holds the keyboard, so
// the device commands ask it over the session bus instead (same output, same exit statuses).
// Without a bus, without the program, or with --direct, they go to the keyboard themselves.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/jobs/ConversionDiff.h"
#include "cli/Cli.h"

class ConfigDocument;

namespace qvctl {

class ServiceClient {
public:
    virtual ~ServiceClient() = default;

    // The running program's service when it serves the keyboard the invocation means (the
    // attached one, or a simulated one of the same model); null otherwise.
    static std::unique_ptr<ServiceClient> Find(const Invocation& invocation);

    // The model of the keyboard the program holds.
    virtual int model() = 0;
    virtual bool detect(int& model, std::string& version, std::string& error) = 0;
    // Paths are made absolute here: the program's working folder is not ours.
    virtual bool readProfile(const std::string& path, std::string& error) = 0;
    // Checks are qvctl's own (it ran them already): the program is told to write anyway.
    virtual bool writeProfile(const std::string& path, std::string& error) = 0;
    virtual std::optional<std::vector<conversion::ConfigDifference>> diff(const std::string& path,
                                                                          std::string& error) = 0;
    // Writes a profile (absolute path) with the lockout check and a read-back.
    virtual bool apply(const std::string& path, std::string& error) = 0;
    // Fills the document's counters, most and least pressed key.
    virtual bool counters(ConfigDocument& doc, std::string& error) = 0;
};

// A document for a command's profile: key tables built, no model yet, as a Session's.
std::unique_ptr<ConfigDocument> NewCommandDocument();

// What qvctl flash says while the program holds the keyboard.
inline constexpr const char* kFlashThroughProgram =
    "the configurator program holds the keyboard: download firmware from its firmware window (the Update "
    "button of its main window), or close the program and run qvctl flash again";

}  // namespace qvctl
