#pragma once
// The check before a key write for a keymap that would lock the user out of an Fn layer: a
// layer that holds assignments while no key on the layer without Fn switches to it, or an
// Fn key set on only some of its three layers (held, it would stop being the Fn key).
#include <string>
#include <string_view>
#include <vector>

#include "core/language/Language.h"

class ConfigDocument;

inline constexpr int kRightFnHw = 156;  // the function "RightFN"
inline constexpr int kLeftFnHw = 166;   // the function "LeftFN"

struct FnLockout {
    enum class Kind {
        UnreachableLayer,  // layer holds keys, none on NoneFN reaches it
        HalfSetFnKey,      // key carries the layer's Fn on some layers, not on layers
    };
    Kind kind = Kind::UnreachableLayer;
    int fnLayer = 0;          // RightFN or LeftFN: the layer the Fn switches to
    std::vector<int> keys;    // UnreachableLayer: the keys assigned there; HalfSetFnKey: the key
    std::vector<int> layers;  // HalfSetFnKey: the layers of the key without the Fn

    bool operator==(const FnLockout&) const = default;
};

// A key as the user finds it: "key 31 (E)", its index and what it types without Fn on this
// model's factory keymap, whatever it was reassigned to.
std::wstring KeyLabel(const ConfigDocument& doc, int key, qv::Language language = qv::Language::English);

// A layer as the key settings window's buttons name it: "NoneFN" or "无FN层".
std::wstring LayerText(int layer, qv::Language language);

// Every lockout of the document's keymap, layer RightFN's before LeftFN's; empty when safe.
std::vector<FnLockout> FindFnLockouts(const ConfigDocument& doc);

// One line per lockout in the language, naming keys ("key 31 (E)") and layers.
std::vector<std::wstring> DescribeFnLockouts(const ConfigDocument& doc, const std::vector<FnLockout>& lockouts,
                                             qv::Language language);
