#include "core/keyedit/ComboRecorder.h"

#include "core/model/KeyCodes.h"

namespace qv::keys {

void ComboRecorder::Start(ActionList& content) { content.Clear(); }

bool ComboRecorder::Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc) {
    // Key repeat sends the same press again: only a change of key counts.
    if (IsRelease(step.code) || step.code == step.lastCode) return false;
    if (content.ItemCount() >= kComboKeyLimit) return false;
    content.SetNameOrAppend(kAppendRow, KeyNameOf(doc, step.code, false));
    return true;
}

}  // namespace qv::keys
