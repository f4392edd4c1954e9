/*
 * Runs a recording into an ActionLibrary's current content. Start picks the recorder for the
 * library's kind and sets recording_. Consume forwards each hook step to that recorder until Stop,
 * which finishes a macro and then stores the content into the entry.
 */
#include "core/keyedit/LibraryRecorder.h"

#include "core/keyedit/ComboRecorder.h"

namespace qv::keys {

bool LibraryRecorder::Start() {
    // A second Start while recording, or a library with no entries, leaves the content untouched.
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
    // Combo and emulation recorders report a bool, which counts as one item; a macro reports its
    // own count, which is 2 when a delay item went in first.
    case LibraryKind::Combo: return ComboRecorder::Consume(step, content, doc) ? 1 : 0;
    case LibraryKind::Macro: return macro_.Consume(step, content, doc);
    case LibraryKind::Emulation: return emulation_.Consume(step, content, doc) ? 1 : 0;
    }
    return 0;
}

int LibraryRecorder::ItemsKeptFree() const {
    if (!recording_ || library_.Kind() != LibraryKind::Macro) return 0;
    return macro_.ItemsKeptFree(library_.Content());
}

void LibraryRecorder::Stop(const ConfigDocument& doc) {
    if (!recording_) return;
    recording_ = false;
    if (library_.Kind() == LibraryKind::Macro) {
        macro_.ReleaseHeldKeys(library_.Content(), doc);
        MacroRecorder::AppendClosingDelay(library_.Content());
    }
    // The entry gets the recording as the key will, so opening the key again finds it.
    library_.Store();
}

}  // namespace qv::keys
