// The scene grid, the territory grid and the position queries that need
// only the tables.

#include <cmath>
#include <cstdio>

#include "files/game_texts.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace TERRAIN_WORLD {

namespace {

constexpr float kSquare = 2048.0f;
// About a third of a square, so probes this far from a centre stay inside their own square, whose
// half side is 1024.
constexpr float kProbe = 682.0f;

// trunc of a coordinate, held inside the range a grid can wrap.
std::int64_t Trunc(float v) {
    // The negated test also catches NaN, which fails both comparisons; converting NaN to an
    // integer would be undefined.
    if (!(v > -1e9f && v < 1e9f))
        return 0;
    return static_cast<std::int64_t>(v);
}

bool IsWater(int type) {
    return type == 1 || type == 6;
}

// A coordinate wrapped into [low, high].
float Wrap(float value, float low, float high) {
    // With the range 0 to 100, 250 becomes 50 and -30 becomes 70, while exactly 100 stays 100.
    const float range = high - low;
    if (value > high)
        return std::fmod(value - low, range) + low;
    if (value < low)
        return high - std::fmod(high - value, range);
    return value;
}

float Normalised(float value, float low, float high) {
    const float range = high - low;
    // Also true for a NaN range. A range of nearly zero returns the value unchanged instead of
    // dividing by it.
    if (!(std::fabs(range) >= 1.1920929e-7f))
        return value;
    return (Wrap(value, low, high) - low) / range;
}

}  // namespace

// Row 0 has the largest y and column 0 the smallest x. A grid of 4 puts the centre of cell (0, 0)
// at (-3072, 3072).
VECTOR3 SceneGridCentre(int row, int column) {
    const int n = WorldTables().gridSize;
    return {1024.0f - static_cast<float>(n / 2) * kSquare + static_cast<float>(column) * kSquare,
            static_cast<float>(n / 2) * kSquare - 1024.0f - static_cast<float>(row) * kSquare, 0.0f};
}

int SceneGridCell(float x, float y) {
    const WORLD_TABLES& t = WorldTables();
    if (t.gridSize <= 0 || t.sceneGrid.empty())
        return -1;
    // With exponent 13, half is 4096 and the mask is 3. Position (-3072, 3072) gives row 0 and
    // column 0, while x = 5000 gives 9096 >> 11 = 4, which wraps to column 0. The mask wraps
    // correctly only because gridSize is a power of two.
    const std::int64_t half = std::int64_t{1} << (t.sizeExponent - 1);
    const std::int64_t mask = t.gridSize - 1;
    const std::int64_t row = ((half - Trunc(y)) >> kGridShift) & mask;
    const std::int64_t column = ((half + Trunc(x)) >> kGridShift) & mask;
    return static_cast<int>(row * t.gridSize + column);
}

void BuildSceneGrid() {
    WORLD_TABLES& t = WorldTables();
    // Worlds from 2048 units (one square) to 2^22 (a 2048 x 2048 grid).
    if (t.sizeExponent < kGridShift || t.sizeExponent > 22) {
        t.gridSize = 0;
        t.sceneGrid.clear();
        return;
    }
    t.gridSize = 1 << (t.sizeExponent - kGridShift);
    t.sceneGrid.assign(static_cast<std::size_t>(t.gridSize) * static_cast<std::size_t>(t.gridSize), 0);
    for (int row = 0; row < t.gridSize; ++row) {
        for (int column = 0; column < t.gridSize; ++column) {
            const VECTOR3 c = SceneGridCentre(row, column);
            std::uint16_t cell = 0;
            float best = 0;
            for (std::size_t i = 0; i < t.scenes.size(); ++i) {
                // The index runs over scenes but reads sceneRecords, so both vectors must stay
                // parallel.
                const VECTOR3& s = t.sceneRecords[i].centre;
                const float d = std::sqrt((s.x - c.x) * (s.x - c.x) + (s.y - c.y) * (s.y - c.y));
                // The strict comparison gives a tie to the lower index. Without scenes the cell
                // keeps index 0, which BuildTerritoryGrid rejects by its range test.
                if (i == 0 || d < best) {
                    best = d;
                    cell = static_cast<std::uint16_t>(i);
                }
            }
            const VECTOR3 probes[5] = {c,
                                       {c.x + kProbe, c.y, 0},
                                       {c.x - kProbe, c.y, 0},
                                       {c.x, c.y + kProbe, 0},
                                       {c.x, c.y - kProbe, 0}};
            int water = 0;
            for (const VECTOR3& p : probes)
                if (IsWater(GetSurfaceTypeAt(p)))
                    ++water;
            // One dry probe out of five is tolerated. Without an attached type map each probe
            // answers 0 and no cell becomes water.
            if (water >= 4)
                cell |= kWaterBit;
            t.sceneGrid[static_cast<std::size_t>(row) * static_cast<std::size_t>(t.gridSize) +
                        static_cast<std::size_t>(column)] = cell;
        }
    }
}

// Stores the low byte of the owning camp's colour; 0 stands for water or no owner.
void BuildTerritoryGrid() {
    WORLD_TABLES& t = WorldTables();
    t.territoryGrid.assign(t.sceneGrid.size(), 0);
    for (std::size_t i = 0; i < t.sceneGrid.size(); ++i) {
        const std::uint16_t cell = t.sceneGrid[i];
        const std::size_t scene = cell & 0x7FFF;
        if ((cell & kWaterBit) != 0 || scene >= t.scenes.size())
            continue;
        const int camp = t.scenes[scene]->camp;
        if (camp >= 0 && camp < 5)
            t.territoryGrid[i] = static_cast<std::uint8_t>(WorldRules().campColours[camp] & 0xFF);
    }
}

// The emptied grid no longer matches the scene grid in size, which makes the next
// GetTerritoryCampAt rebuild it from the current camps and colours.
void DropTerritoryGrid() {
    WorldTables().territoryGrid.clear();
}

int GetSurfaceTypeAt(const VECTOR3& p) {
    const WORLD_TABLES& t = WorldTables();
    if (!t.typeMap.IsAttached())
        return 0;
    const float u = Normalised(p.x, t.typeMapRect[0], t.typeMapRect[1]);
    const float v = Normalised(p.y, t.typeMapRect[2], t.typeMapRect[3]);
    return t.typeMap.Lookup(u, v) & 0xFF;
}

int GetTerritoryCampAt(const VECTOR3& p) {
    WORLD_TABLES& t = WorldTables();
    if (!t.sideRelation || t.sceneGrid.empty())
        return -1;
    if (t.territoryGrid.size() != t.sceneGrid.size())
        BuildTerritoryGrid();
    const int cell = SceneGridCell(p.x, p.y);
    const int colour = cell < 0 ? 0 : t.territoryGrid[static_cast<std::size_t>(cell)];
    // Zero is reserved for unowned cells, so it is not searched for among the camp colours.
    if (colour == 0)
        return -1;
    for (int camp = 0; camp < 5; ++camp)
        if ((WorldRules().campColours[camp] & 0xFF) == colour)
            return camp;
    return -1;
}

std::string GetSurfaceTypeName(int type) {
    // Maps types 1 to 16 to text numbers; entry 0 is a filler. The two water types, 1 and 6, share
    // text 61.
    static const int texts[17] = {0, 61, 62, 63, 64, 186, 61, 65, 66, 40, 67, 41, 68, 154, 185, 281, 285};
    if (type >= 1 && type <= 16)
        return GAME::GameText(texts[type]);
    char number[16];
    std::snprintf(number, sizeof(number), "%i", type);
    return number;
}

}  // namespace TERRAIN_WORLD
