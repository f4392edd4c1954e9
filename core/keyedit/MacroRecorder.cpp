#include "core/keyedit/MacroRecorder.h"

#include <algorithm>

#include "core/model/KeyCodes.h"

namespace qv::keys {

int MacroItemLimit(const ActionList& content) {
    return content.IsAutoInterval ? kMacroItemLimitAutoInterval : kMacroItemLimitRecorded;
}

void MacroRecorder::Start(ActionList& content) {
    pairing_.Clear();
    held_.clear();
    const ActionList settings = content;  // no items survive the clear below
    content.Clear();
    content.Cycles = settings.Cycles;
    content.IsAutoInterval = settings.IsAutoInterval;
    content.PlayMode = settings.PlayMode;
    content.Delay = settings.Delay;
}

namespace {

// Items one event takes: its key item, after a delay item unless it is the first item.
int CostOf(const ActionList& content) { return !content.IsAutoInterval && content.ItemCount() > 0 ? 2 : 1; }

int ItemsPerRelease(const ActionList& content) { return content.IsAutoInterval ? 1 : 2; }

}  // namespace

int MacroRecorder::ItemsKeptFree(const ActionList& content) const {
    return static_cast<int>(held_.size()) * ItemsPerRelease(content);
}

int MacroRecorder::Consume(const HookStep& step, ActionList& content, const ConfigDocument& doc) {
    if (!pairing_.Take(step.code)) return 0;
    const int vk = VirtualKeyOf(step.code);
    const int cost = CostOf(content);
    const int limit = MacroItemLimit(content);
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [vk](int code) { return VirtualKeyOf(code) == vk; });
    if (IsRelease(step.code)) {
        if (held == held_.end()) return 0;  // its press did not fit; the room was never reserved
        held_.erase(held);
        // The room kept for it was taken another way (another entry's content): the limit wins.
        if (content.ItemCount() + cost > limit) return 0;
    } else {
        const int reserved = (static_cast<int>(held_.size()) + 1) * ItemsPerRelease(content);
        if (content.ItemCount() + cost + reserved > limit) return 0;
        held_.push_back(step.code);
    }
    if (cost == 2) content.SetNameOrAppend(kAppendRow, MakeDelayItem(step.elapsedMs));
    content.SetNameOrAppend(kAppendRow, KeyNameOf(doc, step.code, true));
    return cost;
}

int MacroRecorder::ReleaseHeldKeys(ActionList& content, const ConfigDocument& doc) {
    int appended = 0;
    while (!held_.empty()) {
        const int code = held_.back() | kReleaseFlag;
        held_.pop_back();
        if (content.ItemCount() + CostOf(content) > MacroItemLimit(content)) continue;
        if (!content.IsAutoInterval && content.ItemCount() > 0) {
            content.SetNameOrAppend(kAppendRow, MakeDelayItem(kInsertedDelayMs));
            ++appended;
        }
        content.SetNameOrAppend(kAppendRow, KeyNameOf(doc, code, true));
        ++appended;
    }
    return appended;
}

int MacroRecorder::AppendClosingDelay(ActionList& content) {
    // A recording that caught no key stays empty: a lone delay is no macro.
    if (content.IsAutoInterval || !content.HasKeyItem() || content.ItemCount() >= kMacroItemLimitRecorded) return 0;
    content.SetNameOrAppend(kAppendRow, MakeDelayItem(kClosingDelayMs));
    return 1;
}

}  // namespace qv::keys
