/*
 * Keeps one object view for the program and feeds it with a fresh picture of the world at each key
 * or frame step. Each path that moves the view gathers the active units and ground objects, drops
 * a subject no longer among them, and then lets the view choose, with PROGRAM_OBJECT_VIEW_HOST
 * carrying the choice out on the cockpit view. The subject is a bare pointer kept between frames,
 * so the check for a lost one has to come before the step that uses it.
 */
#include "sortie/player/program_object_view.h"

#include <cstdint>
#include <vector>

#include "ai/framework/unit_views.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/hosts/program_screen_modes.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "flight/flight_views.h"
#include "mission/player/screen_modes.h"
#include "planes/core/player_plane.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

constexpr int kTankGroupCommand = 221;
constexpr int kNextTargetCommand = 464;
constexpr int kPreviousTargetCommand = 465;
// A target key's repeat within this time of the last step is ignored.
constexpr std::uint32_t kObjectViewRepeatMs = 200;

// Pairs a network kind with the class the unit views are asked for. The kind is also the index
// into the world's kinds, so a new row needs a kind inside that container.
struct KIND_CLASS {
    int kind;
    AI::UNIT_CLASS unitClass;
};
constexpr KIND_CLASS kKinds[] = {{3, AI::UNIT_CLASS::TANK},
                                 {4, AI::UNIT_CLASS::TRAIN},
                                 {5, AI::UNIT_CLASS::ROAD_VEHICLE},
                                 {6, AI::UNIT_CLASS::SHIP},
                                 {7, AI::UNIT_CLASS::SOLDIER}};

// The last step of the object view's subject by key (frame time).
struct KEY_STEP {
    bool stepped = false;
    std::uint32_t at = 0;
};
KEY_STEP g_keyStep;

// Ground objects are listed by scene rather than by kind, so an object without a kind is still
// looked for among them, by address.
bool InWorld(const MISSION_LOOP::OBJECT_VIEW_WORLD& world, const INTERFACE_OBJECT* object) {
    if (world.KindOf(object) != 0)
        return true;
    for (const MISSION_LOOP::VIEW_SCENE_OBJECT& scene : world.sceneObjects)
        if (scene.object == object)
            return true;
    return false;
}

}  // namespace

MISSION_LOOP::OBJECT_VIEW& ProgramObjectView() {
    static MISSION_LOOP::OBJECT_VIEW view;
    return view;
}

// The result holds bare pointers to units and ground objects, so it is gathered anew for each step
// and not kept. Without unit views it lists the ground objects alone, and without arena rules the
// buildings' score keeps its default.
MISSION_LOOP::OBJECT_VIEW_WORLD ObjectViewWorld() {
    MISSION_LOOP::OBJECT_VIEW_WORLD world;
    if (AI::UNIT_VIEWS* units = GAME::Installed<AI::UNIT_VIEWS>())
        for (const KIND_CLASS& kind : kKinds) {
            std::vector<AI::UNIT_VIEW> views;
            units->ActiveUnits(kind.unitClass, views);
            for (const AI::UNIT_VIEW& unit : views)
                if (unit.object != nullptr)
                    world.kinds[static_cast<std::size_t>(kind.kind)].push_back(
                        {unit.object, true, unit.object->IsShown(), true});
        }
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects)
        if (object != nullptr)
            world.sceneObjects.push_back({object.get(), object->Type().value});
    if (const GAME_DEF* rules = CurrentGameDef())
        world.buildingsScore = rules->buildingsScore;
    return world;
}

// A padlock on another object stays; it is cleared just when it holds this one.
void PROGRAM_OBJECT_VIEW_HOST::DropPadlockOn(INTERFACE_OBJECT* object) {
    COCKPIT::VIEW_STATE& view = COCKPIT::View();
    if (view.second == object)
        view.second = nullptr;
}

void PROGRAM_OBJECT_VIEW_HOST::ViewObject(INTERFACE_OBJECT* object) {
    COCKPIT::View().target = object;
}

void PROGRAM_OBJECT_VIEW_HOST::ResetZoom() {
    COCKPIT::SetViewZoom(0.0f);
}

bool PROGRAM_OBJECT_VIEW_HOST::TankGroupAllowed() {
    const GAME_DEF* rules = CurrentGameDef();
    return rules == nullptr || rules->tankGroup != 0;
}

int PROGRAM_OBJECT_VIEW_HOST::ScreenMode() {
    return FLIGHT_KEYS::ProgramScreenModes().Mode();
}

void PROGRAM_OBJECT_VIEW_HOST::LeaveGameScreenMode() {
    FLIGHT_KEYS::ProgramScreenModes().LeaveGameScreenMode();
}

int PROGRAM_OBJECT_VIEW_HOST::ViewMode() {
    return COCKPIT::View().mode;
}

int PROGRAM_OBJECT_VIEW_HOST::SavedViewMode() {
    return COCKPIT::View().savedView.mode;
}

int PROGRAM_OBJECT_VIEW_HOST::SetViewMode(int mode, INTERFACE_OBJECT* object, bool force) {
    return COCKPIT::SetViewMode(mode, object, force);
}

void PROGRAM_OBJECT_VIEW_HOST::ReturnToView(int mode) {
    if (FLIGHT_VIEWS* views = GAME::Installed<FLIGHT_VIEWS>())
        views->HandleViewKey(mode, 0);
}

namespace {

// The subject dropped, and the view taken off it, when it is no longer in
// the world the caller has gathered.
void ForgetLostSubjectIn(const MISSION_LOOP::OBJECT_VIEW_WORLD& world) {
    INTERFACE_OBJECT* subject = ProgramObjectView().Subject();
    if (subject == nullptr || InWorld(world, subject))
        return;
    // Two places may hold the subject, the object view's state and the cockpit view, and both have
    // to let go of it.
    ProgramObjectView().Forget(subject);
    COCKPIT::ForgetViewObject(subject);
}

}  // namespace

// The test for a subject comes first because gathering the world walks all unit classes and ground
// objects.
void ForgetLostObjectViewSubject() {
    if (ProgramObjectView().Subject() != nullptr)
        ForgetLostSubjectIn(ObjectViewWorld());
}

void ClearObjectView() {
    ProgramObjectView().Clear();
    g_keyStep = KEY_STEP{};
}

namespace {

// The object view is on the screen (the view in its mode).
bool ObjectViewShown() {
    return ProgramObjectView().Active() && COCKPIT::View().mode == MISSION_LOOP::kObjectViewMode;
}

// The next or previous subject: within the tank group while the subject is
// one of its units, else the whole walk; a repeat within 200 ms of the last
// step is ignored.
void StepObjectViewSubject(bool forwards) {
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    // The unsigned difference stays right when the clock wraps: a step at 4294967246 and a key at
    // 50 are 100 ms apart, so the key is ignored. The stepped flag lets the first key through,
    // even at a frame time below 200.
    if (g_keyStep.stepped && now - g_keyStep.at < kObjectViewRepeatMs)
        return;
    // Just an accepted step sets the time, so a held key steps again after 200 ms instead of being
    // put off by its own repeats.
    g_keyStep = KEY_STEP{true, now};
    const MISSION_LOOP::OBJECT_VIEW_WORLD world = ObjectViewWorld();
    ForgetLostSubjectIn(world);
    MISSION_LOOP::OBJECT_VIEW& view = ProgramObjectView();
    PROGRAM_OBJECT_VIEW_HOST host;
    if (world.KindOf(view.Subject()) == MISSION_LOOP::kTankGroupKind)
        view.NextTankGroupView(world, host, forwards);
    else
        view.NextObjectViewSubject(world, host, forwards);
}

}  // namespace

bool RunObjectViewKey(int command) {
    // Outside the object view these two keys fall through and return false, which leaves them to
    // RunTargetKey for the padlock's targets.
    if ((command == kNextTargetCommand || command == kPreviousTargetCommand) && ObjectViewShown()) {
        StepObjectViewSubject(command == kNextTargetCommand);
        return true;
    }
    if (command != kTankGroupCommand)
        return false;
    const MISSION_LOOP::OBJECT_VIEW_WORLD world = ObjectViewWorld();
    ForgetLostSubjectIn(world);
    PROGRAM_OBJECT_VIEW_HOST host;
    ProgramObjectView().ViewTankGroup(world, host);
    return true;
}

void StepObjectView() {
    MISSION_LOOP::OBJECT_VIEW& view = ProgramObjectView();
    // An inactive view may still have a subject, which must be checked for loss too; with neither
    // there is nothing to do and the world is not gathered.
    if (view.Subject() == nullptr && !view.Active())
        return;
    const MISSION_LOOP::OBJECT_VIEW_WORLD world = ObjectViewWorld();
    ForgetLostSubjectIn(world);
    if (!view.Active())
        return;
    PROGRAM_OBJECT_VIEW_HOST host;
    // With a player's plane the view never moves on by itself: it stays on its subject or returns.
    // The automatic walk below is for a player without a plane.
    if (PLANES::PLAYER_PLANE::Current() != nullptr) {
        if (view.Subject() == nullptr)
            view.Return(host);
        return;
    }
    if (COCKPIT::View().target == nullptr)
        view.NextObjectViewSubject(world, host);
}

}  // namespace SORTIE
