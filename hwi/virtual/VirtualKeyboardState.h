#pragma once
// What the virtual keyboard and its open connections share. Every member is guarded by
// `mutex`; the free functions below expect it to be held.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "hwi/virtual/VirtualKeyboard.h"

namespace hwi {

// What the keyboard keeps in its own memory, and what the memory file holds.
struct KeyboardMemory {
    std::array<std::vector<VirtualKeyboard::Payload>, kSlotCount> definitions;
    VirtualKeyboard::LightBytes light{};
    VirtualKeyboard::CounterValues counters{};
    std::string version;
};

// A long macro arriving over several reports.
struct PendingDefinition {
    int slot = -1;  // -1: none
    std::size_t expected = 0;
    std::vector<VirtualKeyboard::Payload> reports;
};

struct VirtualKeyboard::State {
    mutable std::mutex mutex;
    std::condition_variable answerQueued;  // also signalled on unplug

    const ModelInfo* model = nullptr;
    KeyboardMemory memory;
    std::vector<std::vector<unsigned char>> firmware;
    std::size_t firmwareImageStart = 0;  // first record of the image being received
    std::vector<LoggedReport> log;
    std::vector<std::string> refusals;

    PendingDefinition pending;
    std::size_t lightPosition = 0;

    int writesUntilRefusal = 0;  // 0: none pending
    int droppedSlot = -1;  // definitions of this slot are taken but never stored
    bool silent = false;
    bool garbage = false;
    std::mt19937 garbageSource{0x39u};
    bool plugged = true;
    unsigned plugGeneration = 0;  // connections opened in an earlier generation are stale
    std::string openRefusal;
    std::function<void()> deviceChangeListener;
    VirtualKeyboard::RebootPlan reboot;
    bool rebootDue = false;  // an end record was taken; the writer reboots once it lets go

    std::optional<std::filesystem::path> memoryFile;
    bool fresh = true;
};

// Acts on one request on the protocol interface and appends its answers, in order.
// Completed transfers are saved to the memory file when one is kept. A request whose bytes
// differ from what the keyboard accepts is refused: nothing changes, and the result says
// why (empty when taken).
std::string TakeRequest(VirtualKeyboard::State& state, const VirtualKeyboard::Payload& request,
                        std::vector<VirtualKeyboard::Payload>& answers);
// A malformed answer standing in for a real one (never an end marker).
VirtualKeyboard::Payload GarbageAnswer(std::mt19937& source);

// Memory file: a self-checking binary image. Decoding validates every length and the
// checksum and returns nothing for a bad, truncated or foreign image.
std::optional<KeyboardMemory> DecodeKeyboardMemory(const std::vector<unsigned char>& bytes,
                                                   std::uint16_t productId);
std::vector<unsigned char> EncodeKeyboardMemory(const KeyboardMemory& memory,
                                                std::uint16_t productId);
std::optional<KeyboardMemory> LoadKeyboardMemory(const std::filesystem::path& path,
                                                 std::uint16_t productId);
bool SaveKeyboardMemory(const std::filesystem::path& path, const KeyboardMemory& memory,
                        std::uint16_t productId);
// The records as Intel HEX text lines (see VirtualKeyboard::keepMemoryIn), written atomically.
bool SaveFirmwareImage(const std::filesystem::path& path,
                       const std::vector<std::vector<unsigned char>>& records, std::size_t first);

}  // namespace hwi
