#pragma once

// The online mission's network steps over the game client (NET::VNET): the
// join's answer and the player table, the keep-alive, the session's state
// pacing, the stale remote objects, the batches and the connecting dialog.
// What the flight owns (the player's plane, its states, the airfield
// answers) answers as "no player's plane" until the flight's parts land.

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
    bool PlayerIsPlane() override { return false; }
    bool PlayerPlaneWaitingForServer() override { return false; }
    bool PlayerPlaneHoldsSpot() override { return false; }
    void PreparePlayerAfterJoin() override;
    void SetNoParkingPlace() override {}
    void CloseAllDialogs() override;
    bool ConnectDialogOpen() override;
    void OpenConnectDialog(int text, int timeoutMs) override;
    void RunWaitingDialogs() override;
    bool ConnectDialogClosed() override;
    void UnqueuePlayerPlane() override {}
    void RaiseProgressIdle(int value) override;
    void ArmKeepAlive(std::uint32_t due) override;
    void PollKeepAlive() override;
    void FlushStoredMessages() override;
    bool SendingSuspended() override;
    std::uint32_t LastClockMessage() override { return lastClock_; }
    void WaitForTick() override {}
    void PublishPlayerPosition() override {}
    void PublishCameraPosition() override {}
    void FlushObjectBookkeeping() override;
    void DropStaleRemoteObjects() override;
    void FlushDueBatches() override;
    void FlushStartSlots() override;
    void Send(const std::uint8_t* bytes, int length) override;
    bool StatesDue() override;
    void AdvanceStates() override;
    void QueueNoPlaneState() override {}
    bool FlightActive() override { return false; }
    bool Ghost() override { return false; }
    int FlightEndCode() override { return 0; }
    void QueuePlayerPlaneState(bool) override {}
    int ViewMode() override { return 0; }
    bool PlayerHasNetworkNumber() override { return false; }
    void QueueLocalPlaneStates() override {}
    void QueueLocalParachutistStates() override {}
    // The mission groups' pending members; the coordinate batch, trains and
    // ships come with their parts.
    void QueueAiHostStates(bool full) override;
    void CarryOutAirfieldAnswers() override {}

private:
    std::uint32_t tablesAtStart_ = 0;
    bool dialogOpened_ = false;
    bool listening_ = false;
    std::uint32_t lastClock_ = 0;
};

}  // namespace MISSION_LOOP
