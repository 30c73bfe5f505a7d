/*
 * Sorts the lines of a help file into one header and its paragraphs, which keep the file's order.
 * LoadHelpText opens the reader, and ReadHelpText tries each line as a header first.
 */
#include "inflight/help/help_text.h"

#include <strings.h>

#include "files/text_buffer.h"

namespace UI {

bool ReadHelpHeader(const char* line, std::string& header) {
    static constexpr char kHeader[] = ".Header";
    // Without the terminating zero 7 characters are compared: ".HEADER  Radar" gives "Radar", a
    // bare ".Header" an empty header.
    constexpr std::size_t kLength = sizeof kHeader - 1;
    if (strncasecmp(line, kHeader, kLength) != 0)
        return false;
    const char* rest = line + kLength;
    while (*rest == ' ') ++rest;
    header = rest;
    return true;
}

void ReadHelpText(GAME::TEXT_READER& reader, HELP_TEXT& text) {
    // The reader ends a last line without its zero at the end of the data.
    for (const char* line = reader.NextLine(); line != nullptr; line = reader.NextLine()) {
        std::string header;
        if (ReadHelpHeader(line, header))
            text.header = std::move(header);
        else
            text.paragraphs.emplace_back(line);
    }
}

bool LoadHelpText(const char* path, HELP_TEXT& text) {
    GAME::TEXT_READER reader;
    // On failure the caller's text is left untouched.
    if (reader.Open(path) == 0)
        return false;
    ReadHelpText(reader, text);
    return true;
}

}  // namespace UI
