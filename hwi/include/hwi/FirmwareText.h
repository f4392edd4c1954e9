#pragma once
// The check every firmware file passes, whole, before its first record reaches the keyboard:
// a half-sent image can leave the keyboard unusable, so a corrupt file is refused up front,
// with the line that is wrong. Lines may end in CR LF, CR or LF alone.
#include <cstddef>
#include <string_view>

namespace hwi {

enum class FirmwareFault {
    None,
    Empty,             // no record at all
    NoColon,           // a line that does not start with ':'
    BadCharacter,      // something other than a hexadecimal digit after the colon
    OddDigits,         // the digits do not make whole bytes
    TooShort,          // fewer than the five bytes of count, address, type and checksum
    CountMismatch,     // the byte count disagrees with the bytes on the line
    BadChecksum,       // the bytes do not add up to zero
    UnknownType,       // a record type other than 00..05
    BadTypeLength,     // an end, segment or linear record with the wrong number of bytes
    TooLongForReport,  // more data than one report carries
    EmptyLine,         // a blank line before the end-of-file record
    AfterEnd,          // anything but blank lines after the end-of-file record
    NoEndRecord,       // the text ends without an end-of-file record
};

struct FirmwareCheck {
    FirmwareFault fault = FirmwareFault::None;
    std::size_t line = 0;     // 1-based line of the fault; 0 when it concerns the whole text
    std::size_t records = 0;  // records up to and including the end-of-file record
    bool ok() const { return fault == FirmwareFault::None; }
};

// Data bytes a record may carry so that the whole record fits the 62 bytes of one report.
inline constexpr std::size_t kFirmwareMaxDataBytes = 57;

// Checks exactly the given bytes (a zero byte among them is a bad character).
FirmwareCheck CheckFirmwareText(std::string_view text);

}  // namespace hwi
