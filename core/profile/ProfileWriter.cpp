// One pass over the document that writes the profile's lines in file order: the declaration,
// the root named after the model, the three libraries, the 66 colours and the 198 keys, every
// element on its own line ended by CR LF, attributes in the order they are set, values with
// the five entities. Each element with children is its start tag line, its children and its
// end tag line; one without is written "<name .../>".

#include "core/profile/ProfileWriter.h"

#include "core/model/ConfigDocument.h"
#include "core/profile/CodePages.h"
#include "core/profile/MarkupDocument.h"
#include "hwi/Models.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace qv {
namespace {

std::string_view Entity(wchar_t c) {
    switch (c) {
        case L'<': return "&lt;";
        case L'&': return "&amp;";
        case L'>': return "&gt;";
        case L'"': return "&quot;";
        case L'\'': return "&apos;";
        default: return {};
    }
}

// Markup known when the program is built, in both widths, so the wide text copies it whole
// rather than widening it character by character.
struct Piece {
    std::string_view narrow;
    std::wstring_view wide;
};
#define PIECE(text) \
    Piece { std::string_view(text), std::wstring_view(L"" text) }

std::string_view Decimal(long long value, char (&buffer)[24]) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// Collects the wide text; with a sink, hands it on whenever a chunk is full.
class WideSink {
public:
    explicit WideSink(std::wstring& out, const std::function<bool(std::wstring_view)>* sink = nullptr,
                      std::size_t chunkChars = 0)
        : out_(out), sink_(sink), chunkChars_(chunkChars) {}
    void Markup(const Piece& piece) { out_ += piece.wide; }
    void Markup(std::string_view ascii) {
        // Widened through a small buffer: appending a range of another character type would
        // build a temporary string each time.
        wchar_t wide[64];
        while (!ascii.empty()) {
            const std::size_t n = std::min(ascii.size(), std::size(wide));
            for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<wchar_t>(ascii[i]);
            out_.append(wide, n);
            ascii.remove_prefix(n);
        }
    }
    void Number(long long value) {
        char buffer[24];
        Markup(Decimal(value, buffer));
    }
    void Value(std::wstring_view value) { out_ += MarkupDocument::EncodeAttribute(value); }
    bool Flush(bool force = false) {
        if (sink_ == nullptr) return true;
        if (failed_) return false;
        if (out_.empty() || (!force && out_.size() < chunkChars_)) return true;
        failed_ = !(*sink_)(out_);
        out_.clear();
        return !failed_;
    }

private:
    std::wstring& out_;
    const std::function<bool(std::wstring_view)>* sink_;
    std::size_t chunkChars_;
    bool failed_ = false;
};

// Collects UTF-8 bytes and hands them on whenever a chunk is full.
class Utf8Sink {
public:
    Utf8Sink(const std::function<bool(std::string_view)>& sink, std::size_t chunkBytes)
        : sink_(sink), chunkBytes_(chunkBytes) {
        buffer_.reserve(chunkBytes + 4096);
    }
    void Markup(const Piece& piece) { buffer_ += piece.narrow; }
    void Markup(std::string_view ascii) { buffer_ += ascii; }
    void Number(long long value) {
        char buffer[24];
        Markup(Decimal(value, buffer));
    }
    void Value(std::wstring_view value) {
        const bool ascii = std::all_of(value.begin(), value.end(), [](wchar_t c) { return c > 0 && c < 0x80; });
        if (!ascii) {
            // The general encoder pairs surrogates where wide characters are 16 bits and writes
            // '?' for what UTF-8 cannot carry.
            AppendUtf8(MarkupDocument::EncodeAttribute(value), buffer_);
            return;
        }
        for (const wchar_t c : value) {
            const std::string_view entity = Entity(c);
            if (entity.empty()) {
                buffer_ += static_cast<char>(c);
            } else {
                buffer_ += entity;
            }
        }
    }
    // Hands on the bytes collected once a chunk is full; false once the sink has refused.
    bool Flush(bool force = false) {
        if (failed_) return false;
        if (buffer_.empty() || (!force && buffer_.size() < chunkBytes_)) return true;
        failed_ = !sink_(buffer_);
        buffer_.clear();
        return !failed_;
    }

private:
    const std::function<bool(std::string_view)>& sink_;
    std::size_t chunkBytes_;
    std::string buffer_;
    bool failed_ = false;
};

template <class Sink>
bool WriteList(Sink& out, const ActionList& list, int depthLeft) {
    out.Markup(PIECE("<List SizeOfView=\""));
    out.Number(list.SizeOfView);
    out.Markup(PIECE("\" ViewStartAt=\""));
    out.Number(list.ViewStartAt);
    out.Markup(PIECE("\" CursorPos=\""));
    out.Number(list.CursorPos);
    out.Markup(PIECE("\" Cycles=\""));
    out.Number(list.Cycles);
    out.Markup(PIECE("\" IsAutoInterval=\""));
    out.Number(list.IsAutoInterval ? 1 : 0);
    out.Markup(PIECE("\" Delay=\""));
    out.Number(list.Delay);
    out.Markup(PIECE("\" PlayMode=\""));
    out.Number(list.PlayMode);
    if (list.ItemCount() == 0) {
        out.Markup(PIECE("\"/>\r\n"));
        return out.Flush();
    }
    out.Markup(PIECE("\">\r\n"));
    for (int i = 0; i < list.ItemCount(); ++i) {
        out.Markup(PIECE("<x ID=\""));
        out.Number(i);
        out.Markup(PIECE("\" t1=\""));
        out.Value(list.NameAt(i));
        if (depthLeft > 1) {
            out.Markup(PIECE("\">\r\n"));
            if (!WriteList(out, list.ChildAt(i), depthLeft - 1)) return false;
            out.Markup(PIECE("</x>\r\n"));
        } else {
            out.Markup(PIECE("\"/>\r\n"));
        }
        if (!out.Flush()) return false;
    }
    out.Markup(PIECE("</List>\r\n"));
    return out.Flush();
}

template <class Sink>
bool WriteProfile(Sink& out, const ConfigDocument& doc) {
    const std::string_view root = hwi::ModelByValue(doc.DeviceModel).name;
    out.Markup(PIECE("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<"));
    out.Markup(root);
    out.Markup(PIECE(">\r\n"));
    const std::pair<Piece, const ActionList*> libraries[] = {{PIECE("PredefinedCombo"), &doc.ComboLibrary},
                                                             {PIECE("PredefinedMacro"), &doc.MacroLibrary},
                                                             {PIECE("PredefinedEmu"), &doc.EmulationLibrary}};
    for (const auto& [section, library] : libraries) {
        out.Markup(PIECE("<"));
        out.Markup(section);
        out.Markup(PIECE(">\r\n"));
        if (!WriteList(out, *library, kMaxListDepth)) return false;
        out.Markup(PIECE("</"));
        out.Markup(section);
        out.Markup(PIECE(">\r\n"));
    }
    out.Markup(PIECE("<BackgroundLightSettings>\r\n"));
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const RgbColour& colour = doc.LightColours[static_cast<std::size_t>(key)];
        out.Markup(PIECE("<AREA ID=\""));
        out.Number(key);
        out.Markup(PIECE("\" Red=\""));
        out.Number(colour[0]);
        out.Markup(PIECE("\" Green=\""));
        out.Number(colour[1]);
        out.Markup(PIECE("\" Blue=\""));
        out.Number(colour[2]);
        out.Markup(PIECE("\"/>\r\n"));
    }
    out.Markup(PIECE("</BackgroundLightSettings>\r\n<CurrentSettings>\r\n"));
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            out.Markup(PIECE("<KEY ID=\""));
            out.Number(key);
            out.Markup(PIECE("\" Level=\""));
            out.Number(layer);
            out.Markup(PIECE("\" Mode=\""));
            out.Number(doc.Categories[slot]);
            out.Markup(PIECE("\" HWCode=\""));
            out.Number(doc.AssignedHw[slot]);
            out.Markup(PIECE("\">\r\n<ComboKey>\r\n"));
            if (!WriteList(out, doc.KeyActions[slot], kMaxListDepth)) return false;
            out.Markup(PIECE("</ComboKey>\r\n</KEY>\r\n"));
        }
    }
    out.Markup(PIECE("</CurrentSettings>\r\n</"));
    out.Markup(root);
    out.Markup(PIECE(">\r\n"));
    return out.Flush();
}

#undef PIECE

}  // namespace

std::wstring ProfileWideText(const ConfigDocument& doc) {
    std::wstring text;
    text.reserve(std::size_t{64} << 10);  // an empty profile is about 40000 characters
    WideSink sink(text);
    WriteProfile(sink, doc);
    return text;
}

bool WriteProfileWide(const ConfigDocument& doc, const std::function<bool(std::wstring_view text)>& sink,
                      std::size_t chunkChars) {
    std::wstring chunk;
    chunk.reserve(chunkChars + 4096);
    WideSink out(chunk, &sink, chunkChars);
    return WriteProfile(out, doc) && out.Flush(true);
}

bool WriteProfileUtf8(const ConfigDocument& doc, const std::function<bool(std::string_view bytes)>& sink,
                      std::size_t chunkBytes) {
    Utf8Sink out(sink, chunkBytes);
    return WriteProfile(out, doc) && out.Flush(true);
}

}  // namespace qv
