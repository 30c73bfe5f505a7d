/*
 * Carries the player's plane through a flight: making it from a type, placing it on a field, a
 * deck or in the air, reporting its end and loss, and putting a new plane in its place. The
 * mission's flight rules decide what happens and call these methods, which act on the one current
 * PLAYER_PLANE and read it anew through Player() each time. Most calls accept that there is no
 * plane and then do nothing or return a neutral value. The cockpit and the view refer to the plane
 * too, so they are released before it is deleted.
 */
#include "sortie/player/program_player_planes.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "cockpit/hosts/program_start_view.h"
#include "cockpit/score_queue.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "controls/hosts/program_mission_exit.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "film/writer/film_writer.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_frame.h"
#include "mission/network/object_losses.h"
#include "mission/records/pilot_file.h"
#include "mission/weapons/mission_object_types.h"
#include "net/client/game_client.h"
#include "net/network_client.h"
#include "planes/core/pilot_entry.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/plane_pilot.h"
#include "planes/crew/wreck_ring.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_plane_hits.h"
#include "planes/hosts/program_start_airfields.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/program_film_world.h"
#include "sortie/flight/flight_planes.h"
#include "sortie/flight/tournament_lives.h"
#include "sortie/player/program_view_host.h"
#include "sortie/world/program_parachutists.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"

namespace SORTIE {

namespace {

// Holds while no game definition is loaded.
constexpr int kDefaultKillCredit = 20;
constexpr int kResultLineText = 972;
// The crash and landing reasons' texts: 1200 + the reason (1200 itself for
// a reason without a text of its own).
constexpr int kFirstReasonText = 1200;
constexpr int kCrashReasons = 32;
// The player's plane is the film's plane 0.
constexpr int kPlayerFilmNumber = 0;

PLANES::PLAYER_PLANE* Player() {
    return PLANES::PLAYER_PLANE::Current();
}

// The view of the pilot's record; without one the view follows the plane
// from outside, or from the cockpit when its model loaded.
void ViewFrom(PLANES::PLAYER_PLANE& plane) {
    if (COCKPIT::StartRecordedView())
        return;
    // The outside view is forced first, so that it is already in place when the cockpit view
    // cannot be set.
    COCKPIT::SetViewMode(COCKPIT::VIEW_EXTERNAL_GROUND, &plane, true);
    if (COCKPIT::SetViewMode(COCKPIT::VIEW_COCKPIT, nullptr, false) == 0)
        DebugLogPrintf(nullptr, "View: no cockpit model for %s\n", plane.GetName());
}

// A player's plane of the type id made current (null when the data lacks its model).
PLANES::PLAYER_PLANE* MakeCurrent(PLANES::PLANE_TYPE_TABLE& types, int typeId, int side) {
    PLANES::PLAYER_PLANE* plane = nullptr;
    // A constructor that throws leaves the current plane untouched, and the caller gets null. Just
    // a finished plane is made current, and its cockpit is loaded after that.
    try {
        plane = new PLANES::PLAYER_PLANE(types, typeId, side);
    } catch (const CORE::Exception& error) {
        DebugLogPrintf(nullptr, "Player's plane of type %i not made: %s\n", typeId, error.what());
        return nullptr;
    }
    PLANES::PLAYER_PLANE::SetCurrent(plane);
    LoadPlayerCockpit(*plane);
    return plane;
}

// Shows the plane's end in the world but does not delete it; ReplacePlayerObject does that later.
// NONE and RELOCATED leave no trace of the old plane.
void Dispose(PLANES::PLANE& plane, MISSION_LOOP::PLANE_DISPOSAL disposal) {
    switch (disposal) {
        case MISSION_LOOP::PLANE_DISPOSAL::SINK:
            plane.Ditch();
            break;
        case MISSION_LOOP::PLANE_DISPOSAL::DEAD_WRECK:
            PLANES::CreatePlaneWreck(plane, false);
            break;
        case MISSION_LOOP::PLANE_DISPOSAL::EXPLODE:
            plane.Explode();
            break;
        case MISSION_LOOP::PLANE_DISPOSAL::CRASH_WRECK:
            PLANES::CreatePlaneWreck(plane, true);
            break;
        case MISSION_LOOP::PLANE_DISPOSAL::NONE:
        case MISSION_LOOP::PLANE_DISPOSAL::RELOCATED:
            break;
    }
}

// The player's hits on the targets of his flight, one message a target.
void ShowHitReport(PLANES::PLAYER_PLANE& plane, MISSION_LOOP::FLIGHT_END_TEXTS& texts) {
    for (const PLANES::PLAYER_HIT_REPORT& report : plane.ReportAllHits()) {
        const std::string side = texts.SideName(report.camp);
        PLANES::FLIGHT_SENTENCE message;
        // The one-hit text takes the total alone, while the other text takes the count and the
        // total. The arguments have to match the text's places in number and order.
        if (report.text == PLANES::PLAYER_PLANE::kOneHitText)
            PLANES::FormatTableMessage(message, report.text, GAME::GameText(report.text),
                                       {side.c_str(), report.ownerField.c_str(), report.ownerName.c_str(),
                                        static_cast<long>(report.total)});
        else
            PLANES::FormatTableMessage(message, report.text, GAME::GameText(report.text),
                                       {side.c_str(), report.ownerField.c_str(), report.ownerName.c_str(),
                                        static_cast<long>(report.count), static_cast<long>(report.total)});
        ShowFlightMessage(message);
    }
}

}  // namespace

void ShowFlightMessage(PLANES::FLIGHT_SENTENCE& message) {
    DebugLogPrintf(nullptr, "Flight message %i: %s\n", message.id, message.text.c_str());
    // Online the message waits in the score queue with its id; offline it goes straight to the
    // receivers of FLIGHT_SENTENCE.
    if (NET::VNET::Instance() != nullptr)
        COCKPIT::ScoreQueue().Queue(COCKPIT::SCORE_TEXT{message.text, message.id});
    else
        GAME::RECEIVER<PLANES::FLIGHT_SENTENCE>::Send(message);
}

std::string PROGRAM_FLIGHT_END_TEXTS::GameText(int number) {
    return GAME::GameText(number);
}

std::string PROGRAM_FLIGHT_END_TEXTS::SideName(int side) {
    // An unloaded camp table or a side without a name gives an empty string, so the texts built
    // from it never meet a null pointer.
    const CAMP_ALLIANCES* camps = CampNameTable();
    const char* name = camps != nullptr ? camps->CampName(side, true) : nullptr;
    return name != nullptr ? name : "";
}

std::string PROGRAM_FLIGHT_END_TEXTS::DescribedName(int kind, const std::string& name) {
    // A kind the mission's type table does not know keeps the name passed in.
    const PPT_TYPE_BASE* type = mission_.ObjectTypes().Get(kind);
    return type != nullptr ? type->GetTypeName(mission_.ObjectTypeReports(), name) : name;
}

bool PROGRAM_FLIGHT_END_TEXTS::IsAirType(int kind) {
    const PPT_TYPE_BASE* type = mission_.ObjectTypes().Get(kind);
    return type != nullptr && type->IsAirType();
}

std::string PROGRAM_FLIGHT_END_TEXTS::WeaponName(int kind) {
    const PPT_TYPE_BASE* type = mission_.ObjectTypes().Get(kind);
    return type != nullptr && type->GetWeaponName() != PPT_TYPE_BASE::kNoText
               ? GameText(type->GetWeaponName())
               : std::string();
}

std::string PROGRAM_FLIGHT_END_TEXTS::CrashReasonText(int reason) {
    // Reason 5 reads text 1205. Reasons 0, -1 and 32 lie outside the range and read 1200, and so
    // does a reason from 1 to 31 whose own text is empty.
    const char* text = reason > 0 && reason < kCrashReasons ? GAME::GameText(kFirstReasonText + reason) : "";
    return *text != '\0' ? text : GAME::GameText(kFirstReasonText);
}

bool PROGRAM_PLAYER_PLANES::MakePlayerPlane(int type, int side) {
    PLANES::PLANE_TYPE_TABLE* types = PLANES::PLANE_TYPE_TABLE::Current();
    if (types == nullptr)
        return false;
    // An existing plane is kept and counts as success, whatever type and side are asked for now.
    if (Player() != nullptr)
        return true;
    // The type argument is an index into the type table, while the plane is made from the type id
    // in that entry's record. The pilot's entry further down is again looked up by the index.
    const PLANES::PLN_INFO* info = types->ByIndex(type);
    PLANES::PLAYER_PLANE* plane = info != nullptr ? MakeCurrent(*types, info->record.typeId, side) : nullptr;
    if (plane == nullptr)
        return false;
    // Marks that the mission has yet to ask for its first spot; ChooseHomeAirfield uses it up.
    firstRequest_ = true;
    // The set-up the plane-arming screen kept for the type, then the
    // record's bomb release settings.
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    const PILOT_FILE* pilot = records != nullptr ? records->CurrentPilotFile() : nullptr;
    // A player without a pilot file still has a plane, with the set-up it was made with.
    if (pilot == nullptr)
        return true;
    if (const PILOT_FILE_ENTRY* entry = pilot->FindEntry(type))
        PLANES::ApplyPilotEntry(*plane, *entry, CurrentGameDef());
    PLANES::ApplyPilotReleaseSettings(*plane, *pilot);
    return true;
}

bool PROGRAM_PLAYER_PLANES::PlaceForStart(bool air) {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return false;
    // An air start with a home airfield begins at that field's start point and along its axis. An
    // air start without one passes no point, and so does a ground start, which differs by the true
    // flag. A runway start asked for gives the booked spot back first, since a plane with a spot
    // would otherwise be placed there.
    if (air && plane->Airfield() != nullptr) {
        plane->PlaceForStart(false, &plane->Airfield()->start, &plane->Airfield()->axis);
    } else {
        // Without a spot the ground start is the runway's start.
        if (PlayerRunwayStartAsked())
            plane->GiveBackSpot();
        plane->PlaceForStart(!air, nullptr, nullptr);
    }
    // Success means that the plane is in the world afterwards, not merely that it was asked to be
    // placed.
    return Started(*plane);
}

bool PROGRAM_PLAYER_PLANES::HasHomeAirfield() {
    const PLANES::PLAYER_PLANE* plane = Player();
    return plane != nullptr && plane->Airfield() != nullptr;
}

void PROGRAM_PLAYER_PLANES::SelectAirfield(int airfield, int kind) {
    if (PLANES::PLAYER_PLANE* plane = Player())
        plane->SelectAirfield(airfield, -1, kind);
}

bool PROGRAM_PLAYER_PLANES::PlaceInAir(const VECTOR3& point) {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return false;
    plane->PlaceForStart(false, &point, nullptr);
    return Started(*plane);
}

bool PROGRAM_PLAYER_PLANES::OnDeckAirfield() {
    const PLANES::PLAYER_PLANE* plane = Player();
    return plane != nullptr && plane->Airfield() != nullptr &&
           (plane->Airfield()->kind & PLANES::PLANE::kDeckAirfields) != 0;
}

// Out of the world and onto the deck, viewed again in the view it had.
bool PROGRAM_PLAYER_PLANES::MoveToDeck(int airfield) {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return false;
    // The order matters: the plane leaves its old place before the deck is chosen, and the deck is
    // chosen before the ground start that uses it. The view mode is set again by force, because
    // the mode itself has not changed.
    plane->LeaveWorld();
    plane->SelectAirfield(airfield, -1, PLANES::PLANE::kDeckAirfields);
    plane->PlaceForStart(true, nullptr, nullptr);
    const bool started = Started(*plane);
    COCKPIT::SetViewMode(COCKPIT::View().mode, plane, true);
    return started;
}

// The player's controls steer a plane in the world through the player's pilot.
bool PROGRAM_PLAYER_PLANES::Started(PLANES::PLAYER_PLANE& plane) {
    // A plane that could not be placed gets no pilot, and the caller learns of it from the false
    // result.
    if (plane.InWorld())
        PLANES::SetPlaneManeuver(plane, PLANES::PlayerPilot());
    DebugLogPrintf(nullptr, "Player's plane started: %s\n", PlaneLine(plane).c_str());
    return plane.InWorld();
}

bool PROGRAM_PLAYER_PLANES::PlayerIsPlane() {
    return !PlayerParachutistLive();
}

INTERFACE_OBJECT* PROGRAM_PLAYER_PLANES::PlayerObject() {
    return Player();
}

void PROGRAM_PLAYER_PLANES::DeletePlayerObject() {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return;
    // The cockpit and the view are released while the plane still exists; after the delete they
    // would hold a pointer to freed memory.
    DropPlayerCockpit();
    COCKPIT::ForgetViewObject(plane);
    delete plane;
}

MISSION_LOOP::FLIGHT_END_PLAYER PROGRAM_PLAYER_PLANES::FlightEndPlayer() {
    MISSION_LOOP::FLIGHT_END_PLAYER facts;
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return facts;
    // Damage is what the condition lacks of 100, cut to a whole number: a condition of 63.5 gives
    // 36. A condition below zero, say -20, would give 120 and is held at 100.
    facts.hitDamage = std::clamp(static_cast<int>(100.0f - plane->condition), 0, 100);
    facts.flightState = plane->flightState;
    facts.number = plane->Number();
    if (MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame())
        facts.landingReason = frame->End().crashReason;
    // The last attacker of the recent hits, when they did damage.
    facts.resolveKiller = [plane](MISSION_LOOP::FLIGHT_KILLER& record) {
        if (plane->SumAttackerDamage(GAME::Use<PLANES::PLANE_WORLD>().GameTime()) == 0)
            return;
        const GAME_OBJECT_REPORT& credit = plane->KillCredit();
        record.kind = credit.type;
        record.side = credit.side;
        record.number = credit.number;
        record.client = credit.client;
        record.playerId = credit.ownerNumber;
        record.name = credit.name;
        record.ownerField = credit.rank;
    };
    return facts;
}

void PROGRAM_PLAYER_PLANES::ApplyFlightEnd(const MISSION_LOOP::FLIGHT_END_PLAYER& player) {
    // Applies the one decision that comes back from the flight end rules to the plane itself: the
    // condition returns to 100 when they reset the hit strength.
    if (PLANES::PLAYER_PLANE* plane = Player(); plane != nullptr && player.hitStrengthReset)
        plane->condition = 100.0f;
}

MISSION_LOOP::FLIGHT_KILLER PROGRAM_PLAYER_PLANES::KillerRecord(INTERFACE_OBJECT& killer) {
    MISSION_LOOP::FLIGHT_KILLER record;
    auto* object = dynamic_cast<GAME_OBJECT*>(&killer);
    // An object that is no GAME_OBJECT has no side, number or owner to read, so just the kind is
    // set and the other fields keep their defaults.
    if (object == nullptr) {
        record.kind = 1;
        return record;
    }
    auto* plane = dynamic_cast<PLANES::PLANE*>(object);
    // A remote object is 2 whether it is a plane or not, because that test comes first. A local
    // plane takes its kind from IsFree, and any other local object is 1.
    record.kind = object->IsRemote() ? 2 : plane != nullptr ? plane->IsFree() : 1;
    record.side = object->Side();
    record.number = object->Number();
    record.client = object->Client();
    record.name = object->GetOwnerName();
    record.ownerField = object->GetOwnerField(false);
    return record;
}

int PROGRAM_PLAYER_PLANES::PlayerSide() {
    PLANES::PLAYER_PLANE* plane = Player();
    // Without a plane the side is -1, which is no camp's number.
    return plane != nullptr ? plane->Side() : -1;
}

void PROGRAM_PLAYER_PLANES::RequestAirfieldService() {
    if (PLANES::PLAYER_PLANE* plane = Player())
        PLANES::RequestPlayersService(*plane, false);
}

int PROGRAM_PLAYER_PLANES::KillCredit() {
    return KillCreditPercent();
}

int KillCreditPercent() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->killCreditPercent : kDefaultKillCredit;
}

std::int32_t PROGRAM_PLAYER_PLANES::NextRandom() {
    return static_cast<std::int32_t>(GAME::TABLE_RANDOM::Next());
}

// The loss record of the player's plane: offline nothing goes out; online
// the messages a sent loss makes go through the game client (a kept record
// waits for the deletion record of the plane, which the session still lacks).
void PROGRAM_PLAYER_PLANES::FlushDeletedObjects() {
    // Offline there is no client and so no queue to discard.
    if (NET::VNET* client = NET::VNET::Instance())
        client->DiscardQueuedObjects();
}

void PROGRAM_PLAYER_PLANES::ReportLoss(bool store, const MISSION_LOOP::FLIGHT_KILLER& killer, int code,
                                       int score, int counts) {
    DebugLogPrintf(nullptr, "Player's loss: code 0x%02X score %i counts %i killer kind %i%s\n", code, score,
                   counts, killer.kind, store ? " (kept for the deletion)" : "");
    // The loss is logged before this test, so the log shows it even when there is no plane to
    // report.
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return;
    MISSION_LOOP::LOSS_OBJECT object;
    object.number = plane->Number();
    object.ownerClientIndex = plane->Client();
    object.player = true;
    // Bit 0 of the type's flags tells the server the plane's class (scores 12 and 14).
    object.planeTypeFlag = (plane->TypeRecord().flags & 1u) != 0 ? 1 : 0;
    MISSION_LOOP::KILLER_RECORD by;
    by.kind = killer.kind;
    by.side = killer.side;
    by.number = killer.number;
    by.clientIndex = killer.client;
    by.playerId = killer.playerId;
    by.name = killer.name;
    by.ownerField = killer.ownerField;
    NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
    MISSION_LOOP::LOSS_CONTEXT context;
    context.online = network.GameClientExists();
    // The local client index and the owner's index above both come from the plane, so the loss is
    // reported as the local client's own.
    context.localClientIndex = plane->Client();
    context.sendingSuspended = network.SendingStopped() || network.SendingSuspended();
    // A ghost's loss is not reported; a death counts once the tournament's delays are over.
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    // Without a mission frame the plane counts as no ghost, and its loss is treated as an ordinary
    // one.
    context.ghost = frame != nullptr && frame->End().ghost != 0;
    context.tournamentDelaysOver =
        TOURNAMENT_LIVES::Counting(CurrentTournamentRules(), GAME::GAME_TIME::GetFrameTime());
    // Builds the messages and leaves the sending to the loop below, which passes them on in the
    // order given. An outcome without messages sends nothing.
    const MISSION_LOOP::LOSS_OUTCOME outcome = MISSION_LOOP::SendObjectLoss(
        store, object, by, code, score, static_cast<std::uint8_t>(counts), context);
    for (const std::vector<std::uint8_t>& message : outcome.sent)
        network.Send(message.data(), static_cast<int>(message.size()));
}

void PROGRAM_PLAYER_PLANES::ShowResult(const std::string& text) {
    DebugLogPrintf(nullptr, "Flight result: %s\n", text.c_str());
    // The hits are listed before the result line, and just while the player is still in his plane.
    // Once he is a parachutist this list is left out and the result line alone is shown.
    if (PLANES::PLAYER_PLANE* plane = Player(); plane != nullptr && PlayerIsPlane())
        ShowHitReport(*plane, texts_);
    const CORE::STRING clock = FormatClock(LocalTimeMinutes());
    PLANES::FLIGHT_SENTENCE line;
    PLANES::FormatTableMessage(line, kResultLineText, GAME::GameText(kResultLineText),
                               {text.c_str(), clock.c_str()});
    ShowFlightMessage(line);
}

// The end camera at the player's object: its matrix and 4 x its radius.
void PROGRAM_PLAYER_PLANES::KeepEndCamera() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if (frame == nullptr)
        return;
    const OBJECT* model = nullptr;
    float radius = 0.0f;
    // A live parachutist goes before the plane, because the plane may still be current while the
    // player hangs under his parachute. Without a target to measure, his radius is taken as 1.
    if (const PLANES::PARACHUTER* parachutist = PlayerParachutist()) {
        model = parachutist->Model();
        radius = parachutist->Target() != nullptr ? parachutist->Target()->Size() : 1.0f;
    } else if (const PLANES::PLAYER_PLANE* plane = Player()) {
        model = plane->Model();
        radius = plane->Size();
    }
    // The end camera of an earlier call stays when there is no model to take a new one from.
    if (model == nullptr)
        return;
    MISSION_LOOP::FLIGHT_END_STATE& end = frame->End();
    // The matrix is copied by value, so the kept camera does not depend on the model, which may be
    // deleted with its plane.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            end.endCamera[row][column] = model->localMatrix.m[row][column];
    // The radius counts as at least 1, so the camera never stands nearer than 4: a radius of 0.4
    // gives 4, a radius of 6 gives 24.
    end.endCameraDistance = 4.0f * std::max(radius, 1.0f);
}

void PROGRAM_PLAYER_PLANES::HideCockpit() {
    DropPlayerCockpit();
}

// Swaps the current plane for a new one of the same type and side. The old plane stays alive until
// the end, because its type, side, rounds and airfield are still read for the new one. Early
// returns change nothing; but once the swap has begun the old plane is gone, even when the result
// is false.
bool PROGRAM_PLAYER_PLANES::ReplacePlayerObject(MISSION_LOOP::PLANE_DISPOSAL disposal) {
    PLANES::PLAYER_PLANE* old = Player();
    PLANES::PLANE_TYPE_TABLE* types = PLANES::PLANE_TYPE_TABLE::Current();
    if (old == nullptr || types == nullptr)
        return false;
    // The film: the player's parachutist's end, or the player's plane blowing up.
    if (const PLANES::PARACHUTER* parachutist = PlayerParachutist()) {
        FilmParachuterGone(*parachutist);
    } else {
        ShowHitReport(*old, texts_);
        if (FILM::WRITER* film = FILM::Recorder();
            film != nullptr && disposal == MISSION_LOOP::PLANE_DISPOSAL::EXPLODE)
            film->WriteRec113(kPlayerFilmNumber);
    }
    // The wreck, explosion or ditching is made while the old plane is still in the world, and
    // after that the plane is taken out.
    Dispose(*old, disposal);
    old->LeaveWorld();
    // Cleared before the new plane is made: if that fails, no plane is current, instead of one
    // that is deleted below.
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
    PLANES::PLAYER_PLANE* plane = MakeCurrent(*types, old->TypeInfo().record.typeId, old->Side());
    // The rounds and stores the old plane let go now credit the new one.
    if (plane != nullptr)
        PLANES::PLANE_ROUND_OWNERS::HandOver(*old, *plane);
    // A relocated plane's successor stands where it was sent: the home and
    // the spot (still booked) pass over, so nothing is chosen or asked afresh.
    if (plane != nullptr && disposal == MISSION_LOOP::PLANE_DISPOSAL::RELOCATED) {
        // The airfield and spot are read from the old plane before its selection is dropped; in
        // the other order there would be nothing left to hand over.
        plane->SetHomeAirfield(old->Airfield(), old->Spot());
        old->DropAirfieldSelection();
    }
    COCKPIT::ForgetViewObject(old);
    DebugLogPrintf(nullptr, "Player's plane replaced: %s\n", PlaneLine(*old).c_str());
    delete old;
    return plane != nullptr;
}

bool PROGRAM_PLAYER_PLANES::ChooseHomeAirfield() {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return false;
    // Three cases: without a home any land airfield may be chosen, with a home but no spot (a
    // negative number) the same airfield is asked again, and with both the choice stands.
    if (plane->Airfield() == nullptr)
        plane->SelectAirfield(-1, -1, PLANES::PLANE::kLandAirfields);
    else if (plane->Spot() < 0)
        plane->SelectAirfield(plane->Airfield()->id, -1, PLANES::PLANE::kLandAirfields);
    // Online the spot request goes at once: the join waits for its answer.
    // The mission's first request is the start-airfield choice's too (spot
    // word -2): carried out, its answer places the plane, or failing at
    // every airfield of the side leaves the mission.
    NET::VNET* client = NET::VNET::Instance();
    if (client != nullptr && plane->SpotRequested()) {
        // The airfield is marked before the request is flushed, so the mark is already there when
        // the answer arrives.
        if (firstRequest_ && plane->Airfield() != nullptr)
            PLANES::ProgramStartAirfields().MarkFirstRequest(plane->Airfield()->id);
        client->Batches().FlushCode23();
    }
    // Used up by the first call even when offline or when no spot was requested, so later choices
    // in the mission are not marked.
    firstRequest_ = false;
    // True tells that there is a home airfield; a spot may still be waiting for the server's
    // answer.
    return plane->Airfield() != nullptr;
}

MISSION_LOOP::FLIGHT_START_FACTS PROGRAM_PLAYER_PLANES::StartFacts() {
    MISSION_LOOP::FLIGHT_START_FACTS facts;
    facts.online = NET::VNET::Instance() != nullptr;
    // Without a game definition the game type and the air start keep the defaults of
    // FLIGHT_START_FACTS.
    if (const GAME_DEF* definition = CurrentGameDef()) {
        facts.gameType = definition->type;
        facts.airStart = definition->start == 1;
    }
    facts.startOnShip = mission_.StartsOnShip();
    return facts;
}

void PROGRAM_PLAYER_PLANES::RequestMissionExit(const std::string& text) {
    FLIGHT_KEYS::RequestMissionExit(mission_, text, 0, 0);
}

int PROGRAM_PLAYER_PLANES::CargoItems() {
    // The paratroopers count as cargo just when the plane's cargo kind is the one the flight rules
    // use; any other load, or no plane, gives 0.
    const PLANES::PLAYER_PLANE* plane = Player();
    return plane != nullptr && plane->cargoKind == MISSION_LOOP::PLAYER_FLIGHT::kCargoKind
               ? plane->paratrooperCount
               : 0;
}

// The restored plane flies on as a ghost, drawn in the ghost material; a
// film being recorded notes the ghost look when the plane turns into one
// (the ghost flag still clear: its callers set it afterwards).
void PROGRAM_PLAYER_PLANES::RestorePlane() {
    PLANES::PLAYER_PLANE* plane = Player();
    if (plane == nullptr)
        return;
    // The plane is restored first and then given the ghost look, which needs a model to be drawn
    // on. The film's note depends on the ghost flag and not on the model.
    plane->Restore();
    if (FILM::WRITER* film = FILM::Recorder();
        film != nullptr && !MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost())
        film->WriteRec105();
    if (plane->Model() != nullptr)
        OBJECT_MODELS::Current().ApplyGhostMaterial(*plane->Model());
}

void PROGRAM_PLAYER_PLANES::ViewPlayer() {
    // Also sets the view anew for a plane made by ReplacePlayerObject, which takes the view off
    // the old plane but does not turn it to the new one.
    if (PLANES::PLAYER_PLANE* plane = Player())
        ViewFrom(*plane);
}

}  // namespace SORTIE
