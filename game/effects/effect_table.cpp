/*
 * Holds the descriptions of all table effects in one program-wide map keyed by effect id.
 * LoadParticleEffects walks the table, builds each file name, has ReadEffectFile parse it and
 * stores the result, then passes the shock-wave ring on to the stream drawing.
 * FindParticleDescription hands out pointers into that map, so a load or a free, which both clear
 * it, makes earlier pointers invalid.
 */
#include "effects/effect_table.h"

#include <cstdio>
#include <map>

#include "core/base/debug_log.h"
#include "effects/stream_drawing.h"
#include "files/text_buffer.h"

namespace EFFECTS {

namespace {

// Ends in a separator because file names are appended to it directly.
const char kFolder[] = "objects\\effects\\particle\\";

// The flag is kept apart from the map, so that being loaded does not depend on which descriptions
// are there.
struct LOADED {
    bool loaded = false;
    std::map<int, VEX_PARTICLE_SYSTEM_PARAM> descriptions;
};

// The one shared instance, constructed on the first call, so it can be used whatever the order of
// static initialisation.
LOADED& Loaded() {
    static LOADED loaded;
    return loaded;
}

// A file that does not open gives no lines, which ReadShockWaveLines reports and turns into an
// empty ring.
std::vector<std::string> FileLines(const std::string& name) {
    GAME::TEXT_READER reader;
    std::vector<std::string> lines;
    if (reader.Open(name.c_str()) != 0)
        for (const char* line = reader.NextLine(); line != nullptr; line = reader.NextLine())
            lines.emplace_back(line);
    return lines;
}

}  // namespace

const std::vector<EFFECT_ROW>& EffectTable() {
    // The rows need not be in id order, as 6 before 5 shows, because the id is the key in the map.
    // Ids must be unique, though: a repeated one would replace the earlier description during
    // loading.
    static const std::vector<EFFECT_ROW> table = {
        {4, "rocket_hit_ground"},
        {6, "rocket_hit_water"},
        {5, "rocket_hit_building"},
        {7, "rocket_explosion_air"},
        {8, "bullet_hit_object"},
        {9, "cannon_hit_object"},
        {10, "bullet_hit_ground"},
        {11, "cannon_hit_ground"},
        {12, "bullet_hit_water"},
        {13, "plane_crash_water"},
        {14, "plane_bomber_crash_water"},
        {15, "junk_crash_water"},
        {16, "fuel_tank_explosion"},
        {17, "fuel_factory_explosion"},
        {18, "plane_explosion"},
        {19, "tank_explosion"},
        {20, "aa_explosion"},
        {21, "locomotiv_explosion"},
        {22, "explosion_large"},
        {23, "bomb_explosion1"},
        {24, "bomb_explosion2"},
        {25, "bomb_explosion3"},
        {26, "bomb_explosion4"},
        {27, "bomb_explosion5"},
        {28, "building_explosion1"},
        {29, "building_explosion2"},
        {30, "building_explosion3"},
        {31, "bomb_ship_explosion"},
        {32, "torpedo_ship_explosion"},
        {33, "torpedo_hit_water"},
        {34, "bomb_explosion_water"},
        {35, "smoke_small"},
        {36, "smoke_medium"},
        {37, "smoke_big"},
        {38, "smoke_burn"},
        {39, "smoke_white_and_fire"},
        {40, "smoke_white_and_fire_big"},
        {41, "tree_burn"},
        {42, "bridge_crash"},
        {43, "explosion_huge"},
        {44, "explosion_huge_air"},
        {45, "plane_smoke"},
        {46, "plane_burn_smoke"},
        {47, "plane_fuel_leak"},
        {48, "plane_taxing_dust"},
        {49, "plane_taxing_dust_small"},
        {50, "plane_taxing_dust_water"},
        {51, "tank_dust"},
        {52, "car_dust"},
        {53, "train_smoke"},
        {54, "railcar_smoke"},
        {55, "oiltank_smoke"},
        {56, "car_damaged_smoke"},
        {57, "ship_smoke"},
        {58, "ship_smoke_white"},
        {59, "ship_burn_smoke"},
        {60, "ship_damaged_smoke3"},
        {61, "subpen_burn_smoke"},
        {62, "plane_gun_shells_1500"},
        {63, "plane_gun_shells_900"},
        {64, "plane_gun_shells_500"},
        {65, "demise_jet_small"},
        {66, "demise_jet_medium"},
        {67, "demise_jet_big"},
        {68, "demise_jet_smoke"},
        {69, "demise_jet_smoke_big"},
        {70, "demise_burst_water_small"},
        {71, "demise_burst_water_big"},
        {72, "demise_burst_fire_small"},
        {73, "demise_burst_fire_big"},
        {74, "demise_boil_small"},
        {75, "demise_boil_big"},
    };
    return table;
}

std::string EffectFileName(const char* name) {
    return std::string(kFolder) + name + ".txt";
}

std::vector<SHOCKWAVE_VERTEX> ReadShockWaveLines(const std::vector<std::string>& lines) {
    char first[64] = {};
    int triangles = -1;
    // The width 63 leaves room for the terminator in first. That word is read only to get past it;
    // the count must follow it on the same line.
    if (lines.empty() || std::sscanf(lines[0].c_str(), "%63s %d", first, &triangles) != 2 || triangles < 0) {
        DebugLogPrintf(nullptr, "ShockWave.txt: no triangle count, no shock-wave ring\n");
        return {};
    }
    const std::size_t vertices = static_cast<std::size_t>(triangles) * 3;
    // After the count line each vertex takes two lines, so 2 triangles make 6 vertices and need 13
    // lines. Further lines are ignored. A count of 0 passes and gives an empty ring without a log
    // line.
    if (triangles > kShockWaveTriangleLimit || lines.size() < 1 + 2 * vertices) {
        DebugLogPrintf(nullptr, "ShockWave.txt: %d triangles, %zu lines: no shock-wave ring\n", triangles,
                       lines.size());
        return {};
    }
    // Starts at zero because sscanf leaves a value it cannot read untouched.
    std::vector<SHOCKWAVE_VERTEX> mesh(vertices, SHOCKWAVE_VERTEX{0, 0, 0, 0, 0});
    for (std::size_t i = 0; i < vertices; ++i) {
        SHOCKWAVE_VERTEX& v = mesh[i];
        std::sscanf(lines[1 + 2 * i].c_str(), "%f %f %f", &v.x, &v.y, &v.z);
        std::sscanf(lines[2 + 2 * i].c_str(), "%f %f", &v.u, &v.v);
    }
    return mesh;
}

void LoadParticleEffects() {
    LOADED& l = Loaded();
    // A repeated load starts afresh and also drops what SetParticleDescription put in.
    l.descriptions.clear();
    for (const EFFECT_ROW& row : EffectTable()) {
        VEX_PARTICLE_SYSTEM_PARAM description;
        // The reader fills the vectors and does not touch the id, so it is set here.
        description.id = row.id;
        ReadEffectFile(EffectFileName(row.name).c_str(), description);
        // An effect whose file is missing is stored too, as an empty description, so looking it up
        // does not give null.
        l.descriptions[row.id] = std::move(description);
    }
    SetShockWaveMesh(ReadShockWaveLines(FileLines(std::string(kFolder) + "ShockWave.txt")));
    l.loaded = true;
}

void FreeParticleEffects() {
    LOADED& l = Loaded();
    l.descriptions.clear();
    l.loaded = false;
    SetShockWaveMesh({});
    ClearEffectTextures();
}

bool ParticleEffectsLoaded() {
    return Loaded().loaded;
}

// The pointer stays good while other ids are added, since map entries do not move, but
// SetParticleDescription for the same id changes what it points to.
const VEX_PARTICLE_SYSTEM_PARAM* FindParticleDescription(int id) {
    const auto found = Loaded().descriptions.find(id);
    return found != Loaded().descriptions.end() ? &found->second : nullptr;
}

// The argument replaces whatever id the description carried. The description does not pass through
// the reader's reference check, so its numbers are taken as given. The loaded flag is set even if
// no load ever ran.
void SetParticleDescription(int id, VEX_PARTICLE_SYSTEM_PARAM description) {
    description.id = id;
    Loaded().descriptions[id] = std::move(description);
    Loaded().loaded = true;
}

}  // namespace EFFECTS
