#include "planes/hosts/program_wing_parachutists.h"

#include <memory>
#include <vector>

#include "core/base/debug_log.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "planes/weapons/gun_manager.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

// Across the player's plane: the wing tips' middle; the height of the wings.
constexpr float kWingMiddleAcross = 2.8f;
constexpr float kWingHeight = -0.5f;
// Ahead of the player's plane while the canopy opens.
constexpr float kOpeningAhead = 30.0f;
// Ticks it hangs in the wing's path.
constexpr int kTicksInWingPath = 10;
// On the gun line: this far ahead of the muzzle, for this many ticks.
constexpr float kGunLineAhead = 25.0f;
constexpr int kTicksOnGunLine = 100;

struct HELD_AHEAD {
    PLANES::PARACHUTER* parachutist;
    int across;
    int ticksInPath = 0;
};

std::vector<HELD_AHEAD>& HeldAhead() {
    static std::vector<HELD_AHEAD> held;
    return held;
}

bool ParachutistStillListed(const PLANES::PARACHUTER* parachutist) {
    const PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i) == parachutist)
            return true;
    return false;
}

// A point of the player's plane's model frame in the world.
VECTOR3 InPlayersPlaneFrame(const PLANES::PLANE& player, const VECTOR3& local) {
    VECTOR3 world;
    TransformByMatrix3(world, local, player.Model()->localMatrix);
    world.VectorAdd(player.ModelPosition());
    return world;
}

// The figure stands in the player's plane's frame (its rows: right, forward,
// up), so the points down its middle meet the same box however the plane
// banks.
void AlignWithPlayersPlane(PLANES::PARACHUTER& parachutist, const PLANES::PLANE& player) {
    const MATRIX4& frame = player.Model()->localMatrix;
    const auto row = [&frame](int r) {
        VECTOR3 axis;
        VectorNormalizeTo(axis, VECTOR3{frame.m[r][0], frame.m[r][1], frame.m[r][2]});
        return axis;
    };
    parachutist.SetAxes(row(1), row(0), row(2));
}

const char* PathPlace(int across) {
    if (across == kOnGunLine)
        return "gun line";
    return across < 0 ? "left wing" : across > 0 ? "right wing" : "fuselage";
}

// Where it is held in the player's plane's model frame (right, forward,
// up): the flight model's element positions run right, up, forward, and a
// fixed gun fires straight ahead of its muzzle.
bool HeldPlace(int across, bool hanging, const PLANES::PLANE& player, VECTOR3& local) {
    if (across != kOnGunLine) {
        local = VECTOR3{kWingMiddleAcross * static_cast<float>(across), hanging ? 0.0f : kOpeningAhead,
                        kWingHeight};
        return true;
    }
    const PLANES::GUN_MANAGER& guns = player.Guns();
    if (guns.FixedCount() == 0)
        return false;
    const VECTOR3& muzzle = guns.FixedGun(0).position;
    local = VECTOR3{muzzle.x, muzzle.z + kGunLineAhead, muzzle.y};
    return true;
}

// Answers whether it is still held.
bool HoldInPath(HELD_AHEAD& held, const PLANES::PLANE& player) {
    PLANES::PARACHUTER& p = *held.parachutist;
    const bool hanging = p.State() == PLANES::PARACHUTER::kUnderCanopy;
    if (p.State() > PLANES::PARACHUTER::kUnderCanopy)
        return false;
    if (hanging && held.ticksInPath++ == 0)
        DebugLogPrintf(nullptr, "Parachutist in the player's path: %s at the %s\n", p.Name().c_str(),
                       PathPlace(held.across));
    if (held.ticksInPath > (held.across == kOnGunLine ? kTicksOnGunLine : kTicksInWingPath))
        return false;
    VECTOR3 local;
    if (!HeldPlace(held.across, hanging, player, local))
        return false;
    p.SetVelocity(VECTOR3{0.0f, 0.0f, 0.0f});
    AlignWithPlayersPlane(p, player);
    p.SetPosition(InPlayersPlaneFrame(player, local));
    return true;
}

}  // namespace

void HangParachutistAhead(PLANES::PLANE& source, int across) {
    const PLANES::PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player == nullptr || !player->InWorld() || player->Model() == nullptr)
        return;
    PLANES::PARACHUTER& p =
        PLANES::Parachutists().Add(std::make_unique<PLANES::PARACHUTER>(source, false, false, nullptr));
    p.OpenParachute();
    HELD_AHEAD held{&p, across};
    HoldInPath(held, *player);
    HeldAhead().push_back(held);
}

void HoldParachutistsAhead() {
    const PLANES::PLANE* player = PLANES::PLAYER_PLANE::Current();
    std::vector<HELD_AHEAD>& held = HeldAhead();
    for (std::size_t i = 0; i < held.size();) {
        const bool kept = player != nullptr && player->InWorld() && player->Model() != nullptr &&
                          ParachutistStillListed(held[i].parachutist) && HoldInPath(held[i], *player);
        if (kept)
            ++i;
        else
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ForgetParachutistsAhead() {
    HeldAhead().clear();
}

}  // namespace PLANES
