/*
 * Splits the kernel's record of the command line, in which a null byte ends each argument, into
 * strings; an empty argument is kept as an empty string.
 */
#include "platform/system/command_line.h"

#include <cstdio>

namespace platform {

std::vector<std::string> ProcessArguments() {
    std::vector<std::string> arguments;
    std::FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (!file)
        return arguments;
    std::string current;
    int c;
    bool pending = false;
    while ((c = std::fgetc(file)) != EOF) {
        if (c == '\0') {
            arguments.push_back(std::move(current));
            current.clear();
            pending = false;
        } else {
            current += static_cast<char>(c);
            pending = true;
        }
    }
    // Keeps a last argument that has no null byte after it.
    if (pending)
        arguments.push_back(std::move(current));
    std::fclose(file);
    return arguments;
}

}  // namespace platform
