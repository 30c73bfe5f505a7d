#pragma once

// The flight key commands: attaching the flight table and the screen-mode
// tables to the key bindings, the lookups of chords and key texts, and the
// commands the application carries out itself (engine selection, volumes,
// field of view, screen modes, map scale, the exit command). Every other
// command goes to the part of the game that owns its effect through
// the flight's interface (FLIGHT_COMMANDS).

#include <cstdint>

#include "base/interfaces.h"
#include "controls/flight_commands.h"
#include "controls/key_def.h"
#include "core/text/strings.h"
#include "screen2d/keys/keyboard.h"

namespace GAME {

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
    Use<FLIGHT_COMMANDS>().RunCommand(ID, event);
}
template <int MODE, int ID>
void ForwardModeCommand(int event) {
    Use<FLIGHT_COMMANDS>().RunModeCommand(MODE, ID, event);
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
// The exit-request command (99): while the exit notice runs (an exit that
// must be confirmed) it leaves the mission at once; otherwise the player's
// exit request, as the exit command makes it from the plain flight.
void ExitRequestCommand(int event);
constexpr int kExitRequestCommand = 99;
// The airfield-service command (loading and unloading, the service hint's key).
constexpr int kServiceCommand = 176;
// The flight-end code that leaves the mission.
constexpr int kLeaveMission = 0x10;
// The in-flight menu's command (300): the mission frame's request set, the
// screen mode left first; nothing while an offline flight is paused.
void OpenFlightMenuCommand(int event);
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

// Forgets the state of the flight keys, the view keys and the input-device
// preferences (start and tests).
void ResetKeyCommandState();

}  // namespace GAME
