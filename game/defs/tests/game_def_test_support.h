#pragma once

// What the game-definition tests share: camp names from a plain table, a
// plane-type list, the recording physics options, and configuration texts
// made from "[section]" and "key = value" lines.

#include <cstring>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "defs/plane_names.h"
#include "defs/testing/fake_plane_types.h"
#include "files/cfg_file.h"
#include "flight/testing/fake_physics_options.h"

namespace GAME_DEF_TESTING {

// Camps 0..4 and a ninth line that is no camp.
inline void LoadTestCampNames(GAME::STRING_TABLE& names) {
    const char* const lines[] = {"US", "GB", "SU", "GE", "JP", "Neutral5", "Neutral6", "Neutral7", "Ninth"};
    std::string plain(8, '\0');
    plain[4] = 8;  // numbers 0 to 8
    for (const char* line : lines) plain += std::string(line) + '\0';
    names.LoadPlain(plain.data(), static_cast<int>(plain.size()));
}

struct TEST_PLANE {
    const char* name;
    int country;
};

class FAKE_PLANE_TYPES : public GAME_TESTING::FAKE_PLANE_TYPES {
public:
    std::vector<TEST_PLANE> types = {
        {"P-51D", 0},   {"Spitfire Mk IX", 1}, {"Yak-3", 2}, {"Bf 109G", 3},
        {"Fw 190A", 3}, {"A6M5", 4},           {"B-17G", 0}, {"Il-2", 2},
    };
    int PlaneTypeCount() override { return static_cast<int>(types.size()); }
    const char* PlaneTypeName(int index) override { return types[static_cast<std::size_t>(index)].name; }
    int PlaneTypeCountry(int index) override { return types[static_cast<std::size_t>(index)].country; }
};

// Installs the fakes for a test's life and takes them away again.
class DEFINITION_WORLD {
public:
    DEFINITION_WORLD() {
        CAMP_ALLIANCES::SetNamesLoader(&LoadTestCampNames);
        PLANE_NAMES::ClearPlaneNames();
    }
    ~DEFINITION_WORLD() {
        PLANE_NAMES::ClearPlaneNames();
        CAMP_ALLIANCES::SetNamesLoader(nullptr);
    }
    DEFINITION_WORLD(const DEFINITION_WORLD&) = delete;
    DEFINITION_WORLD& operator=(const DEFINITION_WORLD&) = delete;

    FAKE_PHYSICS_OPTIONS physics;
    FAKE_PLANE_TYPES planeTypes;

private:
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> physicsScope_{physics};
    GAME_TESTING::SCOPED_INTERFACE<PLANE_TYPES> planeScope_{planeTypes};
};

// The plain configuration of "[section]" and "key = value" lines.
inline std::string PlainConfig(const std::vector<std::string>& lines) {
    std::string plain;
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '[') {
            plain += '\0' + line.substr(1, line.size() - 2) + '\0';
            continue;
        }
        const std::size_t equals = line.find(" = ");
        plain += line.substr(0, equals) + '\0' + line.substr(equals + 3) + '\0';
    }
    return plain + std::string(2, '\0');
}

inline void ParseConfig(GAME::CFG_FILE& file, const std::vector<std::string>& lines) {
    const std::string plain = PlainConfig(lines);
    file.ParsePlain(plain.data(), static_cast<int>(plain.size()));
}

// A definition read from the lines.
inline std::unique_ptr<GAME_DEF> ReadLines(const std::vector<std::string>& lines) {
    GAME::CFG_FILE file;
    ParseConfig(file, lines);
    return GAME_DEF::ReadConfig(file, "GameDefs\\Test.cfg");
}

}  // namespace GAME_DEF_TESTING
