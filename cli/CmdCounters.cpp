// qvctl counters: the press counter of every key, with the most and least pressed key.
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>

#include "core/model/PressCounts.h"
#include "cli/Json.h"
#include "cli/ServiceClient.h"
#include "cli/Session.h"
#include "cli/Text.h"

namespace qvctl {

namespace {

// A key's legend: what it types on the layer without Fn in the model's default key map.
std::string KeyLegend(const ConfigDocument& doc, int key) { return Utf8(PressKeyName(doc, key)); }

// Prints the label, then "none" when the key lies outside kFirstKeyIndex..kLastKeyIndex. Otherwise
// it prints the key number, its legend and its count on one line, so a missing most or least
// pressed key never reads the counter table out of range.
void PrintExtreme(const ConfigDocument& doc, const char* label, int key) {
    std::cout << label;
    if (key < kFirstKeyIndex || key > kLastKeyIndex) {
        std::cout << "none\n";
        return;
    }
    std::cout << "key " << key << " (" << KeyLegend(doc, key) << "), " << PressCountOf(doc, key) << " presses\n";
}

}  // namespace

// The counters come from one of two sources. With the running program, a fresh document is filled
// by the service. Without it, a Session connects and runs the read-counters job. Both paths end in
// the single document read below. --csv is checked before --json, so it wins when both are given.
int RunCounters(const Invocation& invocation) {
    std::string error;
    // Only one of these two holds the data. served is set only on the service path, and session is
    // engaged only on the direct path.
    std::unique_ptr<ConfigDocument> served;
    std::optional<Session> session;
    if (const auto service = ServiceClient::Find(invocation)) {
        served = NewCommandDocument();
        // The model is set before the counters are filled, so the document names its keys for the
        // keyboard that answered.
        served->DeviceModel = service->model();
        if (!service->counters(*served, error)) return Fail(error);
    } else {
        session.emplace(invocation);
        if (!session->connect(error)) return Fail(error);
        if (!session->runJob(jobs::kJobReadCounters, "Reading counters"))
            return session->failJob("reading the press counters failed");
    }

    // served is non-null exactly when the service answered; otherwise session was emplaced and
    // connected.
    const ConfigDocument& doc = served ? *served : session->doc();
    if (invocation.flag("--csv")) {
        std::cout << PressCountsCsv(doc);
        return kExitOk;
    }
    if (invocation.flag("--json")) {
        // An out-of-range most or least key becomes JSON null, the same rule PrintExtreme uses for
        // "none".
        const auto keyOrNull = [](int key) {
            return key >= kFirstKeyIndex && key <= kLastKeyIndex ? std::to_string(key) : std::string("null");
        };
        std::cout << "{\"counters\":[";
        // A comma goes before every entry except the first, so the array stays valid JSON.
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
            std::cout << (key > kFirstKeyIndex ? "," : "") << "{\"key\":" << key << ",\"name\":"
                      << JsonString(KeyLegend(doc, key)) << ",\"count\":" << PressCountOf(doc, key) << '}';
        std::cout << "],\"most\":" << keyOrNull(doc.MostPressedKey) << ",\"least\":" << keyOrNull(doc.LeastPressedKey)
                  << "}\n";
        return kExitOk;
    }
    std::cout << "key  legend            presses\n";
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        // std::left and std::right persist while setw applies only to the next item. The legend is
        // left-aligned in 16 columns and std::right restores right alignment, so the count is
        // right-aligned in 9 columns. The key number is right-aligned in 3.
        std::cout << std::setw(3) << key << "  " << std::left << std::setw(16) << KeyLegend(doc, key) << std::right
                  << std::setw(9) << PressCountOf(doc, key) << '\n';
    }
    PrintExtreme(doc, "most pressed:  ", doc.MostPressedKey);
    PrintExtreme(doc, "least pressed: ", doc.LeastPressedKey);
    return kExitOk;
}

}  // namespace qvctl
