#pragma once

// What the game-definition target and its seeds share: the camp names, a
// plane-type list and the recording option sets, installed once, and the
// input's first byte choosing how the rest arrives.

#include <cstdint>
#include <string>

namespace GAME_DEFINITION_FUZZ {

enum KIND : std::uint8_t {
    kMessage35 = 0,   // the code byte, then the packed form
    kMessage212 = 1,  // the code byte, a 32-bit key, then the packed form
    kArenaFile = 2,   // a saved arena file
    kConfig = 3,      // a plain configuration read by the reader
    // [u16 offset][bytes] written over the plain form of a record read from
    // kBaseConfig, then scrambled and unpacked (a valid form to start from).
    kPatchedForm = 4,
};

// The configuration of the patched forms' record.
inline constexpr const char* kBaseConfig =
    "[Main]\n"
    "Name = Seed arena\n"
    "Comment = one\n"
    "Comment = two\n"
    "Camps = 01-34\n"
    "Translation = 1-3, GE-0\n"
    "StartAirfield = 0-2, 5\n"
    "[ExtraParams]\n"
    "CreationPlace = Bridge\n"
    "CreationHeight = 300\n"
    "[Reality]\n"
    "Date = 6-Jun-1944\n"
    "DST = Y\n"
    "[PlanesAvailable]\n"
    "US = AllUS, Yak-3\n"
    "GE = All\n"
    "[PlanesProhibited]\n"
    "GE = AllGE\n"
    "[RollingPlaneSet]\n"
    "Active = Y\n"
    "P-51D = 10 40\n"
    "[PlanesLimits]\n"
    "Bf_109G = -2, 10, 8\n"
    "[RollingOrdnance]\n"
    "Bomb = 2 US 1 5\n"
    "Torpedo = 9 JP 3\n";

// Installs the stand-ins (once).
void Prepare();

// The plain configuration of "[section]" and "key = value" lines.
inline std::string PlainConfig(const std::string& lines) {
    std::string plain;
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.front() == '[') {
            plain += '\0' + line.substr(1, line.size() - 2) + '\0';
            continue;
        }
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos)
            plain += line.substr(0, equals) + '\0' + line.substr(equals + 3) + '\0';
    }
    return plain + std::string(2, '\0');
}

}  // namespace GAME_DEFINITION_FUZZ
