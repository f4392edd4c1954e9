// Connection, model detection, version and cancellation of the device object. The key
// table, light and counter members live in CMoraHWIKeys.cpp, the firmware download in
// Firmware.cpp.
#include "hwi/CMoraHWI.h"

#include <algorithm>
#include <cwchar>

#include "CMora.h"
#include "Discovery.h"
#include "hwi/Transport.h"

CMoraHWI::CMoraHWI() = default;

CMoraHWI::~CMoraHWI() { __closeDev(); }

bool CMoraHWI::__createDev() {
    if (transport_) return true;  // already connected: nothing is reopened
    auto found = hwi::findKeyboardInterface(hwi::FindMode::Open);
    if (!found.transport) {
        openFailure_ = {"", "no keyboard interface found", false};
        return false;
    }
    openFailure_ = {found.transport->path(), found.transport->openError(), found.transport->occupied()};
    transport_ = std::move(found.transport);
    image_ = std::make_unique<hwi::CMora>(transport_.get());
    return true;
}

bool CMoraHWI::__closeDev() {
    image_.reset();  // the image points at the transport: it goes first
    transport_.reset();
    return true;
}

void CMoraHWI::MoveConnectionTo(CMoraHWI& other) {
    if (&other == this) return;
    other.__closeDev();
    other.transport_ = std::move(transport_);
    other.image_ = std::move(image_);
    std::copy(std::begin(version_), std::end(version_), std::begin(other.version_));
    other.openFailure_ = openFailure_;
}

bool CMoraHWI::DetectDevice() { return hwi::findKeyboardInterface(hwi::FindMode::Detect).found; }

int CMoraHWI::DetectDeviceType() {
    return hwi::findKeyboardInterface(hwi::FindMode::DetectType).model;
}

bool CMoraHWI::ReadKeyboardVersion(wchar_t* buffer) {
    if (!transport_ || !buffer) return false;
    return transport_->readVersion(buffer);
}

const wchar_t* CMoraHWI::getHardwareVersion() {
    if (!transport_) return version_;
    // Query into a scratch buffer so a failed query leaves the earlier text intact.
    wchar_t fresh[64] = {};
    if (transport_->readVersion(fresh)) std::wmemcpy(version_, fresh, 64);
    return version_;
}

void CMoraHWI::CancelTransfer() {
    if (transport_) transport_->cancel();
}

void CMoraHWI::ResetCancel() {
    if (transport_) transport_->resetCancel();
}
