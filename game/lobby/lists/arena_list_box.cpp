/*
 * Keeps the rows of a list box in step with a table of arenas. An arena row stores only the id,
 * and its record is looked up again whenever the type or the flags are needed, so a row may
 * outlive its record. Rows and headers are appended at the end and the sort then brings them into
 * groups, which is why a fill adds everything first and sorts once. A header stores no type: its
 * group is cut back out of the text it shows, so the code that builds the text and the code that
 * cuts it must change together.
 */
#include "lobby/lists/arena_list_box.h"

#include <cstring>

#include "core/text/text.h"
#include "files/game_texts.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "prefs/start_options.h"

namespace UI {
namespace {

constexpr int kHeaderText = 1619;

// Returning a reference to the one static pointer lets the setter write what Source reads. While
// it is null, the lobby state's table is used.
LOBBY_ARENAS*& TestSource() {
    static LOBBY_ARENAS* source = nullptr;
    return source;
}

bool Online() {
    return NET::VNET::Instance() != nullptr;
}

// Null for a header, without a table, or when FindById finds no record for the id, so callers must
// test the result.
const ARENA_STRUCT* RowArenaRecord(const LIST_BOX_ELEM& row) {
    LOBBY_ARENAS* arenas = ARENA_LIST_BOX::Source();
    if (arenas == nullptr || row.userValue == ARENA_LIST_BOX::kHeaderValue)
        return nullptr;
    return arenas->FindById(static_cast<std::uint32_t>(row.userValue));
}

const char* CellText(const LIST_BOX_ELEM& row, int column) {
    return column < row.texts.Count() ? row.texts[column].c_str() : "";
}

// A header's group is its text less text 1619; an arena row's its arena's type.
std::string RowGroup(const LIST_BOX_ELEM& row) {
    if (row.userValue == ARENA_LIST_BOX::kHeaderValue)
        return HeaderGroup(CellText(row, ARENA_LIST_BOX::kNameColumn));
    const ARENA_STRUCT* arena = RowArenaRecord(row);
    return arena != nullptr ? arena->lobbyType : std::string();
}

}  // namespace

// The cut goes by length alone and does not compare the ending: if text 1619 has 7 characters, a
// header of 12 keeps its first 5. A text shorter than the suffix gives an empty group.
std::string HeaderGroup(const char* headerText) {
    const std::size_t length = std::strlen(headerText);
    const std::size_t suffix = std::strlen(GAME::GameText(kHeaderText));
    return std::string(headerText, length >= suffix ? length - suffix : 0);
}

std::string PlayerCountText(int count) {
    return "(" + std::to_string(count) + ")";
}

// The full names are all tried before any cut name, so for "Duel" an arena "duel" wins even when
// "Duel/2" stands earlier in the table. Only the last '/' counts: "Duel/EU/3" is cut to "Duel/EU".
// Within a pass the first match in table order is taken.
std::uint32_t QuickStartArena(const LOBBY_ARENAS& arenas, const char* name) {
    for (const ARENA_STRUCT& arena : arenas.arenas)
        if (CORE::StrICmp(arena.name.c_str(), name) == 0)
            return arena.id;
    for (const ARENA_STRUCT& arena : arenas.arenas) {
        const std::size_t slash = arena.name.rfind('/');
        if (slash != std::string::npos && CORE::StrICmp(arena.name.substr(0, slash).c_str(), name) == 0)
            return arena.id;
    }
    return 0;
}

LOBBY_ARENAS* ARENA_LIST_BOX::Source() {
    if (TestSource() != nullptr)
        return TestSource();
    LOBBY_DIALOGS_INIT_PARS* lobby = LobbyInitPars();
    return lobby != nullptr ? &lobby->arenas : nullptr;
}

void ARENA_LIST_BOX::SetSourceForTests(LOBBY_ARENAS* arenas) {
    TestSource() = arenas;
}

ARENA_LIST_BOX::ARENA_LIST_BOX(const char* controlName) : LIST_BOX(controlName) {
    // Columns start at 0, 2, 22, 42 and 300 (270 in the Japanese build); the
    // toolkit takes the starts after the first.
    const int starts[] = {2, 22, 42, StartOptions().japanese != 0 ? 270 : 300};
    // The count includes the column that starts at 0, so five columns go with four starts.
    SetColumns(5, starts);
    useElementColours = 1;
    useElementAlignment = 1;
    useElementFonts = 1;
}

// Groups are compared first, then a header goes before the arenas of its group, then names decide.
// Equal names return 1, so neither order asks for a swap. An arena row without a record has an
// empty group and therefore sorts ahead of the named groups.
int ARENA_LIST_BOX::CompareRows(const LIST_BOX_ELEM& a, const LIST_BOX_ELEM& b) {
    const std::string groupA = RowGroup(a), groupB = RowGroup(b);
    const int groups = CORE::StrICmp(groupA.c_str(), groupB.c_str());
    if (groups != 0)
        return groups < 0 ? 1 : 0;
    if (a.userValue == kHeaderValue)
        return 1;
    if (b.userValue == kHeaderValue)
        return 0;
    return CORE::StrICmp(CellText(a, kNameColumn), CellText(b, kNameColumn)) <= 0 ? 1 : 0;
}

void ARENA_LIST_BOX::SortRows() {
    // The exchange sort swaps a later row that may not stay after the earlier.
    Sort([](const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier) {
        // Asking whether the earlier row may stay, and swapping only on 0, leaves rows with equal
        // names where they are.
        return CompareRows(earlier, later) == 0 ? 1 : 0;
    });
}

// Case is ignored here as in CompareRows; otherwise types "Duel" and "duel" would get two headers
// inside one sorted group.
int ARENA_LIST_BOX::FindGroupHeader(const std::string& lobbyType) const {
    for (int row = 0; row < Count(); ++row)
        if (elements[row].userValue == kHeaderValue &&
            CORE::StrICmp(HeaderGroup(CellText(elements[row], kNameColumn)).c_str(), lobbyType.c_str()) == 0)
            return row;
    return -1;
}

// Does nothing when the group already has a header, so it can be called for each arena. The header
// keeps the spelling of the first arena that needed it.
void ARENA_LIST_BOX::AddHeaderFor(const std::string& lobbyType) {
    if (FindGroupHeader(lobbyType) >= 0)
        return;
    const std::string text = lobbyType + GAME::GameText(kHeaderText);
    AddElem(Count(), text.c_str(), backColour, selectedBackColour, kHeaderColour, selectedTextColour,
            kHeaderValue, 0, alignment, kNameColumn);
    elements[Count() - 1].fontNumber = kHeaderFont;
}

// An id without a record adds nothing. The header is appended after the row, so with sort 0 a new
// group's header stands below its arena until SortRows runs.
void ARENA_LIST_BOX::AddArenaRow(std::uint32_t id, int sort) {
    LOBBY_ARENAS* arenas = Source();
    const ARENA_STRUCT* arena = arenas != nullptr ? arenas->FindById(id) : nullptr;
    if (arena == nullptr)
        return;
    const bool installed = arena->terrainInstalled != 0;
    AddElem(Count(), arena->name.c_str(), backColour, selectedBackColour,
            installed ? textColour : kUnavailableColour, installed ? selectedTextColour : kUnavailableColour,
            static_cast<std::intptr_t>(arena->id), installed ? 1 : 0, alignment, kNameColumn);
    if (Online())
        SetCellText(Count() - 1, PlayerCountText(arena->playerCount).c_str(), kCountColumn);
    AddHeaderFor(arena->lobbyType);
    if (sort != 0)
        SortRows();
}

void ARENA_LIST_BOX::Fill() {
    Clear();
    LOBBY_ARENAS* arenas = Source();
    if (arenas == nullptr)
        return;
    for (const ARENA_STRUCT& arena : arenas->arenas) AddArenaRow(arena.id, 0);
    SortRows();
    if (arenas->currentIndex >= 0 && arenas->currentIndex < static_cast<int>(arenas->arenas.size())) {
        // Sorting has moved the rows away from table order, so currentIndex is no row number; the
        // row is found through the arena's id.
        const int row = FindElemByData(static_cast<std::intptr_t>(arenas->arenas[arenas->currentIndex].id));
        if (row >= 0)
            Select(row, 0);
    }
}

void ARENA_LIST_BOX::SetPlayerCount(std::uint32_t id, int count) {
    const int row = FindElemByData(static_cast<std::intptr_t>(id));
    if (row >= 0)
        SetCellText(row, PlayerCountText(count).c_str(), kCountColumn);
}

// The caller passes the type because the arena's record may already be gone from the table. The
// row is removed before the scan, so it cannot keep its own header alive.
void ARENA_LIST_BOX::RemoveArenaRow(std::uint32_t id, const std::string& lobbyType) {
    const int row = FindElemByData(static_cast<std::intptr_t>(id));
    if (row >= 0)
        RemoveElem(row);
    for (int r = 0; r < Count(); ++r) {
        if (elements[r].userValue == kHeaderValue)
            continue;
        const ARENA_STRUCT* arena = RowArenaRecord(elements[r]);
        // A row without a record does not count as a member of the group; one remaining arena of
        // the type is enough to keep the header.
        if (arena != nullptr && CORE::StrICmp(arena->lobbyType.c_str(), lobbyType.c_str()) == 0)
            return;
    }
    const int header = FindGroupHeader(lobbyType);
    if (header >= 0)
        RemoveElem(header);
}

void ARENA_LIST_BOX::Process(int flag) {
    LIST_BOX::Process(flag);
    if (visible == 0)
        return;
    // The loop stops at the end of the window or of the list, whichever comes first: with 10
    // visible rows, topIndex 5 and 8 rows in all, three are visited. The pictures take the
    // position in the window, the records the index in the list.
    for (int shown = 0; shown < visibleRows && topIndex + shown < Count(); ++shown) {
        const ARENA_STRUCT* arena = RowArenaRecord(elements[topIndex + shown]);
        if (arena == nullptr)
            continue;
        if (arena->hasPassword != 0)
            DrawCellTexture(lockPicture, shown, 2, 0);
        // Both pictures use column 1, so a disabled pay arena shows only the disabled one.
        if (arena->disabled != 0)
            DrawCellTexture(disabledPicture, shown, 1, 0);
        else if (arena->pay != 0)
            DrawCellTexture(payPicture, shown, 1, 0);
    }
}

std::uint32_t ARENA_LIST_BOX::RowArena(int row) const {
    if (row < 0 || row >= Count() || elements[row].userValue == kHeaderValue)
        return 0;
    return static_cast<std::uint32_t>(elements[row].userValue);
}

}  // namespace UI
