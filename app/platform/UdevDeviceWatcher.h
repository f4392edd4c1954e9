#pragma once
// Device arrival and removal from libudev's hidraw monitor, plus any further sources (the
// virtual keyboard's plug events). A burst of events (one per interface of a keyboard) is
// delivered as one change once the burst has been quiet for a moment, saying whether any
// of its events was a removal.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>

#include "app/platform/PlatformServices.h"

class QSocketNotifier;
class QTimer;
struct udev;
struct udev_monitor;

namespace qv {

class UdevDeviceWatcher : public QObject, public DeviceWatcher {
public:
    // A source is handed the callback to call from any thread, with true for a removal (of a
    // device whose node the watcher does not know).
    using Source = std::function<void(std::function<void(bool removal)>)>;
    explicit UdevDeviceWatcher(std::vector<Source> extraSources, int debounceMs = 250);
    ~UdevDeviceWatcher() override;

    void start(std::function<void(const DeviceChange&)> onChange) override;
    bool monitoring() const { return monitor_ != nullptr; }

private:
    // Lets sources on other threads reach the watcher only while it exists.
    struct Relay {
        std::mutex lock;
        UdevDeviceWatcher* target = nullptr;
    };
    // removedNode: null for an arrival; for a removal the device's node, empty when unknown.
    void noteEvent(const std::string* removedNode);
    void drainMonitor();

    std::vector<Source> sources_;
    std::shared_ptr<Relay> relay_;
    std::function<void(const DeviceChange&)> onChange_;
    std::vector<std::string> removedInBurst_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* debounce_ = nullptr;
};

}  // namespace qv
