#include "app/platform/PlatformServices.h"

#include <cstdio>
#include <cstdlib>

namespace qv {
namespace {
PlatformServices* g_platform = nullptr;
}

PlatformServices& Platform() {
    if (!g_platform) {
        // A window asking before start-up set the services is a programming error.
        std::fputs("platform services used before they were set\n", stderr);
        std::abort();
    }
    return *g_platform;
}

void SetPlatform(PlatformServices* services) { g_platform = services; }

}  // namespace qv
