#pragma once
// Builds Intel HEX text for tests and benchmarks: records with correct checksums, and whole
// images of data records closed by the end-of-file record.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hwi::test {

// ":" + count, address, type, data, checksum in upper-case hex, no line ending.
inline std::string HexRecord(int type, unsigned address, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> bytes{static_cast<unsigned char>(data.size()),
                                     static_cast<unsigned char>(address >> 8),
                                     static_cast<unsigned char>(address & 0xFF), static_cast<unsigned char>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (unsigned char b : bytes) sum += b;
    bytes.push_back(static_cast<unsigned char>(-sum & 0xFF));
    std::string line = ":";
    char pair[3];
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line;
}

inline const std::string kEndRecord = ":00000001FF";

// An image of `bytes` data bytes in records of `perRecord` bytes (the last may be shorter),
// each line ended by `ending`, closed by the end-of-file record.
inline std::string HexImage(std::size_t bytes, std::size_t perRecord = 32, const std::string& ending = "\r\n") {
    std::string text;
    text.reserve(bytes * 2 + bytes / perRecord * 14 + 32);
    for (std::size_t at = 0; at < bytes; at += perRecord) {
        std::vector<unsigned char> data;
        for (std::size_t i = at; i < bytes && i < at + perRecord; ++i) data.push_back(static_cast<unsigned char>(i * 7));
        if (at % 0x10000 == 0)  // each 64 KiB starts with its upper address
            text += HexRecord(4, 0, {static_cast<unsigned char>(at >> 24), static_cast<unsigned char>(at >> 16)}) + ending;
        text += HexRecord(0, static_cast<unsigned>(at & 0xFFFF), data) + ending;
    }
    return text + kEndRecord + ending;
}

}  // namespace hwi::test
