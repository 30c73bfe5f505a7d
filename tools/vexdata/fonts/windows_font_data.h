#pragma once

// The described (TrueType) fonts of the game data. A source
// "<folder>/<name>.o6.lf.txt" holds a logical font as typed text; it is
// stored as the font folder "<folder>\<name>.o6" with the description
// "font2" naming "<name>.lf" and that logical font, both printed by the type
// model (so they read back exactly).

#include <string>
#include <utility>
#include <vector>

namespace VEXDATA {

inline constexpr const char* kWindowsFontSuffix = ".o6.lf.txt";

// Wakes the type model for the tool's run and puts it to sleep again.
class TYPE_MODEL {
public:
    TYPE_MODEL();
    ~TYPE_MODEL();
    TYPE_MODEL(const TYPE_MODEL&) = delete;
    TYPE_MODEL& operator=(const TYPE_MODEL&) = delete;
};

// The stored files (archive name, bytes) of a logical-font source; false
// with a message when the text does not read as a logical font.
bool DescribeWindowsFont(const std::string& relative, const std::string& bytes,
                         std::vector<std::pair<std::string, std::string>>* files, std::string* message);

}  // namespace VEXDATA
