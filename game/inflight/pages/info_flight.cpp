/*
 * Answers the information pages' questions from the running program: the current plane, the
 * network session, the game definition, the mission and the film player. Plane and definition may
 * be absent, so queries fall back to 0 or false and plane commands do nothing. InfoFlight chooses
 * between this program object and a replacement set through SetInfoFlight.
 */
#include "inflight/pages/info_flight.h"

#include "base/interfaces.h"
#include "cockpit/view_state.h"
#include "controls/hosts/program_screen_modes.h"
#include "defs/game_def.h"
#include "film/player/film_player.h"
#include "mission/core/mission_runtime.h"
#include "mission/player/screen_modes.h"
#include "net/client/game_client.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/plane_gunners.h"
#include "prefs/start_options.h"

namespace UI {
namespace {

// Looked up anew on each call and not kept, so a change of plane between two calls is noticed. May
// be null.
PLANES::PLAYER_PLANE* Plane() {
    return PLANES::PLAYER_PLANE::Current();
}

// Returns a reference to the pointer itself, so the same function serves for reading and for
// setting it.
INFO_FLIGHT*& Override() {
    static INFO_FLIGHT* flight = nullptr;
    return flight;
}

}  // namespace

bool INFO_FLIGHT::PlaneExists() const {
    return Plane() != nullptr;
}

std::uint32_t INFO_FLIGHT::PlaneStateFlags() const {
    const PLANES::PLAYER_PLANE* plane = Plane();
    return plane != nullptr ? plane->stateFlags : 0;
}

// 0 means either no plane or a plane without gunners. FillGunners tests PlaneExists first to tell
// the two apart.
int INFO_FLIGHT::PlaneGunners() const {
    const PLANES::PLAYER_PLANE* plane = Plane();
    return plane != nullptr ? plane->Gunners().Count() : 0;
}

// No plane carries the flag of the scores screen yet.
bool INFO_FLIGHT::PlaneOffersScores() const {
    return false;
}

void INFO_FLIGHT::SetPlaneSalvo(std::uint8_t size, std::uint16_t interval) {
    if (PLANES::PLAYER_PLANE* plane = Plane()) {
        plane->bombSalvo = size;
        plane->bombInterval = interval;
    }
}

void INFO_FLIGHT::SetPlaneDelay(float seconds) {
    if (PLANES::PLAYER_PLANE* plane = Plane())
        plane->bombFuseDelay = seconds;
}

void INFO_FLIGHT::SetGunOwnerMode(int mode) {
    if (PLANES::PLAYER_PLANE* plane = Plane())
        plane->SetGunOwnerMode(mode);
}

bool INFO_FLIGHT::SessionExists() const {
    return NET::VNET::Instance() != nullptr;
}

bool INFO_FLIGHT::AiHostWithDefinition() const {
    return StartOptions().aiHost != 0 && CurrentGameDef() != nullptr;
}

// Without a definition the result equals rule 0, which the gunner list treats as a fixed first
// row.
int INFO_FLIGHT::GunnerRule() const {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->bomberGunnerClutch : 0;
}

bool INFO_FLIGHT::MissionRunning() const {
    return GAME::Use<MISSION_RUNTIME>().Exists();
}

bool INFO_FLIGHT::ViewLock() const {
    const int mode = COCKPIT::View().mode;
    return mode == COCKPIT::VIEW_ORBIT || mode == COCKPIT::VIEW_RECEDE;
}

int INFO_FLIGHT::ScreenMode() const {
    return FLIGHT_KEYS::ProgramScreenModes().Mode();
}

void INFO_FLIGHT::SetScreenMode(int mode, bool enter) {
    FLIGHT_KEYS::ProgramScreenModes().SetGameScreenMode(mode, enter);
}

int INFO_FLIGHT::FilmScreenMode() const {
    return GAME::Use<FILM_PLAYER>().FilmScreenMode();
}

void INFO_FLIGHT::SetFilmScreenMode(int mode, bool enter) {
    GAME::Use<FILM_PLAYER>().SetFilmScreenMode(mode, enter);
}

// The flight keeps no message log of its own yet: nothing to rebuild.
void INFO_FLIGHT::ReloadCockpitModel() {}

void INFO_FLIGHT::ReloadFilmCockpitModel() {
    GAME::Use<FILM_PLAYER>().ReloadFilmCockpitModel();
}

// The choice is made on each call, so a reference kept from before SetInfoFlight still names the
// earlier object.
INFO_FLIGHT& InfoFlight() {
    static INFO_FLIGHT program;
    return Override() != nullptr ? *Override() : program;
}

// Only the pointer is stored and nothing here deletes it: the caller must keep the object alive
// until another, or null, is set.
void SetInfoFlight(INFO_FLIGHT* flight) {
    Override() = flight;
}

}  // namespace UI
