#pragma once
// The in-memory image of the keyboard: 198 key definitions, the light area and the press
// counter block, and the report sequences that move them to and from the keyboard.
#include <array>
#include <cstdint>
#include <memory>

#include "hwi/Models.h"
#include "hwi/Transport.h"
#include "hwi/WindowMessages.h"

namespace hwi {

class CKeyDefine;

// A model's image; holds the transport without owning it.
class CKeyboardDefine {
public:
    explicit CKeyboardDefine(CKeyboardUtil* transport) : transport_(transport) {}
    virtual ~CKeyboardDefine() = default;
    CKeyboardDefine(const CKeyboardDefine&) = delete;
    CKeyboardDefine& operator=(const CKeyboardDefine&) = delete;

    virtual const char* productId() const = 0;
    virtual const char* vendorId() const = 0;

protected:
    CKeyboardUtil* transport_;
};

using SlotTable = std::array<std::unique_ptr<CKeyDefine>, kSlotCount>;

class CMora : public CKeyboardDefine {
public:
    explicit CMora(CKeyboardUtil* transport);
    ~CMora() override;

    const char* productId() const override { return "502a"; }
    const char* vendorId() const override { return "0483"; }

    // Key table image. layer 0..2, key 1..66.
    void clearSlots();
    // False (slot unchanged) for an unknown kind, bad layer/key, a short array or a
    // definition the wire format cannot carry.
    bool setSlot(int layer, int key, const int* values, int count);
    // False (nothing written) for bad layer/key or when capacity is too small.
    bool getSlot(int layer, int key, int* values, int capacity) const;
    const CKeyDefine* slot(int index) const;

    bool writeKeyTable(WindowHandle notify);
    bool readKeyTable(WindowHandle notify);

    // Light area (198 bytes) and press counter block (264 bytes).
    void setLightArea(const int* values);  // 198 ints, low byte of each
    void getLightArea(int* values) const;  // 198 ints
    bool writeLight();
    bool readLight();
    bool readCounters();                   // fills the counter block
    void getCounters(int* counters) const; // 66 ints
    const std::array<unsigned char, kLightAreaSize>& lightArea() const { return light_; }
    const std::array<unsigned char, kCounterBlockSize>& counterBlock() const { return counters_; }

private:
    SlotTable slots_;
    std::array<unsigned char, kLightAreaSize> light_{};
    std::array<unsigned char, kCounterBlockSize> counters_{};
};

}  // namespace hwi
