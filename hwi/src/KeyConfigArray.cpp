#include "KeyConfigArray.h"

#include <cstddef>

#include "KeyProtocol.h"

namespace hwi {
namespace {

using namespace proto;

constexpr int kKindNormal = 0;
constexpr int kKindContinous = 1;
constexpr int kKindMacro = 2;
constexpr int kMacroFirstStep = 6;
constexpr int kPlayModes = 3;

std::unique_ptr<CKeyDefine> normalFrom(int layer, int key, const int* v, int count) {
    if (count < 2) return nullptr;
    const int n = v[1];
    if (n < 0 || n > kNormalMaxCodes || count < 2 + n) return nullptr;
    auto d = std::make_unique<CNormalKeyDefine>(key, layer);
    d->codes.assign(v + 2, v + 2 + n);
    return d;
}

std::unique_ptr<CKeyDefine> continousFrom(int layer, int key, const int* v, int count) {
    if (count < 3) return nullptr;
    const int n = v[2];
    if (n < 0 || n > kContMaxCodes || count < 3 + n) return nullptr;
    auto d = std::make_unique<CContinousKeyDefine>(key, layer);
    d->interval = v[1];
    d->codes.assign(v + 3, v + 3 + n);
    return d;
}

std::unique_ptr<CKeyDefine> macroFrom(int layer, int key, const int* v, int count) {
    if (count < kMacroFirstStep) return nullptr;
    const int mode = v[1];
    if (mode < 0 || mode >= kPlayModes) return nullptr;
    auto d = std::make_unique<CMacroKeyDefine>(key, layer, mode + 2);
    d->cycles = v[2];
    d->stepFormat = v[3];
    d->interval = v[4];
    const int n = v[5];
    if (n < 0 || n > kMacroMaxBody) return nullptr;
    const auto steps = static_cast<std::size_t>(n);
    d->codes.assign(steps, 0);
    d->delays.assign(steps, 0);
    if (!d->encodable()) return nullptr;
    const int* s = v + kMacroFirstStep;
    const int available = count - kMacroFirstStep;
    if (d->stepFormat == 0) {
        if (available < n) return nullptr;
        for (std::size_t i = 0; i < steps; ++i) d->codes[i] = s[i];
    } else if (d->stepFormat == 1) {
        // The program leaves out the last step's delay when its list ends with a key.
        if (n > 0 && available < 2 * n - 1) return nullptr;
        for (std::size_t i = 0; i < steps; ++i) {
            d->codes[i] = s[2 * i];
            if (static_cast<int>(2 * i + 1) < available) d->delays[i] = s[2 * i + 1];
        }
    }
    return d;
}

}  // namespace

std::unique_ptr<CKeyDefine> DefineFromArray(int layer, int key, const int* values, int count) {
    if (!values || count < 1) return nullptr;
    switch (values[0]) {
    case kKindNormal: return normalFrom(layer, key, values, count);
    case kKindContinous: return continousFrom(layer, key, values, count);
    case kKindMacro: return macroFrom(layer, key, values, count);
    default: return nullptr;
    }
}

int ArrayLength(const CKeyDefine* define) {
    if (auto* n = dynamic_cast<const CNormalKeyDefine*>(define)) return 2 + n->count();
    if (auto* c = dynamic_cast<const CContinousKeyDefine*>(define)) return 3 + c->count();
    if (auto* m = dynamic_cast<const CMacroKeyDefine*>(define)) {
        const int n = m->count();
        if (m->stepFormat == 0) return kMacroFirstStep + n;
        return kMacroFirstStep + (n > 0 ? 2 * n - 1 : 0);
    }
    return 2;
}

bool DefineToArray(const CKeyDefine* define, int* values, int capacity) {
    if (!values || capacity < ArrayLength(define)) return false;
    if (auto* n = dynamic_cast<const CNormalKeyDefine*>(define)) {
        values[0] = kKindNormal;
        values[1] = n->count();
        for (int i = 0; i < n->count(); ++i) values[2 + i] = n->codes[static_cast<std::size_t>(i)];
    } else if (auto* c = dynamic_cast<const CContinousKeyDefine*>(define)) {
        values[0] = kKindContinous;
        values[1] = c->interval;
        values[2] = c->count();
        for (int i = 0; i < c->count(); ++i) values[3 + i] = c->codes[static_cast<std::size_t>(i)];
    } else if (auto* m = dynamic_cast<const CMacroKeyDefine*>(define)) {
        values[0] = kKindMacro;
        values[1] = m->type() - 2;
        values[2] = m->cycles;
        values[3] = m->stepFormat;
        values[4] = m->interval;
        values[5] = m->count();
        int* s = values + kMacroFirstStep;
        for (int i = 0; i < m->count(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (m->stepFormat == 0) {
                s[i] = m->codes[at];
            } else {
                s[2 * i] = m->codes[at];
                if (i + 1 < m->count()) s[2 * i + 1] = m->delays[at];
            }
        }
    } else {
        values[0] = kKindNormal;
        values[1] = 0;
    }
    return true;
}

}  // namespace hwi
