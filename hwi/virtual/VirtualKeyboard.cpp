// The virtual keyboard as a HID backend: enumeration, connections, memory accessors and
// the faults tests ask for. The protocol itself is in VirtualKeyboardProtocol.cpp.
#include "hwi/virtual/VirtualKeyboard.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "hwi/DeviceLock.h"
#include "hwi/virtual/KeyboardPackets.h"
#include "hwi/virtual/VirtualKeyboardState.h"

namespace hwi {
namespace {

// Every path this backend lists or opens is this prefix followed by an interface identity; open()
// compares whole strings, so any other spelling counts as unknown.
constexpr std::string_view kPathPrefix = "virtual-hid:";
constexpr int kInterfaces[] = {0, 1, 2};  // the composite device; only 01 is the protocol's

// Builds the identity from the vendor text, the model's product id text and "mi_0" plus the
// number, so interface 1 ends in "mi_01"; only single-digit interface numbers fit this pattern.
std::string Identity(const ModelInfo& model, int interfaceNumber) {
    std::string text = "vid_" + std::string(kVendorIdText) + "&pid_" +
                       std::string(model.productIdText) + "&mi_0" +
                       std::to_string(interfaceNumber);
    return text;
}

// A long session (the program under --virtual-keyboard) must not grow the log without end:
// past this many entries the older half is dropped. Tests stay far below it.
constexpr std::size_t kMaxLogEntries = std::size_t{1} << 20;

// Appends one report to the shared log. At the limit, the first 2^19 entries are erased in a
// single step, so the log drops to 2^19 and grows again rather than trimming on every push.
void Log(VirtualKeyboard::State& state, VirtualKeyboard::Direction direction,
         const VirtualKeyboard::Report& bytes) {
    if (state.log.size() >= kMaxLogEntries)
        state.log.erase(state.log.begin(),
                        state.log.begin() + static_cast<std::ptrdiff_t>(kMaxLogEntries / 2));
    state.log.push_back({direction, bytes});
}

// Keeps refusal reasons the same way as the log, with a smaller limit: at 4096 reasons the oldest
// 2048 are dropped.
void Refuse(VirtualKeyboard::State& state, std::string why) {
    constexpr std::size_t kMaxRefusals = 4096;
    if (state.refusals.size() >= kMaxRefusals)
        state.refusals.erase(state.refusals.begin(),
                             state.refusals.begin() + static_cast<std::ptrdiff_t>(kMaxRefusals / 2));
    state.refusals.push_back(std::move(why));
}

// Declared ahead because write() triggers a reboot, while Reboot itself is defined further down
// next to SetPlugged, which it calls.
void Reboot(VirtualKeyboard::State& state);

// One open handle. It remembers the plug generation it was opened in and whether its interface
// speaks the protocol, and it owns the queue of answers to its own writes, so answers never cross
// to another connection.
class VirtualConnection final : public HidConnection {
public:
    VirtualConnection(std::shared_ptr<VirtualKeyboard::State> state, unsigned generation,
                      bool speaksProtocol, std::string openError,
                      std::unique_ptr<DeviceLock> lock = {}, bool occupied = false)
        : state_(std::move(state)),
          generation_(generation),
          speaksProtocol_(speaksProtocol),
          openError_(std::move(openError)),
          lock_(std::move(lock)),
          occupied_(occupied) {}

    // Accepts only a full report whose first byte is report id 0. Anything else fails before the
    // refusal countdown and never reaches the protocol.
    bool write(const unsigned char* report, std::size_t length) override {
        std::unique_lock lock(state_->mutex);
        if (!usable() || report == nullptr || length != keyboard::kReportBytes || report[0] != 0)
            return false;
        // Countdown set by refuseWrite(): with 2 pending, the first write here drops it to 1 and
        // goes on; the second drops it to 0 and fails unprocessed. A value of 0 means no refusal
        // is pending.
        if (state_->writesUntilRefusal > 0 && --state_->writesUntilRefusal == 0) return false;
        // Interfaces other than the protocol one take the write and do nothing with it, not even
        // logging it.
        if (!speaksProtocol_) return true;

        VirtualKeyboard::Report bytes;
        std::memcpy(bytes.data(), report, bytes.size());
        VirtualKeyboard::Payload request;
        std::memcpy(request.data(), report + 1, request.size());

        std::vector<VirtualKeyboard::Payload> answers;
        // A non-empty reason from TakeRequest makes the write fail before logging, so the log
        // holds only accepted requests.
        if (std::string why = TakeRequest(*state_, request, answers); !why.empty()) {
            Refuse(*state_, std::move(why));
            return false;
        }
        Log(*state_, VirtualKeyboard::Direction::Written, bytes);
        // The mutex is released before Reboot because SetPlugged locks it itself. Any answers this
        // request produced are dropped, since the unplug inside the reboot makes this connection
        // unusable.
        if (state_->rebootDue) {
            // The record was taken; the keyboard restarts only after the write returned to it.
            state_->rebootDue = false;
            lock.unlock();
            Reboot(*state_);
            return true;
        }
        // With stopAnswering() set, answers are neither logged nor queued, so reads time out.
        if (state_->silent || answers.empty()) return true;
        // Each answer is taken by value, so the garbage replacement never alters the answers
        // vector. The queued report keeps byte 0 at zero and carries the payload from byte 1
        // onward.
        for (auto answer : answers) {
            if (state_->garbage) answer = GarbageAnswer(state_->garbageSource);
            VirtualKeyboard::Report out{};
            std::memcpy(out.data() + 1, answer.data(), answer.size());
            Log(*state_, VirtualKeyboard::Direction::Answered, out);
            queue_.push_back(out);
        }
        // Wakes waiting readers on every connection; each one rechecks its own queue.
        state_->answerQueued.notify_all();
        return true;
    }

    // Hands out the oldest queued answer. If capacity is below the report size, only the first
    // capacity bytes are copied and the rest of that report is lost, because it is popped anyway.
    bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received,
              int timeoutMs) override {
        std::unique_lock lock(state_->mutex);
        if (!usable() || buffer == nullptr || capacity == 0) return false;
        // A negative timeout would block for ever on a real stack; here it never waits.
        const auto timeout = std::chrono::milliseconds(std::max(timeoutMs, 0));
        // The predicate also ends the wait when the keyboard is unplugged, since SetPlugged
        // notifies. With a timeout of 0, the predicate is checked once and the call returns
        // immediately.
        const bool ready = state_->answerQueued.wait_for(
            lock, timeout, [this] { return !queue_.empty() || !usable(); });
        if (!ready || !usable()) return false;
        const VirtualKeyboard::Report report = queue_.front();
        queue_.pop_front();
        const std::size_t n = std::min(capacity, report.size());
        std::memcpy(buffer, report.data(), n);
        if (received != nullptr) *received = n;
        return true;
    }

    std::string openError() const override { return openError_; }
    bool occupied() const override { return occupied_; }

    // Drops the answers still queued for this connection and returns how many there were.
    std::size_t discardPending() override {
        std::lock_guard lock(state_->mutex);
        const std::size_t dropped = queue_.size();
        queue_.clear();
        return dropped;
    }

private:
    // Usable only when the connection opened without error and the keyboard is plugged in the same
    // generation. Unplugging bumps the generation, so a replug never revives older handles.
    bool usable() const {
        return openError_.empty() && state_->plugged && state_->plugGeneration == generation_;
    }

    std::shared_ptr<VirtualKeyboard::State> state_;
    unsigned generation_;
    bool speaksProtocol_;
    std::string openError_;
    std::unique_ptr<DeviceLock> lock_;  // held while open, when the memory is kept in a file
    bool occupied_;
    std::deque<VirtualKeyboard::Report> queue_;  // guarded by state_->mutex
};

}  // namespace

// Keeps a pointer to the model's table entry and starts the version text from that model's default
// firmware string.
VirtualKeyboard::VirtualKeyboard(int model) : state_(std::make_shared<State>()) {
    state_->model = &ModelByValue(model);
    state_->memory.version = std::string(state_->model->virtualFirmware);
}

VirtualKeyboard::~VirtualKeyboard() = default;

// Appends to out without clearing it: three entries, each holding the prefixed path and the bare
// identity. An unplugged keyboard adds nothing.
bool VirtualKeyboard::enumerate(std::vector<HidInterfaceInfo>& out) {
    std::lock_guard lock(state_->mutex);
    if (!state_->plugged) return true;
    for (int number : kInterfaces) {
        const std::string identity = Identity(*state_->model, number);
        out.push_back({std::string(kPathPrefix) + identity, identity});
    }
    return true;
}

// Always returns a connection and carries any failure in its open error. For example, a path
// naming mi_02 while plugged gives a connection that accepts writes but never answers.
std::unique_ptr<HidConnection> VirtualKeyboard::open(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    std::string error;
    int number = -1;
    // number stays -1 when the path matches none of the three identities, which leads to the "no
    // such device" error below.
    for (int candidate : kInterfaces)
        if (path == std::string(kPathPrefix) + Identity(*state_->model, candidate))
            number = candidate;
    if (number < 0 || !state_->plugged)
        error = "no such device: " + path;
    else if (!state_->openRefusal.empty())
        error = state_->openRefusal;
    // A keyboard whose memory lives in a file is one device for every process that uses the
    // file: its protocol interface is held exclusively, as the real keyboard's is.
    std::unique_ptr<DeviceLock> held;
    bool occupied = false;
    // Only the protocol interface takes the file lock, and only while a memory file is kept; the
    // other interfaces can be opened any number of times.
    if (error.empty() && number == kInterfaceNumber && state_->memoryFile) {
        auto attempt = DeviceLock::Acquire(LockFileOf(*state_->memoryFile).string(), true);
        held = std::move(attempt.lock);
        // When the attempt reports the lock as already held, the connection gets the attempt's
        // reason as its open error and reports itself occupied.
        if (attempt.held) {
            error = attempt.reason;
            occupied = true;
        }
    }
    return std::make_unique<VirtualConnection>(state_, state_->plugGeneration,
                                               number == kInterfaceNumber, std::move(error),
                                               std::move(held), occupied);
}

int VirtualKeyboard::model() const { return state_->model->value; }
std::uint16_t VirtualKeyboard::productId() const { return state_->model->productId; }

std::string VirtualKeyboard::protocolInterfacePath() const {
    return std::string(kPathPrefix) + Identity(*state_->model, kInterfaceNumber);
}

// Returns a copy of the slot's reports. A slot outside 0..kSlotCount-1 gives an empty list, the
// same as a slot that was never written.
std::vector<VirtualKeyboard::Payload> VirtualKeyboard::definitionReports(int slot) const {
    std::lock_guard lock(state_->mutex);
    if (slot < 0 || slot >= kSlotCount) return {};
    return state_->memory.definitions[static_cast<std::size_t>(slot)];
}

void VirtualKeyboard::setDefinitionReports(int slot, std::vector<Payload> reports) {
    std::lock_guard lock(state_->mutex);
    if (slot < 0 || slot >= kSlotCount) return;
    // Trimmed to the most reports the memory file format can record, so a later save keeps all of
    // them.
    if (reports.size() > keyboard::kMaxDefinitionReports)
        reports.resize(keyboard::kMaxDefinitionReports);
    state_->memory.definitions[static_cast<std::size_t>(slot)] = std::move(reports);
}

void VirtualKeyboard::clearDefinitions() {
    std::lock_guard lock(state_->mutex);
    for (auto& d : state_->memory.definitions) d.clear();
}

VirtualKeyboard::LightBytes VirtualKeyboard::lightArea() const {
    std::lock_guard lock(state_->mutex);
    return state_->memory.light;
}

void VirtualKeyboard::setLightArea(const LightBytes& bytes) {
    std::lock_guard lock(state_->mutex);
    state_->memory.light = bytes;
}

VirtualKeyboard::CounterValues VirtualKeyboard::counters() const {
    std::lock_guard lock(state_->mutex);
    return state_->memory.counters;
}

void VirtualKeyboard::setCounters(const CounterValues& values) {
    std::lock_guard lock(state_->mutex);
    state_->memory.counters = values;
}

std::string VirtualKeyboard::version() const {
    std::lock_guard lock(state_->mutex);
    return state_->memory.version;
}

// Truncated before the lock is taken, since this step touches only the argument.
void VirtualKeyboard::setVersion(std::string text) {
    if (text.size() > keyboard::kVersionMaxText) text.resize(keyboard::kVersionMaxText);
    std::lock_guard lock(state_->mutex);
    state_->memory.version = std::move(text);
}

std::vector<std::vector<unsigned char>> VirtualKeyboard::firmwareRecords() const {
    std::lock_guard lock(state_->mutex);
    return state_->firmware;
}

// The image start index is reset along with the records, since it refers to positions in the list
// just emptied.
void VirtualKeyboard::clearFirmwareRecords() {
    std::lock_guard lock(state_->mutex);
    state_->firmware.clear();
    state_->firmwareImageStart = 0;
}

std::vector<VirtualKeyboard::LoggedReport> VirtualKeyboard::log() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

namespace {
// Filters the log by direction and keeps the original order.
std::vector<VirtualKeyboard::Report> LoggedIn(const std::vector<VirtualKeyboard::LoggedReport>& log,
                                              VirtualKeyboard::Direction direction) {
    std::vector<VirtualKeyboard::Report> out;
    for (const auto& entry : log)
        if (entry.direction == direction) out.push_back(entry.bytes);
    return out;
}
}  // namespace

std::vector<VirtualKeyboard::Report> VirtualKeyboard::writtenReports() const {
    std::lock_guard lock(state_->mutex);
    return LoggedIn(state_->log, Direction::Written);
}

std::vector<VirtualKeyboard::Report> VirtualKeyboard::answeredReports() const {
    std::lock_guard lock(state_->mutex);
    return LoggedIn(state_->log, Direction::Answered);
}

std::vector<std::string> VirtualKeyboard::refusals() const {
    std::lock_guard lock(state_->mutex);
    return state_->refusals;
}

void VirtualKeyboard::clearLog() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
    state_->refusals.clear();
}

// Appends to the whole file name instead of replacing the extension: "mem.bin" gives
// "mem.bin.lock".
std::filesystem::path VirtualKeyboard::LockFileOf(const std::filesystem::path& memoryFile) {
    std::filesystem::path lock = memoryFile;
    lock += ".lock";
    return lock;
}

std::filesystem::path VirtualKeyboard::FirmwareFileOf(const std::filesystem::path& memoryFile) {
    std::filesystem::path image = memoryFile;
    image += ".firmware";
    return image;
}

// A negative k is stored as 0, which cancels any pending refusal.
void VirtualKeyboard::refuseWrite(int k) {
    std::lock_guard lock(state_->mutex);
    state_->writesUntilRefusal = std::max(k, 0);
}

void VirtualKeyboard::dropDefinitionsOf(int slot) {
    std::lock_guard lock(state_->mutex);
    state_->droppedSlot = slot;
}

void VirtualKeyboard::stopAnswering(bool on) {
    std::lock_guard lock(state_->mutex);
    state_->silent = on;
}

void VirtualKeyboard::answerGarbage(bool on) {
    std::lock_guard lock(state_->mutex);
    state_->garbage = on;
}

namespace {
// Changes the plugged flag under the lock, then releases it before waking blocked reads and
// calling the listener, so the listener may call back into the keyboard. Setting the state the
// keyboard already has does nothing and calls no listener.
void SetPlugged(VirtualKeyboard::State& state, bool plugged) {
    std::function<void()> listener;
    {
        std::lock_guard lock(state.mutex);
        if (state.plugged == plugged) return;
        state.plugged = plugged;
        if (!plugged) {
            ++state.plugGeneration;  // every handle open now goes stale for good
            // Unplugging also clears the pending request state and the light write position, so a
            // replugged keyboard does not continue a transfer begun before.
            state.pending = {};
            state.lightPosition = 0;
        }
        listener = state.deviceChangeListener;
    }
    state.answerQueued.notify_all();
    if (listener) listener();
}

// Leaves, takes on what the new firmware brings, and comes back unless told to stay away:
// the same two device changes a quick unplug and replug raise.
void Reboot(VirtualKeyboard::State& state) {
    using Mode = VirtualKeyboard::RebootPlan::Mode;
    // The unplug comes first, so every open connection is stale before the memory changes. The
    // memory is saved even for StayAway, which returns before the replug. A reset clears
    // definitions and light but keeps the counters.
    SetPlugged(state, false);
    {
        std::lock_guard lock(state.mutex);
        if (state.reboot.mode == Mode::NewVersion) state.memory.version = state.reboot.version;
        if (state.reboot.reset) {
            for (auto& definition : state.memory.definitions) definition.clear();
            state.memory.light = {};
        }
        if (state.memoryFile) SaveKeyboardMemory(*state.memoryFile, state.memory, state.model->productId);
        if (state.reboot.mode == Mode::StayAway) return;
    }
    SetPlugged(state, true);
}
}  // namespace

void VirtualKeyboard::rebootAfterFirmware(RebootPlan plan) {
    std::lock_guard lock(state_->mutex);
    if (plan.version.size() > 62) plan.version.resize(62);  // the room a version answer has
    state_->reboot = std::move(plan);
}

void VirtualKeyboard::unplug() { SetPlugged(*state_, false); }
void VirtualKeyboard::replug() { SetPlugged(*state_, true); }

bool VirtualKeyboard::pluggedIn() const {
    std::lock_guard lock(state_->mutex);
    return state_->plugged;
}

void VirtualKeyboard::setDeviceChangeListener(std::function<void()> listener) {
    std::lock_guard lock(state_->mutex);
    state_->deviceChangeListener = std::move(listener);
}

void VirtualKeyboard::refuseOpen(std::string reason) {
    std::lock_guard lock(state_->mutex);
    state_->openRefusal = std::move(reason);
}

// The file path is kept even when loading fails, so later saves write the current memory over it.
// Only a successful load marks the memory as not fresh.
bool VirtualKeyboard::keepMemoryIn(const std::filesystem::path& path) {
    std::lock_guard lock(state_->mutex);
    state_->memoryFile = path;
    auto loaded = LoadKeyboardMemory(path, state_->model->productId);
    if (!loaded) return false;
    state_->memory = std::move(*loaded);
    state_->fresh = false;
    return true;
}

bool VirtualKeyboard::saveMemory() const {
    std::lock_guard lock(state_->mutex);
    return state_->memoryFile &&
           SaveKeyboardMemory(*state_->memoryFile, state_->memory, state_->model->productId);
}

bool VirtualKeyboard::isFresh() const {
    std::lock_guard lock(state_->mutex);
    return state_->fresh;
}

}  // namespace hwi
