// Reading and writing a MarkupDocument's text as a file: byte-order marks, the encoding an XML
// declaration or an HTML meta element declares, UTF-8 detection, and conversion through iconv.

#include "core/profile/CodePages.h"
#include "core/profile/LargeBuffer.h"
#include "core/profile/MarkupDocument.h"
#include "core/profile/MarkupText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace qv {
namespace {

// Profiles are far smaller; anything this large is not one and is refused before it fills memory.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
// Only this many leading bytes, or wide characters when writing, are searched for an XML
// declaration or a meta element, so detection costs the same for any file size.
constexpr std::size_t kDeclarationWindow = 1024;

// Closes the file when the FilePtr goes out of scope, so every early return in reading and writing
// closes it too.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Copies each byte to one wide character, so it is only meant for ASCII such as encoding names and
// system messages.
std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Characters outside ASCII, and NUL, become '?', so the declaration search sees only ASCII text
// and a non-ASCII character can never match a pattern.
std::string Narrow(std::wstring_view text) {
    std::string out;
    for (const wchar_t c : text) out.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Keeps the length, so offsets found in the lowered copy point at the same bytes of the original,
// which DeclaredEncoding relies on when it reads content in its original case.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Value of a pseudo-attribute ("name = 'value'") inside text, empty when it is absent.
std::string PseudoAttribute(std::string_view text, std::string_view name) {
    // Every occurrence of name is tried in turn; one not followed by '=' and a quote is skipped,
    // so "encoding" in other text before the real pseudo-attribute does not stop the search.
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        std::size_t i = at + name.size();
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
        const char quote = text[i];
        const std::size_t end = text.find(quote, i + 1);
        // An opening quote without a closing one ends the search with no value instead of trying
        // later occurrences.
        if (end == std::string_view::npos) return {};
        return std::string(text.substr(i + 1, end - i - 1));
    }
    return {};
}

// The encoding an XML declaration at the very start, or an HTML Content-Type meta element
// inside head, declares.
std::string DeclaredEncoding(std::string_view head) {
    // Only a declaration at byte 0 counts; without "?>" the whole head is searched for the
    // pseudo-attribute.
    if (head.substr(0, 5) == "<?xml") {
        const std::size_t end = head.find("?>");
        return PseudoAttribute(head.substr(0, end), "encoding");
    }
    const std::string lower = LowerAscii(head);
    const std::size_t headTag = lower.find("<head");
    if (headTag == std::string::npos) return {};
    // When there is no "</head", headEnd is npos and every meta tag in the window is considered.
    const std::size_t headEnd = lower.find("</head", headTag);
    for (std::size_t meta = lower.find("<meta", headTag); meta != std::string::npos && meta < headEnd;
         meta = lower.find("<meta", meta + 5)) {
        const std::size_t close = lower.find('>', meta);
        if (close == std::string::npos) break;
        const std::string_view tag = std::string_view(lower).substr(meta, close - meta);
        // The http-equiv value is read from the lowered tag, so "Content-Type" in any case
        // matches.
        if (PseudoAttribute(tag, "http-equiv") != "content-type") continue;
        const std::string content = PseudoAttribute(std::string_view(head).substr(meta, close - meta), "content");
        const std::string lowerContent = LowerAscii(content);
        const std::size_t charset = lowerContent.find("charset=");
        if (charset == std::string::npos) continue;
        // For content "text/html; charset=ISO-8859-1", charset is found at 11 in the lowered copy,
        // i becomes 19 and j stops at the end, giving "ISO-8859-1" in its original case.
        std::size_t i = charset + 8;
        std::size_t j = i;
        while (j < content.size() && content[j] != ';' && !IsSpace(content[j])) ++j;
        return content.substr(i, j - i);
    }
    return {};
}

std::string DeclaredEncoding(std::wstring_view text) {
    const std::wstring_view head = text.substr(0, std::min(text.size(), kDeclarationWindow));
    return DeclaredEncoding(Narrow(head));
}

std::wstring SystemMessage(int error) {
    // The message is cut at its first line break so it fits in one log attribute.
    std::string message = std::strerror(error);
    const std::size_t lineEnd = message.find_first_of("\r\n");
    if (lineEnd != std::string::npos) message.resize(lineEnd);
    return Widen(message);
}

}  // namespace

void MarkupDocument::LogFileError(const std::wstring& message, const std::filesystem::path& path) {
    // Kept for FileError until the next read or write clears it.
    fileError_ = message;
    Log(L"file_error", {{L"msg", message}, {L"path", Widen(path.string())}});
}

bool MarkupDocument::ReadFileText(const std::filesystem::path& path, std::wstring& text) {
    text.clear();
    std::string utf8;
    // Decoding happens once, into UTF-8; the wide form is made from that result.
    if (!ReadFileText(path, utf8)) return false;
    markup::AppendWide(utf8, text);
    return true;
}

bool MarkupDocument::ReadFileText(const std::filesystem::path& path, std::string& utf8) {
    utf8.clear();
    fileError_.clear();
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        LogFileError(SystemMessage(errno), path);
        return false;
    }
    // Read straight into the buffer, sized from the file's length (which may still change
    // while it is read: whatever is there is read, up to the limit). The buffer becomes the
    // text when the file is UTF-8.
    std::string& bytes = utf8;
    std::size_t expected = 0;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size > 0) expected = std::min(static_cast<std::size_t>(size), kMaxFileBytes);
        std::rewind(file.get());
    }
    // The extra byte makes a file of the expected size fill the buffer short of its end, so fread
    // returns less than asked and the loop ends after one read; a 1000-byte file reserves at least
    // 65536 bytes and is read in one call.
    bytes.reserve(std::max<std::size_t>(expected + 1, 65536));
    AdviseLargeBuffer(bytes.data(), bytes.capacity());
    // Resized to the whole capacity so fread can write straight into it.
    bytes.resize(bytes.capacity());
    std::size_t length = 0;
    while (true) {
        if (length == bytes.size()) {
            // A full buffer already one byte past the limit means the file has more than
            // kMaxFileBytes bytes.
            if (bytes.size() > kMaxFileBytes) {
                utf8.clear();
                LogFileError(L"File too large", path);
                return false;
            }
            // Doubling is capped at one byte over the limit, so a larger file is detected without
            // reading it all.
            bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
        }
        const std::size_t room = bytes.size() - length;
        const std::size_t got = std::fread(bytes.data() + length, 1, room, file.get());
        length += got;
        if (got < room) break;
    }
    // Reached when the last read filled the buffer exactly up to the cap.
    if (length > kMaxFileBytes) {
        utf8.clear();
        LogFileError(L"File too large", path);
        return false;
    }
    bytes.resize(length);
    if (std::ferror(file.get()) != 0) {
        utf8.clear();
        // fread need not set errno, so EIO stands in for a read error that left it at zero.
        LogFileError(SystemMessage(errno != 0 ? errno : EIO), path);
        return false;
    }

    DecodeInPlace(bytes);
    return true;
}

void MarkupDocument::DecodeFileBytes(std::string_view bytes, std::wstring& text) {
    // Copied because DecodeInPlace works on a string it can rewrite.
    std::string utf8(bytes);
    DecodeInPlace(utf8);
    text.clear();
    markup::AppendWide(utf8, text);
}

void MarkupDocument::DecodeFileBytes(std::string_view bytes, std::string& utf8) {
    utf8.assign(bytes);
    DecodeInPlace(utf8);
}

void MarkupDocument::DecodeInPlace(std::string& data) {
    const std::string_view bytes = data;
    std::string encoding;
    std::size_t skip = 0;
    const auto byteAt = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    // byteAt gives 0 past the end, so inputs shorter than a mark never match one.
    if (byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        encoding = "UTF-8";
        skip = 3;
    } else if (byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        encoding = "UTF-16LE";
        skip = 2;
    } else if (byteAt(0) == 0xFE && byteAt(1) == 0xFF) {
        encoding = "UTF-16BE";
        skip = 2;
    }
    const bool bom = skip > 0;
    if (bom) {
        Log(L"bom", {{L"encoding", Widen(encoding)}});
    } else {
        // Without a byte-order mark the declaration decides; the window is applied to the raw
        // bytes.
        encoding = DeclaredEncoding(bytes.substr(0, kDeclarationWindow));
        const int declared = CodePageFromName(encoding);
        // A declaration readable as 8-bit text cannot be true of a UTF-16 or UTF-32 file.
        if (declared == kCodePageUtf16Le || declared == kCodePageUtf16Be || declared == 12000 || declared == 12001) {
            encoding = "UTF-8";
        }
        // A file that starts with '<' and declares nothing is taken as UTF-8 without the validity
        // check used for detection, so no utf8_detection entry is logged.
        if (encoding.empty() && byteAt(0) == '<') encoding = "UTF-8";
    }
    int codePage = encoding.empty() ? 0 : CodePageFromName(encoding);
    const bool utf16 = codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be;
    // The length logged is that of the bytes as read, mark included.
    Log(L"read", {{L"encoding", Widen(encoding)}, {L"length", std::to_wstring(bytes.size())}});

    // Text decoded to wide characters (every encoding but valid UTF-8) becomes the document's
    // form here.
    std::wstring wide;
    // reserve uses the wide length as a lower bound, since every character takes at least one byte
    // in the text.
    const auto fromWide = [&] {
        data.clear();
        data.reserve(wide.size());
        markup::AppendText(wide, data);
        Log(L"converted_to", {{L"encoding", L"UTF-16"}, {L"length", std::to_wstring(wide.size())}});
    };

    if (utf16) {
        // A trailing odd byte is logged with its offset and dropped: 7 bytes with a 2-byte mark
        // leave 5, so 2 units are read and the offset logged is 6.
        std::size_t count = (bytes.size() - skip) / 2;
        if ((bytes.size() - skip) % 2 != 0) {
            Log(L"truncation_error", {{L"offset", std::to_wstring(bytes.size() - 1)}});
        }
        std::u16string units;
        units.reserve(count);
        const bool big = codePage == kCodePageUtf16Be;
        std::size_t nulls = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const unsigned a = byteAt(skip + 2 * k);
            const unsigned b = byteAt(skip + 2 * k + 1);
            // Big-endian puts the first byte high, little-endian the second.
            const auto unit = static_cast<char16_t>(big ? (a << 8) | b : (b << 8) | a);
            // NUL units are left out and only counted, as NUL bytes are in 8-bit text below.
            if (unit == 0) {
                ++nulls;
            } else {
                units.push_back(unit);
            }
        }
        if (nulls > 0) Log(L"nulls_removed", {{L"count", std::to_wstring(nulls)}});
        if (big) Log(L"endian_swap", {});
        DecodeUtf16Units(units.data(), units.size(), wide);
        fromWide();
        return;
    }

    // The body (what follows a mark) is moved to the front of data and loses its NULs.
    if (skip > 0) data.erase(0, skip);
    // The removal happens before UTF-8 detection, so a file valid except for NULs is still
    // detected as UTF-8.
    if (data.find('\0') != std::string::npos) {
        const std::size_t before = data.size();
        data.erase(std::remove(data.begin(), data.end(), '\0'), data.end());
        Log(L"nulls_removed", {{L"count", std::to_wstring(before - data.size())}});
    }
    // Taken after the erasures so that its size matches data; the earlier bytes view covers the
    // data as read.
    const std::string_view body = data;

    std::size_t characters = 0;
    bool validUtf8 = false;
    bool checkedUtf8 = false;
    // The check runs at most once, and only when detection or the UTF-8 shortcut needs it;
    // characters is filled by the same pass for the log.
    const auto isValidUtf8 = [&] {
        if (!checkedUtf8) {
            validUtf8 = IsValidUtf8(body, &characters);
            checkedUtf8 = true;
        }
        return validUtf8;
    };
    if (encoding.empty()) {
        if (isValidUtf8()) {
            encoding = "UTF-8";
            codePage = kCodePageUtf8;
        } else {
            // Text that is not valid UTF-8 and declares nothing is read in the ANSI code page,
            // logged as "CP" followed by its number.
            codePage = AnsiCodePage();
            encoding = "CP" + std::to_string(codePage);
        }
        Log(L"utf8_detection", {{L"encoding", Widen(encoding)}});
    }
    // An unknown or unconvertible name falls back to the ANSI code page, while the logs keep the
    // declared name.
    if (codePage == 0 || IconvNameOfCodePage(codePage) == nullptr) codePage = AnsiCodePage();
    // Valid UTF-8 is the document's form already (where wchar_t holds every code point).
    if (codePage == kCodePageUtf8 && sizeof(wchar_t) == 4 && isValidUtf8()) {
        Log(L"converted_to", {{L"encoding", L"UTF-16"}, {L"length", std::to_wstring(characters)}});
        return;
    }
    ConversionResult converted = DecodeCodePage(codePage, body, wide);
    if (!converted.ok) {
        // No converter for the code page on this system: keep every byte as the character of
        // the same number rather than lose the file.
        wide.clear();
        // Each byte becomes the code point of its value, so no byte is dropped and the log records
        // that no converter existed.
        for (const char c : body) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        Log(L"conversion_loss", {{L"encoding", Widen(encoding)}, {L"msg", L"no converter"}});
    } else if (converted.lost > 0) {
        Log(L"conversion_loss", {{L"encoding", Widen(encoding)}, {L"count", std::to_wstring(converted.lost)}});
    }
    fromWide();
}

bool MarkupDocument::WriteFileText(const std::filesystem::path& path, std::wstring_view text) {
    fileError_.clear();
    // The declaration is looked for in the text being written, so changing the declared encoding
    // changes the bytes written.
    std::string encoding = DeclaredEncoding(text);
    if (encoding.empty()) encoding = "UTF-8";
    int codePage = CodePageFromName(encoding);
    // An unknown name is written in the ANSI code page, while the logs show the declared name.
    if (codePage == 0) codePage = AnsiCodePage();

    std::string bytes;
    if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
        bytes = EncodeUtf16(text, codePage == kCodePageUtf16Be);
    } else {
        ConversionResult converted = EncodeCodePage(codePage, text, bytes);
        if (!converted.ok) {
            // No converter for the declared code page here: UTF-8 keeps every character.
            converted = EncodeCodePage(kCodePageUtf8, text, bytes);
            Log(L"conversion_loss", {{L"encoding", Widen(encoding)}, {L"msg", L"no converter, wrote UTF-8"}});
        }
        if (converted.lost > 0) {
            Log(L"conversion_loss", {{L"encoding", Widen(encoding)}, {L"count", std::to_wstring(converted.lost)}});
        }
        Log(L"converted_from", {{L"encoding", L"UTF-16"}, {L"length", std::to_wstring(text.size())}});
    }

    // The whole encoded text goes to the sink as one piece.
    return WriteFileBytes(path, encoding, [&bytes](const ByteSink& sink) { return sink(bytes); });
}

bool MarkupDocument::WriteFileBytes(const std::filesystem::path& path, std::string_view encoding,
                                    const std::function<bool(const ByteSink& sink)>& produce) {
    fileError_.clear();
    // Written beside the target and renamed over it, so a failed save never leaves the user's
    // earlier file truncated.
    std::filesystem::path temporary = path;
    // The process id in the name keeps two processes saving the same file from sharing a temporary
    // file.
    temporary += ".saving-" + std::to_string(::getpid());
    errno = 0;
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        // The error is logged against the target path, not the temporary one.
        LogFileError(SystemMessage(errno), path);
        return false;
    }
    std::size_t length = 0;
    int writeError = 0;
    const ByteSink sink = [&](std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
            // The first short write stops produce through the false return; its errno is kept
            // since later calls may change errno.
            writeError = errno;
            return false;
        }
        length += bytes.size();
        return true;
    };
    bool ok = produce(sink);
    if (std::fflush(file.get()) != 0) ok = false;
    if (writeError == 0) writeError = errno;
    // release hands the stream to fclose here, so the FilePtr does not close it a second time.
    if (std::fclose(file.release()) != 0) ok = false;
    if (ok) {
        std::error_code ignored;
        const auto existing = std::filesystem::status(path, ignored);
        if (std::filesystem::exists(existing))
            std::filesystem::permissions(temporary, existing.permissions(), ignored);
        // rename replaces an existing target in one step, so readers see either the old file or
        // the complete new one.
        if (std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    }
    if (!ok) {
        // errno from a failed flush, close or rename is preferred over the one saved by the sink.
        const int error = errno != 0 ? errno : writeError;
        std::remove(temporary.c_str());
        LogFileError(SystemMessage(error), path);
        return false;
    }
    // The length logged is the count of bytes that went through the sink.
    Log(L"write", {{L"encoding", Widen(encoding)}, {L"length", std::to_wstring(length)}});
    return true;
}

}  // namespace qv
