#pragma once
// A keyboard of the family, simulated behind the HID seam: it enumerates like the composite
// USB device, answers the configuration protocol on interface 01 exactly as the keyboard
// does, keeps the keyboard's memory (optionally in a file between runs) and can fail on
// purpose. The program and qvctl use it with --virtual-keyboard; every transfer test runs
// against it and checks the exact report bytes in its log.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hwi/HidBackend.h"
#include "hwi/Models.h"

namespace hwi {

class VirtualKeyboard final : public HidBackend {
public:
    using Report = std::array<unsigned char, kReportSize>;    // report id 0 + 64-byte payload
    using Payload = std::array<unsigned char, kPayloadSize>;  // report bytes 1..64
    using LightBytes = std::array<unsigned char, kLightAreaSize>;
    using CounterValues = std::array<std::uint32_t, kKeyCount>;

    enum class Direction { Written, Answered };
    struct LoggedReport {
        Direction direction;
        Report bytes;
    };

    // A model of the table, as its product id shows it; any other value acts as the first.
    explicit VirtualKeyboard(int model = kModels.front().value);
    ~VirtualKeyboard() override;
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    // --- HidBackend -------------------------------------------------------------------
    // Lists interfaces mi_00, mi_01 and mi_02 of the device (identity
    // "vid_0483&pid_502a&mi_01" and so on); nothing while unplugged. Always true.
    bool enumerate(std::vector<HidInterfaceInfo>& out) override;
    // Never null. Unknown paths, an unplugged keyboard or refuseOpen() give a connection
    // whose every write and read fails and whose openError() says why. Only mi_01 speaks
    // the protocol; the other interfaces take writes silently and never answer.
    std::unique_ptr<HidConnection> open(const std::string& path) override;

    int model() const;
    std::uint16_t productId() const;
    std::string protocolInterfacePath() const;  // the path of mi_01, as enumerate lists it

    // --- Memory, as the keyboard stores it ----------------------------------------------
    // Slots are layer-major: slot = (layer - 1) * 66 + key - 1, layer 1..3, key 1..66.
    static constexpr int SlotOf(int layer, int key) { return (layer - 1) * kKeyCount + key - 1; }
    // Every payload received for the slot's definition (several for a long macro); empty
    // when never written, in which case a table read answers an empty type 0 packet.
    std::vector<Payload> definitionReports(int slot) const;
    void setDefinitionReports(int slot, std::vector<Payload> reports);  // slot out of range: ignored
    void clearDefinitions();
    LightBytes lightArea() const;
    void setLightArea(const LightBytes& bytes);
    CounterValues counters() const;
    void setCounters(const CounterValues& values);
    std::string version() const;          // default per model, e.g. "V1.07"
    void setVersion(std::string text);    // at most 62 bytes are kept (the answer's room)
    // Firmware records as received: the record's bytes (count, address, type, data,
    // checksum), cut to the length its count byte gives and to the 62 bytes a report holds.
    std::vector<std::vector<unsigned char>> firmwareRecords() const;
    void clearFirmwareRecords();

    // --- Observation --------------------------------------------------------------------
    // Every report accepted on mi_01 and every report queued as an answer, in order (past
    // about a million entries the older half is dropped).
    // Refused writes and answers withheld by stopAnswering() are not in it. Before each
    // write the transport drops what its connection still had queued.
    std::vector<LoggedReport> log() const;
    std::vector<Report> writtenReports() const;
    std::vector<Report> answeredReports() const;
    // Why each refused request was refused, in order: a request whose bytes differ in any
    // way from what the keyboard accepts fails its write and changes nothing.
    std::vector<std::string> refusals() const;
    void clearLog();  // also forgets the refusals

    // --- Faults ---------------------------------------------------------------------------
    // The k-th write from now (1: the next one), on any connection, fails and is not
    // processed; later writes succeed again. k <= 0 cancels a pending refusal.
    void refuseWrite(int k);
    // Definitions written for slot are accepted as usual but never stored, as a keyboard
    // that silently loses a key would; -1 stores every slot again.
    void dropDefinitionsOf(int slot);
    // Requests are still taken and stored, but nothing is answered: reads time out.
    void stopAnswering(bool on);
    // Each answer is replaced by a deterministic pseudo-random, malformed payload (bad
    // layers and keys, huge lengths and counts) that never carries an end marker.
    void answerGarbage(bool on);
    // Unplugged: enumerate lists nothing, open fails, and every write and read on
    // connections opened before fails for good (also after replug, like a stale handle).
    // Each raises the device change listener (called without the keyboard's lock held).
    void unplug();
    void replug();
    bool pluggedIn() const;
    void setDeviceChangeListener(std::function<void()> listener);
    // What the keyboard does once an end-of-file firmware record is taken: nothing (it stays
    // as it was), or it reboots: it leaves as an unplug would and comes back (a replug, both
    // raising the device change listener) with a new version or the old one, or stays away.
    // A reset on reboot forgets the stored keys and colours, as new firmware may.
    struct RebootPlan {
        enum class Mode { None, NewVersion, SameVersion, StayAway };
        Mode mode = Mode::None;
        std::string version;  // NewVersion: the version it comes back with
        bool reset = false;
    };
    void rebootAfterFirmware(RebootPlan plan);
    // Non-empty: open() yields an unusable connection whose openError() is the reason
    // (held by another program, no permission). Empty: opens normally again.
    void refuseOpen(std::string reason);

    // --- Memory file --------------------------------------------------------------------
    // Keeps the memory in a file: loads it now if it exists and is valid (a bad or
    // truncated file is ignored and the memory starts fresh), and saves it atomically after
    // every completed key table or light write. True when the memory was loaded.
    // Each firmware image received (the records since the previous end-of-file record, up
    // to and including this one) is then also kept beside it, in FirmwareFileOf: one line
    // per record, ':' and its bytes in upper-case hex, LF-ended, so tools outside the
    // process can compare it with the file that was downloaded.
    // From then on an open connection to mi_01 holds the lock file beside it (LockFileOf):
    // a second opener, in this process or another, gets an unusable connection whose
    // openError() names the holder and whose occupied() is true.
    bool keepMemoryIn(const std::filesystem::path& path);
    static std::filesystem::path LockFileOf(const std::filesystem::path& memoryFile);
    static std::filesystem::path FirmwareFileOf(const std::filesystem::path& memoryFile);
    bool saveMemory() const;  // false when no file is kept or it cannot be written
    // True while the memory is new: no file loaded and nothing written over the protocol
    // yet. Callers then seed the factory defaults through the setters above.
    bool isFresh() const;

    struct State;  // shared with the open connections

private:
    std::shared_ptr<State> state_;
};

}  // namespace hwi
