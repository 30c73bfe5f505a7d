#pragma once

// What an online mission's network steps ask of the session and the parts
// around the mission: the join's answer, the clock messages, the keep-alive
// and the batches, the state messages of the player's and the local
// objects, the connecting dialog, the airfield answers. The shell installs
// it over the game client; tests install testing/fake_mission_network.h.

#include <cstdint>

struct MISSION_NETWORK {
    static constexpr const char* kInterfaceName = "MISSION_NETWORK";
    static constexpr int kInterfaceVersion = 1;
    virtual ~MISSION_NETWORK();

    // An online mission begins (the player tables before it do not count)
    // and ends.
    virtual void BeginMission() = 0;
    virtual void EndMission() = 0;
    // Clocks: real milliseconds, the game time and the game time of the
    // frame's last tick.
    virtual std::uint32_t RealTime() = 0;
    virtual std::uint32_t GameTime() = 0;
    virtual std::uint32_t LastTickTime() = 0;

    // The join: the local client index the server gave (-1 refused, below
    // -1 none yet) and the player table of message 96 since the mission began.
    virtual int LocalClientIndex() = 0;
    virtual bool PlayerTableArrived() = 0;
    virtual bool AiHost() = 0;
    // The player's object and plane (Part of the flight).
    virtual bool PlayerObjectExists() = 0;
    virtual bool PlayerIsPlane() = 0;
    virtual bool PlayerPlaneWaitingForServer() = 0;
    virtual bool PlayerPlaneHoldsSpot() = 0;
    // Joined with a player's object: the plane's airfield position into its
    // models, the viewed object, the game clock started, the airfield's
    // pending list freed.
    virtual void PreparePlayerAfterJoin() = 0;
    // No spot for the plane: the screens open the no-place dialog next.
    virtual void SetNoParkingPlace() = 0;
    virtual void CloseAllDialogs() = 0;

    // The connecting dialog (text, time-out) while the join waits; its
    // frame (keys, held keys, dialogs, cursor); true once the player closed it.
    virtual bool ConnectDialogOpen() = 0;
    virtual void OpenConnectDialog(int text, int timeoutMs) = 0;
    virtual void RunWaitingDialogs() = 0;
    virtual bool ConnectDialogClosed() = 0;
    virtual void UnqueuePlayerPlane() = 0;
    virtual void RaiseProgressIdle(int value) = 0;

    // The session's traffic.
    virtual void ArmKeepAlive(std::uint32_t due) = 0;
    virtual void PollKeepAlive() = 0;
    virtual void FlushStoredMessages() = 0;
    virtual bool SendingSuspended() = 0;
    // Real time of the last clock message (0: none yet).
    virtual std::uint32_t LastClockMessage() = 0;
    virtual void WaitForTick() = 0;
    virtual void PublishPlayerPosition() = 0;
    virtual void PublishCameraPosition() = 0;
    virtual void FlushObjectBookkeeping() = 0;
    virtual void DropStaleRemoteObjects() = 0;
    // The local game objects' pending hit marks and changed smoke points go
    // to their copies (message 12), each when its time came by the frame time.
    virtual void SendObjectData(std::uint32_t frameTime) = 0;
    virtual void FlushDueBatches() = 0;
    virtual void FlushStartSlots() = 0;  // the batches of messages 24 and 23
    virtual void Send(const std::uint8_t* bytes, int length) = 0;

    // The state messages, paced by the session's STATE_PACER.
    virtual bool StatesDue() = 0;
    virtual void AdvanceStates() = 0;
    virtual void QueueNoPlaneState() = 0;
    virtual bool FlightActive() = 0;
    virtual bool Ghost() = 0;
    virtual int FlightEndCode() = 0;
    virtual void QueuePlayerPlaneState(bool outsideView) = 0;
    virtual int ViewMode() = 0;
    virtual bool PlayerHasNetworkNumber() = 0;
    virtual void QueueLocalPlaneStates() = 0;
    virtual void QueueLocalParachutistStates() = 0;
    // The AI host's coordinate batch, mission groups, trains and ships;
    // full adds the ships' reports and message 67.
    virtual void QueueAiHostStates(bool full) = 0;
    // The server's answers about the player's airfield and parking spot.
    virtual void CarryOutAirfieldAnswers() = 0;
};
