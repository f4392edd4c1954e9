// The virtual keyboard's memory on disk. Layout, integers little-endian:
//   magic "39QVKMEM", u16 format version, u16 product id,
//   u8 version length (<= 62) and its bytes, 198 light bytes, 66 x u32 counters,
//   198 x (u16 report count <= 1237, count x 64 payload bytes),
//   u32 FNV-1a checksum of everything before it.
// The file is untrusted on load: every length is bounded and the size must match exactly.
// Beside it, the last firmware image received, as Intel HEX text (SaveFirmwareImage).
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "hwi/virtual/KeyboardPackets.h"
#include "hwi/virtual/VirtualKeyboardState.h"

namespace hwi {
namespace {

constexpr char kMagic[8] = {'3', '9', 'Q', 'V', 'K', 'M', 'E', 'M'};
constexpr std::uint16_t kFormatVersion = 1;

// The size of the largest valid file, with every field at its bound and every slot holding the
// most reports. Larger files are rejected before anything is allocated.
constexpr std::uintmax_t kMaxFileSize =
    sizeof kMagic + 2 + 2 + 1 + keyboard::kVersionMaxText + kLightAreaSize +
    kCounterBlockSize +
    std::uintmax_t{kSlotCount} * (2 + keyboard::kMaxDefinitionReports * keyboard::kPayloadBytes) +
    4;

// Runs FNV-1a over the first size bytes: each byte is XORed into the hash, which is then
// multiplied by the prime, so changing any single byte changes the sum.
std::uint32_t Checksum(const std::vector<unsigned char>& bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// Appends fields little-endian to out; u16(0x1234) writes 0x34 and then 0x12.
class Writer {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        out.insert(out.end(), p, p + size);
    }
    void u8(unsigned v) { out.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFFu);
        u8((v >> 8) & 0xFFu);
    }
    void u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) u8((v >> shift) & 0xFFu);
    }
    std::vector<unsigned char> out;
};

// Reads fields in order from a borrowed buffer, which must outlive the reader. Each call fails
// without advancing when fewer bytes remain than it asks for.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& in) : in_(in) {}
    bool bytes(void* data, std::size_t size) {
        // Comparing with the remainder instead of computing pos_ + size avoids overflow; pos_
        // never exceeds the buffer size.
        if (size > in_.size() - pos_) return false;
        std::memcpy(data, in_.data() + pos_, size);
        pos_ += size;
        return true;
    }
    bool u8(unsigned& v) {
        unsigned char b = 0;
        if (!bytes(&b, 1)) return false;
        v = b;
        return true;
    }
    bool u16(unsigned& v) {
        unsigned lo = 0, hi = 0;
        if (!u8(lo) || !u8(hi)) return false;
        v = lo | (hi << 8);
        return true;
    }
    bool u32(std::uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            unsigned b = 0;
            if (!u8(b)) return false;
            v |= std::uint32_t{b} << shift;
        }
        return true;
    }
    std::size_t position() const { return pos_; }

private:
    const std::vector<unsigned char>& in_;
    std::size_t pos_ = 0;
};

// The size is checked before the buffer is allocated, so an oversized file is refused cheaply. A
// short read, such as a file that shrank in the meantime, also fails.
std::optional<std::vector<unsigned char>> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return bytes;
}

// Writes beside the target and renames over it, so a crash never leaves half a file.
bool WriteAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // An error creating the directory is ignored here; the temporary then cannot be written, and
    // the stream check below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The program and qvctl may save one file at once: each writes its own temporary.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temporary = path;
    // The temporary's name carries the process id and a per-process counter, for example
    // "mem.bin.tmp.4711.0", so two savers never share a temporary.
    temporary += ".tmp." + std::to_string(getpid()) + "." + std::to_string(serial++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushing before the stream check lets a failed buffered write be seen here instead of
        // being lost in the destructor.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // rename replaces an existing file in one step. On failure the temporary is removed and the
    // old file stays as it was.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

std::optional<KeyboardMemory> DecodeKeyboardMemory(const std::vector<unsigned char>& file,
                                                   std::uint16_t productId) {
    // The last 4 bytes are the checksum, and bodySize covers everything before them.
    if (file.size() < 4 || file.size() > kMaxFileSize) return std::nullopt;
    const std::size_t bodySize = file.size() - 4;

    Reader r(file);
    char magic[sizeof kMagic];
    unsigned format = 0, product = 0, versionLength = 0;
    // The stored product id must match the caller's, so a file saved for another model is not
    // loaded.
    if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !r.u16(format) || format != kFormatVersion || !r.u16(product) || product != productId ||
        !r.u8(versionLength) || versionLength > keyboard::kVersionMaxText)
        return std::nullopt;

    KeyboardMemory memory;
    memory.version.resize(versionLength);
    if (!r.bytes(memory.version.data(), versionLength) ||
        !r.bytes(memory.light.data(), memory.light.size()))
        return std::nullopt;
    for (auto& counter : memory.counters)
        if (!r.u32(counter)) return std::nullopt;
    for (auto& definition : memory.definitions) {
        unsigned count = 0;
        // The count is bounded before the resize, so a corrupt count cannot force a large
        // allocation.
        if (!r.u16(count) || count > keyboard::kMaxDefinitionReports) return std::nullopt;
        definition.resize(count);
        for (auto& payload : definition)
            if (!r.bytes(payload.data(), payload.size())) return std::nullopt;
    }
    std::uint32_t stored = 0;
    // The reader must stand exactly at the end of the body: extra bytes after the last slot make
    // the load fail even with a matching checksum.
    if (r.position() != bodySize || !r.u32(stored) || stored != Checksum(file, bodySize))
        return std::nullopt;
    return memory;
}

// Clamps the version length and each report count to the same bounds the decoder accepts, then
// checksums everything written so far.
std::vector<unsigned char> EncodeKeyboardMemory(const KeyboardMemory& memory,
                                                std::uint16_t productId) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u16(kFormatVersion);
    w.u16(productId);
    const std::size_t versionLength = std::min(memory.version.size(), keyboard::kVersionMaxText);
    w.u8(static_cast<unsigned>(versionLength));
    w.bytes(memory.version.data(), versionLength);
    w.bytes(memory.light.data(), memory.light.size());
    for (std::uint32_t counter : memory.counters) w.u32(counter);
    for (const auto& definition : memory.definitions) {
        const std::size_t count = std::min(definition.size(), keyboard::kMaxDefinitionReports);
        w.u16(static_cast<unsigned>(count));
        for (std::size_t i = 0; i < count; ++i) w.bytes(definition[i].data(), definition[i].size());
    }
    w.u32(Checksum(w.out, w.out.size()));
    return std::move(w.out);
}

std::optional<KeyboardMemory> LoadKeyboardMemory(const std::filesystem::path& path,
                                                 std::uint16_t productId) {
    const auto file = ReadWholeFile(path);
    if (!file) return std::nullopt;
    return DecodeKeyboardMemory(*file, productId);
}

bool SaveKeyboardMemory(const std::filesystem::path& path, const KeyboardMemory& memory,
                        std::uint16_t productId) {
    return WriteAtomically(path, EncodeKeyboardMemory(memory, productId));
}

// Writes records from index first onward as hex lines: a record holding 0x10 and 0xA0 becomes
// ":10A0" plus a newline. If first is at or past the end, the file is written empty.
bool SaveFirmwareImage(const std::filesystem::path& path,
                       const std::vector<std::vector<unsigned char>>& records, std::size_t first) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<unsigned char> text;
    for (std::size_t i = first; i < records.size(); ++i) {
        text.push_back(':');
        for (unsigned char b : records[i]) {
            text.push_back(static_cast<unsigned char>(kHex[b >> 4]));
            text.push_back(static_cast<unsigned char>(kHex[b & 0x0F]));
        }
        text.push_back('\n');
    }
    return WriteAtomically(path, text);
}

}  // namespace hwi
