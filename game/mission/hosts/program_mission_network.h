#pragma once

// The online mission's network steps over the game client (NET::VNET): the
// join's answer and the player table, the keep-alive, the session's state
// pacing with the no-plane state and the local position, the stale remote
// objects, the batches and the connecting dialog; the player's object and
// plane as the mission's flight (MISSION_FLIGHT, PLAYER_PLANES) and frame
// know them. What needs the planes themselves (the plane's state and
// number, the view, the plane-state queue, the airfield answers) the
// flying program's SORTIE::PROGRAM_FLIGHT_NETWORK answers over this class.

#include "mission/network/mission_network.h"

namespace MISSION_LOOP {

class PROGRAM_MISSION_NETWORK : public MISSION_NETWORK {
public:
    void BeginMission() override;
    void EndMission() override;

    std::uint32_t RealTime() override;
    std::uint32_t GameTime() override;
    std::uint32_t LastTickTime() override;
    int LocalClientIndex() override;
    bool PlayerTableArrived() override;
    bool AiHost() override;
    bool PlayerObjectExists() override;
    bool PlayerIsPlane() override;
    bool PlayerPlaneWaitingForServer() override;
    bool PlayerPlaneHoldsSpot() override;
    void PreparePlayerAfterJoin() override;
    void SetNoParkingPlace() override;
    void CloseAllDialogs() override;
    bool ConnectDialogOpen() override;
    void OpenConnectDialog(int text, int timeoutMs) override;
    void RunWaitingDialogs() override;
    bool ConnectDialogClosed() override;
    // The plane-state queue holds planes: the flying program's answer.
    void UnqueuePlayerPlane() override {}
    void RaiseProgressIdle(int value) override;
    void ArmKeepAlive(std::uint32_t due) override;
    void PollKeepAlive() override;
    void FlushStoredMessages() override;
    bool SendingSuspended() override;
    std::uint32_t LastClockMessage() override { return lastClock_; }
    void WaitForTick() override;
    void PublishPlayerPosition() override;
    void PublishCameraPosition() override;
    void FlushObjectBookkeeping() override;
    void DropStaleRemoteObjects() override;
    void SendObjectData(std::uint32_t frameTime) override;
    void FlushDueBatches() override;
    void FlushStartSlots() override;
    void Send(const std::uint8_t* bytes, int length) override;
    bool StatesDue() override;
    void AdvanceStates() override;
    void QueueNoPlaneState() override;
    bool FlightActive() override;
    bool Ghost() override;
    int FlightEndCode() override;
    // The plane's state, number and the view: the flying program's answers.
    void QueuePlayerPlaneState(bool) override {}
    int ViewMode() override { return 0; }
    bool PlayerHasNetworkNumber() override { return false; }
    // The local computer planes send their states through their own
    // replication (at each plane's interval), so nothing more goes here.
    void QueueLocalPlaneStates() override {}
    // Parachutists have no network record: nothing of theirs is sent.
    void QueueLocalParachutistStates() override {}
    // The mission groups' pending members; the coordinate batch, trains and
    // ships come with their parts.
    void QueueAiHostStates(bool full) override;
    // The airfield answers move the plane: the flying program's answer.
    void CarryOutAirfieldAnswers() override {}

private:
    std::uint32_t tablesAtStart_ = 0;
    bool dialogOpened_ = false;
    bool listening_ = false;
    std::uint32_t lastClock_ = 0;
};

}  // namespace MISSION_LOOP
