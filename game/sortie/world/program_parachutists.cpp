/*
 * Passes what happens to parachutists on to the debug log, the film, the cockpit view and the
 * mission. A new parachutist gets its model, film entry and view at once; its film entry closes in
 * ParachutistEnded, while its view and target are dropped in ParachutistGone. When the player's
 * own parachutist ends, the running flight is ended and a new player plane asked for. The free
 * functions work on one shared list, PLANES::Parachutists(): StepParachutists moves it on and
 * EndParachutists empties it, so a pointer got from PlayerParachutist must not be kept past that.
 */
#include "sortie/world/program_parachutists.h"

#include "base/interfaces.h"
#include "cockpit/hosts/program_parachutist_view.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/player_flight.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "planes/core/plane.h"
#include "planes/core/table_message.h"
#include "planes/crew/parachute_draw_controller.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "planes/hosts/program_parachute_models.h"
#include "planes/hosts/program_plane_hits.h"
#include "prefs/game_config.h"
#include "sortie/film/program_film_world.h"
#include "sortie/player/program_player_planes.h"

namespace SORTIE {

namespace {

// The game text for the bail-out message; its one argument is the clock time that PlayerBailedOut
// fills in.
constexpr int kBailedOutText = 974;

// Printf-style arguments travel as double, so the floats for %.0f and %.1f are widened here in
// plain sight.
double D(float value) {
    return static_cast<double>(value);
}

}  // namespace

// The model is given first, so the film and the view are told of a parachutist that has already
// been through GiveParachutistModel.
void PROGRAM_PARACHUTIST_HOST::ParachutistMade(PLANES::PARACHUTER& p) {
    DebugLogPrintf(nullptr, "Parachutist made: %s kind %d state %d at height %.0f%s\n", p.Name().c_str(),
                   p.Kind(), p.State(), D(p.Position().z), p.IsPlayers() ? " the player's" : "");
    PLANES::GiveParachutistModel(p);
    FilmParachuterBorn(p);
    COCKPIT::ViewPlayersParachutist(p);
}

void PROGRAM_PARACHUTIST_HOST::CanopyOpened(PLANES::PARACHUTER& p) {
    DebugLogPrintf(nullptr, "Parachute opened: %s at step %d height %.0f\n", p.Name().c_str(), p.StepCount(),
                   D(p.Position().z));
}

// Closes the film entry that ParachutistMade opened; the report and the health left go no further
// than the log.
void PROGRAM_PARACHUTIST_HOST::ParachutistEnded(PLANES::PARACHUTER& p, int report) {
    DebugLogPrintf(nullptr, "Parachutist ended: %s report %d health %.0f after %d steps\n", p.Name().c_str(),
                   report, D(p.Health()), p.StepCount());
    FilmParachuterGone(p);
}

// Result 2 is the one case that swaps the first two arguments of CreatePlayerPlane: 2 on water
// gives (1, 0, 1, 0), while a result of 1 on land gives (0, 1, 0, 0).
void PROGRAM_PARACHUTIST_HOST::PlayerParachutistEnded(PLANES::PARACHUTER& p, int result, bool water) {
    DebugLogPrintf(nullptr, "Player's parachutist ended: %s result %d%s\n", p.Name().c_str(), result,
                   water ? " on water" : "");
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    // The runtime may have no running player flight; the end is then just logged and no plane is
    // made.
    if (flight == nullptr)
        return;
    // The old flight is ended before the new plane is asked for, both on the same flight object.
    flight->EndPlayerFlight(result, nullptr);
    flight->CreatePlayerPlane(result == 2 ? 1 : 0, result == 2 ? 0 : 1, water ? 1 : 0, 0);
}

void PROGRAM_PARACHUTIST_HOST::ParatrooperLanded(PLANES::PARACHUTER& p) {
    DebugLogPrintf(nullptr, "Paratrooper landed: side %d at (%.0f, %.0f)\n", p.Side(), D(p.Position().x),
                   D(p.Position().y));
}

void PROGRAM_PARACHUTIST_HOST::CargoDelivered(const VECTOR3& at, int sort0, int sort1, int sort2) {
    DebugLogPrintf(nullptr, "Cargo delivered: %d %d %d at (%.0f, %.0f)\n", sort0, sort1, sort2, D(at.x),
                   D(at.y));
}

void PROGRAM_PARACHUTIST_HOST::ObjectEffect(int effect, const VECTOR3& at) {
    DebugLogPrintf(nullptr, "Parachutist effect: %d at (%.0f, %.0f)\n", effect, D(at.x), D(at.y));
}

void PROGRAM_PARACHUTIST_HOST::ParatroopersLost(int side, int count) {
    DebugLogPrintf(nullptr, "Paratroopers lost: side %d count %d\n", side, count);
}

void PROGRAM_PARACHUTIST_HOST::PlaneAbandoned(PLANES::PLANE& plane, bool kill) {
    DebugLogPrintf(nullptr, "Plane crew bails out: %s crew %d%s\n", plane.GetName(), plane.crewAlive,
                   kill ? " killed" : "");
}

// The message is shown whether or not there is a network client; the request to the server comes
// after it and is skipped offline.
void PROGRAM_PARACHUTIST_HOST::PlayerBailedOut(PLANES::PLANE&) {
    PLANES::FLIGHT_SENTENCE message;
    PLANES::FormatTableMessage(message, kBailedOutText, GAME::GameText(kBailedOutText),
                               {FormatClock(LocalTimeMinutes()).c_str()});
    ShowFlightMessage(message);
    // Online the server's score follows: the own statistics are asked for.
    NET::VNET* client = NET::VNET::Instance();
    // A null client gives a null own record, so the one test below covers both and the client is
    // known to exist where it is used.
    const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
    if (own != nullptr)
        client->SendCode25(static_cast<std::int32_t>(own->clientId), client->ArenaPlayerIndex());
}

void PROGRAM_PARACHUTIST_HOST::PlayerParachutistLanded(PLANES::PARACHUTER& p) {
    COCKPIT::ViewLandedParachutist(p);
}

// Both the view and the target refer to this parachutist, so both are told to forget it here.
void PROGRAM_PARACHUTIST_HOST::ParachutistGone(PLANES::PARACHUTER& p) {
    COCKPIT::ForgetParachutistView(p);
    PLANES::ForgetParachutistTarget(p);
}

void PROGRAM_PARACHUTIST_HOST::CopyRammed(PLANES::PARACHUTER& p) {
    DebugLogPrintf(nullptr, "Parachutist copy rammed: %s of client %d\n", p.Name().c_str(), p.ClientByte());
}

void PROGRAM_PARACHUTIST_HOST::CopyHit(PLANES::PARACHUTER& p, int sourceClass, float damage) {
    DebugLogPrintf(nullptr, "Parachutist copy hit: %s of client %d by class %d for %.1f\n", p.Name().c_str(),
                   p.ClientByte(), sourceClass, D(damage));
}

// The hit is logged in any case, but shown only if the host was given the planes' hits and their
// target report is on.
void PROGRAM_PARACHUTIST_HOST::PlayerHitParachutist(PLANES::PARACHUTER& p, int colour, int sourceClass) {
    DebugLogPrintf(nullptr, "Parachutist hit by the player: %s\n", p.Name().c_str());
    if (hits_ != nullptr && hits_->HitToTargetReport())
        hits_->ShowHitToParachutist(p, colour, sourceClass);
}

void StepParachutists() {
    PLANES::Parachutists().StepAll();
}

// Logs one line for each parachutist still in the list, then the totals, and clears last, because
// the lines read the live objects and Count() must still tell how many were left.
void EndParachutists() {
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i) {
        const PLANES::PARACHUTER& p = *list.At(i);
        // A parachutist may have no draw controller for its model; the log then shows -2 as its
        // state.
        const PLANES::PARA_DRAW_CNTRL* draw = PLANES::ParachuteDrawOf(p.Model());
        // The target counts as being in the plane cells while its cell node has a table; a
        // parachutist without a target is reported as outside them.
        const bool inCells = p.Target() != nullptr && p.Target()->cellNode.table != nullptr;
        DebugLogPrintf(nullptr,
                       "Parachutist at the mission's end: %s state %d height %.0f steps %d%s shown %d%s\n",
                       p.Name().c_str(), p.State(), D(p.HeightAboveGround()), p.StepCount(),
                       p.IsPlayers() ? " the player's" : "", draw != nullptr ? draw->ShownState() : -2,
                       inCells ? " in the plane cells" : "");
    }
    DebugLogPrintf(nullptr, "Parachutists at the mission's end: made %d ended %d live %d\n", list.Made(),
                   list.Ended(), list.Count());
    list.Clear();
}

bool PlayerParachutistLive() {
    return PlayerParachutist() != nullptr;
}

// Walks the list in order and returns the first parachutist that is the player's. The list keeps
// the object, so callers ask again rather than store the pointer.
PLANES::PARACHUTER* PlayerParachutist() {
    const PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i)->IsPlayers())
            return list.At(i);
    return nullptr;
}

}  // namespace SORTIE
