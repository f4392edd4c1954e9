#pragma once
// Finding the keyboard's configuration interface among the HID interfaces present.
#include <memory>
#include <string_view>

#include "hwi/Transport.h"

namespace hwi {

// The model value an interface identity names (1..3), or 0 when it is not the keyboard's
// configuration interface. Matching looks at the first "vid_", "pid_" and "mi_01" only and
// is case-sensitive.
int MatchKeyboardIdentity(std::string_view identity);

enum class FindMode { Open, Detect, DetectType };

struct FindResult {
    std::unique_ptr<CMoraUtil> transport;  // Open: a transport on the first match, else null
    bool found = false;                    // Detect
    int model = 0;                         // DetectType: model of the first match, 0 if none
};

// One walk over the current backend's interfaces; the first match wins.
FindResult findKeyboardInterface(FindMode mode);

}  // namespace hwi
