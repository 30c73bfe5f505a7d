#pragma once

// A screen's help text as the help viewer shows it: lines of the unscrambled
// help file, a line starting with ".Header" (any case) giving the header
// (the rest after the spaces that follow; the last such line wins), every
// other line, empty ones included, a paragraph.

#include <string>
#include <vector>

namespace GAME {
class TEXT_READER;
}

namespace UI {

struct HELP_TEXT {
    std::string header;
    std::vector<std::string> paragraphs;
};

// The header text of a line, or false when the line is no header line.
bool ReadHelpHeader(const char* line, std::string& header);
// The lines of an opened reader, to the end of its data.
void ReadHelpText(GAME::TEXT_READER& reader, HELP_TEXT& text);
// Loads the help file through the game's text reader (unscrambled); false
// when it is missing or unreadable.
bool LoadHelpText(const char* path, HELP_TEXT& text);

}  // namespace UI
