#pragma once
// The backend used until someone installs another: hidapi's hidraw backend.
#include <cstdint>
#include <memory>
#include <string>

#include "hwi/HidBackend.h"

namespace hwi {
std::shared_ptr<HidBackend> MakeDefaultHidBackend();

// The identity text the matching rule reads, built from the USB numbers:
// "vid_%04x&pid_%04x&mi_%02x" in lower-case hex; no "mi_" part when there is no
// interface number (negative).
std::string HidIdentityText(std::uint16_t vendorId, std::uint16_t productId, int interfaceNumber);
}
