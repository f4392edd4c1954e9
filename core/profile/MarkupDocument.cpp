// Navigation, attribute access and in-place editing of a MarkupDocument. Edits insert text and
// shift only the records that lie after the edit, so building a document element by element at
// its end costs time in proportion to its size.

#include "core/profile/MarkupDocument.h"

#include "core/profile/CodePages.h"
#include "core/profile/MarkupText.h"

#include <algorithm>
#include <cstdint>
#include <atomic>

namespace qv {
namespace {

// Process-wide code page shared by every document; 0 means none has been chosen yet. It is atomic
// because it can be read and set without other locking.
std::atomic<int> g_ansiCodePage{0};

// Written names need not parse back as elements (a profile's root begins with a digit), but they
// must not end the tag early or open another kind of node.
// Both look at UTF-8 names: every character they refuse is ASCII.
bool IsValidName(std::string_view name) {
    // A name is refused when it is empty or holds any character that markup::EndsName reports,
    // since that character would cut the name short inside the written tag.
    if (name.empty()) return false;
    for (const char c : name) {
        if (markup::EndsName(c)) return false;
    }
    return true;
}

// Attribute names refuse space, '=', quotes, '<', '>', '/' and '&'. Each would end the name, start
// a value, close the tag or begin a reference, so the written attribute would not read back as one
// name.
bool IsValidAttributeName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        if (markup::IsSpace(c) || c == '=' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '/' || c == '&') {
            return false;
        }
    }
    return true;
}

}  // namespace

void MarkupDocument::SetAnsiCodePage(int codePage) { g_ansiCodePage.store(codePage); }

// Resolved lazily: the first call with no page set takes the locale's ANSI page and stores it, so
// later calls skip the locale lookup until SetAnsiCodePage replaces it.
int MarkupDocument::AnsiCodePage() {
    int page = g_ansiCodePage.load();
    if (page == 0) {
        page = LocaleAnsiCodePage();
        g_ansiCodePage.store(page);
    }
    return page;
}

// Converts the wide text into text_, reserving its length as a lower bound on the bytes. It drops
// the cached wide copy and offset mark, and clears the log so Parse's entries describe only this
// text. The result is Parse's.
bool MarkupDocument::SetText(std::wstring_view text) {
    text_.clear();
    text_.reserve(text.size());
    markup::AppendText(text, text_);
    TextChanged();
    log_.clear();
    return Parse();
}

// The argument is moved from, so its storage belongs to a local that is freed when the call
// returns; the text is then converted like any other SetText.
bool MarkupDocument::AdoptText(std::wstring&& text) {
    const std::wstring taken = std::move(text);
    return SetText(taken);
}

// The UTF-8 string becomes the document text without conversion or copying; caches and log are
// reset as in SetText before parsing.
bool MarkupDocument::AdoptText(std::string&& utf8) {
    text_ = std::move(utf8);
    TextChanged();
    log_.clear();
    return Parse();
}

// The wide copy is rebuilt from text_ only when TextChanged has marked it stale, and is then
// reused by later calls until the next edit.
const std::wstring& MarkupDocument::Text() const {
    if (!wideValid_) {
        wide_.clear();
        markup::AppendWide(text_, wide_);
        wideValid_ = true;
    }
    return wide_;
}

std::wstring MarkupDocument::CharacterOffset(std::size_t byteOffset) const {
    // Counted from the offset converted last, which the parser's log entries mostly follow.
    const std::string_view text(text_);
    // Offsets past the end are clamped, so a log entry at the end of the text still converts.
    byteOffset = std::min(byteOffset, text.size());
    // After the text shrinks, a mark beyond its end no longer matches, so counting restarts from
    // the beginning.
    if (offsetMark_.bytes > text.size()) offsetMark_ = {};
    // Three ways to reach the count, picking the shortest scan. With the mark at 100 bytes (90
    // characters), byte 150 adds the characters in bytes 100..150. Byte 60 is at least half the
    // mark, so the characters in 60..100 are subtracted. Byte 40 is counted afresh from 0.
    if (byteOffset >= offsetMark_.bytes) {
        offsetMark_.characters += markup::CharacterCount(text.substr(offsetMark_.bytes, byteOffset - offsetMark_.bytes));
    } else if (byteOffset >= offsetMark_.bytes / 2) {
        offsetMark_.characters -= markup::CharacterCount(text.substr(byteOffset, offsetMark_.bytes - byteOffset));
    } else {
        offsetMark_.characters = markup::CharacterCount(text.substr(0, byteOffset));
    }
    offsetMark_.bytes = byteOffset;
    // Returned as decimal text because callers place it in log attribute values.
    return std::to_wstring(offsetMark_.characters);
}

// Appends one self-closing entry, name="value" pairs escaped by EncodeAttribute; once LogFull
// holds, entries are dropped rather than growing the log.
void MarkupDocument::Log(std::wstring_view name,
                         std::initializer_list<std::pair<std::wstring_view, std::wstring>> attributes) {
    if (LogFull()) return;
    log_ += L'<';
    log_ += name;
    for (const auto& [attribute, value] : attributes) {
        log_ += L' ';
        log_ += attribute;
        log_ += L"=\"";
        log_ += EncodeAttribute(value);
        log_ += L'"';
    }
    log_ += L"/>";
}

// The index in elems_ is the element's id for all links; ids start above 0 because record 0 spans
// the whole document and 0 means "none" in every link field.
int MarkupDocument::AppendRecord(const Element& record) {
    elems_.push_back(record);
    return static_cast<int>(elems_.size() - 1);
}

// With after 0 the element becomes the parent's first child, otherwise it goes right after sibling
// after, which must already be a child of parent. lastChild moves only when the new element ends
// up last.
void MarkupDocument::LinkChild(int parent, int after, int element) {
    Element& p = elems_[static_cast<std::size_t>(parent)];
    Element& e = elems_[static_cast<std::size_t>(element)];
    e.parent = parent;
    if (after == 0) {
        e.prev = 0;
        e.next = p.firstChild;
        if (p.firstChild != 0) {
            elems_[static_cast<std::size_t>(p.firstChild)].prev = element;
        } else {
            p.lastChild = element;
        }
        p.firstChild = element;
        return;
    }
    Element& a = elems_[static_cast<std::size_t>(after)];
    e.prev = after;
    e.next = a.next;
    if (a.next != 0) {
        elems_[static_cast<std::size_t>(a.next)].prev = element;
    } else {
        p.lastChild = element;
    }
    a.next = element;
}

std::string_view MarkupDocument::TagNameOf(int element) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    // The name begins right after the '<' at start and runs nameLength bytes.
    return std::string_view(text_).substr(e.start + 1, e.nameLength);
}

bool MarkupDocument::HasTagName(int element, std::string_view name) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    // Lengths are compared first, so SameName only ever sees two names of equal size.
    return e.nameLength == name.size() && markup::SameName(std::string_view(text_.data() + e.start + 1, e.nameLength), name);
}

std::wstring MarkupDocument::GetTagName() const {
    return current_ == 0 ? std::wstring() : markup::ToWide(TagNameOf(current_));
}

// The wide name is converted to UTF-8 because records point into UTF-8 text.
bool MarkupDocument::FindElement(std::wstring_view name) { return FindElement(std::string_view(markup::ToText(name))); }

// Searches forward among the siblings after the current element, or from the parent's first child
// when none is current. A match becomes current with child_ reset, so EnterElement starts before
// its first child; on failure the position is left unchanged.
bool MarkupDocument::FindElement(std::string_view name) {
    int e = current_ != 0 ? elems_[static_cast<std::size_t>(current_)].next
                          : elems_[static_cast<std::size_t>(parent_)].firstChild;
    for (; e != 0; e = elems_[static_cast<std::size_t>(e)].next) {
        if (HasTagName(e, name)) {
            current_ = e;
            child_ = 0;
            return true;
        }
    }
    return false;
}

// Like FindElement with any name: moves to the next sibling, or the first child when nothing is
// current.
bool MarkupDocument::FindNextElement() {
    const int e = current_ != 0 ? elems_[static_cast<std::size_t>(current_)].next
                                : elems_[static_cast<std::size_t>(parent_)].firstChild;
    if (e == 0) return false;
    current_ = e;
    child_ = 0;
    return true;
}

// The current element becomes the parent. child_ is the child that was current when LeaveElement
// last returned here, so leaving and re-entering resumes at it; otherwise nothing is current.
void MarkupDocument::EnterElement() {
    if (current_ == 0) return;
    parent_ = current_;
    current_ = child_;
    child_ = 0;
}

// Remembers the current element in child_ so EnterElement can return to it.
void MarkupDocument::LeaveElement() {
    if (parent_ == 0) return;
    child_ = current_;
    current_ = parent_;
    parent_ = elems_[static_cast<std::size_t>(parent_)].parent;
}

// Visits each attribute between from and limit as (name, span), stopping early when visit returns
// false. It returns where it stopped, which is the closing '>' or limit when the whole tag was
// walked. An attribute with no '=' has value start and end equal to its name's end.
template <class Visit>
std::size_t MarkupDocument::WalkStartTag(std::size_t from, std::size_t limit, Visit&& visit) const {
    const std::string_view view(text_);
    const char* t = text_.data();  // indexed directly: this runs for every character of a tag
    std::size_t i = from;
    const auto isQuote = [](char c) { return c == '"' || c == '\''; };
    while (i < limit) {
        while (i < limit && (markup::IsSpace(t[i]) || t[i] == '/')) ++i;
        if (i >= limit || t[i] == '>') break;
        const std::size_t nameStart = i;
        i = markup::AttributeNameEnd(view, i, limit);
        const std::size_t nameEnd = i;
        if (nameStart == nameEnd) {
            // A stray '=' is skipped; a stray quote opens a span that runs to its partner, as
            // it did when the parser looked for the end of this tag.
            if (i < limit && isQuote(t[i])) {
                const std::size_t closing = markup::FindQuote(view, t[i], i + 1, limit);
                // A quote with no partner swallows the rest of the range.
                i = closing >= limit ? limit : closing + 1;
            } else if (i < limit && t[i] != '>') {
                ++i;
            }
            continue;
        }
        while (i < limit && markup::IsSpace(t[i])) ++i;
        // SetAttribute tells a bare name from an empty value by valueStart being equal to nameEnd.
        AttributeSpan found{nameStart, nameEnd, nameEnd, nameEnd, false};  // no value yet
        if (i < limit && t[i] == '=') {
            ++i;
            // Space after '=' may only lead to a quoted value; anything else is the next name.
            std::size_t afterSpace = i;
            while (afterSpace < limit && markup::IsSpace(t[afterSpace])) ++afterSpace;
            // So "a= b" gives a an empty value at the space and b becomes the next name, while "a=
            // 'b'" gives a the value b.
            if (afterSpace < limit && isQuote(t[afterSpace])) i = afterSpace;
            if (i < limit && isQuote(t[i])) {
                found.valueStart = i + 1;
                // The value runs up to the matching quote, or to whatever end FindQuote reports
                // when there is none; the closing quote itself is skipped only when it was found.
                i = markup::FindQuote(view, t[i], i + 1, limit);
                found.valueEnd = i;
                found.quoted = true;
                if (i < limit) ++i;
            } else {
                // Up to white space, a quote, the tag's end or a '/' just before it.
                found.valueStart = i;
                // A '/' ends an unquoted value only when '>' or the range's end follows it, so in
                // a=b/> the value is b but a=x/y keeps its slash.
                while (i < limit && !markup::IsSpace(t[i]) && !isQuote(t[i]) && t[i] != '>' &&
                       !(t[i] == '/' && (i + 1 == limit || t[i + 1] == '>'))) {
                    ++i;
                }
                found.valueEnd = i;
            }
        }
        if (!visit(view.substr(nameStart, nameEnd - nameStart), found)) return i;
    }
    // Never reports a position past limit.
    return i < limit ? i : limit;
}

template <class Visit>
void MarkupDocument::WalkAttributes(int element, Visit&& visit) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    // The range starts after the tag name and stops at the start tag's final '>', at start +
    // startTagLength - 1.
    WalkStartTag(e.start + 1 + e.nameLength, e.start + e.startTagLength - 1, visit);
}

// Records offsets relative to start for each attribute and returns where the walk ended. recorded
// stays true only if every attribute fitted.
std::size_t MarkupDocument::RecordStartTag(std::size_t start, std::size_t nameLength, bool& recorded) {
    // At most one record per 8 bytes of text (a profile has one per 16 or so), so text made of
    // nothing but short attributes cannot make the records outgrow it; tags past that bound, and
    // tags too long for offsets of 16 bits, are walked again when their attributes are read.
    const std::size_t most = std::min<std::size_t>(text_.size() / 8 + 64, UINT32_MAX);
    recorded = attrs_.size() < most;
    return WalkStartTag(start + 1 + nameLength, text_.size(), [&](std::string_view, const AttributeSpan& at) {
        // Once one attribute falls outside 16-bit offsets or the cap, recorded stays false for the
        // rest of the tag.
        recorded = recorded && at.valueEnd - start <= UINT16_MAX && attrs_.size() < most;
        if (recorded) {
            attrs_.push_back({static_cast<std::uint16_t>(at.nameStart - start), static_cast<std::uint16_t>(at.nameEnd - start),
                              static_cast<std::uint16_t>(at.valueStart - start), static_cast<std::uint16_t>(at.valueEnd - start)});
        }
        return true;
    });
}

bool MarkupDocument::FindAttribute(int element, std::string_view name, AttributeSpan& span) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    // Most lookups while writing are for attributes not set yet: a plain search rules them out.
    if (name.empty() || std::string_view(text_).substr(e.start, e.startTagLength).find(name) == std::string_view::npos) {
        return false;
    }
    bool found = false;
    WalkAttributes(element, [&](std::string_view attribute, const AttributeSpan& at) {
        // Names compare byte for byte here, and the first attribute of that name wins.
        if (attribute != name) return true;
        span = at;
        found = true;
        return false;
    });
    return found;
}

std::wstring MarkupDocument::GetAttribute(std::wstring_view name) const {
    AttributeSpan span;
    // A missing attribute and an empty value both give an empty string, as does having no current
    // element.
    if (current_ == 0 || !FindAttribute(current_, markup::ToText(name), span)) return {};
    std::wstring value;
    DecodeAttributeInto(std::string_view(text_).substr(span.valueStart, span.valueEnd - span.valueStart), value);
    return value;
}

// Every value up to the shorter span's size is cleared first. Only the first 64 names are looked
// up; values for later names stay empty.
void MarkupDocument::GetAttributes(std::span<const std::wstring_view> names, std::span<std::wstring> values) const {
    constexpr std::size_t kMaxNames = 64;
    const std::size_t count = std::min(names.size(), values.size());
    for (std::size_t k = 0; k < count; ++k) values[k].clear();
    if (current_ == 0 || count == 0) return;
    // The raw read wants names that differ: a repeated name reads what its first use reads.
    const std::size_t tracked = std::min(count, kMaxNames);
    // The converted names are kept here because unique holds views into them.
    std::string utf8Names[kMaxNames];
    std::string_view unique[kMaxNames];
    std::size_t slotOf[kMaxNames];
    std::size_t uniqueCount = 0;
    // For names {a, b, a}, unique becomes {a, b} and slotOf {0, 1, 0}, so the third value repeats
    // the first.
    for (std::size_t k = 0; k < tracked; ++k) {
        utf8Names[k] = markup::ToText(names[k]);
        std::size_t u = 0;
        while (u < uniqueCount && unique[u] != utf8Names[k]) ++u;
        if (u == uniqueCount) unique[uniqueCount++] = utf8Names[k];
        slotOf[k] = u;
    }
    std::string_view raw[kMaxNames];
    GetRawAttributes(std::span(unique, uniqueCount), std::span(raw, uniqueCount));
    for (std::size_t k = 0; k < tracked; ++k) {
        // An empty raw value needs no decoding and leaves the cleared string empty.
        if (!raw[slotOf[k]].empty()) DecodeAttributeInto(raw[slotOf[k]], values[k]);
    }
}

namespace {

// Matches attributes, in the order they come, against names that differ from each other.
class NameMatcher {
public:
    // count must be at most 64, the width of done_; left_ counts the names still without a value.
    NameMatcher(std::span<const std::string_view> names, std::span<std::string_view> values, std::size_t count)
        : names_(names), values_(values), count_(count), left_(count) {}

    // Takes the value when the attribute is the first of a wanted name; false once every name
    // has one.
    [[gnu::always_inline]] bool Take(std::string_view attribute, std::string_view value) {
        // Attributes mostly come in the order asked for: that name is tried first.
        std::size_t k = expected_;
        // Only when the expected name fails are all names scanned; an attribute matching none lets
        // the walk go on.
        if (!markup::SameName(names_[k], attribute)) {
            for (k = 0; k < count_ && !markup::SameName(names_[k], attribute); ++k) {
            }
            if (k == count_) return true;
        }
        const std::uint64_t bit = std::uint64_t{1} << k;
        if ((done_ & bit) != 0) return true;  // only the first of a name counts
        done_ |= bit;
        values_[k] = value;
        // After a match the next name is expected, wrapping to the first after the last.
        expected_ = k + 1 < count_ ? k + 1 : 0;
        // Returning false ends the walk as soon as every name has its value.
        return --left_ > 0;
    }

private:
    std::span<const std::string_view> names_;
    std::span<std::string_view> values_;
    std::size_t count_;
    std::size_t left_;
    std::uint64_t done_ = 0;  // names whose first attribute was seen
    std::size_t expected_ = 0;
};

}  // namespace

// The values are views into text_ and last only until the next edit. Elements with recorded
// offsets read them straight from attrs_; others walk the start tag.
void MarkupDocument::GetRawAttributes(std::span<const std::string_view> names, std::span<std::string_view> values) const {
    const std::size_t all = std::min(names.size(), values.size());
    for (std::size_t k = 0; k < all; ++k) values[k] = {};
    const std::size_t count = std::min<std::size_t>(all, 64);
    if (current_ == 0 || count == 0) return;
    NameMatcher matcher(names, values, count);
    const Element& e = elems_[static_cast<std::size_t>(current_)];
    if ((e.flags & kAttributesRecorded) != 0) {
        const char* tag = text_.data() + e.start;
        const AttributeRecord* record = attrs_.data() + e.firstAttribute;
        for (const AttributeRecord* last = record + e.attributeCount; record != last; ++record) {
            const std::string_view attribute(tag + record->nameStart, record->nameEnd - record->nameStart);
            const std::string_view value(tag + record->valueStart, record->valueEnd - record->valueStart);
            if (!matcher.Take(attribute, value)) return;
        }
        return;
    }
    const std::string_view text(text_);
    WalkAttributes(current_, [&](std::string_view attribute, const AttributeSpan& at) {
        return matcher.Take(attribute, text.substr(at.valueStart, at.valueEnd - at.valueStart));
    });
}

void MarkupDocument::ShiftAfter(int element, std::ptrdiff_t delta, bool shiftChildren) {
    // Walks root and all its descendants in document order without recursion, climbing through
    // parent links when a branch ends.
    auto shiftSubtree = [&](int root) {
        int e = root;
        while (true) {
            Element& r = elems_[static_cast<std::size_t>(e)];
            r.start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(r.start) + delta);
            if (r.firstChild != 0) {
                e = r.firstChild;
                continue;
            }
            while (e != root && elems_[static_cast<std::size_t>(e)].next == 0) e = elems_[static_cast<std::size_t>(e)].parent;
            if (e == root) break;
            e = elems_[static_cast<std::size_t>(e)].next;
        }
    };
    // Children are moved only when the edit lay inside this element's own start tag, ahead of
    // them.
    if (shiftChildren) {
        for (int c = elems_[static_cast<std::size_t>(element)].firstChild; c != 0; c = elems_[static_cast<std::size_t>(c)].next) {
            shiftSubtree(c);
        }
    }
    // For the element and each ancestor, every later sibling's subtree moves by delta and the
    // enclosing element grows by delta. The element's own start and length are left to the caller.
    for (int a = element; a != 0; a = elems_[static_cast<std::size_t>(a)].parent) {
        for (int s = elems_[static_cast<std::size_t>(a)].next; s != 0; s = elems_[static_cast<std::size_t>(s)].next) {
            shiftSubtree(s);
        }
        Element& p = elems_[static_cast<std::size_t>(elems_[static_cast<std::size_t>(a)].parent)];
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
    }
    // For the document record itself the loop above does not run, so its length is adjusted here.
    if (element == 0) {
        elems_[0].length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(elems_[0].length) + delta);
    }
}

void MarkupDocument::InsertText(std::size_t position, std::string_view inserted) {
    text_.insert(position, inserted);
    TextChanged();
}

// Any byte change invalidates the cached wide text and the byte-to-character mark.
void MarkupDocument::TextChanged() {
    wideValid_ = false;
    offsetMark_ = {};
}

// Returns the '<' of the end tag: the last '<' before the element's end that lies past its start
// tag. For "<p>x</p>" at 0 with length 8 that is 4. Unended elements, and any with no such '<',
// give their end.
std::size_t MarkupDocument::EndTagStart(int element) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    const std::size_t end = e.start + e.length;
    if ((e.flags & kUnended) != 0) return end;
    const std::size_t lt = text_.rfind('<', end - 1);
    return (lt == std::string::npos || lt < e.start + e.startTagLength) ? end : lt;
}

// Inserts "<name/>" plus a line break after the current element, or as the parent's last child
// when none is current, and makes it current. nodeLength counts only "<name/>".
bool MarkupDocument::AddElement(std::wstring_view wideName) {
    const std::string name = markup::ToText(wideName);
    if (!IsValidName(name)) return false;
    std::string node = "<";
    node += name;
    node += "/>\r\n";
    const std::size_t nodeLength = name.size() + 3;
    Element record;
    record.length = record.startTagLength = nodeLength;
    record.nameLength = name.size();
    record.flags = kEmpty;
    record.parent = parent_;
    Element& parent = elems_[static_cast<std::size_t>(parent_)];
    const int after = current_ != 0 ? current_ : parent.lastChild;

    if (after != 0) {
        // After a sibling, past the line break that follows it.
        const Element& sibling = elems_[static_cast<std::size_t>(after)];
        // Inserting past the sibling's line break keeps each element on its own line.
        std::size_t position = sibling.start + sibling.length;
        if (text_.compare(position, 2, "\r\n") == 0) {
            position += 2;
        } else if (text_.compare(position, 1, "\n") == 0) {
            position += 1;
        }
        InsertText(position, node);
        // Elements after the sibling and all ancestors' ends move; the sibling itself stays put.
        ShiftAfter(after, static_cast<std::ptrdiff_t>(node.size()), false);
        record.start = position;
    } else if (parent_ == 0) {
        // A top-level element with no siblings goes at the very end, and the document record then
        // spans the whole text.
        record.start = text_.size();
        InsertText(record.start, node);
        elems_[0].length = text_.size();
    } else if ((parent.flags & kEmpty) != 0) {
        // "<p/>" becomes "<p>", a line break, the new element, "</p>".
        std::string replacement = ">\r\n" + node + "</";
        replacement += TagNameOf(parent_);
        replacement += '>';
        // For "<p/>" at 0 adding "c", the "/>" at 2 becomes ">\r\n<c/>\r\n</p>", 14 bytes, so
        // delta is 12. The start tag shrinks to 3 bytes, the length grows to 16 and the new
        // element starts at 0 + 3 + 2 = 5.
        const std::size_t slash = parent.start + parent.startTagLength - 2;
        text_.replace(slash, 2, replacement);
        TextChanged();
        const auto delta = static_cast<std::ptrdiff_t>(replacement.size()) - 2;
        Element& p = elems_[static_cast<std::size_t>(parent_)];
        // The parent no longer counts as empty, and its attributes are read from the text again.
        p.flags &= ~static_cast<std::uint32_t>(kEmpty | kAttributesRecorded);
        p.startTagLength -= 1;
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
        ShiftAfter(parent_, delta, false);
        record.start = p.start + p.startTagLength + 2;
    } else {
        // An element with an end tag and no child elements: before its end tag.
        std::size_t position = EndTagStart(parent_);
        // A break is prefixed unless the end tag already begins a line; position 0 is checked
        // first so no byte before the text is read.
        if (position == 0 || text_[position - 1] != '\n') {
            node.insert(0, "\r\n");
        }
        InsertText(position, node);
        Element& p = elems_[static_cast<std::size_t>(parent_)];
        const auto delta = static_cast<std::ptrdiff_t>(node.size());
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
        ShiftAfter(parent_, delta, false);
        // node ends with a 2-byte break, so its '<' sits nodeLength + 2 bytes before its end. For
        // "<p>x</p>", node "\r\n<c/>\r\n" goes in at 4 and the element starts at 4 + 8 - 4 - 2 =
        // 6.
        record.start = position + node.size() - nodeLength - 2;
    }
    const int id = AppendRecord(record);
    // Linked after after, or first when after is 0, which only happens when the parent has no
    // children.
    LinkChild(parent_, after, id);
    current_ = id;
    child_ = 0;
    return true;
}

// Replaces the first attribute of that name, or adds one at the end of the start tag. Lengths and
// offsets are then corrected so records stay aligned with text_.
bool MarkupDocument::SetAttribute(std::wstring_view wideName, std::wstring_view value) {
    if (current_ == 0) return false;
    const std::string name = markup::ToText(wideName);
    if (!IsValidAttributeName(name)) return false;
    const std::string encoded = markup::ToText(EncodeAttribute(value));
    AttributeSpan span;
    std::ptrdiff_t delta = 0;
    if (FindAttribute(current_, name, span)) {
        // A quoted span covers only the text between the quotes, so just that is replaced; an
        // unquoted value gets quotes, and a bare name also gets '=' ("a" becomes a="v").
        std::string replacement = span.quoted ? encoded : "\"" + encoded + "\"";
        if (!span.quoted && span.valueStart == span.nameEnd) replacement.insert(0, "=");
        text_.replace(span.valueStart, span.valueEnd - span.valueStart, replacement);
        TextChanged();
        delta = static_cast<std::ptrdiff_t>(replacement.size()) -
                static_cast<std::ptrdiff_t>(span.valueEnd - span.valueStart);
    } else {
        const Element& e = elems_[static_cast<std::size_t>(current_)];
        // Before "/>" of an empty element, else before '>': "<c/>" becomes "<c a=\"1\"/>".
        const std::size_t position = e.start + e.startTagLength - (((e.flags & kEmpty) != 0) ? 2 : 1);
        std::string inserted = " ";
        inserted += name;
        inserted += "=\"";
        inserted += encoded;
        inserted += '"';
        InsertText(position, inserted);
        delta = static_cast<std::ptrdiff_t>(inserted.size());
    }
    Element& e = elems_[static_cast<std::size_t>(current_)];
    // Stored offsets no longer match this tag, so later reads walk its text.
    e.flags &= ~static_cast<std::uint32_t>(kAttributesRecorded);
    e.startTagLength = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.startTagLength) + delta);
    e.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.length) + delta);
    // The edit lies inside this element's start tag, ahead of its children, so they move too.
    ShiftAfter(current_, delta, true);
    return true;
}

bool MarkupDocument::SetAttribute(std::wstring_view name, long long value) {
    // The number is written as decimal text.
    return SetAttribute(name, std::to_wstring(value));
}

}  // namespace qv
