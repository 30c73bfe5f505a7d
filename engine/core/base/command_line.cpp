/*
 * Keeps one program-wide argument list, filled either by one of the setters or, on the first read,
 * from the process itself. Every path ends in Use, which stores the texts and rebuilds the pointer
 * table beside them; the readers go through Parsed, so they find a filled list.
 */
#include "core/base/command_line.h"

#include <string>
#include <vector>

#include "platform/system/command_line.h"

namespace CORE {

namespace {

struct COMMAND_LINE {
    bool set = false;
    std::vector<std::string> arguments;
    std::vector<const char*> vector;  // arguments' texts and a closing null
};

COMMAND_LINE& Line() {
    static COMMAND_LINE line;
    return line;
}

void Use(std::vector<std::string> arguments) {
    COMMAND_LINE& line = Line();
    line.set = true;
    line.arguments = std::move(arguments);
    line.vector.clear();
    // The pointers are taken only after the strings sit in their final place, since moving a short
    // string can move its characters too.
    for (const std::string& argument : line.arguments) line.vector.push_back(argument.c_str());
    line.vector.push_back(nullptr);
}

// Tests the flag and not the list, so a list that was set empty stays empty.
const COMMAND_LINE& Parsed() {
    if (!Line().set)
        Use(platform::ProcessArguments());
    return Line();
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    Use(std::move(arguments));
}

void SetCommandLine(const char* line) {
    std::vector<std::string> arguments;
    const char* p = line ? line : "";
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        std::string argument;
        bool quoted = false;
        // Quotes may open in mid-argument: a"b c"d gives ab cd, and "" gives an empty argument. An
        // unclosed quote runs to the end of the line.
        for (; *p && (quoted || *p != ' '); ++p) {
            if (*p == '"') {
                quoted = !quoted;
            } else {
                argument += *p;
            }
        }
        arguments.push_back(std::move(argument));
    }
    Use(std::move(arguments));
}

int GetArgc() {
    return static_cast<int>(Parsed().arguments.size());
}

const char* const* GetArgv() {
    return Parsed().vector.data();
}

bool HasCommandLineSwitch(const char* name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const char* const* arguments = GetArgv();
    for (int i = 1; i < GetArgc(); ++i) {
        const char* a = arguments[i];
        const char* b = name;
        // If name ends first, its zero differs from the argument's letter and stops the loop, so b
        // never runs past the end.
        while (*a != 0 && lower(*a) == lower(*b)) {
            ++a;
            ++b;
        }
        if (*a == 0 && *b == 0)
            return true;
    }
    return false;
}

}  // namespace CORE
