#pragma once

// The flight's timers beside the end countdowns: the view-return countdown
// of a cockpit-only arena, the kept texts' run-down, the service and cargo
// request times, the ghost countdown and the status line in the middle of
// the screen, once a frame; and the mission's timed routines (wind, sector
// grid, view report, mailbox) scheduled on the timed calls when a mission's
// frames start. They ask the flight through FLIGHT_TIMER_WORLD, which the
// shell installs (a neutral stand-in until the flight's parts land); tests
// install testing/fake_flight_timer_world.h.

#include <cstdint>
#include <string>

#include "mission/core/mission_timers.h"

namespace MISSION_LOOP {

struct FLIGHT_END_STATE;
class TIMED_CALLS;

// The player's object as the timers see it.
struct TIMER_PLAYER {
    bool exists = false;
    bool plane = false;  // else the parachutist
    int flightState = 0;
    std::uint32_t stateFlags = 0;
    // A plane's flight-model flag 4, or the parachutist's damage 100 or more.
    bool damaged = false;
    // The plane's counter word of its start notice.
    int counter = -1;
    int modelState = 0;  // 5: standing
    int role = 0;
    bool loadListEmpty = true;
    float loadSum = 0.0f;
    float speed = 0.0f;
};

// The arena's options the timers read.
struct TIMER_ARENA {
    bool onlyCockpitView = false;
    int type = 0;
    bool tournamentActive = false;
    bool tournamentStartKnown = false;
    std::int32_t tournamentStart = 0;  // tick time, milliseconds
    int startDelayMinutes = 0;
    int shootDelayMinutes = 0;
};

struct FLIGHT_TIMER_WORLD {
    static constexpr const char* kInterfaceName = "FLIGHT_TIMER_WORLD";
    static constexpr int kInterfaceVersion = 1;
    virtual ~FLIGHT_TIMER_WORLD();

    virtual TIMER_PLAYER Player() = 0;
    virtual TIMER_ARENA Arena() = 0;
    virtual bool Online() = 0;
    virtual bool SendingSuspended() = 0;
    // The four view-state flags (bit 0 the first), the view mode, a view
    // request waiting, a bail-out waiting for its confirmation.
    virtual int ViewStateFlags() = 0;
    virtual int ViewMode() = 0;
    virtual bool ViewRequestPending() = 0;
    virtual bool BailOutPending() = 0;
    // Back to the cockpit view: the view target and offsets cleared.
    virtual void ReturnToCockpitView() = 0;
    virtual void UnloadCargo() = 0;
    virtual std::string GameText(int number) = 0;
    // The key bound to the exit-confirm and airfield-service commands.
    virtual std::string ExitConfirmKeyName() = 0;
    virtual std::string ServiceKeyName() = 0;
    virtual void DrawStatusLine(const std::string& text, int colour) = 0;

    // The timed routines' partners: the sector grid's old entries, the wind
    // model's clock, the map view's centre and scale, a message to the
    // server, the shared-memory mailbox.
    virtual void PruneSectorGrid(std::uint32_t now) = 0;
    virtual void SetWindClock(std::uint32_t now) = 0;
    virtual bool MapViewCentre(std::int32_t& x, std::int32_t& y, float& scale) = 0;
    virtual void SendMessage(const std::uint8_t* bytes, int length) = 0;
    virtual bool HasMailbox() = 0;
    virtual void PollMailbox() = 0;
    // The wind: the model's free wind and strength limit, the ground.
    virtual WIND_VECTOR FreeWind() = 0;
    virtual float WindStrengthLimit() = 0;
    virtual float GroundHeightAndNormal(float x, float y, WIND_VECTOR& normal) = 0;
};

// What the status line is drawn from, one frame.
struct STATUS_INPUT {
    std::int32_t tickTime = 0;
    std::int32_t exitCountdown = 0;
    std::string exitLabel;
    std::int32_t exitMessageCountdown = 0;
    std::int32_t leaveCountdown = 0;
    std::string debugError;
    bool bailOutPending = false;
    TIMER_PLAYER player;
    TIMER_ARENA arena;
    std::int32_t serviceRequestAge = -1;  // -1: none
    std::int32_t cargoRequestAge = -1;
    std::int32_t viewReturnCountdown = 0;
    std::string timed, silentTimed;
    bool viewRequestPending = false;
    bool online = false;
    bool ghost = false;
    std::int32_t ghostCountdown = 0;
    int viewStateFlags = 0;
    bool serviceHintShown = false;
};

struct STATUS_LINE {
    std::string text;  // empty: nothing drawn
    int colour = 12;
};

// The first case of the status line that holds this frame; texts come from
// texts (the game text table); a ghost countdown not yet running starts
// when its case is reached.
STATUS_LINE ChooseStatusLine(STATUS_INPUT& in, FLIGHT_TIMER_WORLD& texts);

class FLIGHT_TIMERS {
public:
    static constexpr std::int32_t kViewReturnMs = 3000;
    static constexpr std::int32_t kGhostMs = 60000;
    static constexpr std::int32_t kRequestMs = 15000;
    static constexpr std::uint32_t kWindPeriodMs = 59000;
    static constexpr std::uint32_t kSectorGridFirstMs = 61000;
    static constexpr std::uint32_t kSectorGridPeriodMs = 60000;
    static constexpr std::uint32_t kViewReportMs = 15000;
    static constexpr std::uint32_t kMailboxFirstMs = 4000;
    static constexpr std::uint32_t kMailboxPeriodMs = 3000;
    static constexpr int kMapScaleLimit = 36000;

    explicit FLIGHT_TIMERS(FLIGHT_TIMER_WORLD& world) : world_(world) {}

    // A mission's frames start at now (game clock): the wind's routine runs
    // at once and every 59 s, the sector grid's from 61 s every 60 s, online
    // the view report every 15 s, with a mailbox its poll from 4 s every 3 s.
    void ScheduleMissionTimers(TIMED_CALLS& calls, std::uint32_t now);
    // The view report stops while the map screen is left.
    void SuspendViewReport(bool suspended) { viewReportSuspended_ = suspended; }
    // Each flight starts with its countdowns and requests cleared.
    void ResetFlight();

    // The player's requests of airfield service and cargo unloading, at
    // the tick time (0: none).
    void RequestService(std::int32_t tickTime) { serviceRequest_ = tickTime != 0 ? tickTime : 1; }
    void RequestCargoUnload(std::int32_t tickTime) { cargoRequest_ = tickTime != 0 ? tickTime : 1; }
    bool ServiceRequested() const { return serviceRequest_ != 0; }
    bool CargoRequested() const { return cargoRequest_ != 0; }

    struct KEPT {
        std::string debugError, timed, silentTimed;
    };
    // Once an unpaused frame, after the end countdowns: t the frame's tick
    // time, tickTime the tick clock; draws the status line.
    void Update(std::int32_t t, std::int32_t tickTime, FLIGHT_END_STATE& end, const std::string& exitLabel,
                const KEPT& kept);

    std::int32_t ViewReturnCountdown() const { return viewReturn_; }
    std::int32_t GhostCountdown() const { return ghost_; }
    const STATUS_LINE& LastStatusLine() const { return last_; }

    // The surface wind at a world point (x, y).
    WIND_VECTOR GetSurfaceWindAt(float x, float y);

private:
    void RunViewReturn(std::int32_t t);
    void RunRequests(std::int32_t tickTime);
    bool ServiceHint(const TIMER_PLAYER& player, const TIMER_ARENA& arena, std::int32_t tickTime);
    std::uint32_t ReportViewCentre(std::uint32_t now);

    FLIGHT_TIMER_WORLD& world_;
    std::int32_t viewReturn_ = 0;
    std::int32_t ghost_ = 0;
    std::int32_t serviceRequest_ = 0;
    std::int32_t cargoRequest_ = 0;
    std::int32_t hintStart_ = 0;
    std::int32_t hintLast_ = 0;
    bool viewReportSuspended_ = false;
    STATUS_LINE last_;
};

}  // namespace MISSION_LOOP
