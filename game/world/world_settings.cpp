/*
 * Applies a settings script line by line: each line is trimmed, split into a name and a value, and
 * looked up in the console registry. Only an entry that is a variable is invoked with the value.
 * Refused lines are printed to the console and count as 0, so the total holds just the assignments
 * made.
 */
#include "world/world_settings.h"

#include <cctype>
#include <cstring>
#include <string>

#include "console/language/console_registry.h"
#include "console/output/console_output.h"
#include "files/text_buffer.h"

namespace GAME_SETTINGS {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const std::string& text) {
    std::size_t start = 0, end = text.size();
    while (start < end && Blank(text[start])) ++start;
    while (end > start && Blank(text[end - 1])) --end;
    return text.substr(start, end - start);
}

void Skip(const std::string& line) {
    CONSOLE::Printf("WorldSet.txt: skipped \"%s\"", line.c_str());
}

}  // namespace

int RunWorldSettingLine(const char* text) {
    const std::string line = Trimmed(text);
    // rfind with position 0 matches at the start only, so a "//" later in the line does not make
    // it a remark.
    if (line.empty() || line.rfind("//", 0) == 0)
        return 0;
    // A name, then a value after blanks or '='; nothing that could chain commands.
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && (std::isalnum(static_cast<unsigned char>(line[nameEnd])) != 0 ||
                                     line[nameEnd] == '_' || line[nameEnd] == '.'))
        ++nameEnd;
    std::string value = line.substr(nameEnd);
    // The name has to end at a blank, '=' or the end of the line; "a;b 1" stops at ';' and is
    // refused.
    if (!value.empty() && !Blank(value[0]) && value[0] != '=') {
        Skip(line);
        return 0;
    }
    // For "x = 5" the rest " = 5" becomes "= 5" here and "5" below; only one '=' is taken off.
    value = Trimmed(value);
    if (!value.empty() && value[0] == '=')
        value = Trimmed(value.substr(1));
    const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(line.substr(0, nameEnd).c_str());
    if (nameEnd == 0 || value.empty() || entry == nullptr || !entry->IsVariable() ||
        value.find_first_of(";\"$`") != std::string::npos) {
        Skip(line);
        return 0;
    }
    entry->Invoke(value.c_str());
    return 1;
}

int RunWorldSettings(const char* path) {
    GAME::TEXT_READER reader;
    if (reader.Open(path) == 0)
        return 0;
    int set = 0;
    while (const char* line = reader.NextLine()) set += RunWorldSettingLine(line);
    return set;
}

}  // namespace GAME_SETTINGS
