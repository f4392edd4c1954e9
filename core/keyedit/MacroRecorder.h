#pragma once
// Macro recording: every key press and release with the time between them as delay items
// (none with the fixed interval), within the macro's item limit.
#include <vector>

#include "core/keyedit/HookStep.h"
#include "core/model/ActionList.h"

class ConfigDocument;

namespace qv::keys {

// 799 items with recorded delays, 1600 with the fixed interval.
int MacroItemLimit(const ActionList& content);

inline constexpr int kClosingDelayMs = 50;  // after the last event, so a replay can end cleanly
inline constexpr int kInsertedDelayMs = 0;  // between steps the recorder or the menu adds

class MacroRecorder {
public:
    // Empties the macro, keeping its settings, and forgets which keys are down.
    void Start(ActionList& content);

    // Appends the event (after a delay item when the macro has recorded delays and already
    // holds an item). A press is taken only while the macro has room for it and for the
    // releases of every key then held, so a recording that fills the macro can still
    // release its keys; a release is taken only for a key whose press was recorded.
    // Returns the number of items appended.
    int Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc);

    // Appends the release of every key still held, last pressed first, so the macro never
    // leaves a key down on the keyboard; never past the limit. Returns the number of items
    // appended.
    int ReleaseHeldKeys(ActionList& content, const ConfigDocument& doc);

    // The delay that ends a recording with recorded delays, when there is room and the
    // recording holds a key item.
    static int AppendClosingDelay(ActionList& content);

    int HeldKeyCount() const { return static_cast<int>(held_.size()); }
    // The items the releases of the keys held now will take (with their delay items).
    int ItemsKeptFree(const ActionList& content) const;

private:
    KeyPairing pairing_;
    std::vector<int> held_;  // press codes recorded and not yet released, in press order
};

}  // namespace qv::keys
