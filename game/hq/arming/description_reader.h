#pragma once

// A plane type's description read line by line: zero-terminated lines one
// after another, the last one's zero optional (the copy read here ends in
// one, so no line runs past the text).

#include <cstddef>
#include <string>
#include <vector>

#include "core/text/strings.h"

namespace HQ {

class DESCRIPTION_READER {
public:
    explicit DESCRIPTION_READER(const std::vector<unsigned char>& text);

    // The line the reader stands at; null once past the last line.
    const char* CurrentLine() const;
    void Advance();

private:
    std::string text_;
    std::size_t at_ = 0;
};

// A line as the description list takes it: none gives an empty text.
CORE::STRING DescriptionLine(const char* line);

}  // namespace HQ
