// Parse: one pass over the text that builds the element index. Malformed markup is logged by
// name and skipped; whatever was recognised stays navigable.

#include "core/profile/MarkupDocument.h"
#include "core/profile/LargeBuffer.h"
#include "core/profile/MarkupText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr std::size_t npos = std::string::npos;

bool StartsWithAt(std::string_view text, std::size_t at, std::string_view what) {
    return text.size() >= at && text.size() - at >= what.size() && text.substr(at, what.size()) == what;
}

// The first c at or after from, npos when there is none. What is looked for is mostly a few
// bytes away: those are looked at before a library call.
[[gnu::always_inline]] inline std::size_t FindByte(std::string_view text, char c, std::size_t from) {
    const std::size_t near = std::min(text.size(), from + 8);
    for (; from < near; ++from) {
        if (text[from] == c) return from;
    }
    return near < text.size() ? text.find(c, near) : npos;
}

}  // namespace

void MarkupDocument::ResetIndex() {
    elems_.assign(1, Element{});
    attrs_.clear();
    elems_[0].length = text_.size();
    parent_ = current_ = child_ = 0;
    errors_ = false;
}

bool MarkupDocument::Parse() {
    ResetIndex();
    const std::string_view t = text_;
    const std::size_t n = t.size();
    // Room for the elements and attributes of a profile (an element per 70 bytes or so, an
    // attribute per 16) without counting them first; denser text grows the index as it goes.
    elems_.reserve(n / 64 + 1);
    AdviseLargeBuffer(elems_.data(), elems_.capacity() * sizeof(Element));
    attrs_.reserve(n / 16 + 1);
    AdviseLargeBuffer(attrs_.data(), attrs_.capacity() * sizeof(AttributeRecord));
    std::vector<int> open;  // innermost last
    bool depthLogged = false;

    // Offsets are logged in characters: counting them costs a pass over the text before the
    // offset, so it is done only while the log still takes entries.
    auto error = [&](std::wstring_view name, std::size_t offset) {
        errors_ = true;
        if (!LogFull()) Log(name, {{L"offset", CharacterOffset(offset)}});
    };
    auto unterminated = [&](std::wstring_view kind, std::size_t offset) {
        errors_ = true;
        if (!LogFull()) Log(L"unterminated_tag_syntax", {{L"type", std::wstring(kind)}, {L"offset", CharacterOffset(offset)}});
    };
    // Skips a malformed node through the next '>' (or to the end when there is none).
    auto skipNode = [&](std::size_t from) {
        const std::size_t gt = t.find('>', from);
        return gt == npos ? n : gt + 1;
    };
    auto closeUnended = [&](int element, std::size_t end) {
        Element& e = elems_[static_cast<std::size_t>(element)];
        e.length = end - e.start;
        e.flags |= kUnended;
        errors_ = true;
        if (!LogFull()) {
            Log(L"unended_start_tag", {{L"tagname", markup::ToWide(TagNameOf(element))}, {L"offset", CharacterOffset(e.start)}});
        }
    };

    std::size_t i = 0;
    while (i < n) {
        i = FindByte(t, '<', i);
        if (i == npos) break;
        if (i + 1 >= n) {
            unterminated(L"tag", i);
            break;
        }
        const char c = t[i + 1];
        if (markup::IsNameStart(c)) {
            // A start tag ends at the first '>' outside a quoted attribute value; its attributes
            // are noted on the way there. (The name ends at a quote or '>' at the latest.)
            const std::size_t nameLength = markup::TagNameAt(t, i + 1, n).size();
            const std::size_t recordsBefore = attrs_.size();
            bool recorded = false;
            const std::size_t j = RecordStartTag(i, nameLength, recorded);
            if (j >= n) {
                attrs_.resize(recordsBefore);
                unterminated(L"start_tag", i);
                break;
            }
            const std::size_t tagEnd = j + 1;
            if (open.size() >= static_cast<std::size_t>(kMaxDepth)) {
                attrs_.resize(recordsBefore);
                if (!depthLogged) {
                    depthLogged = true;
                    error(L"depth_limit", i);
                }
                i = tagEnd;
                continue;
            }
            Element record;
            record.start = i;
            record.startTagLength = tagEnd - i;
            record.nameLength = nameLength;
            if (recorded) {
                record.flags |= kAttributesRecorded;
                record.firstAttribute = static_cast<std::uint32_t>(recordsBefore);
                record.attributeCount = static_cast<std::uint32_t>(attrs_.size() - recordsBefore);
            } else {
                attrs_.resize(recordsBefore);
            }
            record.parent = open.empty() ? 0 : open.back();
            const bool empty = t[j - 1] == '/';
            if (empty) {
                record.flags |= kEmpty;
                record.length = record.startTagLength;
            }
            const int id = AppendRecord(record);
            LinkChild(record.parent, elems_[static_cast<std::size_t>(record.parent)].lastChild, id);
            if (!empty) open.push_back(id);
            i = tagEnd;
        } else if (c == '/') {
            const std::size_t gt = FindByte(t, '>', i + 2);
            if (gt == npos) {
                unterminated(L"end_tag", i);
                break;
            }
            const std::string_view name = markup::TagNameAt(t, i + 2, gt);
            std::size_t k = open.size();
            while (k > 0 && !HasTagName(open[k - 1], name)) --k;
            if (k == 0) {
                errors_ = true;
                if (!LogFull()) Log(L"lone_end_tag", {{L"tagname", markup::ToWide(name)}, {L"offset", CharacterOffset(i)}});
            } else {
                while (open.size() > k) {
                    closeUnended(open.back(), i);
                    open.pop_back();
                }
                Element& e = elems_[static_cast<std::size_t>(open.back())];
                e.length = gt + 1 - e.start;
                open.pop_back();
            }
            i = gt + 1;
        } else if (c == '?') {
            const std::size_t end = t.find("?>", i + 2);
            if (end == npos) {
                unterminated(L"processing_instruction", i);
                break;
            }
            i = end + 2;
        } else if (c == '!') {
            if (StartsWithAt(t, i + 2, "--")) {
                const std::size_t end = t.find("-->", i + 4);
                if (end == npos) {
                    unterminated(L"comment", i);
                    break;
                }
                i = end + 3;
            } else if (StartsWithAt(t, i + 2, "-")) {
                error(L"comment_tag_syntax", i);
                i = skipNode(i + 2);
            } else if (StartsWithAt(t, i + 2, "[")) {
                if (!StartsWithAt(t, i + 2, "[CDATA[")) {
                    error(L"cdata_section_syntax", i);
                    i = skipNode(i + 2);
                    continue;
                }
                const std::size_t end = t.find("]]>", i + 9);
                if (end == npos) {
                    unterminated(L"cdata_section", i);
                    break;
                }
                i = end + 3;
            } else if (StartsWithAt(t, i + 2, "D")) {
                if (!StartsWithAt(t, i + 2, "DOCTYPE")) {
                    error(L"doctype_tag_syntax", i);
                    i = skipNode(i + 2);
                    continue;
                }
                // Ends at the first '>' outside an internal subset in brackets.
                std::size_t j = i + 9;
                int brackets = 0;
                for (; j < n; ++j) {
                    if (t[j] == '[') {
                        ++brackets;
                    } else if (t[j] == ']' && brackets > 0) {
                        --brackets;
                    } else if (t[j] == '>' && brackets == 0) {
                        break;
                    }
                }
                if (j >= n) {
                    unterminated(L"document_type", i);
                    break;
                }
                i = j + 1;
            } else {
                error(L"exclamation_tag_syntax", i);
                i = skipNode(i + 2);
            }
        } else {
            error(L"first_tag_syntax", i);
            i = skipNode(i + 1);
        }
    }
    while (!open.empty()) {
        closeUnended(open.back(), n);
        open.pop_back();
    }
    const Element& document = elems_[0];
    if (document.firstChild == 0) {
        errors_ = true;
        Log(L"no_root_element", {});
    } else if (elems_[static_cast<std::size_t>(document.firstChild)].next != 0) {
        errors_ = true;
        Log(L"root_has_sibling", {});
    }
    return !errors_;
}

}  // namespace qv
