/*
 * Watches hidraw devices arriving and leaving through a udev netlink monitor and any extra
 * sources, and reports each settled burst once. Every event reaches noteEvent on the watcher's
 * thread, which collects removed nodes and restarts a single-shot timer. When the timer runs out,
 * the collected nodes go to the callback given to start. Extra sources may call from any thread
 * and reach the watcher through a shared relay that the destructor cuts under its lock.
 */
#include "app/platform/UdevDeviceWatcher.h"

#include <libudev.h>

#include <cstring>

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

namespace qv {

UdevDeviceWatcher::UdevDeviceWatcher(std::vector<Source> extraSources, int debounceMs)
    : sources_(std::move(extraSources)), relay_(std::make_shared<Relay>()) {
    relay_->target = this;
    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(debounceMs);
    connect(debounce_, &QTimer::timeout, this, [this] {
        DeviceChange change;
        // Swapping empties the list, so the next burst starts with no removals; a burst of
        // arrivals alone reports an empty change.
        change.removed.swap(removedInBurst_);
        if (onChange_) onChange_(change);
    });
}

UdevDeviceWatcher::~UdevDeviceWatcher() {
    {
        // After this no source callback can queue a call to the watcher; a callback already
        // holding the lock finishes first.
        std::lock_guard<std::mutex> guard(relay_->lock);
        relay_->target = nullptr;
    }
    delete notifier_;
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

void UdevDeviceWatcher::start(std::function<void(const DeviceChange&)> onChange) {
    onChange_ = std::move(onChange);

    // Without udev (a container, a sandbox) the other sources still work.
    udev_ = udev_new();
    if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // Only the hidraw subsystem is watched; if filtering or receiving fails, the monitor is
    // dropped and only the extra sources report.
    if (monitor_ && udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) == 0 &&
        udev_monitor_enable_receiving(monitor_) == 0) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { drainMonitor(); });
    } else if (monitor_) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }

    for (auto& source : sources_) {
        std::weak_ptr<Relay> weak = relay_;
        // The callback keeps only a weak reference, so a source that outlives the watcher finds
        // the relay gone or its target null and does nothing.
        source([weak](bool removal) {
            auto relay = weak.lock();
            if (!relay) return;
            std::lock_guard<std::mutex> guard(relay->lock);
            if (relay->target)
                QMetaObject::invokeMethod(
                    relay->target,
                    [target = relay->target, removal] {
                        // A source's removal names no node, so it is recorded as an empty entry,
                        // which matches any node.
                        const std::string unknownNode;
                        target->noteEvent(removal ? &unknownNode : nullptr);
                    },
                    Qt::QueuedConnection);
        });
    }
}

void UdevDeviceWatcher::drainMonitor() {
    // Reading goes on until the monitor has nothing left, so one notifier activation handles the
    // whole batch.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        // The node is copied before unref because the string belongs to the device; a device
        // without a node becomes an empty, unknown entry.
        const std::string removedNode = node != nullptr ? node : "";
        const bool removal = action != nullptr && std::strcmp(action, "remove") == 0;
        udev_device_unref(device);
        noteEvent(removal ? &removedNode : nullptr);
    }
}

void UdevDeviceWatcher::noteEvent(const std::string* removedNode) {
    // A burst of one keyboard's interfaces names a few nodes; a storm of events is bounded.
    constexpr std::size_t kMaxRemovedNodes = 64;
    if (removedNode && removedInBurst_.size() < kMaxRemovedNodes) removedInBurst_.push_back(*removedNode);
    else if (removedNode) removedInBurst_.back().clear();  // too many: any node may be gone
    // Each event restarts the interval, so the change is delivered that long after the last event
    // of the burst.
    debounce_->start();
}

}  // namespace qv
