// The scripts' hosts over the loaded world's scenes and carrier decks.

#include <cmath>
#include <memory>

#include "ai/framework/unit_tree.h"
#include "ai/ground/scene_unit.h"
#include "base/interfaces.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "sortie/world/program_script_game.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

// Only airfields of this kind are considered in NearestDeck; the others are passed over whatever
// their side.
constexpr int kDeckKind = 4;
// Measured to either side of the centre line in world units, so the accepted strip is 20 units
// wide and a point at exactly 10 still counts.
constexpr float kCarrierAxisHalfWidth = 10.0f;

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Without an installed plane world no two sides are hostile, so NearestHostileScene then finds
// nothing and returns 0.
bool Hostile(int a, int b) {
    return GAME::IsInstalled<PLANES::PLANE_WORLD>() && GAME::Use<PLANES::PLANE_WORLD>().AreSidesHostile(a, b);
}

// A linear search by straight-line distance to each deck's origin, height included. Decks in state
// 0 and those of another camp are skipped, and of two equally near the earlier in the list wins.
// The result points into the airfield list, which keeps ownership; it is null when no deck
// qualifies.
const TERRAIN_WORLD::AIRFIELD* NearestDeck(const VECTOR3& p, int camp) {
    const TERRAIN_WORLD::AIRFIELD* best = nullptr;
    float bestDistance = 0;
    for (const std::unique_ptr<TERRAIN_WORLD::AIRFIELD>& airfield : TERRAIN_WORLD::Airfields()) {
        if (airfield->kind != kDeckKind || airfield->state == 0 || airfield->camp != camp)
            continue;
        const float d = Distance(p, airfield->origin);
        if (best == nullptr || d < bestDistance) {
            best = airfield.get();
            bestDistance = d;
        }
    }
    return best;
}

// The horizontal distance of the point from the deck's centre line.
float OffAxis(const VECTOR3& p, const TERRAIN_WORLD::AIRFIELD& deck) {
    // The axis need not have unit length, because the cross product below is divided by its
    // length. With the origin at (0, 0), an axis of (0, 2) and a point at (6, 50), the result is
    // |6 * 2 - 50 * 0| / 2 = 6.
    const float ax = deck.axis.x, ay = deck.axis.y;
    const float length = std::sqrt(ax * ax + ay * ay);
    // An axis with almost no horizontal length gives no direction and would divide by about zero,
    // so the distance from the origin is used instead.
    if (length < 1e-6f)
        return std::hypot(p.x - deck.origin.x, p.y - deck.origin.y);
    // The line has no ends here: a point far ahead of or behind the deck is still on the axis if
    // its sideways offset is small.
    return std::fabs((p.x - deck.origin.x) * ay - (p.y - deck.origin.y) * ax) / length;
}

}  // namespace

std::uint32_t PROGRAM_SCRIPT_GAME::NearestHostileScene(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    if (found == nullptr)
        return 0;
    const VECTOR3 at = found->GetPosition();
    const int side = found->GetSide();
    const TERRAIN_WORLD::TRN_SCENE* best = nullptr;
    float bestDistance = 0;
    // The side is tested before the distance, so a nearer scene that is not hostile cannot hide a
    // hostile one farther off.
    for (const std::unique_ptr<TERRAIN_WORLD::TRN_SCENE>& scene : TERRAIN_WORLD::WorldTables().scenes) {
        if (!Hostile(scene->camp, side))
            continue;
        const float d = Distance(at, scene->Centre());
        if (best == nullptr || d < bestDistance) {
            best = scene.get();
            bestDistance = d;
        }
    }
    return best != nullptr ? best->unitHandle : 0;
}

int PROGRAM_SCRIPT_GAME::SceneCount() {
    return static_cast<int>(TERRAIN_WORLD::WorldTables().scenes.size());
}

std::uint32_t PROGRAM_SCRIPT_GAME::SceneByIndex(int index) {
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    // An index outside the list gives 0, the same answer NearestHostileScene uses for no scene.
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        return 0;
    return scenes[static_cast<std::size_t>(index)]->unitHandle;
}

int PROGRAM_SCRIPT_GAME::CountScenes(std::uint32_t sideMask, std::uint32_t kindMask) {
    return TERRAIN_WORLD::CountScenes(static_cast<int>(sideMask), static_cast<int>(kindMask));
}

int PROGRAM_SCRIPT_GAME::SceneKind(std::uint32_t unit) {
    const TERRAIN_WORLD::TRN_SCENE* scene = AI::AsTrnScene(AI::UNIT_TREE::Find(unit));
    // -1 marks a handle that leads to no scene, which keeps it apart from a scene whose kind is 0.
    return scene != nullptr ? scene->Kind() : -1;
}

bool PROGRAM_SCRIPT_GAME::OnCarrierAxis() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr || !plane->InWorld())
        return false;
    const VECTOR3 at = plane->GetPosition();
    // Only the deck with the nearest origin is measured. Being in line with a farther deck of the
    // same side does not count.
    const TERRAIN_WORLD::AIRFIELD* deck = NearestDeck(at, plane->GetSide());
    return deck != nullptr && OffAxis(at, *deck) <= kCarrierAxisHalfWidth;
}

}  // namespace SORTIE
