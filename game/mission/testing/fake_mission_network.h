/*
 * Lets online mission code run with no connection: questions read fields, most commands raise a
 * counter under a short name, and outgoing bytes are copied into a list. Time stands still until
 * the test moves the clock fields; waiting for a tick only counts the wait. The exception to fixed
 * answers is the timing of state messages, where a real pacer works on gameTime and keeps its own
 * progress. Counts are held per name, so the order between different calls isn't kept.
 */
#pragma once

// Test support: the session around an online mission with its answers set
// by the test (join index, table, clocks, the player's plane) and every
// message sent captured byte for byte; the calls are counted by name.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mission/network/mission_network.h"
#include "mission/network/network_steps.h"

namespace GAME_TESTING {

struct FAKE_MISSION_NETWORK : MISSION_NETWORK {
    std::uint32_t realTime = 1000;
    std::uint32_t gameTime = 0;
    std::uint32_t lastTick = 0;
    int clientIndex = -2;
    bool table = false;
    bool aiHost = false;
    bool player = true;
    bool plane = true;
    bool waitingForServer = false;
    bool holdsSpot = true;
    bool dialogOpen = false;
    bool dialogClosed = false;
    bool suspended = false;
    std::uint32_t lastClock = 0;
    bool flightActive = true;
    bool ghost = false;
    int endCode = 0;
    int viewMode = 0;
    bool networkNumber = true;
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<int> progress;
    std::vector<bool> playerStates;
    std::map<std::string, int> calls;
    // Not a fake: whether states are due depends on what this pacer has been told before as well
    // as on gameTime, so a test that changes gameTime is driving the real schedule.
    MISSION_LOOP::STATE_PACER pacer{250, 250, 0};

    int Count(const std::string& name) const {
        // Looks the name up without adding it, which operator[] would do and a const method can't.
        // A name never noted gives 0, and so does a misspelt one.
        const auto found = calls.find(name);
        return found == calls.end() ? 0 : found->second;
    }
    // The first note of a name creates its entry at 0 and raises it to 1. The text is copied into
    // the key, so a temporary string may be passed.
    void Note(const char* name) { ++calls[name]; }

    void BeginMission() override { Note("begin"); }
    void EndMission() override { Note("end"); }
    std::uint32_t RealTime() override { return realTime; }
    std::uint32_t GameTime() override { return gameTime; }
    std::uint32_t LastTickTime() override { return lastTick; }
    int LocalClientIndex() override { return clientIndex; }
    bool PlayerTableArrived() override { return table; }
    bool AiHost() override { return aiHost; }
    bool PlayerObjectExists() override { return player; }
    // Clearing player alone is enough to make this false; plane may stay set.
    bool PlayerIsPlane() override { return player && plane; }
    bool PlayerPlaneWaitingForServer() override { return waitingForServer; }
    bool PlayerPlaneHoldsSpot() override { return holdsSpot; }
    void PreparePlayerAfterJoin() override { Note("prepare"); }
    void SetNoParkingPlace() override { Note("noPlace"); }
    void CloseAllDialogs() override { Note("closeDialogs"); }
    bool ConnectDialogOpen() override { return dialogOpen; }
    void OpenConnectDialog(int text, int timeoutMs) override {
        // The arguments become part of the name: text 12 with a timeout of 5000 is counted under
        // "dialog 12 5000", and asking for plain "dialog" gives 0.
        Note(("dialog " + std::to_string(text) + " " + std::to_string(timeoutMs)).c_str());
        // Makes the next ConnectDialogOpen answer true. Nothing here clears it again, and
        // dialogClosed is a separate field, so a test closes the dialog by setting both.
        dialogOpen = true;
    }
    void RunWaitingDialogs() override { Note("runDialogs"); }
    bool ConnectDialogClosed() override { return dialogClosed; }
    void UnqueuePlayerPlane() override { Note("unqueue"); }
    void RaiseProgressIdle(int value) override { progress.push_back(value); }
    void ArmKeepAlive(std::uint32_t) override { Note("arm"); }
    void PollKeepAlive() override { Note("keepAlive"); }
    void FlushStoredMessages() override { Note("stored"); }
    bool SendingSuspended() override { return suspended; }
    std::uint32_t LastClockMessage() override { return lastClock; }
    void WaitForTick() override { Note("tick"); }
    void PublishPlayerPosition() override { Note("position"); }
    void PublishCameraPosition() override { Note("camera"); }
    void FlushObjectBookkeeping() override { Note("bookkeeping"); }
    void DropStaleRemoteObjects() override { Note("stale"); }
    void SendObjectData(std::uint32_t) override { Note("objectData"); }
    void FlushDueBatches() override { Note("batches"); }
    void FlushStartSlots() override { Note("slots"); }
    // Copies the bytes, so the caller may reuse its buffer at once. A length of 0 still adds an
    // empty message; a negative one isn't allowed.
    void Send(const std::uint8_t* bytes, int length) override { sent.emplace_back(bytes, bytes + length); }
    bool StatesDue() override { return pacer.IsDue(gameTime); }
    void AdvanceStates() override { pacer.Advance(gameTime); }
    void QueueNoPlaneState() override { Note("noPlane"); }
    bool FlightActive() override { return flightActive; }
    bool Ghost() override { return ghost; }
    int FlightEndCode() override { return endCode; }
    void QueuePlayerPlaneState(bool outsideView) override { playerStates.push_back(outsideView); }
    int ViewMode() override { return viewMode; }
    bool PlayerHasNetworkNumber() override { return networkNumber; }
    void QueueLocalPlaneStates() override { Note("localPlanes"); }
    void QueueLocalParachutistStates() override { Note("parachutists"); }
    // Full and partial rounds have separate names, so the total is the sum of the two counts.
    void QueueAiHostStates(bool full) override { Note(full ? "aiHostFull" : "aiHost"); }
    void CarryOutAirfieldAnswers() override { Note("airfields"); }
};

}  // namespace GAME_TESTING
