// The player's autopilot task and its command.

#include "pilots/tasks/auto_player.h"

#include <cmath>
#include <memory>

#include "ai/framework/ai_console_command.h"
#include "ai/framework/ascii_commands.h"
#include "ai/framework/unit_tree.h"
#include "ai/ground/marker_units.h"
#include "ai/ground/scene_unit.h"
#include "ai/guns/gun_target.h"
#include "base/small_utilities.h"
#include "pilots/pilot_plane.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/tasks/wingman.h"
#include "pilots/tasks/wingman_command.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace PILOTS {

namespace {

// Half the side of the square searched around the plane; FlyOn also takes it as the distance
// beyond which it aims short of a scene.
constexpr float kBoxHalf = 2900.0f;
constexpr float kBoxHalfHeight = 2000.0f;
constexpr float kAnyArmour = 1e30f;

// The program's scenes: the nearest whose unit is hostile to the plane.
AI::UNITI* NearestHostileScene(AI::UNITI& plane, const AI::UNITI* skip) {
    // Distance is measured in x and y only, so height plays no part. The unit in skip is compared
    // by address and left out: when it is the sole hostile scene the result is null, and FlyOn
    // then treats the map as having none.
    const VECTOR3 at = plane.GetPosition();
    AI::UNITI* best = nullptr;
    float bestSq = 0.0f;
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes) {
        AI::UNITI* unit = scene->unitHandle != 0 ? AI::UNIT_TREE::Find(scene->unitHandle) : nullptr;
        if (unit == nullptr || unit == skip || !plane.IsEnemyOf(*unit))
            continue;
        const VECTOR3 p = unit->GetPosition();
        const float dSq = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (best == nullptr || dSq < bestSq) {
            best = unit;
            bestSq = dSq;
        }
    }
    return best;
}

bool Push(AI::TASKFACTORYI* factory, AI::UNITI& unit, void* param) {
    return factory != nullptr && factory->PushTask(&unit, param) == 0;
}

// The point lives only until this function returns, so the flyTo factory has to take what it needs
// from it during PushTask and must not keep its address.
void PushFlyTo(AI::UNITI& unit, const VECTOR3& at) {
    AI::DUMMYUNIT point;
    point.position = at;
    point.radius = 150.0f;
    Push(TaskFactoryRoles().flyTo, unit, &point);
}

std::unique_ptr<AI::STATICASCII_FVOID>& Command() {
    static std::unique_ptr<AI::STATICASCII_FVOID> command;
    return command;
}

void ConsoleAutoPlayer() {
    RunAndPrintReply(&AutoPlayerCommand);
}

}  // namespace

// Returns a reference, so assigning to it swaps the search for every later FlyOn. FlyOn calls
// through it without a test, so it must not be set to null.
HOSTILE_SCENE_FINDER& HostileSceneFinder() {
    static HOSTILE_SCENE_FINDER finder = &NearestHostileScene;
    return finder;
}

void PT_PLAYER::Start(TASK_PLANE* plane) {
    // Update does nothing while a manoeuvre is current, so one left from before would delay the
    // first decision.
    if (plane->Pilot().CurrentManeuver() != nullptr)
        plane->Pilot().ResetManeuver();
    lastScene = nullptr;
}

void PT_PLAYER::Finish(TASK_PLANE* plane) {
    if (plane->IsUserPlane())
        plane->HandToPlayer();
    else
        plane->Pilot().ResetManeuver();
}

void PT_PLAYER::Update(TASK_PLANE* plane) {
    if (plane->Pilot().CurrentManeuver() != nullptr)
        return;
    const TASK_PLANE_FACTS f = plane->Facts();
    if (f.outOfFight) {
        plane->Unit().PopTask();
        return;
    }
    // 1800 seconds is half an hour, and the limit itself still hunts. Past it the plane stops
    // hunting even with weapons and fuel left.
    if (!HasSpentWeapons(f) && f.flightSeconds <= 1800.0f) {
        Hunt(*plane);
        return;
    }
    // Landing goes on top and this task stays beneath it. If Update runs again with flightState 0,
    // this test fails and the task pops itself.
    if (plane->Pilot().State().flightState != 0 && f.flightSeconds > 60.0f) {
        Push(TaskFactoryRoles().landing, plane->Unit(), nullptr);
        return;
    }
    plane->Unit().PopTask();
}

void PT_PLAYER::Hunt(TASK_PLANE& plane) {
    AI::UNITI& unit = plane.Unit();
    const VECTOR3 at = unit.GetPosition();
    const std::uint32_t mask = unit.GetEnemyMask();
    const VECTOR3 low{at.x - kBoxHalf, at.y - kBoxHalf, at.z - kBoxHalfHeight};
    const VECTOR3 high{at.x + kBoxHalf, at.y + kBoxHalf, at.z + kBoxHalfHeight};
    AI::GUNTARGET* self = unit.GetGunTarget();
    // Air targets come first; the ground is searched only when the same box holds none. For a
    // plane at z 1500 the box reaches from -500 to 3500.
    AI::GUNTARGET* target = AI::FindAirTarget(mask, kAnyArmour, at, low, high, self);
    if (target == nullptr)
        target = AI::FindGroundTarget(mask, kAnyArmour, at, low, high, self);
    AI::UNITI* targetUnit = target != nullptr ? target->AsUnit() : nullptr;
    if (targetUnit != nullptr) {
        // Remembered before the attack is pushed, so even if that push is refused, FlyOn below
        // looks for a different scene.
        if (AI::UNITI* group = targetUnit->GetGroup(); group != nullptr && AI::AsTrnScene(group) != nullptr)
            lastScene = group;
        if (unit.PushTaskOfKind(AI::kTaskKindAttack, targetUnit) == 0) {
            // Take-off is pushed after the attack so that it lies on top and runs first, with the
            // attack waiting under it.
            if (plane.Pilot().State().flightState == 0) {
                AI::DUMMYUNIT here;
                here.position = at;
                here.radius = 150.0f;
                Push(TaskFactoryRoles().takeOff, unit, &here);
            }
            return;
        }
    }
    // Reached both when nothing was found and when the attack was refused.
    FlyOn(plane);
}

void PT_PLAYER::FlyOn(TASK_PLANE& plane) {
    AI::UNITI& unit = plane.Unit();
    const PILOT_PLANE_STATE& s = plane.Pilot().State();
    const VECTOR3 at = unit.GetPosition();
    AI::UNITI* scene = HostileSceneFinder()(unit, lastScene);
    const std::uint32_t r = GAME::TABLE_RANDOM::Next();
    // Ten random bits give an angle from -pi/2 to just under 0: 0 gives -90 degrees, 512 gives
    // -45. Added to the heading it points ahead and to the left.
    const float a = static_cast<float>((r >> 8) & 1023u) * 3.1415927f / 2048.0f - 1.5707964f;
    VECTOR3 to{};
    if (scene == nullptr) {
        if (s.flightState == 1 || s.flightState == 2) {
            Push(TaskFactoryRoles().landing, unit, nullptr);
            return;
        }
        to =
            VECTOR3{at.x + 2500.0f * std::sin(a + s.heading), at.y + 2500.0f * std::cos(a + s.heading), 0.0f};
    } else {
        lastScene = scene;
        to = scene->GetPosition();
        const float dx = at.x - to.x, dy = at.y - to.y;
        const float d = std::hypot(dx, dy);
        // Aims 2200 short of the scene on the plane's side: from 10000 away the point lies 7800
        // ahead. Nearer than the limit the scene itself is the aim, and the division never meets a
        // zero d.
        if (d > kBoxHalf) {
            to.x += dx / d * 2200.0f;
            to.y += dy / d * 2200.0f;
        }
        // A scatter of up to 100 on each axis; at -45 degrees it adds about 71 to x and takes 71
        // from y.
        to.x -= 100.0f * std::sin(a);
        to.y -= 100.0f * std::cos(a);
    }
    const std::uint32_t r2 = GAME::TABLE_RANDOM::Next();
    // Needs the final x and y, since the height is 1200 to 1711 above the ground at that very
    // point. It replaces whatever z was set before.
    to.z = plane.Pilot().GroundHeightAt(to.x, to.y) + static_cast<float>((r2 >> 8) & 511u) + 1200.0f;
    PushFlyTo(unit, to);
}

void AutoPlayerCommand() {
    if (NetworkSessionConnected()) {
        AI::SetReply("AutoPlayer: refused while a network session is connected");
        return;
    }
    // Set ahead of the checks so that each early return below leaves the failure reply standing.
    AI::SetReply("Cant Set AutoPlayer()");
    const PLAYER_WINGMAN_LOOKUPS& find = PlayerWingmanLookups();
    AI::UNITI* user = find.user != nullptr ? find.user() : nullptr;
    AI::TASKFACTORYI* factory = FindPlaneTaskFactory("PLNPLAYERFACTORY");
    if (!IsPlaneUnit(user) || factory == nullptr)
        return;
    // A refused push keeps the refusal's reply.
    if (factory->PushTask(user, nullptr) == 0)
        AI::SetReply("Set AutoPlayer()");
}

// Start and Stop work on the same holder from Command(), so the registration made here is the one
// removed there.
void StartAutoPlayerCommand() {
    RegisterPlayerCommand(Command(), {"AutoPlayer", "the computer flies and fights with your plane",
                                      &AutoPlayerCommand, &ConsoleAutoPlayer});
}

void StopAutoPlayerCommand() {
    UnregisterPlayerCommand(Command(), "AutoPlayer");
}

}  // namespace PILOTS
