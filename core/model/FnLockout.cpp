/*
 * Finds Fn-layer assignments the keyboard can never reach, and Fn keys that are set on only some
 * of their layers, then turns these findings into messages in the chosen language. FindFnLockouts
 * handles the right Fn layer and then the left one, scanning keys 1..66 through the document's
 * Categories and AssignedHw. DescribeFnLockouts renders each finding, using KeyLabel and LayerText
 * to name the keys and layers.
 */
#include "core/model/FnLockout.h"

#include <algorithm>
#include <array>

#include "core/model/ConfigDocument.h"
#include "core/model/DefaultKeymap.h"

namespace {

struct FnLayer {
    int layer;
    int hw;
};
// Each entry pairs an Fn layer with the HWCode of the key that enters it.
constexpr std::array<FnLayer, 2> kFnLayers{{{RightFN, kRightFnHw}, {LeftFN, kLeftFnHw}}};

// True only when the slot is in the Function category and holds exactly this HWCode.
bool CarriesFn(const ConfigDocument& doc, int key, int layer, int hw) {
    const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
    return doc.Categories[slot] == static_cast<int>(ActionCategory::Function) && doc.AssignedHw[slot] == hw;
}

bool IsAssigned(const ConfigDocument& doc, int key, int layer) {
    return doc.Categories[static_cast<std::size_t>(SlotOf(key, layer))] != static_cast<int>(ActionCategory::NotSet);
}

template <typename T, typename F>
std::wstring Joined(const std::vector<T>& values, F text) {
    std::wstring out;
    for (const T& value : values) {
        if (!out.empty()) out += L", ";
        out += text(value);
    }
    return out;
}

}  // namespace

std::wstring LayerText(int layer, qv::Language language) {
    static constexpr qv::Bilingual<const wchar_t*> kNames[] = {
        {L"无FN层", L"NoneFN"}, {L"右FN层", L"RightFN"}, {L"左FN层", L"LeftFN"}};
    if (!IsValidLayer(layer)) return L"?";
    return kNames[layer].in(language);
}

std::wstring KeyLabel(const ConfigDocument& doc, int key, qv::Language language) {
    // The key is named by its default NoneFN code, not by its current assignment, so the label
    // stays the same after remapping. An invalid index uses HWCode 0.
    const int hw = IsValidKeyIndex(key) ? DefaultKeymap(doc.DeviceModel)[static_cast<std::size_t>(key)][0] : 0;
    return qv::Bilingual{L"按键 ", L"key "}.in(language) + std::to_wstring(key) + L" (" + KeyNameOfHw(doc, hw) + L")";
}

std::vector<FnLockout> FindFnLockouts(const ConfigDocument& doc) {
    std::vector<FnLockout> found;
    for (const FnLayer& fn : kFnLayers) {
        bool reachable = false;
        FnLockout unreachable{FnLockout::Kind::UnreachableLayer, fn.layer, {}, {}};
        std::vector<FnLockout> halfSet;
        for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
            std::vector<int> without;
            // The layers on which this key is not this Fn key. For example, a key set to RightFN
            // only on NoneFN gives {RightFN, LeftFN}, size 2 < 3, so it is reported as half set.
            for (int layer = 0; layer < kLayerCount; ++layer)
                if (!CarriesFn(doc, key, layer, fn.hw)) without.push_back(layer);
            const bool fnKey = without.size() < static_cast<std::size_t>(kLayerCount);
            if (fnKey && !without.empty()) halfSet.push_back({FnLockout::Kind::HalfSetFnKey, fn.layer, {key}, without});
            // The layer can be entered only through a key that carries its Fn on the NoneFN layer.
            reachable = reachable || CarriesFn(doc, key, NoneFN, fn.hw);
            // The Fn keys themselves, set on every layer, are no assignment that needs reaching.
            if (IsAssigned(doc, key, fn.layer) && !CarriesFn(doc, key, fn.layer, kRightFnHw) &&
                !CarriesFn(doc, key, fn.layer, kLeftFnHw))
                unreachable.keys.push_back(key);
        }
        // An unreachable finding is reported only when the layer actually holds assignments. Each
        // Fn layer contributes its unreachable finding before its half-set keys.
        if (!reachable && !unreachable.keys.empty()) found.push_back(std::move(unreachable));
        found.insert(found.end(), halfSet.begin(), halfSet.end());
    }
    return found;
}

std::vector<std::wstring> DescribeFnLockouts(const ConfigDocument& doc, const std::vector<FnLockout>& lockouts,
                                             qv::Language language) {
    constexpr std::size_t kKeysNamed = 8;  // a whole layer would not fit a message box
    std::vector<std::wstring> lines;
    for (const FnLockout& lockout : lockouts) {
        const std::wstring layer = LayerText(lockout.fnLayer, language);
        const std::wstring fn = lockout.fnLayer == RightFN ? L"RightFN" : L"LeftFN";
        if (lockout.kind == FnLockout::Kind::UnreachableLayer) {
            // Only the first kKeysNamed keys are labelled. For 11 keys, eight labels are followed
            // by " and 3 more".
            std::vector<int> named(lockout.keys.begin(),
                                   lockout.keys.begin() + static_cast<long>(std::min(kKeysNamed, lockout.keys.size())));
            std::wstring keys = Joined(named, [&](int key) { return KeyLabel(doc, key, language); });
            if (named.size() < lockout.keys.size())
                keys += qv::Bilingual{L" 等 ", L" and "}.in(language) +
                        std::to_wstring(lockout.keys.size() - named.size()) +
                        qv::Bilingual{L" 个按键", L" more"}.in(language);
            lines.push_back(qv::Bilingual<std::wstring>{
                layer + L"有按键设置（" + keys + L"），但无FN层没有按键设为" + fn + L"，无法进入该层。",
                L"The " + layer + L" layer holds assignments (" + keys + L") but no key on the NoneFN layer is set to " +
                    fn + L": it cannot be reached."}
                                .in(language));
        } else {
            // A half-set finding is built with exactly one key; "?" covers a finding that has
            // none.
            const std::wstring key = lockout.keys.empty() ? L"?" : KeyLabel(doc, lockout.keys.front(), language);
            const std::wstring layers = Joined(lockout.layers, [&](int l) { return LayerText(l, language); });
            lines.push_back(qv::Bilingual<std::wstring>{
                key + L"设为" + fn + L"，但" + layers + L"不是" + fn + L"：按键的3个层须同时设置。",
                key + L" is " + fn + L" but not on " + layers + L": an Fn key must be set on all three layers."}
                                .in(language));
        }
    }
    return lines;
}
