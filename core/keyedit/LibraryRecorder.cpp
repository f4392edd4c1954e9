#include "core/keyedit/LibraryRecorder.h"

#include "core/keyedit/ComboRecorder.h"

namespace qv::keys {

bool LibraryRecorder::Start() {
    if (recording_ || library_.List().ItemCount() == 0) return false;
    switch (library_.Kind()) {
    case LibraryKind::Combo: ComboRecorder::Start(library_.Content()); break;
    case LibraryKind::Macro: macro_.Start(library_.Content()); break;
    case LibraryKind::Emulation: emulation_.Start(library_.Content()); break;
    }
    recording_ = true;
    return true;
}

int LibraryRecorder::Consume(const HookStep& step, const ConfigDocument& doc) {
    if (!recording_) return 0;
    ActionList& content = library_.Content();
    switch (library_.Kind()) {
    case LibraryKind::Combo: return ComboRecorder::Consume(step, content, doc) ? 1 : 0;
    case LibraryKind::Macro: return macro_.Consume(step, content, doc);
    case LibraryKind::Emulation: return emulation_.Consume(step, content, doc) ? 1 : 0;
    }
    return 0;
}

void LibraryRecorder::Stop(const ConfigDocument& doc) {
    if (!recording_) return;
    recording_ = false;
    const bool macro = library_.Kind() == LibraryKind::Macro;
    if (macro) macro_.ReleaseHeldKeys(library_.Content(), doc);
    library_.Store();
    if (macro) MacroRecorder::AppendClosingDelay(library_.Content());
}

}  // namespace qv::keys
