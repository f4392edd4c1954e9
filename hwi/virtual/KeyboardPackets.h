#pragma once
// The keyboard's view of the report layout: command bytes and payload offsets it reacts
// to. Payload offset n is report byte n + 1; byte 0 is the report id, always 0.
// Kept apart from the host's tables on purpose, so each side checks the other.
#include <cstddef>

namespace hwi::keyboard {

inline constexpr std::size_t kPayloadBytes = 64;
inline constexpr std::size_t kReportBytes = 65;

inline constexpr std::size_t kOffCommand = 1;  // every request and answer

// Commands (payload offset 1)
inline constexpr unsigned char kVersion = 0xF9;
inline constexpr unsigned char kTableBegin = 0xF1;
inline constexpr unsigned char kDefinition = 0xF0;
inline constexpr unsigned char kTableEnd = 0xF6;
inline constexpr unsigned char kTableRead = 0xF2;
inline constexpr unsigned char kLightBegin = 0xE1;
inline constexpr unsigned char kLightData = 0xE0;
inline constexpr unsigned char kLightEnd = 0xE6;
inline constexpr unsigned char kLightRead = 0xE2;
inline constexpr unsigned char kCounterRead = 0xE3;  // also the command of each counter chunk
inline constexpr unsigned char kFirmwareRecord = 0x3A;

// Version answer: text from offset 2, at most 62 single-byte characters, zero-padded.
inline constexpr std::size_t kVersionOffText = 2;
inline constexpr std::size_t kVersionMaxText = kPayloadBytes - kVersionOffText;

// Definition packet header
inline constexpr std::size_t kDefOffLayer = 2;  // 1..3
inline constexpr std::size_t kDefOffKey = 3;    // 1..66
inline constexpr std::size_t kDefOffType = 4;   // 0..4
inline constexpr unsigned char kTypeNormal = 0;    // keys sent together
inline constexpr unsigned char kTypeSequence = 1;  // keys played one after another
inline constexpr unsigned char kTypeFirstMacro = 2;
inline constexpr unsigned char kTypeLastMacro = 4;
// Type 0: count at 5, codes from 6. Type 1: interval at 5..6, count at 7, codes from 8.
inline constexpr std::size_t kNormalOffCount = 5;
inline constexpr std::size_t kNormalOffCodes = 6;
inline constexpr std::size_t kNormalMaxCodes = kPayloadBytes - kNormalOffCodes;  // 58
inline constexpr std::size_t kSequenceOffInterval = 5;
inline constexpr std::size_t kSequenceOffCount = 7;
inline constexpr std::size_t kSequenceOffCodes = 8;
inline constexpr std::size_t kSequenceMaxCodes = kPayloadBytes - kSequenceOffCodes;  // 56
// Macro header: step format at 6, body length L at 9..10 (high byte first); the body goes
// 53 bytes per report from 11. Step format 1 steps are code, 0xC8, delay high, delay low.
inline constexpr std::size_t kMacroOffStepFormat = 6;
inline constexpr std::size_t kMacroOffBody = 11;
inline constexpr std::size_t kMacroStepBytes = 4;
inline constexpr unsigned char kStepMarker = 0xC8;
inline constexpr std::size_t kMacroOffLengthHigh = 9;
inline constexpr std::size_t kMacroOffLengthLow = 10;
inline constexpr std::size_t kMacroChunk = 53;
// The longest macro a 16-bit length can announce: (65535 + 52) / 53 reports.
inline constexpr std::size_t kMaxDefinitionReports = (0xFFFF + kMacroChunk - 1) / kMacroChunk;

// Light and counter data reports: byte count at 2, the bytes from 3.
inline constexpr std::size_t kLightBytes = 198;
inline constexpr std::size_t kBlockOffCount = 2;
inline constexpr std::size_t kBlockOffData = 3;
inline constexpr std::size_t kBlockChunk = kPayloadBytes - kBlockOffData;  // 61

// Firmware record: the record's bytes from offset 2.
inline constexpr std::size_t kFirmwareOffRecord = 2;
inline constexpr std::size_t kFirmwareMaxRecord = kPayloadBytes - kFirmwareOffRecord;  // 62
inline constexpr std::size_t kFirmwareRecordOverhead = 5;  // count, address (2), type, checksum
inline constexpr std::size_t kFirmwareRecordTypeAt = 3;    // within the record
inline constexpr unsigned char kFirmwareEndOfFile = 0x01;

}  // namespace hwi::keyboard
