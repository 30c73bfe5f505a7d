/*
 * Starts, ends and replaces the player's flight, with the work on the plane itself done through
 * PLAYER_PLANES. A start makes the plane, chooses its home airfield, places it and only then
 * applies the pilot's record and the view. An end is settled from a snapshot of the player,
 * applied to the plane, and then written to the shared FLIGHT_END_STATE and reported. Replacing
 * the object follows much the same steps as a start, with the old plane's disposal chosen from its
 * condition.
 */
#include "mission/player/player_flight.h"

#include "base/interfaces.h"
#include "mission/core/in_flight_menus.h"
#include "mission/core/mission.h"
#include "mission/network/chat_entry.h"
#include "mission/player/flight_end_messages.h"
#include "mission/player/flight_end_state.h"

namespace MISSION_LOOP {

PLAYER_PLANES::~PLAYER_PLANES() = default;

namespace {
constexpr int kRelocate = 9;
constexpr int kCrashLanded = 2;
constexpr int kParachutistLossScore = 14;

// The player's plane as the mission places it at its start; the airfield
// placement is the plane's own (on the ground for placement 1, else as the
// flight asked).
class PLAYER_START_PLANE final : public START_PLANE {
public:
    PLAYER_START_PLANE(PLAYER_PLANES& planes, bool air) : planes_(planes), air_(air) {}
    bool HasAirfield() override { return planes_.HasHomeAirfield(); }
    void SelectAirfield(int airfield, int kind) override { planes_.SelectAirfield(airfield, kind); }
    void PlaceAtAirfield(int placement) override { placed_ = planes_.PlaceForStart(placement != 1 && air_); }
    void PlaceInAir(const VECTOR3& point) override { placed_ = planes_.PlaceInAir(point); }
    void GiveStartSpeed() override { planes_.GiveStartSpeed(); }
    bool Placed() const { return placed_; }

private:
    PLAYER_PLANES& planes_;
    bool air_;
    // Stays false if the mission calls neither placement, and the start then counts as failed.
    bool placed_ = false;
};
}  // namespace

// The order of the tests decides when several flags are set: a destroyed plane on water sinks
// instead of exploding, and a landed one becomes a dead wreck even if destroyed.
PLANE_DISPOSAL PLAYER_FLIGHT::Disposal(int landed, int destroyed, int onWater, int crashLanded) {
    if (onWater != 0)
        return PLANE_DISPOSAL::SINK;
    if (landed != 0)
        return PLANE_DISPOSAL::DEAD_WRECK;
    if (destroyed != 0)
        return PLANE_DISPOSAL::EXPLODE;
    if (crashLanded != 0)
        return PLANE_DISPOSAL::CRASH_WRECK;
    return PLANE_DISPOSAL::NONE;
}

// The lowest bit tells the two ways of leaving apart: flight states 1 and 2 leave it as it is, and
// every other state sets it.
int PLAYER_FLIGHT::MissionEndCode(int flightState) {
    const bool airborne = flightState == 1 || flightState == 2;
    return FLIGHT_END_STATE::kLeaveMission | (airborne ? 0 : 1);
}

// Only an offline game of type 3 can do without an airfield, and there an air start still needs
// one unless it is from a ship.
bool PLAYER_FLIGHT::NeedsHomeAirfield(const FLIGHT_START_FACTS& facts) {
    return facts.online || facts.gameType != 3 || (facts.airStart && !facts.startOnShip);
}

bool PLAYER_FLIGHT::StartPlayerFlight(int type, int side, bool air) {
    if (!planes_.MakePlayerPlane(type, side))
        return false;
    // The airfield must be chosen before placing, because the placement asks whether there is one.
    // A failed placement deletes the new plane again, so no unplaced object stays behind.
    planes_.ChooseHomeAirfield();
    if (!PlaceAtStart(air)) {
        planes_.DeletePlayerObject();
        return false;
    }
    planes_.ApplyPilotRecord();
    planes_.ViewPlayer();
    if (CHAT_ENTRY* chat = CHAT_ENTRY::Current())
        chat->SetPlaneCamp(planes_.PlayerSide());
    return true;
}

bool PLAYER_FLIGHT::PlaceAtStart(bool air) {
    if (mission_ == nullptr)
        return planes_.PlaceForStart(air);
    PLAYER_START_PLANE plane(planes_, air);
    // The mission calls back into this adapter to place the plane, so success is read from the
    // adapter afterwards.
    mission_->PlaceAtCreationPoint(plane);
    return plane.Placed();
}

bool PLAYER_FLIGHT::MoveToCarrierStart(const std::vector<START_SHIP>& ships) {
    if (planes_.PlayerObject() == nullptr || !planes_.PlayerIsPlane() || planes_.OnDeckAirfield())
        return false;
    for (const START_SHIP& ship : ships)
        if (!ship.busy && ship.floatingAirfield >= 0) {
            // The first free ship with a deck settles it: if the move there fails, no other ship
            // is tried.
            return planes_.MoveToDeck(ship.floatingAirfield);
        }
    return false;
}

void PLAYER_FLIGHT::EndPlayerFlight(int code, INTERFACE_OBJECT* killer) {
    // Written before the player is looked up, so the end and its code are recorded even when there
    // is no object left.
    end_.resultSettled = 1;
    end_.code = code;
    end_.resultText.clear();
    last_ = FLIGHT_RESULT();
    last_.code = code;
    if (planes_.PlayerObject() == nullptr)
        return;
    // Counted before the service request and the settling, since the cargo report further down
    // needs the amount at the flight's end. A relocation without cargo makes no request.
    const int cargo = planes_.CargoItems();
    if (code != kRelocate || cargo > 0)
        planes_.RequestAirfieldService();

    FLIGHT_END_PLAYER player = planes_.FlightEndPlayer();
    FLIGHT_KILLER killerRecord;
    if (killer != nullptr)
        killerRecord = planes_.KillerRecord(*killer);
    // The capture draw is taken only for a parachutist coming down.
    const std::int32_t draw = !player.isPlane && (code & 15) == kCrashLanded ? planes_.NextRandom() : 0;
    last_ = SettleFlightEnd(code, killer != nullptr ? &killerRecord : nullptr, player, planes_.KillCredit(),
                            draw, planes_.Texts());
    planes_.ApplyFlightEnd(player);
    // A relocation is reported with score 0 and flies on: the result text stays empty, and no
    // cargo report or change of view follows.
    if (last_.relocate) {
        planes_.ReportLoss(true, player.killer, kRelocate, 0, 0);
        RelocatePlayerPlane();
        return;
    }
    if (player.isPlane && GAME::IsInstalled<FLIGHT_END_MESSAGES>())
        SendCargoReport(GAME::Use<FLIGHT_END_MESSAGES>(), planes_.PlayerSide(), cargo);

    // Settling may change the code, so the one stored at the start is overwritten.
    end_.code = last_.code;
    end_.resultText = last_.text;
    end_.SetReport(end_.deathLine, last_.deathLine);
    end_.SetReport(end_.killLine, last_.killLine);
    end_.outsideView = last_.view == FLIGHT_RESULT::kOutsideView ? 1 : 0;
    end_.secondView = last_.view == FLIGHT_RESULT::kSecondView ? 1 : 0;
    // A score of 14 is passed on as a parachutist's loss, any other as a plane's.
    planes_.ReportLoss(last_.score != kParachutistLossScore, player.killer, last_.code, last_.score,
                       last_.counts);
    if (!last_.text.empty())
        planes_.ShowResult(last_.text);
}

void PLAYER_FLIGHT::CreatePlayerPlane(int landed, int destroyed, int onWater, int crashLanded) {
    ReplacePlayerObject(Disposal(landed, destroyed, onWater, crashLanded));
}

void PLAYER_FLIGHT::ReplacePlayerObject(PLANE_DISPOSAL disposal) {
    if (planes_.PlayerObject() == nullptr)
        return;
    // Done while the old object still exists, as the replacement disposes of it. If the
    // replacement fails, the cockpit stays hidden.
    planes_.HideCockpit();
    planes_.KeepEndCamera();
    if (!planes_.ReplacePlayerObject(disposal))
        return;
    // The airfield is chosen on every replacement, and the need for one is looked at only when
    // none was found. The mission exit is just requested here, so the new plane is still set up
    // and viewed.
    if (!planes_.ChooseHomeAirfield() && NeedsHomeAirfield(planes_.StartFacts())) {
        planes_.RequestMissionExit(planes_.Texts().GameText(kNoAirfieldText));
        end_.noHomeAirfield = 1;
    }
    // A ghost gets its plane restored in place of the pilot's record, and the flag tells that this
    // happened.
    if (end_.ghost != 0) {
        planes_.RestorePlane();
        RestoredPlaneFlag() = true;
    } else {
        planes_.ApplyPilotRecord();
    }
    planes_.ViewPlayer();
    if (planes_.StartFacts().online)
        planes_.FlushDeletedObjects();
}

}  // namespace MISSION_LOOP
