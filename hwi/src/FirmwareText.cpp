#include "hwi/FirmwareText.h"

#include <array>
#include <cstdint>

#include "FirmwareLines.h"

namespace hwi {
namespace {

constexpr std::size_t kRecordOverhead = 5;  // count, address (2), type, checksum
constexpr int kEndOfFile = 1;
constexpr int kHighestType = 5;
// Bytes of data each record type must carry; -1: any number (data records).
constexpr std::array<int, kHighestType + 1> kTypeDataBytes{-1, 0, 2, 4, 2, 4};

// Value of each character as a hexadecimal digit, -1 for any other: one lookup per digit.
constexpr std::array<signed char, 256> kHexValue = [] {
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    return table;
}();

int HexDigit(char c) { return kHexValue[static_cast<unsigned char>(c)]; }

// The fault of one record line, None when it is a well-formed record. Sets *type.
FirmwareFault CheckRecord(std::string_view line, int* type) {
    if (line.front() != ':') return FirmwareFault::NoColon;
    const std::string_view digits = line.substr(1);
    if (digits.size() % 2 != 0) {
        for (char c : digits)
            if (HexDigit(c) < 0) return FirmwareFault::BadCharacter;
        return FirmwareFault::OddDigits;
    }
    const std::size_t bytes = digits.size() / 2;
    unsigned sum = 0;
    std::array<unsigned char, 4> head{};  // count, address, type
    for (std::size_t i = 0; i < bytes; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if ((high | low) < 0) return FirmwareFault::BadCharacter;
        const auto value = static_cast<unsigned char>(high * 16 + low);
        if (i < head.size()) head[i] = value;
        sum += value;
    }
    if (bytes < kRecordOverhead) return FirmwareFault::TooShort;
    const std::size_t count = head[0];
    if (count + kRecordOverhead != bytes) return FirmwareFault::CountMismatch;
    if ((sum & 0xFFu) != 0) return FirmwareFault::BadChecksum;
    *type = head[3];
    if (*type > kHighestType) return FirmwareFault::UnknownType;
    const int wanted = kTypeDataBytes[static_cast<std::size_t>(*type)];
    if (wanted >= 0 && count != static_cast<std::size_t>(wanted)) return FirmwareFault::BadTypeLength;
    if (count > kFirmwareMaxDataBytes) return FirmwareFault::TooLongForReport;
    return FirmwareFault::None;
}

}  // namespace

std::size_t DecodeRecordLine(std::string_view line, unsigned char* out, std::size_t capacity) {
    std::size_t count = 0;
    for (std::size_t i = 1; i + 1 < line.size() && count < capacity; i += 2)
        out[count++] = static_cast<unsigned char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
    return count;
}

FirmwareCheck CheckFirmwareText(std::string_view text) {
    FirmwareCheck check;
    FirmwareLines lines(text);
    std::string_view line;
    bool ended = false;
    std::size_t blankLine = 0;  // first blank line since the last record
    while (lines.next(line)) {
        if (line.empty()) {
            if (blankLine == 0) blankLine = lines.number();
            continue;
        }
        const std::size_t number = lines.number();
        if (ended) return {FirmwareFault::AfterEnd, number, check.records};
        if (blankLine != 0) return {FirmwareFault::EmptyLine, blankLine, check.records};
        int type = 0;
        const FirmwareFault fault = CheckRecord(line, &type);
        if (fault != FirmwareFault::None) return {fault, number, check.records};
        ++check.records;
        ended = type == kEndOfFile;
    }
    if (check.records == 0) return {FirmwareFault::Empty, 0, 0};
    if (!ended) return {FirmwareFault::NoEndRecord, 0, check.records};
    return check;
}

}  // namespace hwi
