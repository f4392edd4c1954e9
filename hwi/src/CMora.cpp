#include "CMora.h"

#include "KeyDefine.h"

namespace hwi {

CMora::CMora(CKeyboardUtil* transport) : CKeyboardDefine(transport) {}
CMora::~CMora() = default;

void CMora::clearSlots() {
    for (auto& s : slots_) s.reset();
}
bool CMora::setSlot(int, int, const int*, int) { return false; }
bool CMora::getSlot(int, int, int*, int) const { return false; }
const CKeyDefine* CMora::slot(int index) const {
    return index >= 0 && index < kSlotCount ? slots_[static_cast<std::size_t>(index)].get() : nullptr;
}
bool CMora::writeKeyTable(WindowHandle) { return false; }
bool CMora::readKeyTable(WindowHandle) { return false; }
void CMora::setLightArea(const int*) {}
void CMora::getLightArea(int*) const {}
bool CMora::writeLight() { return false; }
bool CMora::readLight() { return false; }
bool CMora::readCounters() { return false; }
void CMora::getCounters(int*) const {}

}  // namespace hwi
