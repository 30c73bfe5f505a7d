/*
 * Steps through a private copy of the text: CurrentLine points into that copy, so its result lives
 * no longer than the reader, and Advance jumps past the next zero.
 */
#include "hq/arming/description_reader.h"

namespace HQ {

DESCRIPTION_READER::DESCRIPTION_READER(const std::vector<unsigned char>& text)
    : text_(text.begin(), text.end()) {}

const char* DESCRIPTION_READER::CurrentLine() const {
    return at_ < text_.size() ? text_.c_str() + at_ : nullptr;
}

void DESCRIPTION_READER::Advance() {
    if (at_ >= text_.size())
        return;
    const std::size_t end = text_.find('\0', at_);
    at_ = end == std::string::npos ? text_.size() : end + 1;
}

CORE::STRING DescriptionLine(const char* line) {
    return CORE::STRING(line != nullptr ? line : "");
}

}  // namespace HQ
