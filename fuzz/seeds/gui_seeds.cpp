// Seeds of the window description and intention file targets, written field by field.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "seeds.h"

namespace SEEDS {

namespace {

// Appends the four bytes least significant first, whatever the byte order of the host. The shift
// works on an unsigned value and the cast keeps the low eight bits, so 0x01020304 goes out as 04
// 03 02 01.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Keeps the low 16 bits: a count of 65536 would be written as zero while its records still
// followed.
void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

// Builds a head of 72 bytes (64 of matrix, a zero word, two 16-bit counts), then the parameters,
// then four bytes for each child. Strings carry no final zero, so a reader depends on the two
// lengths before each pair. The vector keeps order and duplicates as the caller gave them.
std::string Description(const std::vector<std::pair<std::string, std::string>>& params,
                        const std::vector<int>& children) {
    std::string out;
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25f, -0.5f, 0, 1};
    for (float f : matrix) {
        std::uint32_t bits;
        // Copies the float's bit pattern, since a cast would convert the number; -0.5f becomes
        // 0xBF000000 and is written 00 00 00 BF.
        std::memcpy(&bits, &f, 4);
        Put32(out, bits);
    }
    Put32(out, 0);
    Put16(out, static_cast<std::uint32_t>(params.size()));
    Put16(out, static_cast<std::uint32_t>(children.size()));
    for (const auto& [name, value] : params) {
        Put32(out, static_cast<std::uint32_t>(name.size()));
        Put32(out, static_cast<std::uint32_t>(value.size()));
        out += name + value;
    }
    for (int child : children) Put32(out, static_cast<std::uint32_t>(child));
    return out;
}

}  // namespace

void WriteGuiSeeds() {
    const char* target = "gui_window_description";
    Save(target, "empty", Description({}, {}));
    Save(target, "named", Description({{"id", "x"}, {"onLButtonClick", "echo hi"}, {"Color", "red"}}, {}));
    // The child -1 becomes FF FF FF FF through the unsigned cast.
    Save(target, "children", Description({{"id", "panel"}}, {-1, 0, 1}));
    Save(target, "controls",
         Description({{"id", "c"},
                      {"color0", "0xff8000"},
                      {"SRCBLEND", "SCRCOLOR"},
                      {"texlt0", "(0.5,0.5)"},
                      {"Child", "(1,2,3)"},
                      {"FrameThickness", "(0.1,0.2,0)"},
                      {"Progress", "50"},
                      {"Progress0Color", "(255,0,0)"},
                      {"RadioGroupID", "a"},
                      {"RadioButtonPressed", "1"},
                      {"Checked", "1"},
                      {"text1", "one"},
                      {"text0", "typed"},
                      {"border0", "(0.1,0.1,0)"},
                      {"MaxElements", "3"},
                      {"Columns", "2"},
                      {"column1", "(0,1,0)"},
                      {"scroll_position", "7"},
                      {"Step", "0.3"},
                      {"SliderPosition", "0.6"},
                      {"SliderType", "Horizontal"}},
                     {}));

    // Intention files over the pool {"Scene Root", "wing", "shadow.txt"}.
    std::string intention;
    // The counts are written by hand and must match the words after them: two entries, the first
    // with index 0 and one item, the second with index 1 and two items, 26 bytes in all. The last
    // item, -1, lies outside the pool of three.
    Put16(intention, 2);
    Put32(intention, 0);
    Put16(intention, 1);
    Put32(intention, 2);
    Put32(intention, 1);
    Put16(intention, 2);
    Put32(intention, 2);
    Put32(intention, static_cast<std::uint32_t>(-1));
    Save("scene_explorer_intention", "two_entries", intention);
    Save("scene_explorer_intention", "empty", std::string(2, '\0'));
}

}  // namespace SEEDS
