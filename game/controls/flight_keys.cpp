/*
 * Attaches the key bindings of the flight and its screen modes and carries out the commands behind
 * them. AttachFlightKeys links a layout, a command list and a key table; AttachModeKeys then lays
 * a screen mode's keys over them and sets aside bindings on the same chords until DetachModeKeys
 * puts them back. The handlers in FLIGHT_KEYS ask the flight for its state through
 * FLIGHT_COMMANDS, decide, and then call it or change the preferences or the game clock. What must
 * last between key presses sits in one static FLIGHT_KEY_STATE, which Reset returns to its start
 * values.
 */
#include "controls/flight_keys.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "controls/key_help_pages.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_store.h"
#include "controls/view_keys.h"
#include "files/game_texts.h"
#include "hud/map_view.h"
#include "mission/core/in_flight_menus.h"
#include "mission/records/game_log.h"
#include "prefs/game_config.h"
#include "prefs/input_device_prefs.h"
#include "sound/sound_channels.h"

namespace GAME {

namespace {

// What AttachFlightKeys was given, kept so that the table can be linked again later. The pointers
// are borrowed and must stay valid until the detach; a null table means that no flight keys are
// attached.
struct ATTACHED_FLIGHT_KEYS {
    const KEYBOARD_LAYOUT::KEY_RECORD* layout = nullptr;
    const KEY_COMMAND* commands = nullptr;
    KEY_DEF* table = nullptr;
    KEY_GROUP_LIST groups = nullptr;
};

// A screen mode's keys while attached, with the flight bindings they hold back.
struct OPEN_MODE_KEYS {
    int screenMode = 0;
    const KEYBOARD_LAYOUT::KEY_RECORD* layout = nullptr;  // the one attached
    CORE::ARRAY<KEY_BINDING*> suspended;
};

struct FLIGHT_KEY_STATE {
    ATTACHED_FLIGHT_KEYS attached;
    CORE::ARRAY<OPEN_MODE_KEYS> openModes;
    // Counted from 1; 0 means no single engine is picked and the start key works on all of them.
    int selectedEngine = 0;
    int lastAllEngines = 0;  // 1 started, -1 stopped, 0 none yet
    // The fast speed ToggleGameSpeed goes back to from normal speed.
    int lastSpeed = 2;
    // Tells a first unload from a later one, since backlogTime has no value that means "not yet".
    bool backlogUnloaded = false;
    std::uint32_t backlogTime = 0;
};

FLIGHT_KEY_STATE& State() {
    static FLIGHT_KEY_STATE state;
    return state;
}

FLIGHT_COMMANDS& Flight() {
    return Use<FLIGHT_COMMANDS>();
}

// Sorting makes chords comparable as plain numbers: the same keys listed in another order give the
// same value.
std::uint32_t SortedChord(const KEYBOARD_LAYOUT::KEY_RECORD& record) {
    return KEY_BINDING::SortKeys(KEY_BINDING::PackKeys(record.keys));
}

// The list ends at the first negative id; an id it lacks gives null.
const KEY_COMMAND* FindCommand(const KEY_COMMAND* commands, int id) {
    for (const KEY_COMMAND* c = commands; c != nullptr && c->id >= 0; ++c) {
        if (c->id == id)
            return c;
    }
    return nullptr;
}

// Releases every held key, so no binding stays active across the change.
void LinkEntries(const KEYBOARD_LAYOUT::KEY_RECORD* layout, const KEY_COMMAND* commands, KEY_DEF* table) {
    // Gives each table entry its command and the chords the layout holds for it, in layout order.
    // One command may have several chords. Clearing first lets the same table be linked again
    // without doubling them.
    for (KEY_DEF* def = table; def != nullptr && def->id >= 0; ++def) {
        def->command = FindCommand(commands, def->id);
        def->chords.Clear();
        for (const KEYBOARD_LAYOUT::KEY_RECORD* r = layout; r != nullptr && r->command >= 0; ++r) {
            if (r->command == def->id)
                def->chords.Add(KEY_CHORD{SortedChord(*r), r->command});
        }
    }
}

void UnlinkEntries(KEY_DEF* table) {
    for (KEY_DEF* def = table; def != nullptr && def->id >= 0; ++def) {
        def->command = nullptr;
        def->chords.Clear();
    }
}

// The map's keys follow the key store's map layout; the other modes keep their own.
const KEYBOARD_LAYOUT::KEY_RECORD* ModeLayout(const MODE_KEY_TABLE& mode) {
    const KEYBOARD_LAYOUT::KEY_RECORD* live =
        mode.screenMode == kMapScreenMode ? KEYBOARD_LAYOUT::ActiveLayout(KEYBOARD_LAYOUT::kMapContext)
                                          : nullptr;
    return live != nullptr ? live : mode.layout;
}

// The index shifts when a mode is erased, so it must not be kept across a detach.
int FindOpenMode(int screenMode) {
    const CORE::ARRAY<OPEN_MODE_KEYS>& open = State().openModes;
    for (int i = 0; i < open.Count(); ++i) {
        if (open[i].screenMode == screenMode)
            return i;
    }
    return -1;
}

FLIGHT_PLANE PlayerPlane() {
    return Flight().PlayerPlane();
}

// The plane takes engine commands: ready, and neither of the two blocking status bits.
bool EnginesAvailable(const FLIGHT_PLANE& plane) {
    return plane.exists && plane.state >= 20 && (plane.status & (kPlaneStatusBit1 | kPlaneStatusBit4)) == 0;
}

void StartOrStop(int engine) {
    if (Flight().EngineRunning(engine))
        Flight().StopEngine(engine);
    else
        Flight().StartEngine(engine);
}

// Flips the last joint action. With none yet, the engines decide: all running means stop, anything
// else means start, so a twin with one engine running gets both started and the next press stops
// both. Engines switched singly in between do not change that memory.
void StartOrStopAll(int engineCount) {
    FLIGHT_KEY_STATE& state = State();
    int direction = -state.lastAllEngines;
    if (state.lastAllEngines == 0) {
        int running = 0;
        for (int i = 0; i < engineCount; ++i) running += Flight().EngineRunning(i) ? 1 : 0;
        direction = running == engineCount && engineCount > 0 ? -1 : 1;
    }
    for (int i = 0; i < engineCount; ++i) direction > 0 ? Flight().StartEngine(i) : Flight().StopEngine(i);
    state.lastAllEngines = direction;
}

// Stays within 0 to 100: a step of 5 from 98 gives 100.
void MoveVolume(std::int32_t& volume, int step) {
    volume = std::clamp(volume + step, 0, 100);
}

void ChangeEffectsVolume(int step) {
    GAME_CONFIG& config = GameConfig();
    MoveVolume(config.effectsVolume, step);
    // The sound side takes a fraction, so a setting of 75 is passed on as 0.75.
    const float level = static_cast<float>(config.effectsVolume) / 100.0f;
    SOUND::SetWaveVolume(level);
}

void ChangeEngineVolume(int step) {
    GAME_CONFIG& config = GameConfig();
    // With the effects silenced the engine volume keeps its setting.
    if (config.effectsVolume != 0)
        MoveVolume(config.engineVolume, step);
}

void ToggleSwitch(std::int32_t& value, int command) {
    // Any non-zero value counts as on and becomes 0. The new value is stored before the flight is
    // told of the change.
    value = value != 0 ? 0 : 1;
    Flight().DisplaySwitchChanged(command);
}

// Sets the angle and writes it to the film together; the view commands below go through here so
// that a played film shows the same zoom.
void SetViewAngle(float angle) {
    Flight().SetViewAngle(angle);
    Flight().RecordViewAngle(angle);
}

void ChangeMapScale(bool zoomIn, bool all) {
    if (all)
        zoomIn ? MAPI::ScaleToClosest() : MAPI::ScaleToWhole();
    else
        zoomIn ? MAPI::ScaleSmaller() : MAPI::ScaleLarger();
}

// Commands 404, 407 and 408 need a running session, and 404 an owner as well; the others pass.
bool ModeCommandAllowed(int command) {
    const bool session = Flight().SessionRuns();
    switch (command) {
        case 404:
            return session && Flight().HasOwner();
        case 407:
        case 408:
            return session;
        default:
            return true;
    }
}

void UnloadBacklogWhenDue() {
    FLIGHT_KEY_STATE& state = State();
    const std::uint32_t now = GAME_TIME::RealNow();
    // At most one unload per 300000 ticks of the real clock, the first one at once. The signed
    // difference keeps the comparison right when the 32-bit clock wraps.
    if (state.backlogUnloaded && static_cast<std::int32_t>(now - state.backlogTime) < 300000)
        return;
    state.backlogUnloaded = true;
    state.backlogTime = now;
    Flight().UnloadRenderBacklog();
}

// The exit of a plane that leaves early: a request soon after the start
// counts down, any other sets a notice and the flight goes on.
void ExitEarly(const EXIT_RULES& rules) {
    if (rules.earlyExitRule && rules.startTimeKnown) {
        // The delays are minutes and the clock runs in milliseconds: delays of 2 and 3 put the
        // limit 300000 after the start. A request at 299999 starts the countdown, one at 300000
        // gets the notice.
        const std::uint32_t limit =
            rules.flightStart +
            static_cast<std::uint32_t>((rules.startDelayMinutes + rules.shootDelayMinutes) * 60000);
        if (static_cast<std::int32_t>(GAME_TIME::Now() - limit) < 0) {
            Flight().StartExitCountdown(3000);
            return;
        }
    }
    // While this notice is pending, ExitRequestCommand ends the flight, whereas ExitCommand just
    // clears it.
    Flight().SetExitNotice(5000);
}

// A plane moving, damaged or on hostile ground; the player's parachutist
// (no plane) in a hostile side's territory.
bool LeavesEarly(const FLIGHT_PLANE& plane, const EXIT_RULES& rules) {
    if (!plane.exists)
        return Flight().PlayerObjectExists() && rules.airfieldRule && plane.inHostileScene;
    // These count as early whatever airfieldRule says; hostile ground counts only under that rule.
    if (plane.flying || plane.speed > 0.05f || (plane.status & (kPlaneStatusBit4 | kPlaneStatusBit16)) != 0)
        return true;
    return rules.airfieldRule && (plane.onAirfield || plane.inHostileScene);
}

// Tries the cases from the most final to the most ordinary: no object, status bit 4, a plane
// standing undamaged, a badly damaged one with an attacker, and last the normal three-second
// countdown. The order matters because a later case may also hold for a plane caught by an earlier
// one.
void ExitPlayerObject() {
    if (!Flight().PlayerObjectExists()) {
        Flight().StartExitCountdown(1000);
        return;
    }
    const FLIGHT_PLANE plane = PlayerPlane();
    // Tested before the standing case, which requires this bit to be clear; the countdown is as
    // good as immediate.
    if (plane.exists && (plane.status & kPlaneStatusBit4) != 0) {
        Flight().StartExitCountdown(1);
        return;
    }
    const bool standing = plane.exists && !plane.flying && plane.speed <= 0.05f && plane.health == 0 &&
                          (plane.status & (kPlaneStatusBit4 | kPlaneStatusBit16)) == 0;
    // A standing plane ends the flight at once only on surface type 4, with no home airfield (-1),
    // or with a home airfield of type 4. Otherwise it falls through to the countdown.
    if (standing && (plane.surfaceType == 4 || plane.homeAirfieldType < 0 || plane.homeAirfieldType == 4)) {
        Flight().EndFlight(FLIGHT_KEYS::kLeaveMission);
        return;
    }
    // In a session this plane gets no countdown, and one already running is stopped. The notice
    // asks for a second request instead, which ExitRequestCommand takes as the confirmation.
    if (plane.exists && plane.integrityHigh && plane.hasAttacker && Flight().SessionRuns()) {
        Flight().StopExitCountdown();
        Flight().SetExitNotice(3000);
        return;
    }
    Flight().StartExitCountdown(3000);
}

// The player's exit request: nothing while the flight is paused; a plane
// leaving early under the session's exit rule, else the player's object.
void RequestPlayerExit() {
    if (Flight().FlightPaused())
        return;
    const FLIGHT_PLANE plane = PlayerPlane();
    const EXIT_RULES rules = Flight().ExitRules();
    // The early-exit rules bind only inside a session; without one the request goes straight to
    // the player's object.
    if (Flight().SessionRuns() && rules.exitRule && LeavesEarly(plane, rules)) {
        ExitEarly(rules);
        return;
    }
    ExitPlayerObject();
}

}  // namespace

// Sends a key-up for each key still down, so that a binding begun under the old keys gets its
// release. Code 0 is skipped.
void ReleaseHeldKeys() {
    for (int code = 1; code < kKeyCodeCount; ++code) {
        if (KEYBOARD::IsKeyDown(code))
            KEYBOARD::KeyUp(code);
    }
}

void AttachFlightKeys(const KEYBOARD_LAYOUT::KEY_RECORD* layout, const KEY_COMMAND* commands, KEY_DEF* table,
                      KEY_GROUP_LIST groups, bool aiHost) {
    // Must come before the new table is attached, while the bindings that saw the press are still
    // there to see the release.
    ReleaseHeldKeys();
    // A true aiHost lifts the excluded modes, so the keys answer in those modes too.
    KEYBOARD::SetModeMasks(kFlightRequiredModes, aiHost ? 0 : kFlightExcludedModes);
    LinkEntries(layout, commands, table);
    KEY_BINDING::AttachTable(layout, commands);
    State().attached = ATTACHED_FLIGHT_KEYS{layout, commands, table, groups};
    LayOutKeyHelpPages(table, groups);
}

void DetachFlightKeys(const KEYBOARD_LAYOUT::KEY_RECORD* layout, const KEY_COMMAND* commands,
                      KEY_DEF* table) {
    // The screen modes' keys go first: they hold flight bindings back.
    while (!State().openModes.IsEmpty()) DetachModeKeys(State().openModes[0].screenMode);
    // By now the mode keys are gone and the flight bindings they held back are attached again, so
    // DetachTable meets the full set. Done the other way round, the suspended bindings would come
    // back after the flight's table had left.
    UnlinkEntries(table);
    KEY_BINDING::DetachTable(layout, commands);
    ReleaseKeyHelp();
    State().attached = ATTACHED_FLIGHT_KEYS{};
}

// Call after the attached layout's contents change: chords and help pages are built again from the
// pointers stored at the attach. A table other than the attached one is left alone.
void RefreshFlightKeyDefs(KEY_DEF* table) {
    const ATTACHED_FLIGHT_KEYS& attached = State().attached;
    if (attached.table == nullptr || attached.table != table)
        return;
    LinkEntries(attached.layout, attached.commands, table);
    LayOutKeyHelpPages(table, attached.groups);
}

bool FlightKeysAttached() {
    return State().attached.table != nullptr;
}

const KEYBOARD_LAYOUT::KEY_RECORD* AttachedFlightLayout() {
    return State().attached.layout;
}

// Opens a mode's keys once; an unknown mode or one already open changes nothing. Each call that
// opened a mode needs a DetachModeKeys, or the flight bindings set aside stay off.
void AttachModeKeys(int screenMode) {
    const MODE_KEY_TABLE* mode = ModeKeysOf(screenMode);
    if (mode == nullptr || FindOpenMode(screenMode) >= 0)
        return;
    OPEN_MODE_KEYS open;
    open.screenMode = screenMode;
    open.layout = ModeLayout(*mode);
    for (const KEYBOARD_LAYOUT::KEY_RECORD* r = open.layout; r->command >= 0; ++r) {
        const std::uint32_t chord = SortedChord(*r);
        // The suspending has to finish before the mode's own table is attached, as its new
        // bindings carry these very chords and would be caught too. Only an equal chord is held
        // back, not one that merely shares a key. The list is fetched anew for each record because
        // Detach changes what is attached.
        const CORE::ARRAY<KEY_BINDING*> all = KEYBOARD::AllBindings();
        for (int i = 0; i < all.Count(); ++i) {
            if (all[i]->keys == chord) {
                KEY_BINDING::Detach(all[i]);
                open.suspended.Add(all[i]);
            }
        }
    }
    KEY_BINDING::AttachTable(open.layout, mode->commands);
    if (mode->defs != nullptr)
        LinkEntries(open.layout, mode->commands, mode->defs);
    // The move empties the local record, so nothing may read it after this line.
    State().openModes.Add(std::move(open));
}

void DetachModeKeys(int screenMode) {
    const MODE_KEY_TABLE* mode = ModeKeysOf(screenMode);
    const int index = FindOpenMode(screenMode);
    if (mode == nullptr || index < 0)
        return;
    // Uses the layout stored at the attach, not ModeLayout again: the active map layout may have
    // changed in the meantime, and the bindings to remove are the old one's.
    KEY_BINDING::DetachTable(State().openModes[index].layout, mode->commands);
    if (mode->defs != nullptr)
        UnlinkEntries(mode->defs);
    const CORE::ARRAY<KEY_BINDING*>& suspended = State().openModes[index].suspended;
    // Put back after the mode's table is gone, so the two never compete for a chord. The erase
    // comes last because the list being walked lives inside the erased record.
    for (int i = 0; i < suspended.Count(); ++i) KEY_BINDING::Attach(suspended[i]);
    State().openModes.Erase(index);
}

// Returns the first chord of the command, and through index its record's position in the layout. A
// command without a key gives 0 and -1; index may be null.
std::uint32_t FindChordOfCommand(const KEYBOARD_LAYOUT::KEY_RECORD* layout, int command, int* index) {
    int i = 0;
    for (const KEYBOARD_LAYOUT::KEY_RECORD* r = layout; r != nullptr && r->command >= 0; ++r, ++i) {
        if (r->command == command) {
            if (index != nullptr)
                *index = i;
            return SortedChord(*r);
        }
    }
    if (index != nullptr)
        *index = -1;
    return 0;
}

// Searches by handler and so depends on LinkEntries having run: in an unlinked table the commands
// are null and the result is 0. Several chords yield the first.
std::uint32_t FindKeyOfCommand(const KEY_DEF* table, void (*handler)(int)) {
    for (const KEY_DEF* def = table; def != nullptr && def->id >= 0; ++def) {
        if (def->command != nullptr && def->command->handler == handler && !def->chords.IsEmpty())
            return def->chords[0].keys;
    }
    return 0;
}

CORE::STRING KeysTextOfCommand(const KEY_COMMAND* command) {
    CORE::STRING text;
    const KEYBOARD_LAYOUT::KEY_RECORD* layout = State().attached.layout;
    if (layout == nullptr || command == nullptr)
        return text;
    const char* joiner = GameText(273);
    bool first = true;
    for (const KEYBOARD_LAYOUT::KEY_RECORD* r = layout; r->command >= 0; ++r) {
        if (r->command != command->id)
            continue;
        // The text grows pair by pair: "A", then "A, B", then that whole text joined with "C". The
        // built-in joiner serves when the game text is empty.
        const CORE::STRING name = KeyComboToText(SortedChord(*r));
        if (first)
            text = name;
        else
            text = FillText(*joiner != '\0' ? joiner : "%s, %s", {text, name});
        first = false;
    }
    return text;
}

namespace FLIGHT_KEYS {

// Picks an engine by its number from 1, or drops the pick when the same one is chosen again.
void SelectEngine(int engine) {
    const FLIGHT_PLANE plane = PlayerPlane();
    if (!EnginesAvailable(plane))
        return;
    FLIGHT_KEY_STATE& state = State();
    // At least two engines are needed for a choice to make sense. Engine 1 on a single-engine
    // plane needs 2 and gives 0; engine 3 on a twin needs 3 and also clears the pick.
    const int needed = std::max(engine, 2);
    state.selectedEngine = plane.engineCount >= needed && state.selectedEngine != engine ? engine : 0;
}

int SelectedEngine() {
    return State().selectedEngine;
}

void StartStopEngines(int) {
    const FLIGHT_PLANE plane = PlayerPlane();
    if (!EnginesAvailable(plane) || plane.engineCount <= 0)
        return;
    const int selected = State().selectedEngine;
    // The pick may date from a plane with more engines, so it is capped: 4 on a twin becomes index
    // 1, its last engine.
    if (selected > 0)
        StartOrStop(std::min(selected, plane.engineCount) - 1);
    else
        StartOrStopAll(plane.engineCount);
}

void EffectsVolumeUp(int) {
    ChangeEffectsVolume(kVolumeStep);
}

void EffectsVolumeDown(int) {
    ChangeEffectsVolume(-kVolumeStep);
}

void EngineVolumeUp(int) {
    ChangeEngineVolume(kVolumeStep);
}

void EngineVolumeDown(int) {
    ChangeEngineVolume(-kVolumeStep);
}

void NarrowView(int) {
    const float angle = Flight().ViewAngle();
    const float minimum = Flight().MinimumViewAngle();
    // At the limit nothing is set, so holding the key adds no repeated angle to the film. The last
    // step is cut short to land exactly on the limit.
    if (angle > minimum)
        SetViewAngle(std::max(minimum, angle - kViewAngleStep));
}

void WidenView(int) {
    const float angle = Flight().ViewAngle();
    const float maximum = Flight().MaximumViewAngle();
    if (angle < maximum)
        SetViewAngle(std::min(maximum, angle + kViewAngleStep));
}

void ViewToMinimum(int) {
    SetViewAngle(Flight().MinimumViewAngle());
}

void ViewToDefault(int) {
    SetViewAngle(Flight().DefaultViewAngle());
}

// The same command opens a mode and closes it again; from another mode it switches directly.
void ToggleScreenMode(int command, int mode) {
    if (!Flight().ScreenModesAllowed() || !ModeCommandAllowed(command))
        return;
    if (Flight().ScreenMode() == mode)
        Flight().LeaveScreenMode();
    else
        Flight().SetScreenMode(mode);
}

void MapScreenCommand(int) {
    if (!Flight().ScreenModesAllowed())
        return;
    // Taking the request clears it, so it is not touched until the mode change is known to be
    // allowed.
    if (Flight().TakeMapRequest()) {
        if (Flight().SessionRuns() && Flight().MarkPlayerOnMapRule())
            Flight().MarkPlayerOnMap();
        UnloadBacklogWhenDue();
    }
    ToggleScreenMode(402, kMapScreenMode);
}

// Leaves a mark in the menu request and opens nothing itself; a paused request is left as it is.
void OpenFlightMenuCommand(int) {
    MISSION_LOOP::FLIGHT_MENU_REQUEST& request = MISSION_LOOP::FlightMenuRequest();
    if (request.paused)
        return;
    // The menu opens over the plain flight view.
    if (Flight().ScreenMode() != 0)
        Flight().LeaveScreenMode();
    request.requested = true;
}

// Each press undoes one thing, in this order: a pending notice, a second exit state, a screen
// mode, a raised game speed, an open choice menu. Only when none is left does it ask to leave. A
// pending notice ends the first test early, so the second state then waits for the next press.
void ExitCommand(int) {
    if (Flight().ClearExitNotice() || Flight().ClearSecondExitState())
        return;
    if (Flight().ScreenMode() != 0) {
        Flight().LeaveScreenMode();
        return;
    }
    if (GameSpeed() != 1) {
        GAME_TIME::SetSpeed(1);
        return;
    }
    if (Flight().ChoiceMenuOpen()) {
        Flight().CloseChoiceMenu();
        return;
    }
    RequestPlayerExit();
}

void ExitRequestCommand(int) {
    // A request while the notice is up counts as the confirmation and ends the flight without a
    // countdown.
    if (Flight().ClearExitNotice()) {
        Flight().EndFlight(kLeaveMission);
        return;
    }
    RequestPlayerExit();
}

void ToggleFlightInformation(int) {
    ToggleSwitch(GameConfig().flightInformation, 314);
}

void ToggleMapRanges(int) {
    ToggleSwitch(GameConfig().mapRanges, 319);
}

void ToggleViewCamera(int) {
    ToggleSwitch(GameConfig().viewCamera, 322);
}

void ToggleMapLinks(int) {
    ToggleSwitch(GameConfig().mapLinks, 323);
}

void ToggleMapContacts(int) {
    ToggleSwitch(GameConfig().mapContacts, 324);
}

void NextColourScheme(int) {
    GAME_CONFIG& config = GameConfig();
    // A stored value out of range, like the last scheme, goes on to 0, so a bad setting mends
    // itself at the next press.
    config.colourScheme =
        config.colourScheme >= 0 && config.colourScheme < kColourSchemes - 1 ? config.colourScheme + 1 : 0;
    Flight().DisplaySwitchChanged(321);
    // The sets are numbered 1 to 3 for the player.
    GAME_LOG::LogGameEvent(0, "%s", FillGameText(245, {config.colourScheme + 1}).c_str());
}

void PreviousKeyPage(int) {
    const int page = Flight().KeyPage();
    if (page > 0)
        Flight().SetKeyPage(page - 1);
}

void NextKeyPage(int) {
    const int page = Flight().KeyPage();
    if (Flight().KeyPageExists(page + 1))
        Flight().SetKeyPage(page + 1);
}

void ListPageBack(int) {
    const int start = Flight().ListStart();
    // Entry 1 is the lowest start: from 5 with a page of 10 the list goes to 1, not to -5.
    if (start > 1)
        Flight().SetListStart(std::max(1, start - Flight().ListPageSize()));
}

void ListPageForward(int) {
    const int start = Flight().ListStart();
    const int size = Flight().ListPageSize();
    // Moves only when the next page has an entry: with start 21 and size 10, a count of 31 allows
    // it and 30 does not. A size of 0 would never advance.
    if (size > 0 && start + size <= Flight().ListCount())
        Flight().SetListStart(start + size);
}

// Works out the new position without touching any state. Page moves go by one less than the page,
// so one entry stays in sight.
int MovedListPosition(int position, int command, int pageSize, int count) {
    switch (command) {
        case 1016:
            position += 1;
            break;
        case 1017:
            position -= 1;
            break;
        case 1018:
            position += pageSize - 1;
            break;
        case 1019:
            position -= pageSize - 1;
            break;
        case 1022:
            position = count;
            break;
        case 1023:
            position = pageSize;
            break;
        default:
            break;
    }
    // The position lies between a full page and the count. With 35 entries and pages of 10, a page
    // up from 30 gives 39 and ends at 35, a page back from 12 gives 3 and ends at 10. A list
    // shorter than a page stays at its count.
    return std::max(std::min(position, count), std::min(pageSize, count));
}

// Commands 1020 and 1021 go to the flight first; MovedListPosition has no step for them, so the
// position read afterwards is just brought into range.
void MoveListPosition(int command) {
    if (command == 1020 || command == 1021)
        Flight().RunModeCommand(kListScreenMode, command, KEY_EVENT_PRESS);
    const int position =
        MovedListPosition(Flight().ListPosition(), command, Flight().ListPageSize(), Flight().ListCount());
    Flight().SetListPosition(position);
}

int GameSpeed() {
    // The clock stores one less than the speed the player sees: factor 0 is normal speed, 1.
    return GAME_TIME::State().speedFactor + 1;
}

void ToggleGameSpeed(int) {
    // A session keeps its speed, so the command does nothing there.
    if (Flight().SessionRuns())
        return;
    GAME_TIME::SetSpeed(GameSpeed() != 1 ? 1 : State().lastSpeed);
}

void NextGameSpeed(int) {
    const int speed = GameSpeed();
    if (speed == 1)
        return;
    // Cycles 2, 3, 5 and back to 2, and any other fast speed joins at 2. At normal speed the key
    // has no effect; ToggleGameSpeed must leave it first.
    const int next = speed == 2 ? 3 : speed == 3 ? 5 : 2;
    State().lastSpeed = next;
    GAME_TIME::SetSpeed(next);
}

void ReselectDevices(int) {
    ReselectInputDevices();
}

void MapZoomIn(int) {
    ChangeMapScale(true, false);
}

void MapZoomOut(int) {
    ChangeMapScale(false, false);
}

void MapZoomInAll(int) {
    ChangeMapScale(true, true);
}

void MapZoomOutAll(int) {
    ChangeMapScale(false, true);
}

// Only forgets: attached bindings are not removed and suspended ones not put back, which is the
// work of DetachFlightKeys.
void Reset() {
    FLIGHT_KEY_STATE& state = State();
    state.attached = ATTACHED_FLIGHT_KEYS{};
    state.openModes.Clear();
    state.selectedEngine = 0;
    state.lastAllEngines = 0;
    state.lastSpeed = 2;
    state.backlogUnloaded = false;
    state.backlogTime = 0;
}

}  // namespace FLIGHT_KEYS

// Clears the key state across its modules. Unlinking both tables drops their command pointers and
// chords, so FindKeyOfCommand gives 0 for them until the next attach.
void ResetKeyCommandState() {
    FLIGHT_KEYS::Reset();
    VIEW_KEYS::Reset();
    ResetInputDevicePrefs();
    ReleaseKeyHelp();
    FlightMouseButtonDown(0) = FlightMouseButtonDown(1) = 0;
    UnlinkEntries(FlightKeyDefs());
    UnlinkEntries(MapModeKeys().defs);
}

}  // namespace GAME
