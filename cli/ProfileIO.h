#pragma once
// Profile files for the commands: load and save with a one-line reason on failure, and
// saving to standard output.
#include <string>

class ConfigDocument;

namespace qvctl {

bool LoadProfileFile(ConfigDocument& doc, const std::string& path, std::string& error);
bool SaveProfileFile(const ConfigDocument& doc, const std::string& path, std::string& error);
bool SaveProfileToStdout(const ConfigDocument& doc, std::string& error);

// The model whose root element the profile text carries, or hwi::kNoModel when none does.
int ProfileRootModel(const std::string& path);

}  // namespace qvctl
