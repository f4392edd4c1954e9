#pragma once
// The XML document behind profile files: the whole text plus an index of its elements, a
// current position that moves among siblings, into and out of elements, and in-place editing.
// Reading is lenient: problems go to a result log and every well-formed part stays navigable.
// The text is held in UTF-8 (a file's bytes as they are, where it is UTF-8); the wide API
// converts at its edges, and the log gives offsets in characters of the wide text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class MarkupDocument {
public:
    // Start tags nested deeper than this are not made elements by Parse (logged once as
    // "depth_limit"), which keeps end-tag matching and every walk over the index bounded.
    static constexpr int kMaxDepth = 256;
    // Entries are appended to the result log until it is longer than this.
    static constexpr std::size_t kResultLogLimit = 999;

    MarkupDocument() = default;

    // Replaces the text (empty when nothing is given), empties the result log and parses.
    bool SetText(std::wstring_view text = {});
    bool AdoptText(std::wstring&& text);  // SetText, for callers that give their text away
    // SetText with text in UTF-8 as ReadFileText and DecodeFileBytes make it, taken without a
    // copy or a conversion.
    bool AdoptText(std::string&& utf8);
    // The text, made wide when asked for (kept, and the reference valid, until the text
    // changes), and as it is held.
    const std::wstring& Text() const;
    std::string_view Utf8Text() const { return text_; }
    const std::wstring& ResultLog() const { return log_; }

    // Rebuilds the element index from the text; position becomes (0, 0, 0).
    // Returns false when anything was logged as malformed.
    bool Parse();

    // File reading with byte-order mark and declared-encoding detection, and writing in the
    // encoding the text declares (UTF-8 when it declares none). Both append to the result log.
    bool ReadFileText(const std::filesystem::path& path, std::wstring& text);
    // The same, decoded to UTF-8 (the bytes of a UTF-8 file as they are, once checked).
    bool ReadFileText(const std::filesystem::path& path, std::string& utf8);
    bool WriteFileText(const std::filesystem::path& path, std::wstring_view text);
    // Writes the bytes produce passes to its sink, piece by piece, to a file beside path that
    // then replaces it; what WriteFileText does once the text is encoded. A sink or produce
    // returning false fails the write. Logs "write" with encoding and length, or "file_error".
    using ByteSink = std::function<bool(std::string_view bytes)>;
    bool WriteFileBytes(const std::filesystem::path& path, std::string_view encoding,
                        const std::function<bool(const ByteSink& sink)>& produce);
    // What ReadFileText does with the bytes of a file once they are read.
    void DecodeFileBytes(std::string_view bytes, std::wstring& text);
    void DecodeFileBytes(std::string_view bytes, std::string& utf8);
    // The system's message for the last failed ReadFileText or WriteFileText, empty otherwise.
    const std::wstring& FileError() const { return fileError_; }

    // Navigation. Names may be given wide or in UTF-8.
    bool FindElement(std::wstring_view name);
    bool FindElement(std::string_view utf8Name);
    bool FindNextElement();  // the next sibling element whatever its name
    void EnterElement();
    void LeaveElement();
    std::wstring GetAttribute(std::wstring_view name) const;
    // Several attributes of the current element in one pass over its start tag: values[i]
    // becomes what GetAttribute(names[i]) returns (at most 64 names).
    void GetAttributes(std::span<const std::wstring_view> names, std::span<std::wstring> values) const;
    // The same with UTF-8 names that differ from each other (a repeated one gets no value),
    // giving each value as it stands in the text, references not yet replaced
    // (DecodeAttributeInto replaces them): views into the text, valid until it changes.
    void GetRawAttributes(std::span<const std::string_view> names, std::span<std::string_view> values) const;
    std::wstring GetTagName() const;  // of the current element, empty when there is none

    // Editing in place.
    bool AddElement(std::wstring_view name);
    bool SetAttribute(std::wstring_view name, std::wstring_view value);
    bool SetAttribute(std::wstring_view name, long long value);

    // The position: parent, current and child element numbers (0 = none / the document).
    int ParentPos() const { return parent_; }
    int CurrentPos() const { return current_; }
    int ChildPos() const { return child_; }
    std::size_t ElementCount() const { return elems_.size() - 1; }

    // Value encoding used by SetAttribute and decoding used by GetAttribute.
    static std::wstring EncodeAttribute(std::wstring_view value);
    static std::wstring DecodeAttribute(std::wstring_view raw);
    static void DecodeAttributeInto(std::wstring_view raw, std::wstring& out);  // out replaced
    static void DecodeAttributeInto(std::string_view utf8Raw, std::wstring& out);

    // The code page used for files that declare no encoding and are not valid UTF-8.
    // Defaults to the one the desktop's locale implies (1252 when nothing better is known).
    static void SetAnsiCodePage(int codePage);
    static int AnsiCodePage();

private:
    enum Flags : std::uint32_t {
        kEmpty = 1u,        // written as <name .../>
        kUnended = 2u,      // closed by an ancestor's end tag or the end of the text
        kAttributesRecorded = 4u,  // its attributes are in attrs_ as Parse found them
    };
    struct Element {
        std::size_t start = 0;        // offset of '<'
        std::size_t length = 0;       // through the end tag, or the start tag when empty
        std::size_t startTagLength = 0;
        std::size_t nameLength = 0;  // the tag name's, which edits never change
        int parent = 0;
        int firstChild = 0;
        int lastChild = 0;
        int next = 0;
        int prev = 0;
        std::uint32_t flags = 0;
        std::uint32_t firstAttribute = 0;  // in attrs_, with kAttributesRecorded
        std::uint32_t attributeCount = 0;
    };
    // Where an attribute's name and value lie, from the start of its tag.
    struct AttributeRecord {
        std::uint16_t nameStart, nameEnd, valueStart, valueEnd;
    };
    struct AttributeSpan {  // offsets into the text
        std::size_t nameStart = 0, nameEnd = 0, valueStart = 0, valueEnd = 0;
        bool quoted = false;
    };

    void ResetIndex();
    void LogFileError(const std::wstring& message, const std::filesystem::path& path);
    void Log(std::wstring_view name, std::initializer_list<std::pair<std::wstring_view, std::wstring>> attributes);
    bool LogFull() const { return log_.size() > kResultLogLimit; }
    // The character offset of a byte offset into the text, for the log.
    std::wstring CharacterOffset(std::size_t byteOffset) const;
    void DecodeInPlace(std::string& data);
    bool FindAttribute(int element, std::string_view name, AttributeSpan& span) const;
    // Calls visit(name, span) for each attribute of the element's start tag, in order, until
    // it returns false.
    template <class Visit>
    void WalkAttributes(int element, Visit&& visit) const;
    // The walk over a start tag's attributes from `from` (just past its name): stops at the
    // tag's closing '>' (whose position it returns), at limit or when visit returns false. A '>'
    // outside quotes is the tag's end, as it is for Parse.
    template <class Visit>
    std::size_t WalkStartTag(std::size_t from, std::size_t limit, Visit&& visit) const;
    // Parse's walk over the start tag at start: appends its attributes to attrs_ and sets
    // recorded unless one would not fit there; returns the position of its '>', or the text's
    // size when it has none.
    std::size_t RecordStartTag(std::size_t start, std::size_t nameLength, bool& recorded);
    std::string_view TagNameOf(int element) const;
    bool HasTagName(int element, std::string_view name) const;
    int AppendRecord(const Element& record);
    void LinkChild(int parent, int after, int element);
    void InsertText(std::size_t position, std::string_view inserted);
    void TextChanged();  // forgets what was derived from the text
    void ShiftAfter(int element, std::ptrdiff_t delta, bool shiftChildren);
    std::size_t EndTagStart(int element) const;

    std::string text_;  // in the form MarkupText.h describes
    mutable std::wstring wide_;  // the text made wide, when wideValid_
    mutable bool wideValid_ = false;
    struct OffsetMark {
        std::size_t bytes = 0, characters = 0;
    };
    mutable OffsetMark offsetMark_;  // the last offset CharacterOffset converted
    std::wstring log_;
    std::wstring fileError_;
    std::vector<Element> elems_ = std::vector<Element>(1);  // [0] is the document itself
    std::vector<AttributeRecord> attrs_;
    int parent_ = 0;
    int current_ = 0;
    int child_ = 0;
    bool errors_ = false;
};

}  // namespace qv
