#pragma once
// Turns a fuzzer's bytes into a stream of 64-byte payloads; the stream fails when the bytes
// run out, like a keyboard that stops answering.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct FuzzPayloads {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool next(unsigned char* payload) {
        if (at >= size) return false;
        const std::size_t n = std::min<std::size_t>(64, size - at);
        std::memset(payload, 0, 64);
        std::memcpy(payload, data + at, n);
        at += n;
        return true;
    }
};
