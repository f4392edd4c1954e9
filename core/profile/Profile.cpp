// SaveProfile and LoadProfile. Loading reads into temporaries and copies them into the document
// at the end; every ID, Level, Mode, HWCode and x index from the file is bounded, and elements
// outside the tables are skipped while the walk through the file stays the same. A list's
// Cycles, Delay and PlayMode are brought into the ranges the editors and the keyboard know.

#include "core/profile/Profile.h"

#include "core/model/ConfigDocument.h"
#include "core/profile/MarkupDocument.h"
#include "core/profile/ProfileWriter.h"
#include "hwi/Models.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

using qv::MarkupDocument;

namespace {

constexpr std::string_view kLibrarySections[] = {"PredefinedCombo", "PredefinedMacro", "PredefinedEmu"};
constexpr std::string_view kLightSection = "BackgroundLightSettings";
constexpr std::string_view kKeySection = "CurrentSettings";

std::wstring RootName(int deviceModel) {
    const std::string_view name = hwi::ModelByValue(deviceModel).name;
    return std::wstring(name.begin(), name.end());
}

// A leading signed decimal integer, as "%d" wrote it; 0 when the text starts with no number.
// Wide or UTF-8 alike: everything it reads is ASCII.
template <class Char>
int LeadingInt(std::basic_string_view<Char> text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The attributes of the current element named in names, read in one pass over its start tag
// and decoded only as far as they are used: a number without references is read in place.
template <std::size_t N>
struct Attributes {
    const std::array<std::string_view, N>& names;
    std::array<std::string_view, N> raw{};
    std::wstring decoded{};

    void Read(const MarkupDocument& xml) { xml.GetRawAttributes(names, raw); }
    int Int(std::size_t i) {
        const std::string_view value = raw[i];
        // Most values are a few digits, read as they stand.
        if (!value.empty() && value.size() <= 9) {
            unsigned number = 0;
            bool digits = true;
            for (const char c : value) {
                digits &= c >= '0' && c <= '9';
                number = number * 10 + static_cast<unsigned>(c - '0');
            }
            if (digits) return static_cast<int>(number);
        }
        // Values are short: a plain loop looks for a reference faster than a library call.
        bool reference = false;
        for (const char c : value) reference |= c == '&';
        if (!reference) return LeadingInt(value);
        MarkupDocument::DecodeAttributeInto(raw[i], decoded);
        return LeadingInt(std::wstring_view(decoded));
    }
    const std::wstring& Text(std::size_t i) {
        MarkupDocument::DecodeAttributeInto(raw[i], decoded);
        return decoded;
    }
};

constexpr std::array<std::string_view, 7> kListAttributes = {"SizeOfView", "ViewStartAt", "CursorPos", "Cycles",
                                                             "IsAutoInterval", "Delay", "PlayMode"};
constexpr std::array<std::string_view, 2> kItemAttributes = {"ID", "t1"};
constexpr std::array<std::string_view, 4> kAreaAttributes = {"ID", "Red", "Green", "Blue"};
constexpr std::array<std::string_view, 4> kKeyAttributes = {"ID", "Level", "Mode", "HWCode"};

// What the lists of one load share. Items that come with their own x element are paid for by
// the file's size; the ones an ID past the end creates in between are not, so those draw on
// one allowance per load. The readers are used up before a nested list is read.
struct ListLoader {
    int gapItemsLeft = kProfileMaxGapItemsPerLoad;
    Attributes<7> fields{kListAttributes};
    Attributes<2> item{kItemAttributes};
};

// Reads the List element looked up at the current level into list. Items are placed by their
// ID; IDs outside the list bounds or past the gap allowance are skipped, and lists nested deeper than
// kMaxListDepth are left empty.
void LoadList(MarkupDocument& xml, ActionList& list, int depth, ListLoader& loader) {
    list.Clear();
    if (!xml.FindElement("List")) return;
    // The view fields only place a list box, but sums of them index the list: held to the
    // list's own bounds so no sum can overflow.
    auto& fields = loader.fields;
    fields.Read(xml);
    list.SizeOfView = std::clamp(fields.Int(0), 0, kMaxListItems);
    list.ViewStartAt = std::clamp(fields.Int(1), 0, kMaxListItems);
    list.CursorPos = std::clamp(fields.Int(2), 0, kMaxListItems);
    list.Cycles = std::clamp(fields.Int(3), kProfileMinCycles, kProfileMaxCycles);
    list.IsAutoInterval = fields.Int(4) != 0;
    list.Delay = std::clamp(fields.Int(5), 0, kProfileMaxDelay);
    const int playMode = fields.Int(6);
    list.PlayMode = playMode >= 0 && playMode < kProfilePlayModes ? playMode : 0;
    xml.EnterElement();
    auto& item = loader.item;
    while (xml.FindElement("x")) {
        item.Read(xml);
        const int index = item.Int(0);
        bool inRange = index >= 0 && index < kMaxListItems;
        if (inRange && index == list.ItemCount()) {
            list.AppendItem(item.Text(1));  // the usual case: items in order
        } else {
            if (inRange && index > list.ItemCount()) {
                const int gap = index - list.ItemCount();
                inRange = gap <= loader.gapItemsLeft && list.GrowTo(index + 1);
                if (inRange) loader.gapItemsLeft -= gap;
            }
            if (inRange) list.SetNameAt(index, item.Text(1));
        }
        xml.EnterElement();
        if (inRange && depth + 1 < kMaxListDepth) {
            ActionList fresh;
            LoadList(xml, fresh, depth + 1, loader);
            *list.MutableChildAt(index) = std::move(fresh);
        } else if (inRange) {
            *list.MutableChildAt(index) = ActionList();
        }
        xml.LeaveElement();
    }
    xml.LeaveElement();
}

void LoadParsed(ConfigDocument& doc, MarkupDocument& xml, int maxGapItems = kProfileMaxGapItemsPerLoad) {
    ListLoader loader{maxGapItems};
    ActionList libraries[std::size(kLibrarySections)];
    std::vector<ActionList> slots(kDocumentSlotCount);
    std::array<RgbColour, kKeyIndexCount> colours{};
    std::array<int, kDocumentSlotCount> categories{};
    std::array<int, kDocumentSlotCount> hwCodes{};

    // The root's name begins with a digit, so it never parses as an element: this find fails,
    // the enter does nothing and the sections are looked up at the top level whatever model
    // saved the file.
    xml.FindElement(RootName(doc.DeviceModel));
    xml.EnterElement();
    // A missing section is not found, and the enter that follows acts on whatever element is
    // still current: the reads then look inside the previous section.
    for (std::size_t i = 0; i < std::size(kLibrarySections); ++i) {
        xml.FindElement(kLibrarySections[i]);
        xml.EnterElement();
        LoadList(xml, libraries[i], 0, loader);
        xml.LeaveElement();
    }

    xml.FindElement(kLightSection);
    xml.EnterElement();
    Attributes<4> area{kAreaAttributes};
    while (xml.FindElement("AREA")) {
        area.Read(xml);
        const int key = area.Int(0);
        if (!IsValidKeyIndex(key)) continue;
        RgbColour& colour = colours[static_cast<std::size_t>(key)];
        colour[0] = std::clamp(area.Int(1), 0, 255);
        colour[1] = std::clamp(area.Int(2), 0, 255);
        colour[2] = std::clamp(area.Int(3), 0, 255);
    }
    xml.LeaveElement();

    xml.FindElement(kKeySection);
    xml.EnterElement();
    Attributes<4> fields{kKeyAttributes};
    while (xml.FindElement("KEY")) {
        fields.Read(xml);
        const int key = fields.Int(0);
        const int layer = fields.Int(1);
        const int mode = fields.Int(2);
        const int hw = fields.Int(3);
        const bool valid = IsValidKeyIndex(key) && IsValidLayer(layer) && IsValidCategory(mode) && hw >= 0 &&
                           hw <= kProfileMaxHwCode;
        // A skipped KEY is still walked the same way, so what follows it reads as it would.
        ActionList scratch;
        const auto slot = valid ? static_cast<std::size_t>(SlotOf(key, layer)) : 0;
        xml.EnterElement();
        xml.FindElement("ComboKey");  // without it the walk leaves CurrentSettings below
        xml.EnterElement();
        LoadList(xml, valid ? slots[slot] : scratch, 0, loader);
        xml.LeaveElement();
        xml.LeaveElement();
        if (valid) {
            categories[slot] = mode;
            hwCodes[slot] = hw;
        }
    }

    doc.ComboLibrary = std::move(libraries[0]);
    doc.MacroLibrary = std::move(libraries[1]);
    doc.EmulationLibrary = std::move(libraries[2]);
    doc.LightColours = colours;
    doc.Categories = categories;
    doc.AssignedHw = hwCodes;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) doc.KeyActions[slot] = std::move(slots[slot]);
    doc.ResetPressCounts();
}

bool MentionsAnySection(std::string_view text) {
    const auto mentions = [text](std::string_view name) {
        std::string tag = "<";
        tag += name;
        return text.find(tag) != std::string_view::npos;
    };
    return std::any_of(std::begin(kLibrarySections), std::end(kLibrarySections), mentions) ||
           mentions(kLightSection) || mentions(kKeySection);
}

}  // namespace

std::wstring ProfileText(const ConfigDocument& doc) { return qv::ProfileWideText(doc); }

void LoadProfileText(ConfigDocument& doc, std::wstring_view text, int maxGapItems) {
    MarkupDocument xml;
    xml.SetText(text);
    LoadParsed(doc, xml, std::clamp(maxGapItems, 0, kProfileMaxGapItemsPerLoad));
}

ProfileResult SaveProfile(const ConfigDocument& doc, const std::filesystem::path& path) {
    // The text is written as it is made, a chunk at a time, in the UTF-8 its declaration names.
    MarkupDocument xml;
    const bool written = xml.WriteFileBytes(path, "UTF-8", [&doc](const MarkupDocument::ByteSink& sink) {
        return qv::WriteProfileUtf8(doc, sink);
    });
    if (!written) return {false, xml.FileError()};
    return {};
}

ProfileResult LoadProfile(ConfigDocument& doc, const std::filesystem::path& path) {
    MarkupDocument xml;
    std::string text;
    if (!xml.ReadFileText(path, text)) return {false, xml.FileError()};
    // A file with none of the sections (a picture, a text picked by mistake) would load as an
    // empty profile and wipe the configuration: refuse it and keep what the user has.
    if (!MentionsAnySection(text)) return {false, L"The file is not a profile."};
    xml.AdoptText(std::move(text));
    LoadParsed(doc, xml);
    return {};
}
