#pragma once

// Test support: reads a control's description keys from a text of lines
// ending in '\n', each turned into the line files' terminator.
//
//     UI_TESTING::ReadKeyText(*list, "TextColorNumbers 5\nEndControl\n");

#include <string>

#include "dialogs/control.h"
#include "dialogs/description_reader.h"
#include "files/text_buffer.h"

namespace UI_TESTING {

inline void ReadKeyText(UI::CONTROL& control, std::string lines) {
    for (char& c : lines)
        if (c == '\n')
            c = '\0';
    GAME::TEXT_READER reader;
    reader.SetPlain(lines.data(), static_cast<int>(lines.size()));
    UI::DEFINE_TABLE defines;
    UI::ReadKeyLines(control, reader, defines);
}

}  // namespace UI_TESTING
