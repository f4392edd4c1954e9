#pragma once
// Start and stop of a library page's recording around the recorder of its kind: a
// recording needs an entry to record into, and its result is stored into that entry.
#include "core/keyedit/ActionLibrary.h"
#include "core/keyedit/EmulationRecorder.h"
#include "core/keyedit/HookStep.h"
#include "core/keyedit/MacroRecorder.h"

class ConfigDocument;

namespace qv::keys {

class LibraryRecorder {
public:
    explicit LibraryRecorder(ActionLibrary& library) : library_(library) {}

    bool Recording() const { return recording_; }
    // Starts when the library has an entry: the content is emptied, keeping a macro's
    // settings and an emulation's interval. False when nothing started.
    bool Start();
    // One key event while recording; returns the number of items appended.
    int Consume(const HookStep& step, const ConfigDocument& doc);
    // Ends the recording: a macro releases its held keys and, with recorded delays, gets its
    // closing delay; then the content is stored into the entry, so entry and content are the
    // same. Nothing when not recording.
    void Stop(const ConfigDocument& doc);
    // Items a macro recording keeps free for the releases of the keys held now; 0 otherwise.
    int ItemsKeptFree() const;

private:
    ActionLibrary& library_;
    bool recording_ = false;
    MacroRecorder macro_;
    EmulationRecorder emulation_;
};

}  // namespace qv::keys
