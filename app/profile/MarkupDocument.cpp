// Navigation, attribute access and in-place editing of a MarkupDocument. Edits insert text and
// shift only the records that lie after the edit, so building a document element by element at
// its end costs time in proportion to its size.

#include "app/profile/MarkupDocument.h"

#include "app/profile/CodePages.h"
#include "app/profile/MarkupText.h"

#include <algorithm>
#include <atomic>

namespace qv {
namespace {

// Zero means no code page has been set or looked up yet; AnsiCodePage fills it from the locale on
// first use, and SetAnsiCodePage(0) brings that lookup back.
std::atomic<int> g_ansiCodePage{0};

// Written names need not parse back as elements (a profile's root begins with a digit), but they
// must not end the tag early or open another kind of node.
bool IsValidName(std::wstring_view name) {
    // An empty name is refused, and so is any name holding a character that EndsName stops at, so
    // AddElement never writes a tag whose name would read back shorter.
    if (name.empty()) return false;
    for (const wchar_t c : name) {
        if (markup::EndsName(c)) return false;
    }
    return true;
}

// Refuses white space, '=', quotes, '/', angle brackets and '&', so a name SetAttribute writes
// reads back in WalkAttributes as one whole name and cannot end the tag.
bool IsValidAttributeName(std::wstring_view name) {
    if (name.empty()) return false;
    for (const wchar_t c : name) {
        if (markup::IsSpace(c) || c == L'=' || c == L'"' || c == L'\'' || c == L'<' || c == L'>' || c == L'/' ||
            c == L'&') {
            return false;
        }
    }
    return true;
}

}  // namespace

void MarkupDocument::SetAnsiCodePage(int codePage) { g_ansiCodePage.store(codePage); }

// The first call with nothing set stores the locale's page, so later calls skip
// LocaleAnsiCodePage.
int MarkupDocument::AnsiCodePage() {
    int page = g_ansiCodePage.load();
    if (page == 0) {
        page = LocaleAnsiCodePage();
        g_ansiCodePage.store(page);
    }
    return page;
}

// Replaces the whole text and rebuilds the index, with an empty result log; true only when Parse
// logged no error. AdoptText below does the same but moves the caller's buffer in instead of
// copying it.
bool MarkupDocument::SetText(std::wstring_view text) {
    text_.assign(text);
    log_.clear();
    return Parse();
}

bool MarkupDocument::AdoptText(std::wstring&& text) {
    text_ = std::move(text);
    log_.clear();
    return Parse();
}

void MarkupDocument::Log(std::wstring_view name,
                         std::initializer_list<std::pair<std::wstring_view, std::wstring>> attributes) {
    // The limit is checked before appending, so the log can pass kResultLogLimit by one entry and
    // drops the rest. Each entry reads like an empty element, e.g. <lone_end_tag tagname="a"
    // offset="12"/>, with values passed through EncodeAttribute.
    if (log_.size() > kResultLogLimit) return;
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

// Returns the new record's index. push_back may reallocate elems_, so an Element reference taken
// before this call must not be used after it.
int MarkupDocument::AppendRecord(const Element& record) {
    elems_.push_back(record);
    return static_cast<int>(elems_.size() - 1);
}

// Puts element right after sibling after, or first when after is 0, and fixes the neighbours'
// prev/next and the parent's firstChild/lastChild. Index 0 means no element in every link.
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

// The name is read from just past the '<' and cannot run past the start tag, so a malformed tag
// gives a short or empty name rather than reading into the content.
std::wstring_view MarkupDocument::TagNameOf(int element) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    return markup::TagNameAt(text_, e.start + 1, e.start + e.startTagLength);
}

std::wstring MarkupDocument::GetTagName() const {
    return current_ == 0 ? std::wstring() : std::wstring(TagNameOf(current_));
}

// Searches forward from the sibling after current_, or from parent_'s first child when current_ is
// 0, so repeated calls visit each element of that name in turn. On a miss the cursor stays put; a
// hit clears child_, so a later EnterElement starts before the first child.
bool MarkupDocument::FindElement(std::wstring_view name) {
    int e = current_ != 0 ? elems_[static_cast<std::size_t>(current_)].next
                          : elems_[static_cast<std::size_t>(parent_)].firstChild;
    for (; e != 0; e = elems_[static_cast<std::size_t>(e)].next) {
        if (markup::SameName(TagNameOf(e), name)) {
            current_ = e;
            child_ = 0;
            return true;
        }
    }
    return false;
}

bool MarkupDocument::FindNextElement() {
    const int e = current_ != 0 ? elems_[static_cast<std::size_t>(current_)].next
                                : elems_[static_cast<std::size_t>(parent_)].firstChild;
    if (e == 0) return false;
    current_ = e;
    child_ = 0;
    return true;
}

// current_ becomes parent_ and the cursor goes to child_, which is 0 (before the first child)
// unless LeaveElement just came out of this element, in which case it resumes at the child it
// left.
void MarkupDocument::EnterElement() {
    if (current_ == 0) return;
    parent_ = current_;
    current_ = child_;
    child_ = 0;
}

// Climbs one level, keeping the child it was on in child_ for a later EnterElement. At the top
// level (parent_ 0) nothing changes.
void MarkupDocument::LeaveElement() {
    if (parent_ == 0) return;
    child_ = current_;
    current_ = parent_;
    parent_ = elems_[static_cast<std::size_t>(parent_)].parent;
}

// Scans the start tag from just past its name to its closing '>' and hands visit each attribute's
// name and span, in order and duplicates included, until visit returns false. For <k a="1" b=2/>
// at offset 0: a has quoted value 6..7, b has unquoted value 11..12, the '/' left out.
template <class Visit>
void MarkupDocument::WalkAttributes(int element, Visit&& visit) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    const std::wstring_view view(text_);
    const wchar_t* t = text_.data();  // indexed directly: this runs for every character of a tag
    std::size_t i = e.start + 1 + TagNameOf(element).size();
    const std::size_t end = e.start + e.startTagLength - 1;  // the closing '>'
    while (i < end) {
        while (i < end && (markup::IsSpace(t[i]) || t[i] == L'/')) ++i;
        const std::size_t nameStart = i;
        while (i < end && !markup::EndsAttributeName(t[i])) ++i;
        const std::size_t nameEnd = i;
        if (nameStart == nameEnd) {
            // A stray '=' is skipped; a stray quote opens a span that runs to its partner, as
            // it did when the parser looked for the end of this tag.
            if (i < end && (t[i] == L'"' || t[i] == L'\'')) {
                const std::size_t partner = view.find(t[i], i + 1);
                // A missing partner, or one past this tag, ends the walk at the '>'.
                i = (partner == std::wstring_view::npos || partner > end) ? end : partner + 1;
            } else if (i < end) {
                ++i;
            }
            continue;
        }
        while (i < end && markup::IsSpace(t[i])) ++i;
        // Until a value is found its span is empty at nameEnd; SetAttribute reads valueStart ==
        // nameEnd as an attribute written without '='.
        AttributeSpan found{nameStart, nameEnd, nameEnd, nameEnd, false};  // no value yet
        if (i < end && t[i] == L'=') {
            ++i;
            // Space after '=' may only lead to a quoted value; anything else is the next name.
            std::size_t afterSpace = i;
            while (afterSpace < end && markup::IsSpace(t[afterSpace])) ++afterSpace;
            if (afterSpace < end && (t[afterSpace] == L'"' || t[afterSpace] == L'\'')) i = afterSpace;
            if (i < end && (t[i] == L'"' || t[i] == L'\'')) {
                const wchar_t quote = t[i];
                const std::size_t valueStart = ++i;
                while (i < end && t[i] != quote) ++i;
                found.valueStart = valueStart;
                found.valueEnd = i;
                found.quoted = true;
                // An unclosed quote leaves the value running to the '>'; the closing quote is
                // stepped over only when present.
                if (i < end) ++i;
            } else {
                // An unquoted value stops at white space, a quote, or a '/' that is the last
                // character before '>', so the '/' of <x a=1/> stays out of the value.
                found.valueStart = i;
                while (i < end && !markup::IsSpace(t[i]) && t[i] != L'"' && t[i] != L'\'' &&
                       !(t[i] == L'/' && i + 1 == end)) {
                    ++i;
                }
                found.valueEnd = i;
            }
        }
        if (!visit(view.substr(nameStart, nameEnd - nameStart), found)) return;
    }
}

// Finds the first attribute named exactly name. A name absent from the tag text cannot be an
// attribute, so the substring search settles most misses without a walk; a hit still needs the
// walk, as the text may lie in a value or another name.
bool MarkupDocument::FindAttribute(int element, std::wstring_view name, AttributeSpan& span) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    // Most lookups while writing are for attributes not set yet: a plain search rules them out.
    if (name.empty() || std::wstring_view(text_).substr(e.start, e.startTagLength).find(name) == std::wstring_view::npos) {
        return false;
    }
    bool found = false;
    WalkAttributes(element, [&](std::wstring_view attribute, const AttributeSpan& at) {
        if (attribute != name) return true;
        span = at;
        found = true;
        return false;
    });
    return found;
}

// Empty both when the attribute is absent and when it has no value; otherwise the raw text between
// the span's bounds is decoded.
std::wstring MarkupDocument::GetAttribute(std::wstring_view name) const {
    AttributeSpan span;
    if (current_ == 0 || !FindAttribute(current_, name, span)) return {};
    return DecodeAttribute(std::wstring_view(text_).substr(span.valueStart, span.valueEnd - span.valueStart));
}

// Fills values[k] with the first attribute named names[k] in one walk; names without a match get
// an empty string. A name listed twice fills both slots. Names past the 64th have no bit and stay
// empty, and then left never reaches 0, so the walk runs to the end of the tag.
void MarkupDocument::GetAttributes(std::span<const std::wstring_view> names, std::span<std::wstring> values) const {
    const std::size_t count = std::min(names.size(), values.size());
    for (std::size_t k = 0; k < count; ++k) values[k].clear();
    if (current_ == 0 || count == 0) return;
    std::size_t left = count;
    std::uint64_t done = 0;  // names whose first attribute was seen; the 64 first are tracked
    WalkAttributes(current_, [&](std::wstring_view attribute, const AttributeSpan& at) {
        for (std::size_t k = 0; k < count; ++k) {
            if (!markup::SameName(names[k], attribute)) continue;
            const std::uint64_t bit = k < 64 ? std::uint64_t{1} << k : 0;
            if (bit == 0 || (done & bit) != 0) continue;  // only the first of a name counts
            done |= bit;
            DecodeAttributeInto(std::wstring_view(text_).substr(at.valueStart, at.valueEnd - at.valueStart), values[k]);
            --left;
        }
        return left > 0;
    });
}

// Keeps records in step with delta characters inserted or removed after element's start and before
// its next sibling: each later sibling of element and of each ancestor moves with its whole
// subtree, and each ancestor's length changes by delta. element's own start and length are the
// caller's job; shiftChildren also moves its children, for edits inside its start tag.
void MarkupDocument::ShiftAfter(int element, std::ptrdiff_t delta, bool shiftChildren) {
    // Pre-order walk without recursion: down through first children, then up until a node has a
    // next sibling, stopping on return to root, so root's own siblings are never reached here.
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
    if (shiftChildren) {
        for (int c = elems_[static_cast<std::size_t>(element)].firstChild; c != 0; c = elems_[static_cast<std::size_t>(c)].next) {
            shiftSubtree(c);
        }
    }
    // The last step has a at the top level, whose parent is the document record 0, so the
    // document's length changes too; with element 0 the loop does not run and only the check below
    // applies.
    for (int a = element; a != 0; a = elems_[static_cast<std::size_t>(a)].parent) {
        for (int s = elems_[static_cast<std::size_t>(a)].next; s != 0; s = elems_[static_cast<std::size_t>(s)].next) {
            shiftSubtree(s);
        }
        Element& p = elems_[static_cast<std::size_t>(elems_[static_cast<std::size_t>(a)].parent)];
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
    }
    if (element == 0) {
        elems_[0].length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(elems_[0].length) + delta);
    }
}

// Changes only the text: records after position stay stale until the caller runs ShiftAfter and
// fixes the edited element's own lengths.
void MarkupDocument::InsertText(std::size_t position, std::wstring_view inserted) {
    text_.insert(position, inserted);
}

// The end tag starts at the last '<' in the span when that '<' lies past the start tag; a kUnended
// element has none, so content goes at its end. Example: <p>x</p> at 0, length 8, gives 4.
std::size_t MarkupDocument::EndTagStart(int element) const {
    const Element& e = elems_[static_cast<std::size_t>(element)];
    const std::size_t end = e.start + e.length;
    if ((e.flags & kUnended) != 0) return end;
    const std::size_t lt = text_.rfind(L'<', end - 1);
    return (lt == std::wstring::npos || lt < e.start + e.startTagLength) ? end : lt;
}

// Writes <name/> and a line break and makes it current_: after current_ when set, else after
// parent_'s last child, so repeated calls add children in order. The record's length leaves the
// line break out.
bool MarkupDocument::AddElement(std::wstring_view name) {
    if (!IsValidName(name)) return false;
    std::wstring node = L"<";
    node += name;
    node += L"/>\r\n";
    const std::size_t nodeLength = name.size() + 3;
    Element record;
    record.length = record.startTagLength = nodeLength;
    record.flags = kEmpty;
    record.parent = parent_;
    Element& parent = elems_[static_cast<std::size_t>(parent_)];
    const int after = current_ != 0 ? current_ : parent.lastChild;

    if (after != 0) {
        // After a sibling, past the line break that follows it.
        const Element& sibling = elems_[static_cast<std::size_t>(after)];
        std::size_t position = sibling.start + sibling.length;
        // A line break after the sibling stays with it, so the new element starts on the next
        // line; ShiftAfter then moves the later siblings by the whole node, line break included.
        if (text_.compare(position, 2, L"\r\n") == 0) {
            position += 2;
        } else if (text_.compare(position, 1, L"\n") == 0) {
            position += 1;
        }
        InsertText(position, node);
        ShiftAfter(after, static_cast<std::ptrdiff_t>(node.size()), false);
        record.start = position;
    } else if (parent_ == 0) {
        record.start = text_.size();
        InsertText(record.start, node);
        elems_[0].length = text_.size();
    } else if ((parent.flags & kEmpty) != 0) {
        // "<p/>" becomes "<p>", a line break, the new element, "</p>".
        std::wstring replacement = L">\r\n" + node + L"</";
        replacement += TagNameOf(parent_);
        replacement += L'>';
        // The '/' and '>' are the start tag's last two characters. Example: <p/> at 0 becomes <p>,
        // line break, <c/>, line break, </p>; delta is 13 - 2 = 11, the start tag shrinks to 3,
        // p's length grows to 15 and the child starts at 3 + 2 = 5.
        const std::size_t slash = parent.start + parent.startTagLength - 2;
        text_.replace(slash, 2, replacement);
        const auto delta = static_cast<std::ptrdiff_t>(replacement.size()) - 2;
        Element& p = elems_[static_cast<std::size_t>(parent_)];
        // Without kEmpty, later additions go before the new end tag and SetAttribute inserts
        // before '>' rather than '/>'.
        p.flags &= ~static_cast<std::uint32_t>(kEmpty);
        p.startTagLength -= 1;
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
        ShiftAfter(parent_, delta, false);
        record.start = p.start + p.startTagLength + 2;
    } else {
        // An element with an end tag and no child elements: before its end tag.
        std::size_t position = EndTagStart(parent_);
        // A line break goes in front unless the end tag already starts a line.
        if (position == 0 || text_[position - 1] != L'\n') {
            node.insert(0, L"\r\n");
        }
        InsertText(position, node);
        Element& p = elems_[static_cast<std::size_t>(parent_)];
        const auto delta = static_cast<std::ptrdiff_t>(node.size());
        p.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.length) + delta);
        ShiftAfter(parent_, delta, false);
        // Counts back past the trailing line break and the element: for <p></p>, position 3 and an
        // 8-character node give 3 + 8 - 4 - 2 = 5.
        record.start = position + node.size() - nodeLength - 2;
    }
    // The record is linked only after the text edits and shifts, so ShiftAfter, which follows
    // links, never moves it.
    const int id = AppendRecord(record);
    LinkChild(parent_, after, id);
    current_ = id;
    child_ = 0;
    return true;
}

// Replaces the value of the first attribute of that name in current_'s start tag, or adds
// name="value" at the end of the tag; the value is encoded first. Fails only without a current
// element or on an invalid name.
bool MarkupDocument::SetAttribute(std::wstring_view name, std::wstring_view value) {
    if (current_ == 0 || !IsValidAttributeName(name)) return false;
    const std::wstring encoded = EncodeAttribute(value);
    AttributeSpan span;
    std::ptrdiff_t delta = 0;
    if (FindAttribute(current_, name, span)) {
        // A quoted value is replaced inside its quotes; an unquoted one gains quotes, and one
        // without '=' gets '=' too, so <x a> becomes <x a="v">.
        std::wstring replacement = span.quoted ? encoded : L"\"" + encoded + L"\"";
        if (!span.quoted && span.valueStart == span.nameEnd) replacement.insert(0, L"=");
        text_.replace(span.valueStart, span.valueEnd - span.valueStart, replacement);
        delta = static_cast<std::ptrdiff_t>(replacement.size()) -
                static_cast<std::ptrdiff_t>(span.valueEnd - span.valueStart);
    } else {
        const Element& e = elems_[static_cast<std::size_t>(current_)];
        // New attributes go before the '/>' of an empty element and before the '>' otherwise.
        const std::size_t position = e.start + e.startTagLength - (((e.flags & kEmpty) != 0) ? 2 : 1);
        std::wstring inserted = L" ";
        inserted += name;
        inserted += L"=\"";
        inserted += encoded;
        inserted += L'"';
        InsertText(position, inserted);
        delta = static_cast<std::ptrdiff_t>(inserted.size());
    }
    Element& e = elems_[static_cast<std::size_t>(current_)];
    e.startTagLength = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.startTagLength) + delta);
    e.length = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.length) + delta);
    // The edit lies in current_'s start tag, so its children move too.
    ShiftAfter(current_, delta, true);
    return true;
}

bool MarkupDocument::SetAttribute(std::wstring_view name, long long value) {
    return SetAttribute(name, std::to_wstring(value));
}

}  // namespace qv
