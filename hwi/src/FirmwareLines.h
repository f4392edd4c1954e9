#pragma once
// Walks a firmware text line by line; a line ends at CR LF, CR or LF alone, so files made
// on any system give the same records.
#include <cstddef>
#include <string_view>

namespace hwi {

class FirmwareLines {
public:
    explicit FirmwareLines(std::string_view text) : text_(text) {}

    // The next line without its ending; false at the end of the text.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t stop = pos_;
        while (stop < text_.size() && text_[stop] != '\r' && text_[stop] != '\n') ++stop;
        line = text_.substr(pos_, stop - pos_);
        pos_ = stop;
        if (pos_ < text_.size()) {
            const bool cr = text_[pos_] == '\r';
            ++pos_;
            if (cr && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;  // CR LF is one ending
        }
        ++number_;
        return true;
    }
    std::size_t number() const { return number_; }  // 1-based number of the line last returned

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

// The bytes of a checked record line (the hex pairs after its colon), at most capacity.
std::size_t DecodeRecordLine(std::string_view line, unsigned char* out, std::size_t capacity);

}  // namespace hwi
