// Parse: one pass over the text that builds the element index. Malformed markup is logged by
// name and skipped; whatever was recognised stays navigable.

#include "app/profile/MarkupDocument.h"
#include "app/profile/LargeBuffer.h"
#include "app/profile/MarkupText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr std::size_t npos = std::wstring::npos;

// False rather than out of range when at lies past the end, so callers may probe i + 2 near the
// end of the text.
bool StartsWithAt(const std::wstring& text, std::size_t at, std::wstring_view what) {
    return text.size() >= at && text.size() - at >= what.size() && std::wstring_view(text).substr(at, what.size()) == what;
}

}  // namespace

// Index 0 is the document record spanning the whole text; as 0 also means no element in every
// link, the cursor starts before the first top-level element.
void MarkupDocument::ResetIndex() {
    elems_.assign(1, Element{});
    elems_[0].length = text_.size();
    parent_ = current_ = child_ = 0;
    errors_ = false;
}

// Returns true only when nothing was logged. Each start tag gets a record linked under its
// innermost open element, in text order, until an unterminated tag, comment or section stops the
// loop; elements still open are then closed at the end of the text.
bool MarkupDocument::Parse() {
    ResetIndex();
    const std::wstring& t = text_;
    const std::size_t n = t.size();
    // One record per start tag, at most one per two '<' (a start tag and its end tag).
    std::size_t openings = 0;
    for (std::size_t at = t.find(L'<'); at != npos; at = t.find(L'<', at + 1)) ++openings;
    // The +1 is the document record. Texts of mostly empty elements have one '<' per record and
    // outgrow this reservation.
    elems_.reserve(openings / 2 + 1);
    AdviseLargeBuffer(elems_.data(), elems_.capacity() * sizeof(Element));
    std::vector<int> open;  // innermost last
    // The depth limit is logged once however many tags pass it.
    bool depthLogged = false;

    auto error = [&](std::wstring_view name, std::size_t offset) {
        errors_ = true;
        Log(name, {{L"offset", std::to_wstring(offset)}});
    };
    auto unterminated = [&](std::wstring_view kind, std::size_t offset) {
        errors_ = true;
        Log(L"unterminated_tag_syntax", {{L"type", std::wstring(kind)}, {L"offset", std::to_wstring(offset)}});
    };
    // Skips a malformed node through the next '>' (or to the end when there is none).
    auto skipNode = [&](std::size_t from) {
        const std::size_t gt = t.find(L'>', from);
        return gt == npos ? n : gt + 1;
    };
    // An element whose end tag never came runs up to end, the start of the end tag that closed an
    // outer element or the end of the text; kUnended tells EndTagStart there is no end tag to
    // insert before.
    auto closeUnended = [&](int element, std::size_t end) {
        Element& e = elems_[static_cast<std::size_t>(element)];
        e.length = end - e.start;
        e.flags |= kUnended;
        errors_ = true;
        Log(L"unended_start_tag", {{L"tagname", std::wstring(TagNameOf(element))}, {L"offset", std::to_wstring(e.start)}});
    };

    std::size_t i = 0;
    while (i < n) {
        i = t.find(L'<', i);
        if (i == npos) break;
        // A '<' as the last character cannot start anything.
        if (i + 1 >= n) {
            unterminated(L"tag", i);
            break;
        }
        const wchar_t c = t[i + 1];
        if (markup::IsNameStart(c)) {
            // A start tag ends at the first '>' outside a quoted attribute value.
            std::size_t j = i + 1;
            wchar_t quote = 0;
            for (; j < n; ++j) {
                const wchar_t d = t[j];
                if (quote != 0) {
                    if (d == quote) quote = 0;
                } else if (d == L'"' || d == L'\'') {
                    quote = d;
                } else if (d == L'>') {
                    break;
                }
            }
            if (j >= n) {
                unterminated(L"start_tag", i);
                break;
            }
            const std::size_t tagEnd = j + 1;
            // Tags deeper than kMaxDepth get no record and are skipped; their content is still
            // scanned at the level of the deepest open element.
            if (open.size() >= static_cast<std::size_t>(kMaxDepth)) {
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
            record.parent = open.empty() ? 0 : open.back();
            // A '/' just before the closing '>' marks an empty element, whose span is its start
            // tag; others wait on the open stack for their end tag.
            const bool empty = t[j - 1] == L'/';
            if (empty) {
                record.flags |= kEmpty;
                record.length = record.startTagLength;
            }
            const int id = AppendRecord(record);
            // Linking after the parent's last child keeps children in text order.
            LinkChild(record.parent, elems_[static_cast<std::size_t>(record.parent)].lastChild, id);
            if (!empty) open.push_back(id);
            i = tagEnd;
        } else if (c == L'/') {
            const std::size_t gt = t.find(L'>', i + 2);
            if (gt == npos) {
                unterminated(L"end_tag", i);
                break;
            }
            const std::wstring_view name = markup::TagNameAt(t, i + 2, gt);
            // Searches the open stack from the innermost element. Example: in <a><b></a>, </a> at
            // 6 matches a, so b is closed as unended with length 6 - 3 = 3 and a gets length 10.
            std::size_t k = open.size();
            while (k > 0 && TagNameOf(open[k - 1]) != name) --k;
            // An end tag with no open element of its name changes nothing but the log.
            if (k == 0) {
                errors_ = true;
                Log(L"lone_end_tag", {{L"tagname", std::wstring(name)}, {L"offset", std::to_wstring(i)}});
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
        } else if (c == L'?') {
            const std::size_t end = t.find(L"?>", i + 2);
            if (end == npos) {
                unterminated(L"processing_instruction", i);
                break;
            }
            i = end + 2;
        } else if (c == L'!') {
            if (StartsWithAt(t, i + 2, L"--")) {
                // The search starts past the opening dashes, so "<!-->" does not end itself.
                const std::size_t end = t.find(L"-->", i + 4);
                if (end == npos) {
                    unterminated(L"comment", i);
                    break;
                }
                i = end + 3;
            } else if (StartsWithAt(t, i + 2, L"-")) {
                error(L"comment_tag_syntax", i);
                i = skipNode(i + 2);
            } else if (StartsWithAt(t, i + 2, L"[")) {
                if (!StartsWithAt(t, i + 2, L"[CDATA[")) {
                    error(L"cdata_section_syntax", i);
                    i = skipNode(i + 2);
                    continue;
                }
                const std::size_t end = t.find(L"]]>", i + 9);
                if (end == npos) {
                    unterminated(L"cdata_section", i);
                    break;
                }
                i = end + 3;
            } else if (StartsWithAt(t, i + 2, L"D")) {
                if (!StartsWithAt(t, i + 2, L"DOCTYPE")) {
                    error(L"doctype_tag_syntax", i);
                    i = skipNode(i + 2);
                    continue;
                }
                // Ends at the first '>' outside an internal subset in brackets.
                std::size_t j = i + 9;
                int brackets = 0;
                for (; j < n; ++j) {
                    if (t[j] == L'[') {
                        ++brackets;
                    } else if (t[j] == L']' && brackets > 0) {
                        --brackets;
                    } else if (t[j] == L'>' && brackets == 0) {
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
            // Anything else after '<', such as a digit or white space, is no tag: it is logged and
            // skipped through the next '>'.
            error(L"first_tag_syntax", i);
            i = skipNode(i + 1);
        }
    }
    // Elements still open at the end, including after an unterminated construct stopped the loop,
    // run to the end of the text.
    while (!open.empty()) {
        closeUnended(open.back(), n);
        open.pop_back();
    }
    const Element& document = elems_[0];
    // A well-formed document has exactly one top-level element; either fault is logged, but the
    // index is kept.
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
