#pragma once

// Reading the state probe's files in the program tests: the scenario lines
// that take probes, a file's bytes, the lines holding given pieces (of a
// frame and kind), and a number field of a line.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace APP_TEST {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe's lines whose text holds every piece.
inline std::vector<std::string> LinesWith(const std::string& probe, const std::vector<std::string>& pieces) {
    std::vector<std::string> found;
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all)
            found.push_back(line);
    }
    return found;
}

// The scenario's lines that write a probe into "probe.jsonl" at the frames
// first, first + step, ... up to last.
inline std::string ProbesAt(int first, int last, int step) {
    std::string lines;
    for (int frame = first; frame <= last; frame += step)
        lines += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    return lines;
}

// The probe's lines of one frame and kind holding every further piece.
inline std::vector<std::string> FrameLines(const std::string& probe, int frame, const std::string& kind,
                                           std::vector<std::string> pieces = {}) {
    pieces.push_back("\"frame\":" + std::to_string(frame) + ",");
    pieces.push_back("\"kind\":\"" + kind + "\"");
    return LinesWith(probe, pieces);
}

// A number field of a probe line (NaN when missing); "velocity" with an
// index reads that element of the array.
inline double Field(const std::string& line, const std::string& name, int index = -1) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nan("");
    const char* p = line.c_str() + at + name.size() + 3;
    if (index >= 0) {
        ++p;  // '['
        for (int i = 0; i < index; ++i) p = std::strchr(p, ',') + 1;
    }
    return std::strtod(p, nullptr);
}

}  // namespace APP_TEST
