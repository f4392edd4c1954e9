#pragma once
// Combo recording: the keys pressed go into the combo, at most six, a key held down once.
#include "core/keyedit/HookStep.h"
#include "core/model/ActionList.h"

class ConfigDocument;

namespace qv::keys {

class ComboRecorder {
public:
    // A new recording empties the combo.
    static void Start(ActionList& content);
    // Appends the key of a press that differs from the message before it, while the combo
    // has room. True when a key was appended.
    static bool Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc);
};

}  // namespace qv::keys
