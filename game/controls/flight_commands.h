#pragma once

// What the flight key commands ask of the flight (the player's plane and
// engines, the view angle, the in-flight screen modes, the exit), which is
// still to come: the shell installs its interface at start.

#include <cstdint>

namespace GAME {

// The player's plane as the key commands see it.
struct FLIGHT_PLANE {
    bool exists = false;  // the player's object is a plane
    int state = 0;        // the plane's state value (20 and above: ready)
    std::uint32_t status = 0;
    int engineCount = 0;
    bool flying = false;
    float speed = 0;
    int health = 0;               // 0: undamaged
    bool hasAttacker = false;     // someone has hit it lately
    bool integrityHigh = false;   // its damage is at the game's kill credit threshold or above
    bool onAirfield = false;      // on an airfield of a hostile side
    bool inHostileScene = false;  // off the airfields, in a hostile side's territory (also the parachutist's)
    int surfaceType = 0;
    int homeAirfieldType = -1;  // -1: no home airfield
};

// Status bits of the player's plane read by the commands.
constexpr std::uint32_t kPlaneStatusBit1 = 1;
constexpr std::uint32_t kPlaneStatusBit4 = 4;
constexpr std::uint32_t kPlaneStatusBit16 = 16;

// Rules of the running game definition the exit command follows.
struct EXIT_RULES {
    bool exitRule = false;       // leaving early is checked
    bool airfieldRule = false;   // standing on hostile ground counts as early (the side relation)
    bool earlyExitRule = false;  // an early request soon after the start counts down
    bool startTimeKnown = false;
    std::uint32_t flightStart = 0;
    int startDelayMinutes = 0;
    int shootDelayMinutes = 0;
};

}  // namespace GAME

struct FLIGHT_COMMANDS {
    static constexpr const char* kInterfaceName = "FLIGHT_COMMANDS";
    static constexpr int kInterfaceVersion = 2;
    virtual ~FLIGHT_COMMANDS();

    // A command whose effect the flight carries out (id, 2 press / 4 release).
    virtual void RunCommand(int command, int event) = 0;
    // A command of a screen mode other than the map's scale (mode, id, event).
    virtual void RunModeCommand(int screenMode, int command, int event) = 0;

    // The player's plane (exists false without one) and its engines (0 .. count - 1).
    virtual GAME::FLIGHT_PLANE PlayerPlane() = 0;
    virtual bool PlayerObjectExists() = 0;
    virtual bool EngineRunning(int engine) = 0;
    virtual void StartEngine(int engine) = 0;
    virtual void StopEngine(int engine) = 0;

    // The view angle (radians) and its limits; each change goes into the
    // film being written. Without a view the limits are the angle itself.
    virtual float ViewAngle() = 0;
    virtual void SetViewAngle(float angle) = 0;
    virtual float MinimumViewAngle() = 0;
    virtual float MaximumViewAngle() = 0;
    virtual float DefaultViewAngle() = 0;
    virtual void RecordViewAngle(float angle) = 0;

    // Screen modes: 0 is the flight itself.
    virtual bool ScreenModesAllowed() = 0;  // the mission's two mode flags allow a change
    virtual int ScreenMode() = 0;
    virtual void SetScreenMode(int mode) = 0;
    virtual void LeaveScreenMode() = 0;
    // The flight input's mouse buttons all up (the game cursor left the picture).
    virtual void ReleaseMouseButtons() = 0;
    virtual bool SessionRuns() = 0;
    virtual bool HasOwner() = 0;
    // The map screen's extras: a pending map request (cleared by taking it),
    // marking the player on the map (when the game definition asks for it)
    // and unloading the renderer's backlog.
    virtual bool TakeMapRequest() = 0;
    virtual bool MarkPlayerOnMapRule() = 0;
    virtual void MarkPlayerOnMap() = 0;
    virtual void UnloadRenderBacklog() = 0;

    // The exit command.
    virtual bool ClearExitNotice() = 0;       // true when a notice was pending
    virtual bool ClearSecondExitState() = 0;  // likewise
    virtual bool ChoiceMenuOpen() = 0;
    virtual void CloseChoiceMenu() = 0;
    virtual bool FlightPaused() = 0;  // paused or blocked by the mission
    virtual GAME::EXIT_RULES ExitRules() = 0;
    virtual void StartExitCountdown(int delayMs) = 0;
    virtual void StopExitCountdown() = 0;
    virtual void SetExitNotice(int ms) = 0;
    virtual void EndFlight(int result) = 0;

    // A display switch of the preferences changed (mirrored into the film being written).
    virtual void DisplaySwitchChanged(int command) = 0;

    // The in-flight screens' pages. Key pages (screen mode 4): the current
    // page and whether a page exists.
    virtual int KeyPage() = 0;
    virtual void SetKeyPage(int page) = 0;
    virtual bool KeyPageExists(int page) = 0;
    // Paged list (screen mode 9): the first entry shown (from 1).
    virtual int ListStart() = 0;
    virtual void SetListStart(int start) = 0;
    // List (screen mode 5): the position counted from the end; both lists'
    // page size and entry count.
    virtual int ListPosition() = 0;
    virtual void SetListPosition(int position) = 0;
    virtual int ListPageSize() = 0;
    virtual int ListCount() = 0;
};
