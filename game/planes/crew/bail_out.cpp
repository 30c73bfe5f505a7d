// The plane's side of parachutes: the crew abandoning a crippled plane one
// by one (the pilot last), a transport's paratroopers and containers
// dropped at intervals, and cargo units lost to hits reported online.

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "defs/game_def.h"
#include "flight/stores/cargo_drop.h"
#include "planes/core/plane.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_world.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/parachutist_host.h"
#include "planes/crew/paratrooper_traffic.h"
#include "planes/weapons/gun_manager.h"

namespace PLANES {

namespace {

constexpr std::uint32_t kAbandonBits = 0x1 | 0x8;
constexpr std::uint32_t kPilotKilled = 0x4;
constexpr std::uint32_t kAbandoned = 0x8;
constexpr std::uint32_t kJumpSteps = 50;
constexpr float kExitWidth = 1.0f;
// The injury at which abandoning a plane counts as its kill when an attacker
// is known: the game's integrity threshold of the exit command (half the
// plane's strength).
constexpr int kKillInjuryPercent = 50;
// Airspeed readings above which a dropped unit dies, with the mask of the
// random word that must be 0 for it (none for the first).
struct DEADLY_SPEED {
    float speed;
    std::uint32_t mask;
};
constexpr DEADLY_SPEED kDeadlySpeeds[] = {
    {111.7362f, 0u}, {101.7362f, 1u}, {92.7362f, 3u}, {84.7362f, 7u}, {80.45f, 15u}};

PARACHUTIST_HOST* Host() {
    return GAME::IsInstalled<PARACHUTIST_HOST>() ? &GAME::Use<PARACHUTIST_HOST>() : nullptr;
}

bool IsPlayers(const PLANE& plane) {
    return GAME::IsInstalled<PLANE_STATE_HOST>() && GAME::Use<PLANE_STATE_HOST>().IsPlayerPlane(plane);
}

bool Online() {
    return GAME::IsInstalled<PLANE_WORLD>() && GAME::Use<PLANE_WORLD>().Online();
}

// Whether a unit dropped at this airspeed reading dies at once.
bool DiesAtDrop(float airspeed, std::uint32_t random) {
    for (const DEADLY_SPEED& deadly : kDeadlySpeeds)
        if (airspeed > deadly.speed && (random & deadly.mask) == 0)
            return true;
    return false;
}

// The game definition's limit of paratroopers in the air (0 none), 1 without one.
int ParatrooperLimit() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->limitedParatroopers : 1;
}

// Local paratroopers under their canopies or falling.
int ParatroopersInTheAir() {
    const PARACHUTISTS& list = Parachutists();
    int count = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const PARACHUTER& p = *list.At(i);
        count +=
            p.Kind() == PARACHUTER::kParatrooper && !p.IsRemote() && p.State() < PARACHUTER::kLanded ? 1 : 0;
    }
    return count;
}

// A speed reading at which a standing transport's door may open at once.
constexpr float kStandingGroundSpeed = 3.0f;

}  // namespace

bool PLANE::StartDrop() {
    if (bombSalvo == 0)
        return false;
    if (cargoDropping != 0)
        return true;
    const bool standingWithTroops = flightState == 0 && cargoKind == 1 && paratrooperCount > 0;
    if (standingWithTroops) {
        const bool enginesRun = !AllEnginesStopped();
        if (groundSpeed <= kStandingGroundSpeed) {
            // The troops leave through the open door on the ground.
            OpenCargoDoor(1);
            if (enginesRun)
                CloseCargoDoor(0);
            return false;
        }
        if (!enginesRun)
            return false;
        CloseCargoDoor(0);
        return false;
    }
    const int before = cargoDropRemaining;
    if (!StartCargoDrop()) {
        CloseCargoDoor(0);
        return false;
    }
    OpenCargoDoor(0);
    // With room for more paratroopers in the air a run of the whole list
    // is opened to the run's limit.
    const int limit = ParatrooperLimit();
    const bool room = limit == 0 || (limit > 1 && ParatroopersInTheAir() < limit - 1);
    if (room && cargoDropRemaining < bombSalvo && cargoDropRemaining > before &&
        cargoDropRemaining == paratrooperCount)
        cargoDropRemaining = bombSalvo;
    cargoDropping = 1;
    return true;
}

bool PLANE::CanBailOut() const {
    return (flightState == 1 || flightState == 2) && (stateFlags & (kPilotKilled | kAbandoned)) == 0;
}

void PLANE::BailOut() {
    Guns().ReleaseTrigger(2);
    if ((flightState != 1 && flightState != 2) || (stateFlags & kAbandoned) != 0 || bailOutTime_ != 0)
        return;
    const float health = std::min(pilotHealth + 50.0f, 100.0f);
    const int wanted = static_cast<int>(std::lround(health * static_cast<float>(crewAlive) * 0.01f));
    const int n = std::min<int>(crewAlive, std::max(1, wanted));
    crewAlive = static_cast<std::int16_t>(n);
    if (n <= 0) {
        if ((stateFlags & kPilotKilled) == 0)
            stateFlags |= kAbandonBits;
        return;
    }
    bailOutTime_ = std::max<std::uint32_t>(stepCount, 1u);
    const int crewNumber = HitGeometry().crew;
    if (n == crewNumber && crewNumber > 1)
        crewAlive = static_cast<std::int16_t>(
            1 + static_cast<int>(GAME::TABLE_RANDOM::Next() % static_cast<std::uint32_t>(crewNumber)));
    OpenCanopy(0);
    if (cargoKind == 1 && paratrooperCount > 0) {
        OpenCargoDoor(0);
        cargoDropping = 1;
        cargoDropStep = stepCount;
        cargoDropRemaining = 48;
        bombSalvo = 48;
        bombInterval = 5;
    } else if (crewAlive > 2) {
        OpenCargoDoor(0);
    }
    if (PARACHUTIST_HOST* host = Host())
        host->PlaneAbandoned(*this, !Attackers().empty() && GetInjuryPercent() >= kKillInjuryPercent);
}

void PLANE::BailOutStep() {
    if (bailOutTime_ == 0)
        return;
    if (crewAlive <= 0) {
        bailOutTime_ = 0;
        if ((stateFlags & kPilotKilled) == 0)
            stateFlags |= kAbandonBits;
        return;
    }
    if (canopy_.state != 0 && canopy_.state != 2 && canopy_.state != 4)
        OpenCanopy(0);
    if (stepCount > bailOutTime_ + kJumpSteps)
        Jump();
}

// One person leaves: the player last from his own plane, else a crew member,
// the last of them as the pilot; from alternate sides of the fuselage.
void PLANE::Jump() {
    const bool last = crewAlive == 1;
    const bool pilot = last && (stateFlags & kPilotKilled) == 0;
    const bool players = pilot && IsPlayers(*this);
    auto parachutist = std::make_unique<PARACHUTER>(*this, pilot, players, nullptr);
    float aside = 0.0f;
    if (last)
        aside = flightState > 1 ? 0.2f * kExitWidth : -1.0f;
    else
        aside = (crewAlive & 1) != 0 ? -0.34f * kExitWidth : 0.34f * kExitWidth;
    const VECTOR3 forward = GetForward();
    VECTOR3 side{forward.y, -forward.x, 0.0f};
    const float length = std::sqrt(side.VectorLengthSquared());
    if (length > 1e-4f) {
        side.VectorScale(aside / length);
        VECTOR3 at = parachutist->Position();
        at.VectorAdd(side);
        parachutist->SetPosition(at);
    }
    Parachutists().Add(std::move(parachutist));
    --crewAlive;
    bailOutTime_ = std::max<std::uint32_t>(stepCount, 1u);
    if (players) {
        Guns().ReleaseTrigger(2);
        if (PARACHUTIST_HOST* host = Host())
            host->PlayerBailedOut(*this);
    }
}

bool PLANE::DropStep() {
    if (cargoDropping == 0)
        return false;
    CARGO_CONTENTS contents;
    if (DropNextCargoUnit(&contents) && !IsRemote()) {
        const PARACHUTE_DROP drop{contents.kind, contents.mass, contents.part1, contents.part0};
        PARACHUTER& unit = Parachutists().Add(std::make_unique<PARACHUTER>(*this, false, false, &drop));
        if (DiesAtDrop(indicatedAirspeed, GAME::TABLE_RANDOM::Next()))
            unit.TakeDamage(0, -1, 1000.0f);
    }
    if (cargoDropRemaining == 0 || paratrooperCount <= 0) {
        cargoDropping = 0;
        CloseCargoDoor(0);
        return false;
    }
    return true;
}

void PLANE::OnCargoLost(int count) {
    if (count <= 0 || IsRemote() || !Online())
        return;
    SendParatroopersSpent(Side(), count);
    if (PARACHUTIST_HOST* host = Host())
        host->ParatroopersLost(Side(), count);
}

}  // namespace PLANES
