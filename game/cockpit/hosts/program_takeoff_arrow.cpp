/*
 * Gives the player's plane a take-off arrow for a ground placement, watches it on each update, and
 * removes it when the take-off check says so. UpdateTakeOffArrow drives everything: without an
 * arrow it decides whether to make one, with one it asks CheckArrowTakeOff what to do. One static
 * ARROW holds the object, its scene node and world, and the placement it was made for, which
 * outlives the object so that a placement gets its arrow once. While drawn, the arrow reads plane
 * and camera through PLAYER_ARROW_SOURCE.
 */
#include "cockpit/hosts/program_takeoff_arrow.h"

#include <cmath>

#include "base/events/game_clock.h"
#include "cockpit/cockpit_descr.h"
#include "cockpit/displays/takeoff_arrow.h"
#include "cockpit/displays/takeoff_arrow_object.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "mission/records/game_log.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_world.h"

namespace COCKPIT {

namespace {

constexpr int kArrowModelEntry = 6;
constexpr int kTakeOffText = 971;

// Kind of the plane's airfield, or -1 when it has none.
int AirfieldKind(const PLANES::PLANE& plane) {
    return plane.Airfield() != nullptr ? plane.Airfield()->kind : -1;
}

bool PilotEyeView(int mode) {
    return mode == COCKPIT::VIEW_FULLSCREEN || mode == COCKPIT::VIEW_COCKPIT ||
           mode == COCKPIT::VIEW_FULLSCREEN_LOOK || mode == COCKPIT::VIEW_BOMBSIGHT;
}

// Supplies the arrow's draw controller with the camera, take-off direction and frame time, read
// afresh from the current plane and world at each call, so no pointer to either is kept.
class PLAYER_ARROW_SOURCE : public COCKPIT::ARROW_SOURCE {
public:
    bool ReadArrowFrame(COCKPIT::ARROW_FRAME& out) const override {
        const PLANES::PLANE* plane = PLANES::PLAYER_PLANE::Current();
        TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
        // False unless the view's target is the player's plane and that plane has an airfield. The
        // camera matrix is asked for last, so out is not touched when an earlier condition fails.
        if (plane == nullptr || world == nullptr || plane->Airfield() == nullptr ||
            COCKPIT::View().target != plane || !world->GetCameraMatrix(out.camera))
            return false;
        const TERRAIN_WORLD::AIRFIELD& airfield = *plane->Airfield();
        VECTOR3 d{airfield.end.x - airfield.start.x, airfield.end.y - airfield.start.y, 0.0f};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Unit vector along the field in the ground plane: start (0, 0) and end (30, 40) give
        // length 50 and direction (0.6, 0.8, 0). When start and end coincide the division is
        // skipped and the direction stays as the caller had it.
        if (length > 0.0001f)
            out.takeOffDirection = {d.x / length, d.y / length, 0.0f};
        out.pilotEyeView = PilotEyeView(COCKPIT::View().mode);
        out.frameTime = GAME::GAME_TIME::GetFrameTime();
        return true;
    }
};

// The object, node and world are set together and cleared together. madeFor and madeAtStart
// survive the removal, otherwise the next update would make the arrow again.
struct ARROW {
    OBJECT* object = nullptr;  // owned
    SCENE::OBJECT_LIST::NODE* node = nullptr;
    TERRAIN_WORLD::TRN_WORLD* world = nullptr;
    // The plane and its placement the arrow was last made for: each start
    // of a flight and each placement again on the ground (a relocation, a
    // restart) makes it once, while none is left.
    const PLANES::PLANE* madeFor = nullptr;
    // The plane's StartCount at the last attempt; -1 before the first.
    int madeAtStart = -1;
    PLAYER_ARROW_SOURCE source;
};

ARROW& Arrow() {
    static ARROW arrow;
    return arrow;
}

// The model's name from the objects' name table: a relative name inside the data tree.
const char* ArrowModelName() {
    const GAME::STRING_TABLE* table = GAME::ObjectTextTable();
    const char* name = table != nullptr ? table->GetString(kArrowModelEntry) : nullptr;
    // A missing, empty or refused name all end as null, so MakeArrow has one case to handle.
    if (name == nullptr || *name == '\0' || !COCKPIT::IsSafeModelName(name))
        return nullptr;
    return name;
}

void MakeArrow(const PLANES::PLANE& plane, TERRAIN_WORLD::TRN_WORLD& world) {
    ARROW& arrow = Arrow();
    // Noted before loading, so a missing name or failed load is not tried again on every update
    // for the same placement.
    arrow.madeFor = &plane;
    arrow.madeAtStart = plane.StartCount();
    const char* name = ArrowModelName();
    if (name == nullptr) {
        DebugLogPrintf(nullptr, "Take-off arrow: no model name\n");
        return;
    }
    try {
        MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kReloadCategory);
        arrow.object = OBJECT_MODELS::Current().Load(name, INTERFACE_OBJECT::kReloadCategory);
    } catch (const CORE::Exception& failure) {
        DebugLogPrintf(nullptr, "Take-off arrow %s not loaded: %s\n", name, failure.what());
        return;
    }
    if (arrow.object == nullptr)
        return;
    arrow.object->clipFlag = 0;
    // The controller keeps the address of the source, which lives in the static ARROW and so
    // outlasts the object.
    arrow.object->controllers.AddAttached(COCKPIT::ARROW3D_DRAW_CNTRL(&arrow.source), false, *arrow.object);
    arrow.node = world.MainScene().AddCamDepended(arrow.object);
    arrow.world = &world;
    DebugLogPrintf(nullptr, "Take-off arrow made: %s\n", name);
}

// The take-off message goes to the flight messages' receivers and, while
// they show nothing of their own, to the event log.
void PostTakeOff() {
    const PLANES::FLIGHT_SENTENCE message =
        PLANES::ShowTableMessage(kTakeOffText, {FormatClock(LocalTimeMinutes()).c_str()});
    // Passed as an argument to "%s", so a percent sign in the text is not read as a format.
    GAME_LOG::LogGameEvent(0, "%s", message.text.c_str());
    DebugLogPrintf(nullptr, "Take-off arrow: %s\n", message.text.c_str());
}

}  // namespace

void UpdateTakeOffArrow() {
    ARROW& arrow = Arrow();
    const PLANES::PLANE* plane = PLANES::PLAYER_PLANE::Current();
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    // An arrow from another world is dropped first; the same call can then make one for the
    // current world.
    if (arrow.object != nullptr && arrow.world != world)
        RemoveTakeOffArrow();
    if (arrow.object == nullptr) {
        const GAME_DEF* definition = CurrentGameDef();
        // Placed again on the ground: a relocation or a restart (a script's
        // placement in the air gets none).
        const bool placedAgain =
            plane != nullptr &&
            (plane != arrow.madeFor || (plane->StartCount() != arrow.madeAtStart && plane->flightState == 0));
        // placedAgain already implies a plane, so it may be dereferenced here. Example: after an
        // arrow made at start count 3, a count of 4 with flightState 0 qualifies, while the same
        // count with another flightState does not.
        if (placedAgain && world != nullptr && plane->InWorld() && definition != nullptr &&
            COCKPIT::ArrowWanted(definition->start, AirfieldKind(*plane)))
            MakeArrow(*plane, *world);
        return;
    }
    COCKPIT::ARROW_CHECK check;
    // Without a plane the other fields keep their defaults, and the check decides from those.
    check.plane = plane != nullptr;
    if (plane != nullptr) {
        check.cameraOnPlayer = COCKPIT::View().target == plane;
        check.airfieldKind = AirfieldKind(*plane);
        check.motionState = plane->flightState;
        check.trueAirspeed = plane->trueAirspeed;
    }
    switch (COCKPIT::CheckArrowTakeOff(check)) {
        case COCKPIT::ARROW_ACTION::kKeep:
            break;
        case COCKPIT::ARROW_ACTION::kTakenOff:
            // Posted once per take-off: the removal below leaves no object, and the unchanged
            // start count keeps the next update from making another.
            PostTakeOff();
            RemoveTakeOffArrow();
            break;
        case COCKPIT::ARROW_ACTION::kRemove:
            RemoveTakeOffArrow();
            break;
    }
}

void RemoveTakeOffArrow() {
    ARROW& arrow = Arrow();
    if (arrow.object == nullptr)
        return;
    // A world already gone took its scene's list with it.
    if (arrow.world == TERRAIN_WORLD::TRN_WORLD::Current() && arrow.node != nullptr)
        arrow.world->MainScene().RemoveCamDependedNode(arrow.node);
    // Deleted only after its node has left the scene's list, which would otherwise still refer to
    // the freed object.
    delete arrow.object;
    arrow.object = nullptr;
    arrow.node = nullptr;
    arrow.world = nullptr;
}

const OBJECT* TakeOffArrow() {
    return Arrow().object;
}

}  // namespace COCKPIT
