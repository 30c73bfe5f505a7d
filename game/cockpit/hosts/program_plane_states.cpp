/*
 * Answers the plane state code's questions about the mission and the view, and passes its notices
 * on to the game log, the timed texts and the sound. The second half keeps the smoke sources and
 * debris that planes ask for, as records of place and visibility. Both are handed out as bare
 * pointers while the lists here own them; Release only marks an entry, and the next one made of
 * the same sort clears the marked ones away. CheckPlaneStates runs the state check over the planes
 * in the world.
 */
#include "cockpit/hosts/program_plane_states.h"

#include <algorithm>

#include "base/text_format.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/records/game_log.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "sound/sound_sources.h"

namespace COCKPIT {

namespace {
constexpr int kOxygenWarningColour = 14;
constexpr int kShotDownColour = 0;
constexpr int kPlayerDeathSound = 76;
}  // namespace

bool PROGRAM_PLANE_STATE_HOST::CatchingUp() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // Without a mission frame the answer is no, here and in GhostMode, so both can be asked when
    // no frame exists.
    return frame != nullptr && frame->End().lag != 0;
}

bool PROGRAM_PLANE_STATE_HOST::GhostMode() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    return frame != nullptr && frame->End().ghost != 0;
}

bool PROGRAM_PLANE_STATE_HOST::IsPlayerPlane(const PLANES::PLANE& plane) {
    // Compares addresses, so it is false for every plane while there is no current player's plane.
    return PLANES::PLAYER_PLANE::Current() == &plane;
}

bool PROGRAM_PLANE_STATE_HOST::ViewFromCrew(const PLANES::PLANE& plane) {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // Either seat counts, the pilot's or a turret, but only while the view is on this very plane.
    return view.target == &plane && (view.pilotEye || view.turret);
}

bool PROGRAM_PLANE_STATE_HOST::InsideView(const PLANES::PLANE& plane) {
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    // Narrower than ViewFromCrew: a turret view does not count, and neither does the pilot's view
    // with the cockpit panel shown.
    return view.target == &plane && view.pilotEye && !view.cockpitPanel;
}

void PROGRAM_PLANE_STATE_HOST::SetFlightNotice(int message, int milliseconds) {
    mission_.KeptTexts().ShowTimedMessage(GAME::GameText(message), milliseconds);
}

void PROGRAM_PLANE_STATE_HOST::PlayPlayerDeathSound() {
    GAME::SOUND::CreateCameraSource(kPlayerDeathSound);
    // The sound also goes to the film callback when one is set; without one it is only played.
    if (filmSound_ != nullptr)
        filmSound_(kPlayerDeathSound);
}

void PROGRAM_PLANE_STATE_HOST::SendObjectLoss(PLANES::PLANE& plane, int kind, int value) {
    DebugLogPrintf(nullptr, "Plane lost: %s kind %d value %d\n", plane.GetName(), kind, value);
}

// The describers are kept by source class - 1: class c is told by the
// object type c, and class 0 (the player's own guns, blasts) by none.
PLANES::SHOOTER_DESCRIPTION DescribeShooter(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                                            int sourceClass, const std::string& ownerName) {
    // Class 0 and negative classes never reach the table. They take the same way out as a class
    // the table does not know, and the description then holds just the owner's name.
    const PPT_TYPE_BASE* type = sourceClass >= 1 ? types.Get(sourceClass) : nullptr;
    if (type == nullptr)
        return PLANES::SHOOTER_DESCRIPTION{false, ownerName, std::string()};
    const int weapon = type->GetWeaponName();
    // A type without a weapon text gets an empty string; kNoText must not be looked up as a text
    // number.
    return PLANES::SHOOTER_DESCRIPTION{
        type->IsAirType(), type->GetTypeName(reports, ownerName),
        weapon != PPT_TYPE_BASE::kNoText ? reports.GameText(weapon) : std::string()};
}

PLANES::SHOOTER_DESCRIPTION PROGRAM_PLANE_STATE_HOST::DescribeShooter(int sourceClass,
                                                                      const std::string& ownerName) {
    // The namespace must be written out: inside the class the plain name finds this member, which
    // hides the free function.
    return COCKPIT::DescribeShooter(mission_.ObjectTypes(), mission_.ObjectTypeReports(), sourceClass,
                                    ownerName);
}

void PROGRAM_PLANE_STATE_HOST::LogShotDown(const std::string& line) {
    // The line is passed as an argument and not as the format, so a percent sign in a name is
    // printed as it stands.
    GAME_LOG::LogGameEvent(kShotDownColour, "%s", line.c_str());
}

void PROGRAM_PLANE_STATE_HOST::SetLastKill(const std::string& text) {
    if (combat_ != nullptr)
        combat_->SetLastKill(text);
}

std::uint32_t PROGRAM_PLANE_STATE_HOST::LastStateTime(const PLANES::PLANE&) {
    // Network copies are not kept yet: every copy counts as just heard from.
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    return frame != nullptr ? static_cast<std::uint32_t>(frame->TickTime()) : 0u;
}

void PROGRAM_PLANE_STATE_HOST::LogOxygenWarning() {
    GAME_LOG::LogGameEvent(kOxygenWarningColour, "%s", GAME::FillText(GAME::GameText(56), {""}).c_str());
}

// A source placed in the world (or on its model) and shown or hidden; the
// effects' look is still to come.
struct PROGRAM_SMOKE_SOURCES::SOURCE : SMOKE_INTERFACE {
    int kind = 0;
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 direction{0.0f, 0.0f, 1.0f};
    bool inScene = false;
    bool hidden = false;
    // Set by Release and read by the next AddSmoke, which frees the source. The holder must
    // therefore not touch its pointer after releasing it.
    bool released = false;
    void AddToScene() override { inScene = true; }
    void RemoveFromScene() override { inScene = false; }
    void Release() override { released = true; }
    void SetPosition(const VECTOR3& point) override { position = point; }
    void SetDirection(const VECTOR3& value) override { direction = value; }
    void SetVisible(int value) override { hidden = value != 0; }
};

PROGRAM_SMOKE_SOURCES::PROGRAM_SMOKE_SOURCES() = default;
PROGRAM_SMOKE_SOURCES::~PROGRAM_SMOKE_SOURCES() = default;

SMOKE_INTERFACE* PROGRAM_SMOKE_SOURCES::AddSmoke(OBJECT* model, int kind, const VECTOR3& point) {
    // Released sources are freed here, the next time one is made.
    std::erase_if(sources_, [](const std::unique_ptr<SOURCE>& source) { return source->released; });
    auto source = std::make_unique<SOURCE>();
    source->kind = kind;
    source->position = point;
    DebugLogPrintf(nullptr, "Smoke source: kind %d at (%.1f, %.1f, %.1f)%s\n", kind,
                   static_cast<double>(point.x), static_cast<double>(point.y), static_cast<double>(point.z),
                   model != nullptr ? " on its model" : "");
    sources_.push_back(std::move(source));
    // The local pointer is empty after the move, so the address is taken from the list. It stays
    // good as the list grows, because only the owning pointers move and not the sources.
    return sources_.back().get();
}

// A plane's debris: its bursts counted, its place kept.
struct PROGRAM_SMOKE_SOURCES::DEBRIS : DEBRIS_INTERFACE {
    int bursts = 0;
    bool inScene = false;
    bool released = false;
    MATRIX4 matrix = MATRIX4::Identity;
    void AddHit(int, const VECTOR3&, OBJECT*) override { ++bursts; }
    void AddToScene() override {
        // Nothing here takes debris out of the scene again, so the line is logged once for each
        // debris however often it is added.
        if (!inScene)
            DebugLogPrintf(nullptr, "Debris in the scene\n");
        inScene = true;
    }
    void SetMatrix(const MATRIX4& value) override { matrix = value; }
    void Release() override { released = true; }
};

DEBRIS_INTERFACE* PROGRAM_SMOKE_SOURCES::MakeDebris(OBJECT*) {
    // The same clearing as for smoke: released debris stays in memory until the next is made, so a
    // pointer to it must not be used after Release.
    std::erase_if(debris_, [](const std::unique_ptr<DEBRIS>& debris) { return debris->released; });
    debris_.push_back(std::make_unique<DEBRIS>());
    return debris_.back().get();
}

int PROGRAM_SMOKE_SOURCES::DebrisInScene() const {
    return static_cast<int>(
        std::count_if(debris_.begin(), debris_.end(),
                      [](const std::unique_ptr<DEBRIS>& d) { return !d->released && d->inScene; }));
}

int PROGRAM_SMOKE_SOURCES::DebrisBursts() const {
    int bursts = 0;
    for (const std::unique_ptr<DEBRIS>& d : debris_)
        if (!d->released)
            bursts += d->bursts;
    return bursts;
}

int PROGRAM_SMOKE_SOURCES::Live() const {
    // Counts sources not yet released, whether or not they are in the scene; Shown counts the part
    // of these that is in the scene and not hidden.
    return static_cast<int>(std::count_if(sources_.begin(), sources_.end(),
                                          [](const std::unique_ptr<SOURCE>& s) { return !s->released; }));
}

int PROGRAM_SMOKE_SOURCES::Shown() const {
    return static_cast<int>(std::count_if(
        sources_.begin(), sources_.end(),
        [](const std::unique_ptr<SOURCE>& s) { return !s->released && s->inScene && !s->hidden; }));
}

void CheckPlaneStates() {
    // Network copies are checked along with the owned planes, as the list of planes in the world
    // holds both.
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) plane->CheckState();
}

}  // namespace COCKPIT
