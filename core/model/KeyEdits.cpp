/*
 * Carries out the bulk key edits on the document's three per-slot arrays, Categories, AssignedHw
 * and KeyActions, which are moved together so that an assignment stays whole. Each public edit
 * checks its layer and key arguments, turns key and layer into a slot index, and hands slot pairs
 * to SwapSlots or CopySlot. The layer edits run those helpers over every key from kFirstKeyIndex
 * to kLastKeyIndex. They report a change if any one slot changed.
 */
#include "core/model/KeyEdits.h"

#include <utility>

#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"

namespace {

bool IsKey(int key) { return key >= kFirstKeyIndex && key <= kLastKeyIndex; }

std::size_t Slot(int key, int layer) { return static_cast<std::size_t>(SlotOf(key, layer)); }

bool SameSlot(const ConfigDocument& doc, std::size_t a, std::size_t b) {
    // Equal kind, code and action list count as the same assignment, so a swap or copy between
    // such slots reports no change.
    return doc.Categories[a] == doc.Categories[b] && doc.AssignedHw[a] == doc.AssignedHw[b] &&
           SameList(doc.KeyActions[a], doc.KeyActions[b]);
}

bool SwapSlots(ConfigDocument& doc, std::size_t a, std::size_t b) {
    if (SameSlot(doc, a, b)) return false;
    std::swap(doc.Categories[a], doc.Categories[b]);
    std::swap(doc.AssignedHw[a], doc.AssignedHw[b]);
    std::swap(doc.KeyActions[a], doc.KeyActions[b]);
    return true;
}

bool CopySlot(ConfigDocument& doc, std::size_t from, std::size_t to) {
    if (SameSlot(doc, from, to)) return false;
    doc.Categories[to] = doc.Categories[from];
    doc.AssignedHw[to] = doc.AssignedHw[from];
    doc.KeyActions[to].Assign(doc.KeyActions[from]);
    return true;
}

}  // namespace

bool SwapKeys(ConfigDocument& doc, int layer, int keyA, int keyB) {
    if (!IsValidLayer(layer) || !IsKey(keyA) || !IsKey(keyB) || keyA == keyB) return false;
    return SwapSlots(doc, Slot(keyA, layer), Slot(keyB, layer));
}

bool CopyKey(ConfigDocument& doc, int layer, int from, int to) {
    if (!IsValidLayer(layer) || !IsKey(from) || !IsKey(to) || from == to) return false;
    return CopySlot(doc, Slot(from, layer), Slot(to, layer));
}

bool CopyLayer(ConfigDocument& doc, int from, int to) {
    if (!IsValidLayer(from) || !IsValidLayer(to) || from == to) return false;
    bool changed = false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        changed = CopySlot(doc, Slot(key, from), Slot(key, to)) || changed;
    return changed;
}

bool SwapLayers(ConfigDocument& doc, int layerA, int layerB) {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB) || layerA == layerB) return false;
    bool changed = false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        changed = SwapSlots(doc, Slot(key, layerA), Slot(key, layerB)) || changed;
    return changed;
}

bool ClearLayer(ConfigDocument& doc, int layer) {
    if (!IsValidLayer(layer)) return false;
    bool changed = false;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const std::size_t slot = Slot(key, layer);
        // An already empty slot is left alone, so clearing an empty layer returns false.
        if (doc.Categories[slot] == 0 && doc.AssignedHw[slot] == 0 && doc.KeyActions[slot].ItemCount() == 0) continue;
        doc.Categories[slot] = static_cast<int>(ActionCategory::NotSet);
        doc.AssignedHw[slot] = 0;
        doc.KeyActions[slot].Clear();
        changed = true;
    }
    return changed;
}
