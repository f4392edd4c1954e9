/*
 * For as long as a CancelOnInterrupt lives, SIGINT and SIGTERM set a flag and, when a device was
 * given, cancel its transfer. The destructor puts back whatever handlers were there before and
 * clears the device's cancel, so the next transfer starts afresh.
 */
#include "cli/Interrupt.h"

#include <atomic>
#include <csignal>

#include "hwi/CMoraHWI.h"

namespace qvctl {

namespace {

std::atomic<CMoraHWI*> g_device{nullptr};
volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

// Only an atomic store happens here: the transport's cancel flag.
void OnInterrupt(int) {
    g_interrupted = 1;
    if (CMoraHWI* device = g_device.load()) device->CancelTransfer();
}

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal takes its default course
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

}  // namespace

CancelOnInterrupt::CancelOnInterrupt(CMoraHWI& device) {
    g_interrupted = 0;
    device.ResetCancel();
    g_device.store(&device);
    InstallHandlers();
}

CancelOnInterrupt::CancelOnInterrupt() {
    g_interrupted = 0;
    InstallHandlers();
}

CancelOnInterrupt::~CancelOnInterrupt() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    // exchange empties the pointer before ResetCancel, so a signal arriving afterwards finds no
    // device to cancel.
    if (CMoraHWI* device = g_device.exchange(nullptr)) device->ResetCancel();
}

bool CancelOnInterrupt::interrupted() const { return g_interrupted != 0; }

}  // namespace qvctl
