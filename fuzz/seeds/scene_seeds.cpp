// Seeds of the scene's keyword files and controller records, encoded here
// field by field (little-endian) as object files store them.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "seeds.h"

namespace SEEDS {

namespace {

// Appends the low byte first. The conversion to unsigned makes the shift well defined for negative
// values; -1 becomes four 0xFF bytes.
void Int32(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Copies the bit pattern instead of converting the number, so 1.0 is stored as 00 00 80 3F.
void Float(std::string& out, float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    Int32(out, bits);
}

// A key track of float fields: letters, count, then time and fields per key.
std::string Track(int fields, const std::vector<float>& times) {
    std::string out = "CY";
    Int32(out, static_cast<int>(times.size()));
    for (float time : times) {
        Float(out, time);
        // The last field is 1 and the others repeat the time: four fields at time 2 give 2, 2, 2,
        // 1. A single field is therefore 1 at every key.
        for (int i = 0; i < fields; ++i) Float(out, i == fields - 1 ? 1.0f : time);
    }
    return out;
}

std::string Visibility() {
    std::string out = "CC";
    Int32(out, 2);
    Float(out, 0);
    out += '\1';
    Float(out, 1);
    // Appended as a character, the zero takes up a byte; as a string literal it would add nothing.
    out += '\0';
    return out;
}

}  // namespace

void WriteSceneSeeds() {
    Save("scene_keyword_file", "lod.txt",
         "VisDist1 = 150 ; near\r\nName1 = \"lod1.o6\"\r\nVisDist2=300\nName2 'lod2.o6'\n");
    Save("scene_keyword_file", "physics.txt", "Gravity = (0, 0, -9.8)\r\nCount 3\r\n; comment only\r\n");
    const std::string prs = Track(3, {0, 1}) + Track(4, {0, 2}) + Track(7, {0});
    // The leading selector is built by count because a literal holding only a zero would be empty.
    Save("scene_controller_records", "light",
         std::string(1, '\0') + Track(1, {0, 2}) + Track(3, {0, 2}) + Track(1, {0, 1}));
    Save("scene_controller_records", "prs", std::string(1, '\1') + prs);
    Save("scene_controller_records", "prsh", std::string(1, '\2') + prs + '\1' + Visibility());
    Save("scene_controller_records", "visibility", std::string(1, '\3') + Visibility());
    std::string stack(1, '\4');
    Int32(stack, 1);
    Int32(stack, -1);
    Save("scene_controller_records", "stack", stack);
    // The octal escape stops before the letters, so this is byte 5 followed by two Cs. A
    // hexadecimal escape would take the Cs as digits.
    std::string demiurg = "\5CC";
    Int32(demiurg, 1);
    Float(demiurg, 0);
    Int32(demiurg, -1);
    Int32(demiurg, -1);
    demiurg += std::string("\0\0", 2);
    Save("scene_controller_records", "demiurg", demiurg);
    std::string modifier = "\6CC";
    Int32(modifier, 2);
    // Each key is 32 bytes: the time, an integer 1 and six floats equal to the time.
    for (float time : {0.0f, 1.0f}) {
        Float(modifier, time);
        Int32(modifier, 1);
        for (int i = 0; i < 6; ++i) Float(modifier, time);
    }
    Save("scene_controller_records", "modifier", modifier);
}

}  // namespace SEEDS
