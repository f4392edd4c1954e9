#pragma once
// The one object through which the program reaches the keyboard.
#include <memory>
#include <string>

#include "hwi/KeyboardHook.h"
#include "hwi/Models.h"
#include "hwi/WindowMessages.h"

namespace hwi {
class CMoraUtil;
class CMora;
}  // namespace hwi

// Why a present keyboard could not be used, for the user ("no permission on /dev/hidraw3").
struct DeviceOpenFailure {
    std::string path;    // the interface's node; empty when none was found
    std::string reason;  // empty when the open succeeded
    bool occupied = false;  // another connection holds the keyboard; reason names it if it can
};

class CMoraHWI {
public:
    CMoraHWI();
    ~CMoraHWI();
    // Two objects must never own (and close) one device: no copies.
    CMoraHWI(const CMoraHWI&) = delete;
    CMoraHWI& operator=(const CMoraHWI&) = delete;

    bool __createDev();
    bool __closeDev();
    bool DetectDevice();
    int DetectDeviceType();
    bool ReadKeyboardVersion(wchar_t* buffer);  // at least 64 wide characters
    const wchar_t* getHardwareVersion();

    // Key table image and transfer
    bool prepare();
    bool setKeyConfiguration(int layer, int key, const int* values, int count);
    bool getKeyConfiguration(int layer, int key, int* values, int capacity);
    bool writeKeyConfigurationToDev(hwi::WindowHandle notify);
    bool readKeyDefinationFromDev(hwi::WindowHandle notify);

    // Light and counters
    bool setKeyboardLightArea(const int* values);  // 198 ints
    bool getKeyboardLightArea(int* values);        // 198 ints
    bool readKeyLightFromDev();
    bool getPressCounterFromDev(int* counters);    // 66 ints

    // Firmware
    bool WriteFirmwareToKeyboard(const unsigned char* text, int length, hwi::WindowHandle notify);

    // Cancellation from another thread: the running transfer stops at the next report
    // boundary and fails. Stays in force until ResetCancel (a job calls it before starting).
    void CancelTransfer();
    void ResetCancel();

    bool IsConnected() const { return transport_ != nullptr; }
    // Hands the open connection (transport, image, version) to other, which is closed first;
    // this object is left not connected. Lets one job borrow the keyboard without a second open.
    void MoveConnectionTo(CMoraHWI& other);
    // Filled by __createDev: the node and, when it could not be opened, why.
    const DeviceOpenFailure& LastOpenFailure() const { return openFailure_; }

private:
    std::unique_ptr<hwi::CMoraUtil> transport_;
    std::unique_ptr<hwi::CMora> image_;
    wchar_t version_[64] = {};
    DeviceOpenFailure openFailure_;
};
