#pragma once
// The backend used until someone installs another: hidapi's hidraw backend.
#include <memory>

#include "hwi/HidBackend.h"

namespace hwi {
std::shared_ptr<HidBackend> MakeDefaultHidBackend();
}
