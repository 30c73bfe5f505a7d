/*
 * Turns key presses into film commands: each bound handler passes its own command id to the
 * installed FILM_PLAYER. The command table, key definitions and default layout are each built on
 * first use and stay at one address, because the key store and the attach and detach calls are
 * handed pointers to them. The default layout is derived: the film's own keys go in first, then
 * the flight's keys for each command with the same text. A camera type with keys of its own lays a
 * small table over these while it is shown.
 */
#include "film/player/film_key_table.h"

#include <array>
#include <memory>
#include <utility>

#include <vector>

#include "base/interfaces.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_store.h"
#include "film/player/film_player.h"

namespace FILM {
namespace {

// A handler is told only the event code, so the command id has to be a template argument, giving
// one function per command.
template <int Id>
void Press(int code) {
    // Other key events are dropped, so one press runs the command once.
    if (code == GAME::KEY_EVENT_PRESS)
        GAME::Use<FILM_PLAYER>().FilmCommand(Id);
}

struct ROW {
    int id, flags;
    void (*handler)(int);
};

template <int... Ids>
constexpr std::array<ROW, sizeof...(Ids)> Rows(int flags) {
    return {ROW{Ids, flags, &Press<Ids>}...};
}

// Concatenates the row groups in argument order; the size is the sum of the groups' sizes, so a
// new group needs no count changed.
template <std::size_t... N>
auto Join(const std::array<ROW, N>&... parts) {
    std::array<ROW, (N + ...)> all{};
    // The start of the next group: the groups of 37, 5, 6, 1 and 2 rows below land at 0, 37, 42,
    // 48 and 49, filling 51.
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return all;
}

// Binding attributes as the key service takes them.
constexpr int kPlain = 106, kMenu = 234, kSteady = 105, kExit = 10, kLock = 26, kAxis = 14;

struct DEF_ROW {
    int id, text, group;
};
// The order matters: BuildFilmLayout walks these rows in turn, so where two commands would inherit
// the same flight chord, the earlier row gets it. The text decides which flight command's keys are
// inherited; the -1 of 1006 and 1007 rules them out.
constexpr DEF_ROW kDefRows[] = {
    {1, 600, 1},   {2, 601, 1},   {3, 602, 1},    {4, 603, 1},    {5, 604, 1},   {6, 605, 1},   {7, 606, 1},
    {8, 607, 1},   {9, 608, 1},   {10, 609, 1},   {11, 626, 1},   {12, 638, 1},  {160, 483, 2}, {161, 482, 2},
    {162, 485, 2}, {163, 484, 2}, {51, 390, 3},   {52, 509, 3},   {53, 549, 3},  {54, 550, 3},  {55, 395, 3},
    {56, 396, 3},  {57, 397, 3},  {58, 398, 3},   {300, 565, 4},  {302, 450, 4}, {303, 639, 4}, {305, 536, 4},
    {307, 415, 4}, {308, 537, 4}, {309, 538, 4},  {310, 539, 4},  {311, 540, 4}, {312, 541, 4}, {313, 543, 4},
    {401, 545, 5}, {402, 420, 5}, {403, 411, 5},  {460, 443, 6},  {30, 546, 6},  {31, 547, 6},  {480, 490, 7},
    {481, 491, 7}, {482, 492, 7}, {483, 493, 7},  {484, 494, 7},  {485, 495, 7}, {100, 500, 8}, {99, 502, 8},
    {500, 503, 9}, {503, 504, 9}, {1006, -1, -1}, {1007, -1, -1},
};

// The analogue commands are polled: their cells are 1 while a key holds them.
std::array<std::int32_t, 6> gAnalogueHeld{};

}  // namespace

bool FilmAnalogueHeld(int command) {
    // The range is tested before the index is formed; 482, for instance, reads cell 2.
    return command >= 480 && command <= 485 && gAnalogueHeld[static_cast<std::size_t>(command - 480)] != 0;
}

const GAME::KEY_COMMAND* FilmKeyCommands() {
    static const auto commands = [] {
        const auto rows =
            Join(Rows<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 160, 161, 162, 163, 51, 52, 55, 56, 57, 58, 53,
                      54, 302, 303, 305, 307, 309, 310, 311, 401, 402, 403, 30, 31, 99>(kPlain),
                 Rows<300, 308, 312, 313, 460>(kMenu), Rows<480, 481, 482, 483, 484, 485>(kSteady),
                 Rows<100>(kExit), Rows<500, 503>(kLock));
        // Three rows more than the joined 51: the two axes and the end row.
        std::array<GAME::KEY_COMMAND, rows.size() + 3> table{};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int id = rows[i].id;
            // Commands 480-485 have a cell as well as the press handler: the press runs the
            // command at once, the cell lets the playback repeat it each frame.
            std::int32_t* held =
                id >= 480 && id <= 485 ? &gAnalogueHeld[static_cast<std::size_t>(id - 480)] : nullptr;
            table[i] = GAME::KEY_COMMAND{id, rows[i].flags, held, rows[i].handler};
        }
        // The analogue axes drive variables and have no handler.
        table[rows.size()] = GAME::KEY_COMMAND{1006, kAxis, nullptr, nullptr};
        table[rows.size() + 1] = GAME::KEY_COMMAND{1007, kAxis, nullptr, nullptr};
        table[rows.size() + 2] = GAME::KEY_COMMAND{-1, 0, nullptr, nullptr};
        return table;
    }();
    return commands.data();
}

// The table is writable, since the playback has it refreshed in place when the screen changes.
GAME::KEY_DEF* FilmKeyDefs() {
    static const std::unique_ptr<GAME::KEY_DEF[]> defs = [] {
        constexpr std::size_t count = std::size(kDefRows);
        auto table = std::make_unique<GAME::KEY_DEF[]>(count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            table[i].id = kDefRows[i].id;
            table[i].text = kDefRows[i].text;
            table[i].group = kDefRows[i].group;
        }
        // Loops over the definitions stop at the first negative id, so this row must stay last.
        table[count].id = GAME::kKeyDefEnd;
        table[count].text = 0;
        table[count].group = 0;
        return table;
    }();
    return defs.get();
}

namespace {

using LAYOUT_RECORD = GAME::KEYBOARD_LAYOUT::KEY_RECORD;

// The film's own commands: the transport (1-9 play, reverse, fast forward
// and reverse, a frame on and back, the two ends, stop), the own view, the
// control panel, the play toggle and the viewed object.
constexpr LAYOUT_RECORD kFilmOwnKeys[] = {
    {{GAME::KEYS::P, 0, 0, 0}, 1},
    {{GAME::KEYS::R, 0, 0, 0}, 2},
    {{GAME::KEYS::F, 0, 0, 0}, 3},
    {{GAME::KEYS::SHIFT, GAME::KEYS::F, 0, 0}, 4},
    {{GAME::KEYS::RIGHT, 0, 0, 0}, 5},
    {{GAME::KEYS::LEFT, 0, 0, 0}, 6},
    {{GAME::KEYS::HOME, 0, 0, 0}, 7},
    {{GAME::KEYS::END, 0, 0, 0}, 8},
    {{GAME::KEYS::S, 0, 0, 0}, 9},
    {{GAME::KEYS::V, 0, 0, 0}, 10},
    {{GAME::KEYS::C, 0, 0, 0}, 11},
    {{GAME::KEYS::SPACE, 0, 0, 0}, 12},
    {{GAME::KEYS::N, 0, 0, 0}, 30},
    {{GAME::KEYS::SHIFT, GAME::KEYS::N, 0, 0}, 31},
    {{GAME::KEYS::F2, 0, 0, 0}, 53},
    {{GAME::KEYS::T, 0, 0, 0}, 54},
    {{GAME::KEYS::CTRL, GAME::KEYS::S, 0, 0}, 303},
};

// The flight command a film command shares its keys with: the one of the
// same text, the same action in flight; -1 when none.
int FlightCommandOf(const GAME::KEY_DEF& film) {
    // The first flight definition with the same text wins; texts of 0 or less match nothing.
    for (const GAME::KEY_DEF* def = GAME::FlightKeyDefs(); def->id >= 0; ++def)
        if (def->text == film.text && film.text > 0)
            return def->id;
    return -1;
}

// Compares chords with their keys sorted, so Shift+F and F+Shift count as the same one.
bool ChordTaken(const std::vector<LAYOUT_RECORD>& layout, const LAYOUT_RECORD& record) {
    const auto sorted = [](const LAYOUT_RECORD& r) {
        return GAME::KEY_BINDING::SortKeys(GAME::KEY_BINDING::PackKeys(r.keys));
    };
    for (const LAYOUT_RECORD& taken : layout)
        if (sorted(taken) == sorted(record))
            return true;
    return false;
}

// Keys already in the layout win: P belongs to film command 1, so a flight record on P alone is
// not taken over. A flight command with several records brings each one whose chord is still free.
std::vector<LAYOUT_RECORD> BuildFilmLayout() {
    std::vector<LAYOUT_RECORD> layout(std::begin(kFilmOwnKeys), std::end(kFilmOwnKeys));
    for (const GAME::KEY_DEF* def = FilmKeyDefs(); def->id >= 0; ++def) {
        // A result of -1 matches no record, as the inner loop ends before any negative command.
        const int flight = FlightCommandOf(*def);
        for (const LAYOUT_RECORD* r = GAME::FlightDefaultLayout(); r->command >= 0; ++r)
            if (r->command == flight && !ChordTaken(layout, *r)) {
                layout.push_back(*r);
                layout.back().command = def->id;
            }
    }
    layout.push_back(LAYOUT_RECORD{});
    return layout;
}

bool gFilmKeysAttached = false;
// Kept so that detaching names the very layout that was attached, whatever the store holds as
// active by then.
const LAYOUT_RECORD* gAttachedFilmLayout = nullptr;

// The static table exists once per row count N, not per argument. Help has 2 rows and the log view
// 8, so each gets its own; another camera type needs a different count.
template <std::size_t N>
const GAME::KEY_COMMAND* CameraTable(const std::array<ROW, N>& rows) {
    static const auto table = [&rows] {
        std::array<GAME::KEY_COMMAND, N + 1> commands{};
        for (std::size_t i = 0; i < N; ++i)
            commands[i] = GAME::KEY_COMMAND{rows[i].id, rows[i].flags, nullptr, rows[i].handler};
        commands[N] = GAME::KEY_COMMAND{-1, 0, nullptr, nullptr};
        return commands;
    }();
    return table.data();
}

// FilmHelpPageKeys reads these rows by position and takes only the first key: previous page first,
// next page second, one key each.
constexpr LAYOUT_RECORD kHelpLayout[] = {
    {{0xC1, 0, 0, 0}, 1014}, {{0xC6, 0, 0, 0}, 1015}, {{0, 0, 0, 0}, -1}};
constexpr LAYOUT_RECORD kLogLayout[] = {
    {{0xC0, 0, 0, 0}, 1016}, {{0xFD, 0, 0, 0}, 1016}, {{0xC5, 0, 0, 0}, 1017}, {{0xFE, 0, 0, 0}, 1017},
    {{0xC1, 0, 0, 0}, 1018}, {{0xC6, 0, 0, 0}, 1019}, {{0x0F, 0, 0, 0}, 1020}, {{0x0F, 0x2A, 0, 0}, 1021},
    {{0xBF, 0, 0, 0}, 1022}, {{0xC4, 0, 0, 0}, 1023}, {{0, 0, 0, 0}, -1}};

}  // namespace

const LAYOUT_RECORD* FilmDefaultLayout() {
    static const std::vector<LAYOUT_RECORD> layout = BuildFilmLayout();
    return layout.data();
}

void HandFilmKeysToStore() {
    namespace STORE = GAME::KEYBOARD_LAYOUT;
    // The tables are set only while the store does not yet hold this layout, compared by address;
    // the commands are set on every call.
    if (STORE::DefaultLayout(STORE::kFilmContext) != FilmDefaultLayout())
        STORE::SetContextTables(STORE::kFilmContext, FilmDefaultLayout(), FilmKeyDefs());
    STORE::SetContextCommands(STORE::kFilmContext, FilmKeyCommands());
}

// Does nothing while film or flight keys are attached. In the latter case the flag stays false, so
// a later DetachFilmKeys leaves the flight's keys alone.
void AttachFilmKeys() {
    if (gFilmKeysAttached || GAME::FlightKeysAttached())
        return;
    // The store must know the film context before its active layout is asked for.
    HandFilmKeysToStore();
    gAttachedFilmLayout = GAME::KEYBOARD_LAYOUT::ActiveLayout(GAME::KEYBOARD_LAYOUT::kFilmContext);
    GAME::AttachFlightKeys(gAttachedFilmLayout, FilmKeyCommands(), FilmKeyDefs(), kFilmKeyGroups, false);
    gFilmKeysAttached = true;
}

void DetachFilmKeys() {
    if (!gFilmKeysAttached)
        return;
    GAME::DetachFlightKeys(gAttachedFilmLayout, FilmKeyCommands(), FilmKeyDefs());
    gFilmKeysAttached = false;
}

// Has to cover the same types as FilmCameraLayout, which alone decides whether entering and
// leaving touch any keys.
const GAME::KEY_COMMAND* FilmCameraCommands(int cameraType) {
    static constexpr auto kHelpRows = Rows<1014, 1015>(kExit);
    static constexpr auto kLogRows = Rows<1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023>(kExit);
    if (cameraType == 4)
        return CameraTable(kHelpRows);
    if (cameraType == 5)
        return CameraTable(kLogRows);
    return nullptr;
}

const GAME::KEYBOARD_LAYOUT::KEY_RECORD* FilmCameraLayout(int cameraType) {
    return cameraType == 4 ? kHelpLayout : cameraType == 5 ? kLogLayout : nullptr;
}

std::uint32_t FilmHelpPageKeys(bool next) {
    return kHelpLayout[next ? 1 : 0].keys[0];
}

void EnterFilmCameraKeys(int cameraType) {
    if (const LAYOUT_RECORD* layout = FilmCameraLayout(cameraType)) {
        // Suspended before attaching, so that only the bindings already on these keys are put
        // aside, not the new table's.
        GAME::KEY_BINDING::SuspendTable(layout);
        GAME::KEY_BINDING::AttachTable(layout, FilmCameraCommands(cameraType));
    }
}

void LeaveFilmCameraKeys(int cameraType) {
    if (const LAYOUT_RECORD* layout = FilmCameraLayout(cameraType)) {
        // The reverse of entering: the camera's table goes before the suspended bindings return to
        // the same keys.
        GAME::KEY_BINDING::DetachTable(layout, FilmCameraCommands(cameraType));
        GAME::KEY_BINDING::ResumeSuspended();
    }
}

}  // namespace FILM
