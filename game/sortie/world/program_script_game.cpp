/*
 * Lets mission scripts act on the world: make and query units, send texts to the session, place
 * the player's plane, read the map and play a sound. Scripts hold units as number handles, looked
 * up afresh on each call, so a unit that has gone gives a neutral answer such as 0, false or an
 * empty string. Where a unit is used as a place, a handle may also name a target point, for which
 * a placeholder unit stands in. The session, the world and the map grid are tested before use,
 * since a script can run without them.
 */
#include "sortie/world/program_script_game.h"

#include <array>
#include <cmath>
#include <memory>

#include "ai/framework/unit.h"
#include "ai/framework/unit_factory.h"
#include "ai/framework/unit_tree.h"

#include "base/interfaces.h"
#include "cockpit/unit_missions.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "hud/map_coords.h"
#include "net/client/game_client.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "script/host_functions.h"
#include "sound/sound_sources.h"
#include "world/world_queries.h"

namespace SORTIE {

namespace {

// A client whose connection is lost counts as none, so the send methods below drop their message
// and InSession is false.
NET::VNET* Client() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr && !client->ConnectionLost() ? client : nullptr;
}

bool WorldLoaded() {
    return GAME::IsInstalled<WORLD_QUERIES>() && GAME::Use<WORLD_QUERIES>().WorldLoaded();
}

// The map grid needs the map's world with its size assigned.
bool MapGridKnown() {
    return WorldLoaded() && MapGridAssigned();
}

// The script's sound while it plays.
GAME::SOUND::SOURCE*& ScriptSound() {
    // Handed out by reference, so the callback and PlaySound share one slot, which is null while
    // no script sound plays.
    static GAME::SOUND::SOURCE* sound = nullptr;
    return sound;
}

// The sound module calls this with a non-zero value when the source is added and zero when it
// goes. The slot is cleared only by the source it holds, so the late end of an old sound can't
// wipe out a newer one.
void KeepScriptSound(GAME::SOUND::SOURCE* source, int added) {
    if (added != 0)
        ScriptSound() = source;
    else if (ScriptSound() == source)
        ScriptSound() = nullptr;
}

// A target point as a unit the made units can be placed at: one
// placeholder per ring slot, moved to the slot's point when used.
class POINT_UNIT : public AI::UNITI {
public:
    const char* GetName() const override { return "DUMMY1"; }
    const char* GetClassName() const override { return "DUMMY"; }
    // The placeholder belongs to no side.
    int GetSide() const override { return -1; }
    VECTOR3 GetPosition() const override { return at; }
    VECTOR3 at{0.0f, 0.0f, 0.0f};
};

// Clearing the tag bits from the handle leaves the slot number, so a handle made of the tag and 3
// uses units[3]. The caller must have found the point for this handle first, as nothing checks the
// index here.
AI::UNITI* PointUnit(const SCRIPT::TARGET_POINT& point, std::uint32_t handle) {
    static std::array<std::unique_ptr<POINT_UNIT>, SCRIPT::kTargetPoints> units;
    std::unique_ptr<POINT_UNIT>& unit = units[handle & ~SCRIPT::kTargetPointTag];
    if (unit == nullptr)
        unit = std::make_unique<POINT_UNIT>();
    // The placeholder is reused and moved on each call, so a pointer kept from an earlier call
    // with the same slot shows the new place.
    unit->at = VECTOR3{point.x, point.y, point.z};
    return unit.get();
}

// The live unit of a handle, or the placeholder of a target point.
AI::UNITI* UnitOrPoint(std::uint32_t handle) {
    // Target points are tried first; a handle that names none is looked up in the unit tree.
    if (const SCRIPT::TARGET_POINT* point = SCRIPT::FindTargetPoint(handle))
        return PointUnit(*point, handle);
    return AI::UNIT_TREE::Find(handle);
}

}  // namespace

// Returns the handle of the one unit the factory gives back, whatever the count, or 0 if the place
// is unknown or nothing was made.
std::uint32_t PROGRAM_SCRIPT_GAME::CreateUnits(const std::string& type, std::uint32_t beside,
                                               std::int32_t count) {
    AI::UNITI* owner = UnitOrPoint(beside);
    if (owner == nullptr)
        return 0;
    const AI::UNITI* made = AI::CreateUnitByTypeName(type.c_str(), owner, count);
    return made != nullptr ? made->Handle() : 0;
}

void PROGRAM_SCRIPT_GAME::CreateDynamicMission(bool flag, std::int32_t b, std::int32_t a,
                                               const std::string& text, std::uint32_t unit) {
    if (AI::UNITI* found = UnitOrPoint(unit))
        COCKPIT::DYNMISSION2::Create(flag ? 1 : 0, b, a, text.c_str(), found);
}

// Asks the unit tree alone, without the target points that CreateUnits accepts.
bool PROGRAM_SCRIPT_GAME::UnitExists(std::uint32_t unit) {
    return AI::UNIT_TREE::Find(unit) != nullptr;
}

void PROGRAM_SCRIPT_GAME::Activate(std::uint32_t unit) {
    if (AI::UNITI* found = AI::UNIT_TREE::Find(unit))
        found->Activate();
}

// On false the place is left as the caller had it.
bool PROGRAM_SCRIPT_GAME::UnitPlace(std::uint32_t unit, SCRIPT_UNIT_PLACE& place) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    if (found == nullptr)
        return false;
    const VECTOR3 at = found->GetPosition();
    const VECTOR3 direction = found->GetDirection();
    place.position[0] = at.x;
    place.position[1] = at.y;
    place.position[2] = at.z;
    place.direction[0] = direction.x;
    place.direction[1] = direction.y;
    place.direction[2] = direction.z;
    return true;
}

std::string PROGRAM_SCRIPT_GAME::UnitName(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    // The name is tested as well as the unit, because a std::string must not be built from a null
    // pointer.
    return found != nullptr && found->GetName() != nullptr ? found->GetName() : std::string();
}

std::string PROGRAM_SCRIPT_GAME::UnitClassName(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    return found != nullptr && found->GetClassName() != nullptr ? found->GetClassName() : std::string();
}

// 0 is also the answer for a missing unit; UnitExists tells the two apart.
int PROGRAM_SCRIPT_GAME::UnitSide(std::uint32_t unit) {
    const AI::UNITI* found = AI::UNIT_TREE::Find(unit);
    return found != nullptr ? found->GetSide() : 0;
}

bool PROGRAM_SCRIPT_GAME::InSession() {
    return Client() != nullptr;
}

void PROGRAM_SCRIPT_GAME::SendText(int side, const std::string& text) {
    if (NET::VNET* client = Client())
        client->SendCode66Text(text.c_str(), side);
}

void PROGRAM_SCRIPT_GAME::SendValueText(int side, int value, const std::string& text) {
    if (NET::VNET* client = Client())
        client->SendCode121Text(text.c_str(), value, side);
}

void PROGRAM_SCRIPT_GAME::SendMessage(const std::vector<std::uint8_t>& message) {
    // An empty message is not sent.
    if (NET::VNET* client = Client(); client != nullptr && !message.empty())
        client->SendGame(message.data(), static_cast<int>(message.size()));
}

std::uint32_t PROGRAM_SCRIPT_GAME::PlayerUnit() {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // A plane that exists but is not in the world gives 0, as if there were none.
    return plane != nullptr && plane->InWorld() ? plane->Handle() : 0;
}

void PROGRAM_SCRIPT_GAME::PlacePlayerPlane(std::int32_t x, std::int32_t y, std::int32_t z,
                                           std::int32_t heading) {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr)
        return;
    // The plane is taken out of the world before it is placed anew.
    plane->LeaveWorld();
    // The heading is in degrees, with 0 along +y and 90 along +x: 90 becomes about 1.571 radians,
    // whose sine and cosine give a facing of (1, 0, 0).
    const float angle = static_cast<float>(heading) * 2.0f * 3.14159265f / 360.0f;
    const VECTOR3 at{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    const VECTOR3 facing{std::sin(angle), std::cos(angle), 0.0f};
    plane->PlaceForStart(false, &at, &facing);
    // Sets the current view mode again with the plane as its object; a view that was never set is
    // left alone.
    const int mode = COCKPIT::View().mode;
    if (mode != COCKPIT::VIEW_UNSET)
        COCKPIT::SetViewMode(mode, plane, true);
}

bool PROGRAM_SCRIPT_GAME::SidesEnemies(int a, int b) {
    // Without a plane world no two sides count as enemies.
    return GAME::IsInstalled<PLANES::PLANE_WORLD>() && GAME::Use<PLANES::PLANE_WORLD>().AreSidesHostile(a, b);
}

// Until the grid is known the base class makes the text.
std::string PROGRAM_SCRIPT_GAME::MapText(float x, float y) {
    if (!MapGridKnown())
        return MISSION_SCRIPT_GAME::MapText(x, y);
    return MapCoordToText(VECTOR3{x, y, 0.0f});
}

bool PROGRAM_SCRIPT_GAME::MapPlace(const std::string& text, float& x, float& y, float& z) {
    if (!MapGridKnown())
        return false;
    const VECTOR3 place = TextToMapCoord(text.c_str(), false);
    x = place.x;
    y = place.y;
    z = place.z;
    // A negative height marks a text that gave no place. The three outputs have been written by
    // then, so they hold good only when this returns true; without a map grid they are not
    // touched.
    return place.z >= 0.0f;
}

float PROGRAM_SCRIPT_GAME::GroundHeight(float x, float y) {
    return WorldLoaded() ? GetGroundHeight(VECTOR3{x, y, 0.0f}) : 0.0f;
}

// Number 0 does nothing and leaves a playing sound alone; another number replaces it.
void PROGRAM_SCRIPT_GAME::PlaySound(int number) {
    if (number == 0)
        return;
    if (GAME::SOUND::SOURCE* playing = ScriptSound()) {
        // The slot is emptied before the delete, so a removal callback during it finds nothing of
        // its own to clear.
        ScriptSound() = nullptr;
        GAME::SOUND::DeleteSource(playing);
    }
    // The slot is filled by the callback and not here, so it stays null if no source is added.
    GAME::SOUND::CreateCameraSourceEx(number, &KeepScriptSound);
}

}  // namespace SORTIE
