#pragma once
// Emulation recording: the keys pressed, in order, at most six; releases only pair.
#include "core/keyedit/HookStep.h"
#include "core/model/ActionList.h"

class ConfigDocument;

namespace qv::keys {

class EmulationRecorder {
public:
    // Empties the emulation, keeping its interval, and forgets which keys are down.
    void Start(ActionList& content);
    // True when a key was appended.
    bool Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc);

private:
    KeyPairing pairing_;
};

}  // namespace qv::keys
