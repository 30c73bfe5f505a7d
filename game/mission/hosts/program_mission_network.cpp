/*
 * Carries out the mission's network steps by looking up the game client afresh on each call; steps
 * that need it do nothing, or give a fixed answer, when there is none. BeginMission and EndMission
 * bracket the listener that records the last clock synchronisation. The only other state kept is
 * the player-table count at the start and whether the connect dialog was opened. Questions about
 * the player's object, the flight and the dialogs go to the program's other interfaces, not to the
 * client.
 */
#include "mission/hosts/program_mission_network.h"

#include <cstring>

#include "base/events/game_clock.h"
#include "base/events/loading_progress.h"
#include "base/events/named_events.h"
#include "base/interfaces.h"
#include "dialogs/dialog_toolkit.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_groups.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_flight.h"
#include "net/client/game_client.h"
#include "net/session/net_objects.h"
#include "world/objects/game_object.h"
#include "world/objects/interface_object.h"
#include "world/world_queries.h"

namespace MISSION_LOOP {

namespace {
NET::VNET* Client() {
    return NET::VNET::Instance();
}

// The interface is fetched with Installed and tested, so a program without PLAYER_PLANES just has
// no player object.
INTERFACE_OBJECT* PlayerObject() {
    PLAYER_PLANES* planes = GAME::Installed<PLAYER_PLANES>();
    return planes != nullptr ? planes->PlayerObject() : nullptr;
}

// The player's and the camera's positions both end up in this one local position, so the later
// call decides what the client holds.
void PublishPosition(const VECTOR3& at) {
    if (Client() != nullptr)
        Client()->SetLocalPosition(at.x, at.y, at.z);
}
}  // namespace

void PROGRAM_MISSION_NETWORK::BeginMission() {
    // The count is a baseline for PlayerTableArrived: with 3 tables here, the answer is false
    // while the client's count is 3 and true once it reads 4. Without a client the baseline is 0.
    tablesAtStart_ = Client() != nullptr ? Client()->Arena().playerTables : 0;
    dialogOpened_ = false;
    lastClock_ = 0;
    // Each resynchronisation of the network clock is a clock message.
    if (!listening_) {
        // The flag prevents a second registration when BeginMission runs twice in a row. The
        // handler captures this, so it has to be removed through EndMission before the object goes
        // away.
        GAME::EVENTS::Add("NetworkSyncTime", this, this, [this](int) { lastClock_ = RealTime(); });
        listening_ = true;
    }
}

// The mission's end sends what the combat batches hold at once and drops
// the in-game state (cargo, legion and spent batches, the mission groups);
// the creations still queued are dropped with their numbers handed back.
void PROGRAM_MISSION_NETWORK::EndMission() {
    if (Client() != nullptr) {
        Client()->DiscardQueuedObjects();
        // The flush has to come before ClearInGameState, or what the batches still hold would be
        // dropped unsent.
        Client()->Batches().FlushAllBatches();
        Client()->Batches().ClearInGameState();
    }
    // This stands outside the client test, so the listener comes off even when the client is
    // already gone. Clearing the flag lets the next BeginMission register again.
    if (listening_)
        GAME::EVENTS::RemoveAllOf(this);
    listening_ = false;
}

std::uint32_t PROGRAM_MISSION_NETWORK::RealTime() {
    return GAME::GAME_TIME::RealNow();
}

std::uint32_t PROGRAM_MISSION_NETWORK::GameTime() {
    return GAME::GAME_TIME::Now();
}

std::uint32_t PROGRAM_MISSION_NETWORK::LastTickTime() {
    return GAME::GAME_TIME::GetFrameTime();
}

// The arena index stays -2 until the join's answer; any other negative
// index is the server's refusal.
int PROGRAM_MISSION_NETWORK::LocalClientIndex() {
    if (Client() == nullptr)
        return -1;
    const int index = Client()->ArenaPlayerIndex();
    // An index of 5 or -2 passes unchanged, while -7 becomes -1, the same answer as without a
    // client.
    return index >= 0 || index == -2 ? index : -1;
}

bool PROGRAM_MISSION_NETWORK::PlayerTableArrived() {
    return Client() != nullptr && Client()->Arena().playerTables != tablesAtStart_;
}

// Every pass announces the groups' pending members; the full pass also
// sends the groups' map records (message 26) and refreshes the map.
void PROGRAM_MISSION_NETWORK::QueueAiHostStates(bool full) {
    SendGroupMemberships();
    if (!full || Client() == nullptr)
        return;
    NET::GAME_BATCHES& batches = Client()->Batches();
    // The first callback copies one group's record into the batch; the second flushes the records
    // packed so far.
    SendGroupStatus(
        [&batches](const MSNGROUP_MAP_RECORD& record) {
            NET::GAME_BATCHES::MISSION_GROUP_RECORD packed;
            packed.members = record.members;
            packed.kind = record.kind;
            packed.subKind = record.subKind;
            packed.values[0] = record.values[0];
            packed.values[1] = record.values[1];
            packed.type = record.type;
            packed.second = record.second;
            // The size is that of the destination, so record.points must hold at least as many
            // bytes as packed.points.
            std::memcpy(packed.points, record.points, sizeof packed.points);
            packed.number = record.number;
            batches.PackMissionGroup(packed);
        },
        [&batches] { batches.FlushMissionGroups(); });
}

bool PROGRAM_MISSION_NETWORK::AiHost() {
    return Client() != nullptr && Client()->AiHost();
}

bool PROGRAM_MISSION_NETWORK::PlayerObjectExists() {
    return GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().PlayerExists();
}

bool PROGRAM_MISSION_NETWORK::PlayerIsPlane() {
    // PlayerObject is tested first because it is null when PLAYER_PLANES is not installed; Use is
    // reached only when the interface is there.
    return PlayerObject() != nullptr && GAME::Use<PLAYER_PLANES>().PlayerIsPlane();
}

bool PROGRAM_MISSION_NETWORK::PlayerPlaneWaitingForServer() {
    // As in PlayerPlaneHoldsSpot, the flight is asked only when the player's object is a plane;
    // otherwise the answer is false whatever the flight's state.
    return PlayerIsPlane() && GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().WaitingForServer();
}

bool PROGRAM_MISSION_NETWORK::PlayerPlaneHoldsSpot() {
    return PlayerIsPlane() && GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().HoldsParkingSpot();
}

void PROGRAM_MISSION_NETWORK::SetNoParkingPlace() {
    GAME_MISSION_RUNTIME::MarkNoFreePlace();
}

// The clock wait keeps the tick clock's pace.
void PROGRAM_MISSION_NETWORK::WaitForTick() {
    GAME::GAME_TIME::WaitNextFrame();
}

// The session orders the remote objects it creates by their distance from
// the local position, and the no-plane state carries it.
void PROGRAM_MISSION_NETWORK::PublishPlayerPosition() {
    // Without a player object the last published position stays as it was.
    if (INTERFACE_OBJECT* player = PlayerObject())
        PublishPosition(player->ModelPosition());
}

// The camera is the loaded world's (nothing is published without one).
void PROGRAM_MISSION_NETWORK::PublishCameraPosition() {
    WORLD_QUERIES* world = GAME::Installed<WORLD_QUERIES>();
    if (world != nullptr && world->WorldLoaded())
        PublishPosition(world->CameraPosition());
}

void PROGRAM_MISSION_NETWORK::QueueNoPlaneState() {
    if (Client() != nullptr)
        Client()->StatePacker().OpenNoPlane();
}

bool PROGRAM_MISSION_NETWORK::FlightActive() {
    return GAME_MISSION_RUNTIME::RunningFlightActive();
}

bool PROGRAM_MISSION_NETWORK::Ghost() {
    return GAME_MISSION_RUNTIME::RunningGhost();
}

int PROGRAM_MISSION_NETWORK::FlightEndCode() {
    const FLIGHT_END_STATE* end = GAME_MISSION_RUNTIME::RunningFlightEnd();
    // 0 also covers the case where the running mission has no flight end state, so it cannot be
    // told apart from a stored code of 0.
    return end != nullptr ? end->code : 0;
}

void PROGRAM_MISSION_NETWORK::PreparePlayerAfterJoin() {
    GAME::GAME_TIME::Start(20);
}

void PROGRAM_MISSION_NETWORK::CloseAllDialogs() {
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    dialogOpened_ = false;
}

bool PROGRAM_MISSION_NETWORK::ConnectDialogOpen() {
    // The toolkit's own test does not say who opened a dialog, so the flag limits the answer to
    // times after OpenConnectDialog. Before that, this and ConnectDialogClosed are both false;
    // afterwards exactly one of them is true, until CloseAllDialogs or BeginMission clears the
    // flag.
    return dialogOpened_ && GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen();
}

void PROGRAM_MISSION_NETWORK::OpenConnectDialog(int text, int timeoutMs) {
    GAME::Use<DIALOG_TOOLKIT>().OpenConnectServerDialog(GAME::GameText(text), timeoutMs);
    dialogOpened_ = true;
}

void PROGRAM_MISSION_NETWORK::RunWaitingDialogs() {
    GAME::Use<DIALOG_TOOLKIT>().ProcessDialogs();
}

bool PROGRAM_MISSION_NETWORK::ConnectDialogClosed() {
    // Asking does not clear the flag, so the answer stays true on later calls until the flag is
    // reset or a dialog opens again.
    return dialogOpened_ && !GAME::Use<DIALOG_TOOLKIT>().IsDialogOpen();
}

void PROGRAM_MISSION_NETWORK::RaiseProgressIdle(int value) {
    RaiseProgressBarIdle(value);
}

// The due time passed in is ignored; the client is armed without it.
void PROGRAM_MISSION_NETWORK::ArmKeepAlive(std::uint32_t) {
    if (Client() != nullptr)
        Client()->ArmKeepAlive();
}

void PROGRAM_MISSION_NETWORK::PollKeepAlive() {
    if (Client() != nullptr)
        Client()->PollKeepAlive();
}

void PROGRAM_MISSION_NETWORK::FlushStoredMessages() {
    if (Client() != nullptr)
        Client()->FlushStoredMessages();
}

bool PROGRAM_MISSION_NETWORK::SendingSuspended() {
    // A missing client counts as suspended, so callers need no separate test before holding back
    // their messages.
    return Client() == nullptr || Client()->Suspended() || Client()->StopSending();
}

void PROGRAM_MISSION_NETWORK::FlushObjectBookkeeping() {
    // The frame is flushed only when registrations are pending, so a call with nothing waiting
    // costs no flush.
    if (Client() != nullptr && Client()->PendingRegistrations() > 0)
        Client()->FlushFrame();
}

void PROGRAM_MISSION_NETWORK::DropStaleRemoteObjects() {
    if (Client() != nullptr)
        Client()->DropStaleRemoteObjects(nullptr);
}

// Every network class's game objects; an object without a session, or a
// copy, sends nothing.
void PROGRAM_MISSION_NETWORK::SendObjectData(std::uint32_t frameTime) {
    if (Client() == nullptr)
        return;
    for (int networkClass = 0; networkClass < NET::kKindCount; ++networkClass)
        for (GAME_OBJECT* object : GAME_OBJECT::ClassList(networkClass).Members())
            if (!object->IsRemote())
                object->SendObjectData(frameTime);
}

void PROGRAM_MISSION_NETWORK::FlushDueBatches() {
    if (Client() != nullptr)
        Client()->Batches().FlushTimedBatches();
}

void PROGRAM_MISSION_NETWORK::FlushStartSlots() {
    if (Client() == nullptr)
        return;
    Client()->Batches().FlushCode24();
    Client()->Batches().FlushCode23();
}

void PROGRAM_MISSION_NETWORK::Send(const std::uint8_t* bytes, int length) {
    // SendingSuspended is not asked here; without a client the bytes are dropped silently.
    if (Client() != nullptr)
        Client()->SendGame(bytes, length);
}

// The session's own interval on the game clock (the session's clock).
bool PROGRAM_MISSION_NETWORK::StatesDue() {
    return Client() != nullptr && Client()->Interval().Due(GameTime());
}

void PROGRAM_MISSION_NETWORK::AdvanceStates() {
    // Rearm gets the game time of this call, the same clock that StatesDue tests. Passing RealTime
    // to one of them would mix two clocks in one interval.
    if (Client() != nullptr)
        Client()->Interval().Rearm(GameTime());
}

}  // namespace MISSION_LOOP
