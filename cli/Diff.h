#pragma once
// The comparison behind qvctl diff and write --verify: read the keyboard whole, compare it
// with a configuration, print what differs as lines or JSON.
#include <optional>
#include <ostream>
#include <vector>

#include "core/jobs/ConversionDiff.h"
#include "cli/Session.h"

namespace qvctl {

// Reads keys and colours into the session's document; nothing when the read failed.
std::optional<std::vector<conversion::ConfigDifference>> ReadAndCompare(Session& session, const DocumentState& profile);
void PrintDifferences(const ConfigDocument& doc, const std::vector<conversion::ConfigDifference>& differences,
                      bool json, std::ostream& out);

}  // namespace qvctl
