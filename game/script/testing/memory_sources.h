#pragma once

// Script sources kept in memory for tests and benchmarks: while a
// MEMORY_SOURCES lives, the script loader reads its files (lines written
// with '\n' between them) instead of the game's archives, and hands them out
// as NUL-ended lines as the real loader does.

#include <map>
#include <string>
#include <vector>

#include "script/source_inputs.h"

namespace SCRIPT_TEST {

class MEMORY_SOURCES {
public:
    MEMORY_SOURCES() : previous_(SCRIPT::SourceLoaderCell()) {
        Files().clear();
        SCRIPT::SourceLoaderCell() = &Load;
    }
    ~MEMORY_SOURCES() {
        SCRIPT::SourceLoaderCell() = previous_;
        Files().clear();
    }
    MEMORY_SOURCES(const MEMORY_SOURCES&) = delete;
    MEMORY_SOURCES& operator=(const MEMORY_SOURCES&) = delete;

    // The file's text, '\n' between its lines.
    static std::string& File(const std::string& name) { return Files()[name]; }
    static void SetLines(const std::string& name, const std::vector<std::string>& lines) {
        std::string& text = File(name);
        text.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    }

private:
    static std::map<std::string, std::string>& Files() {
        static std::map<std::string, std::string> files;
        return files;
    }
    static bool Load(const char* name, std::string& plain) {
        auto found = Files().find(name);
        if (found == Files().end())
            return false;
        plain = found->second;
        for (char& c : plain)
            if (c == '\n')
                c = '\0';
        plain += '\0';
        return true;
    }

    SCRIPT::SOURCE_LOADER previous_;
};

}  // namespace SCRIPT_TEST
