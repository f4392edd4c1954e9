#include "cli/FactoryState.h"

#include "app/jobs/JobCoreFactory.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace qvctl {

bool SeedFactoryState(hwi::VirtualKeyboard& keyboard, int model) {
    keyboard.setCounters(jobs::FactoryPressCounts(model));
    const bool ok = jobs::WriteFactoryKeysAndColours(model);
    keyboard.saveMemory();  // the counters too, whatever the writes did
    return ok;
}

}  // namespace qvctl
