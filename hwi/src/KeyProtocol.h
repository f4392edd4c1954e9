#pragma once
// Byte layout of the key table, light and counter reports: command bytes and payload
// offsets. Payload offset n is report byte n + 1 (byte 0 is the report id, always 0).
#include <cstdint>

namespace hwi::proto {

inline constexpr int kPayload = 64;
inline constexpr int kReport = 65;

// Key table
inline constexpr unsigned char kTableBegin = 0xF1;
inline constexpr unsigned char kDefinition = 0xF0;
inline constexpr unsigned char kTableRead = 0xF2;
inline constexpr unsigned char kTableEnd = 0xF6;

// Definition header, every definition report
inline constexpr int kOffCommand = 1;
inline constexpr int kOffLayer = 2;
inline constexpr int kOffKey = 3;
inline constexpr int kOffType = 4;

// Type 0
inline constexpr int kNormalOffCount = 5;
inline constexpr int kNormalOffCodes = 6;
inline constexpr int kNormalMaxCodes = kPayload - kNormalOffCodes;  // 58

// Type 1
inline constexpr int kContOffInterval = 5;  // 2 bytes, high first
inline constexpr int kContOffCount = 7;
inline constexpr int kContOffCodes = 8;
inline constexpr int kContMaxCodes = kPayload - kContOffCodes;  // 56

// Types 2..4
inline constexpr int kMacroOffCycles = 5;
inline constexpr int kMacroOffStepFormat = 6;
inline constexpr int kMacroOffInterval = 7;    // 2 bytes, high first
inline constexpr int kMacroOffBodyLength = 9;  // 2 bytes, high first
inline constexpr int kMacroOffBody = 11;
inline constexpr int kMacroChunk = kPayload - kMacroOffBody;  // 53
inline constexpr int kMacroMaxBody = 0xFFFF;
inline constexpr int kMacroMaxCycles = 0xFF;
inline constexpr int kMacroStepBytes = 4;        // step format 1: code, marker, delay high, low
inline constexpr unsigned char kStepMarker = 0xC8;

// Light
inline constexpr unsigned char kLightBegin = 0xE1;
inline constexpr unsigned char kLightData = 0xE0;
inline constexpr unsigned char kLightRead = 0xE2;
inline constexpr unsigned char kLightEnd = 0xE6;
// Counters
inline constexpr unsigned char kCounterRead = 0xE3;
inline constexpr unsigned char kCounterData = 0xE3;
// Light and counter data reports: command at 1, byte count at 2, bytes from 3.
inline constexpr int kBlockOffCount = 2;
inline constexpr int kBlockOffData = 3;
inline constexpr int kBlockChunk = kPayload - kBlockOffData;  // 61

}  // namespace hwi::proto
