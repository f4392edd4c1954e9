/*
 * Records an emulation as the names of newly pressed keys: Start empties the list but keeps its
 * Delay, and Consume appends one name per accepted press, up to kComboKeyLimit items.
 */
#include "core/keyedit/EmulationRecorder.h"

#include "core/model/KeyCodes.h"

namespace qv::keys {

void EmulationRecorder::Start(ActionList& content) {
    pairing_.Clear();
    const int delay = content.Delay;
    content.Clear();
    content.Delay = delay;
}

bool EmulationRecorder::Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc) {
    if (!pairing_.Take(step.code)) return false;
    // Pairing runs first, so a release still marks its key up even though releases are never
    // appended.
    if (IsRelease(step.code) || step.code == step.lastCode) return false;
    if (content.ItemCount() >= kComboKeyLimit) return false;
    content.SetNameOrAppend(kAppendRow, KeyNameOf(doc, step.code, false));
    return true;
}

}  // namespace qv::keys
