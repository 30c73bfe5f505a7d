#pragma once

// The flight key commands: attaching the flight table and the screen-mode
// tables to the key bindings, the lookups of chords and key texts, and the
// commands the application carries out itself (engine selection, volumes,
// field of view, screen modes, map scale, the exit command). Every other
// command goes to the part of the game that owns its effect through
// FlightKeySeams().runCommand.

#include <cstdint>
#include <functional>

#include "controls/key_def.h"
#include "core/text/strings.h"
#include "screen2d/keys/keyboard.h"

namespace GAME {

// The player's plane as the key commands see it.
struct FLIGHT_PLANE {
    bool exists = false;  // the player's object is a plane
    int state = 0;        // the plane's state value (20 and above: ready)
    std::uint32_t status = 0;
    int engineCount = 0;
    bool flying = false;
    float speed = 0;
    int health = 0;              // 0: undamaged
    bool hasAttacker = false;    // someone has hit it lately
    bool integrityHigh = false;  // its integrity is at the game's threshold or above
    bool onAirfield = false;
    bool inHostileScene = false;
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
    bool airfieldRule = false;   // standing on an airfield or in a hostile scene counts as early
    bool earlyExitRule = false;  // an early request soon after the start counts down
    bool startTimeKnown = false;
    std::uint32_t flightStart = 0;
    int startDelayMinutes = 0;
    int shootDelayMinutes = 0;
};

// What the commands need of the mission, the planes, the views, the sound
// and the film. An empty cell does nothing or answers a neutral value.
struct FLIGHT_KEY_SEAMS {
    // A command whose effect another part of the game carries out (id, 2 press / 4 release).
    std::function<void(int command, int event)> runCommand;
    // A command of a screen mode other than the map's scale (mode, id, event).
    std::function<void(int screenMode, int command, int event)> runModeCommand;

    // The player's plane (exists false without one) and its engines.
    std::function<FLIGHT_PLANE()> playerPlane;
    std::function<bool()> playerObjectExists;
    std::function<bool(int engine)> engineRunning;  // engine 0 .. count - 1
    std::function<void(int engine)> startEngine;
    std::function<void(int engine)> stopEngine;

    // The view angle (radians) and its limits; each change goes into the film being written.
    std::function<float()> viewAngle;
    std::function<void(float)> setViewAngle;
    std::function<float()> minimumViewAngle;
    std::function<float()> maximumViewAngle;
    std::function<float()> defaultViewAngle;
    std::function<void(float)> recordViewAngle;

    // Screen modes: 0 is the flight itself.
    std::function<bool()> screenModesAllowed;  // the mission's two mode flags allow a change
    std::function<int()> screenMode;
    std::function<void(int mode)> setScreenMode;
    std::function<void()> leaveScreenMode;
    std::function<bool()> sessionRuns;
    std::function<bool()> hasOwner;
    // The map screen's extras: a pending map request (cleared by taking it),
    // marking the player on the map (when the game definition asks for it)
    // and unloading the renderer's backlog.
    std::function<bool()> takeMapRequest;
    std::function<bool()> markPlayerOnMapRule;
    std::function<void()> markPlayerOnMap;
    std::function<void()> unloadRenderBacklog;

    // The exit command.
    std::function<bool()> clearExitNotice;       // true when a notice was pending
    std::function<bool()> clearSecondExitState;  // likewise
    std::function<int()> gameSpeed;              // 1: normal
    std::function<void(int)> setGameSpeed;
    std::function<bool()> choiceMenuOpen;
    std::function<void()> closeChoiceMenu;
    std::function<bool()> flightPaused;  // paused or blocked by the mission
    std::function<EXIT_RULES()> exitRules;
    std::function<void(int delayMs)> startExitCountdown;
    std::function<void()> stopExitCountdown;
    std::function<void(int ms)> setExitNotice;
    std::function<void(int result)> endFlight;

    // The sound system's wave volume (0..1); empty: the game's sound device.
    std::function<void(float)> setWaveVolume;

    // A display switch of the preferences changed (mirrored into the film being written).
    std::function<void(int command)> displaySwitchChanged;
    // A line of the chat and event log.
    std::function<void(const char* text)> logEvent;
};
FLIGHT_KEY_SEAMS& FlightKeySeams();

// The key pages and the lists of the in-flight screens, owned by the mission.
struct SCREEN_PAGES {
    // Key pages (screen mode 4): the current page and whether a page exists.
    std::function<int()> keyPage;
    std::function<void(int page)> setKeyPage;
    std::function<bool(int page)> keyPageExists;
    // Paged list (screen mode 9): the first entry shown (from 1), the page size and the entry count.
    std::function<int()> listStart;
    std::function<void(int start)> setListStart;
    // List (screen mode 5): the position counted from the end, with the same size and count.
    std::function<int()> listPosition;
    std::function<void(int position)> setListPosition;
    std::function<int()> listPageSize;
    std::function<int()> listCount;
};
SCREEN_PAGES& ScreenPages();

// The keyboard's state emptied: every held key released (its bindings end).
void ReleaseHeldKeys();

// Attaching the flight table: the key-down flags and the keyboard state are
// emptied, the mode masks set (nothing excluded on the AI host), every entry
// linked to its command definition and its chords of the layout, the layout
// bound and the key help pages laid out with the group list.
void AttachFlightKeys(const KEYBOARD_LAYOUT::KEY_RECORD* layout, const KEY_COMMAND* commands, KEY_DEF* table,
                      KEY_GROUP_LIST groups, bool aiHost);
void DetachFlightKeys(const KEYBOARD_LAYOUT::KEY_RECORD* layout, const KEY_COMMAND* commands, KEY_DEF* table);
void RefreshFlightKeyDefs(KEY_DEF* table);
bool FlightKeysAttached();
// The layout the flight table is attached with (null while detached).
const KEYBOARD_LAYOUT::KEY_RECORD* AttachedFlightLayout();

// The keys of a screen mode over the flight's: the flight bindings on the
// same chords wait until the mode's keys are detached.
void AttachModeKeys(int screenMode);
void DetachModeKeys(int screenMode);

// The chord (sorted) of the first record of the command, 0 when none; the
// record's index in *index (-1 when none).
std::uint32_t FindChordOfCommand(const KEYBOARD_LAYOUT::KEY_RECORD* layout, int command,
                                 int* index = nullptr);
// The first chord bound to a command of the table with that handler.
std::uint32_t FindKeyOfCommand(const KEY_DEF* table, void (*handler)(int));
// The names of every chord of the attached flight layout bound to the command.
CORE::STRING KeysTextOfCommand(const KEY_COMMAND* command);

// The commands the application carries out itself.
namespace FLIGHT_KEYS {
template <int ID>
void Forward(int event) {
    if (FlightKeySeams().runCommand)
        FlightKeySeams().runCommand(ID, event);
}
template <int MODE, int ID>
void ForwardModeCommand(int event) {
    if (FlightKeySeams().runModeCommand)
        FlightKeySeams().runModeCommand(MODE, ID, event);
}
void SelectEngine(int engine);
template <int ENGINE>
void SelectEngineCommand(int) {
    SelectEngine(ENGINE);
}
// The selected engine (1..4, 0 all).
int SelectedEngine();
void StartStopEngines(int event);
void EffectsVolumeUp(int event);
void EffectsVolumeDown(int event);
void EngineVolumeUp(int event);
void EngineVolumeDown(int event);
void NarrowView(int event);
void WidenView(int event);
void ViewToMinimum(int event);
void ViewToDefault(int event);
void ToggleScreenMode(int command, int mode);
template <int ID, int MODE>
void ScreenModeCommand(int) {
    ToggleScreenMode(ID, MODE);
}
void MapScreenCommand(int event);
void ExitCommand(int event);
// The display switches kept in the preferences.
void ToggleFlightInformation(int event);
void ToggleMapRanges(int event);
void ToggleViewCamera(int event);
void ToggleMapLinks(int event);
void ToggleMapContacts(int event);
void NextColourScheme(int event);
constexpr int kColourSchemes = 3;
void PreviousKeyPage(int event);
void NextKeyPage(int event);
void ListPageBack(int event);
void ListPageForward(int event);
// The list position after a list command (1016..1019, 1022, 1023), kept within the page size and the count.
int MovedListPosition(int position, int command, int pageSize, int count);
void MoveListPosition(int command);
template <int ID>
void ListCommand(int) {
    MoveListPosition(ID);
}
// Offline: normal speed or the last chosen multiplier; while changed, the next multiplier.
void ToggleGameSpeed(int event);
void NextGameSpeed(int event);
int GameSpeed();
void ReselectDevices(int event);
void MapZoomIn(int event);
void MapZoomOut(int event);
void MapZoomInAll(int event);
void MapZoomOutAll(int event);

constexpr float kViewAngleStep = 0.008726646f;
constexpr int kVolumeStep = 5;
constexpr std::uint32_t kBacklogInterval = 300000;
// Forgets the selected engine, the all-engine direction and the backlog time.
void Reset();
}  // namespace FLIGHT_KEYS

// Forgets the state and the cells of the flight keys, the view keys and the
// input-device preferences (start and tests).
void ResetKeyCommandState();

}  // namespace GAME
