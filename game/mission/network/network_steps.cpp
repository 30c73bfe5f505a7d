/*
 * Runs an online mission's networking through MISSION_NETWORK, whose mission begins and ends with
 * the life of a NETWORK_STEPS object. WaitForJoin and WaitForClock do one frame's work per call
 * and answer STAY until their wait is over. WaitForJoin sets the start time that WaitForClock
 * measures from, so it must have answered CLOCK_WAIT first. NetworkFrameStep then does the flying
 * frame's traffic, queueing states before it flushes the batches.
 */
#include "mission/network/network_steps.h"

#include <algorithm>

#include "mission/network/mission_network.h"

MISSION_NETWORK::~MISSION_NETWORK() = default;

namespace MISSION_LOOP {

namespace {
constexpr std::uint32_t kKeepAliveDelayMs = 1000;
constexpr std::uint32_t kPilotSaveOnlineMs = 60000;
constexpr std::uint32_t kPilotSaveOfflineMs = 10000;

bool OutsideView(int mode) {
    return mode == 4 || mode == 6 || mode == 9 || mode == 10;
}
}  // namespace

void STATE_PACER::Advance(std::uint32_t gameTime) {
    // Counts from the time passed in, not from the old due time, so a late frame causes no burst
    // of catch-up messages. The interval is used before it grows: with interval 100, step 100 and
    // limit 250 the gaps are 100, 200, 250, 250.
    due_ = gameTime + interval_;
    interval_ = std::min(interval_ + step_, limit_);
}

std::uint32_t NextPilotSave(std::uint32_t gameTime, bool session) {
    return gameTime + (session ? kPilotSaveOnlineMs : kPilotSaveOfflineMs);
}

NETWORK_STEPS::NETWORK_STEPS(MISSION_NETWORK& network) : network_(network) {
    network_.BeginMission();
}

NETWORK_STEPS::~NETWORK_STEPS() {
    network_.EndMission();
}

NETWORK_STEPS::NEXT NETWORK_STEPS::WaitForJoin(bool& stopKeyCapture, bool& startKeyCapture) {
    stopKeyCapture = startKeyCapture = false;
    MISSION_NETWORK& net = network_;
    const int index = net.LocalClientIndex();
    // An index alone is not enough: the player table must be there too, and a player's object on a
    // client other than the AI host must no longer be waiting for the server.
    if (index >= 0 && net.PlayerTableArrived() &&
        (net.AiHost() || !net.PlayerObjectExists() || !net.PlayerPlaneWaitingForServer())) {
        waiting_ = false;
        joinDone_ = true;
        net.CloseAllDialogs();
        stopKeyCapture = true;
        if (!net.AiHost()) {
            if (!net.PlayerObjectExists())
                return NEXT::START_FRAME;
            if (net.PlayerIsPlane() && !net.PlayerPlaneHoldsSpot()) {
                net.SetNoParkingPlace();
                return NEXT::END_FLYING;
            }
        }
        if (!net.PlayerObjectExists())
            return NEXT::START_FRAME;
        net.PreparePlayerAfterJoin();
        // Both values restart here because WaitForClock takes its time limits and its progress
        // seconds from them.
        stepStart_ = net.RealTime();
        lastSecond_ = 0;
        return NEXT::CLOCK_WAIT;
    }
    // Only exactly -1 ends the wait; lower values, or an index whose table is still to come, go on
    // waiting.
    if (index == -1) {
        waiting_ = false;
        return NEXT::END_FLYING;
    }
    if (joinDone_) {
        // Joined before and waiting again (the server took the plane back).
        startKeyCapture = true;
        // This frame only restarts the wait; since waiting_ is now set, the next one keeps this
        // start time and goes on to the polling and the dialog.
        waitStart_ = net.RealTime();
        waiting_ = true;
        joinDone_ = false;
    } else {
        const std::uint32_t now = net.RealTime();
        if (!waiting_) {
            waiting_ = true;
            waitStart_ = now;
            net.ArmKeepAlive(now + kKeepAliveDelayMs);
        }
        net.PollKeepAlive();
        net.FlushStoredMessages();
        // The unsigned difference stays right when the millisecond clock wraps: from 4294967000 to
        // 2704 is 3000 ms, just enough for the dialog.
        if (now - waitStart_ >= kDialogDelayMs) {
            if (!net.ConnectDialogOpen())
                net.OpenConnectDialog(kConnectingText, kConnectingTimeoutMs);
            net.RunWaitingDialogs();
            if (net.ConnectDialogClosed()) {
                net.UnqueuePlayerPlane();
                waiting_ = false;
                return NEXT::END_FLYING;
            }
        }
    }
    net.RaiseProgressIdle(-2);
    return NEXT::STAY;
}

NETWORK_STEPS::NEXT NETWORK_STEPS::WaitForClock() {
    MISSION_NETWORK& net = network_;
    net.WaitForTick();
    net.PublishPlayerPosition();
    if (net.StatesDue() && !net.SendingSuspended()) {
        net.QueueNoPlaneState();
        net.AdvanceStates();
    }
    net.FlushObjectBookkeeping();
    net.DropStaleRemoteObjects();
    net.FlushDueBatches();
    net.FlushStartSlots();
    net.PollKeepAlive();
    net.FlushStoredMessages();
    const std::uint32_t now = net.RealTime();
    const std::uint32_t seconds = (now - stepStart_) / 1000;
    // Raises the progress once per whole second and catches up after a slow frame: going from
    // second 1 to second 4 raises it three times.
    for (; lastSecond_ < seconds; ++lastSecond_) net.RaiseProgressIdle(1);
    const std::uint32_t lastClock = net.LastClockMessage();
    // Without any clock message the settling time runs from the start of the wait, so it ends
    // after 2 s. A last message 1500 ms into the wait ends it at 3500 ms, and a steady stream of
    // messages is cut off by the 15 s limit.
    const std::uint32_t settledFrom = lastClock != 0 ? lastClock : stepStart_;
    net.RaiseProgressIdle(-2);
    if (now - stepStart_ >= kClockWaitMs || now - settledFrom >= kClockSettleMs)
        return NEXT::START_FRAME;
    return NEXT::STAY;
}

void NETWORK_STEPS::NetworkFrameStep(std::int32_t tickTime) {
    MISSION_NETWORK& net = network_;
    net.PublishCameraPosition();
    const std::uint32_t gameTime = net.GameTime();
    const bool aiHost = net.AiHost();
    if (net.StatesDue() && !net.SendingSuspended()) {
        const std::uint32_t stalled = aiHost ? kAiHostStalledMs : kStalledMs;
        // A frame stalled past the last tick reports nothing: its states are old.
        if (gameTime - net.LastTickTime() <= stalled) {
            if (net.PlayerObjectExists()) {
                // A ghost or an inactive flight reports that there is no plane, whereas an active
                // flight with a non-zero end code queues neither message.
                if (net.FlightActive() == false || net.Ghost())
                    net.QueueNoPlaneState();
                else if (net.FlightEndCode() == 0)
                    net.QueuePlayerPlaneState(OutsideView(net.ViewMode()));
                if (net.PlayerHasNetworkNumber())
                    net.QueueLocalPlaneStates();
            }
            if (aiHost) {
                net.QueueAiHostStates(true);
                lastAiHostStates_ = gameTime;
            }
            net.QueueLocalParachutistStates();
            // Reached only when the frame was not stalled, so after a stall the states remain due
            // and go out with the next good frame.
            net.AdvanceStates();
        } else if (aiHost && gameTime - lastAiHostStates_ >= kAiHostStatesMs) {
            net.QueueAiHostStates(false);
            lastAiHostStates_ = gameTime;
        }
    }
    net.DropStaleRemoteObjects();
    net.SendObjectData(net.LastTickTime());
    net.FlushDueBatches();
    if (net.PlayerIsPlane())
        net.CarryOutAirfieldAnswers();
    // The beacon is only for an AI host without an object of its own. beaconSent_ lets the first
    // one go at once, whatever the tick time is.
    if (aiHost && !net.PlayerObjectExists() && !net.SendingSuspended() &&
        (!beaconSent_ || tickTime - lastBeacon_ >= static_cast<std::int32_t>(kAiHostBeaconMs))) {
        // The eight bytes after the code are zero.
        const std::uint8_t beacon[9] = {kAiHostBeaconCode};
        net.Send(beacon, sizeof beacon);
        lastBeacon_ = tickTime;
        beaconSent_ = true;
    }
    net.FlushStartSlots();
}

}  // namespace MISSION_LOOP
