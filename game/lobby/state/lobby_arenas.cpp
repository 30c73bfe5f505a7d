/*
 * Keeps the arena list and moves each game definition between its entry, the kept slot and the
 * program's current slot, so that one holder owns it at a time. An entry's gameDef points at its
 * definition wherever that is, while owned is null for the current one; comparing gameDef with
 * CurrentGameDef() tells which case holds. Games listed by the server come without a definition
 * and get it later through SetDefinition, while local files bring theirs along.
 */
#include "lobby/state/lobby_arenas.h"

#include <algorithm>
#include <cctype>

#include "base/interfaces.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "world/terrain_worlds.h"

namespace UI {
namespace {

bool Connected() {
    return NET::VNET::Instance() != nullptr;
}

bool TerrainInstalled(int terrain) {
    return GAME::Use<TERRAIN_WORLDS>().TerrainExists(terrain);
}

bool LessFolded(const std::string& a, const std::string& b) {
    // The casts matter for letters above 127: as a negative char they would be outside the range
    // tolower is defined for.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

LOBBY_ARENAS::LOBBY_ARENAS() = default;
LOBBY_ARENAS::~LOBBY_ARENAS() = default;

int LOBBY_ARENAS::IndexOf(std::uint32_t id) const {
    for (std::size_t i = 0; i < arenas.size(); ++i)
        if (arenas[i].id == id)
            return static_cast<int>(i);
    return -1;
}

ARENA_STRUCT* LOBBY_ARENAS::FindById(std::uint32_t id) {
    const int index = IndexOf(id);
    // The pointer leads into the vector, so it is good only until an arena is added or removed.
    return index < 0 ? nullptr : &arenas[static_cast<std::size_t>(index)];
}

void LOBBY_ARENAS::SetCurrent(std::uint32_t id) {
    const int index = IndexOf(id);
    if (index >= 0)
        currentIndex = index;
}

void LOBBY_ARENAS::SetPlayerCount(std::uint32_t id, int count) {
    if (ARENA_STRUCT* arena = FindById(id))
        arena->playerCount = count;
}

void LOBBY_ARENAS::Clear() {
    // The entries own theirs; the current one (maybe an entry's) goes
    // through its slot, so each is freed once.
    arenas.clear();
    kept.reset();
    keptId = 0;
    SetCurrentGameDef(nullptr);
    currentIndex = -1;
}

std::unique_ptr<GAME_DEF> LOBBY_ARENAS::TakeDefinition(ARENA_STRUCT& arena) {
    // Stays null for an arena whose definition has not arrived; callers must accept that.
    std::unique_ptr<GAME_DEF> definition;
    if (arena.owned != nullptr)
        definition = std::move(arena.owned);
    else if (arena.gameDef != nullptr && arena.gameDef == CurrentGameDef())
        definition = TakeCurrentGameDef();
    // Cleared in every case, as the caller may free the definition and the entry must not point at
    // it.
    arena.gameDef = nullptr;
    return definition;
}

bool LOBBY_ARENAS::Remove(std::uint32_t id) {
    const int index = IndexOf(id);
    if (index < 0)
        return false;
    // The index has to follow its arena as entries shift. With 3 current, removing 1 makes it 2,
    // removing 3 makes it -1 and removing 4 leaves it alone.
    if (index == currentIndex)
        currentIndex = -1;
    else if (index < currentIndex)
        --currentIndex;
    ARENA_STRUCT& arena = arenas[static_cast<std::size_t>(index)];
    // The result is dropped on purpose, which frees it. Erasing the entry alone would leave a
    // current definition in its slot with no arena.
    TakeDefinition(arena);
    arenas.erase(arenas.begin() + index);
    return true;
}

bool LOBBY_ARENAS::AddGame(const NET::GAME_INFO& game, bool single) {
    const auto id = static_cast<std::uint32_t>(game.gameId);
    if (IndexOf(id) >= 0)
        return false;
    ARENA_STRUCT arena;
    arena.id = id;
    arena.name = game.first;
    arena.lobbyType = game.second;
    arena.playerCount = game.words[0];
    arena.hasPassword = game.words[1] != 0;
    arena.pay = game.words[2] != 0;
    arena.terrainInstalled = TerrainInstalled(game.words[3]);
    // A game announced singly starts enabled, whatever its word says; only games from the full
    // list take the flag.
    arena.disabled = single ? 0 : (game.words[4] != 0);
    arenas.push_back(std::move(arena));
    return true;
}

bool LOBBY_ARENAS::AddFromDefinition(std::uint32_t id, std::unique_ptr<GAME_DEF> definition) {
    if (IndexOf(id) >= 0)
        return false;
    const bool connected = Connected();
    ARENA_STRUCT arena;
    arena.id = id;
    if (definition != nullptr) {
        arena.name = definition->name.c_str();
        arena.lobbyType = definition->lobbyType.c_str();
        arena.hasPassword = connected && !definition->password.IsEmpty();
    } else if (!connected) {
        arena.lobbyType = GAME::GameText(1515);
    }
    // The plain pointer is taken first, since the move on the next line empties definition.
    arena.gameDef = definition.get();
    arena.owned = std::move(definition);
    arenas.push_back(std::move(arena));
    currentIndex = static_cast<int>(arenas.size()) - 1;
    // Done after the push, on the entry in its final place. Without a definition this hands the
    // old current one back to its entry and leaves the slot empty.
    MakeDefinitionCurrent(arenas.back());
    return true;
}

void LOBBY_ARENAS::MakeDefinitionCurrent(ARENA_STRUCT& arena) {
    // For the arena that is already current owned is null, and passing it on would free the
    // definition in use.
    if (arena.gameDef == CurrentGameDef())
        return;
    // The entry that pointed at the current one owns it again.
    for (ARENA_STRUCT& other : arenas)
        if (other.owned == nullptr && other.gameDef != nullptr && other.gameDef == CurrentGameDef()) {
            // This must come before the slot is filled again, or the previous definition would be
            // freed while its entry still points at it.
            other.owned = TakeCurrentGameDef();
            break;
        }
    SetCurrentGameDef(std::move(arena.owned));
}

void LOBBY_ARENAS::SetDefinition(ARENA_STRUCT& arena, std::unique_ptr<GAME_DEF> definition) {
    // Read before TakeDefinition, which clears gameDef and empties the current slot.
    const bool wasCurrent = arena.gameDef != nullptr && arena.gameDef == CurrentGameDef();
    TakeDefinition(arena);
    arena.gameDef = definition.get();
    arena.owned = std::move(definition);
    if (wasCurrent && arena.gameDef != nullptr)
        MakeDefinitionCurrent(arena);
}

void LOBBY_ARENAS::AddLocalDefinitions(const char* folder) {
    std::vector<std::string> paths;
    GAME::RFILE_FIND find;
    for (const auto* file = find.Begin(folder, "*.cfg"); file != nullptr; file = find.Next())
        paths.emplace_back(file->path.c_str());
    // Sorted so that the ids do not depend on the order in which the file system lists the files.
    std::sort(paths.begin(), paths.end(), LessFolded);
    std::uint32_t id = 1;
    for (const std::string& path : paths) {
        std::unique_ptr<GAME_DEF> definition = GAME_DEF::ReadFile(path.c_str());
        ARENA_STRUCT arena;
        // A file that yields no definition still uses up a number and gets a nameless entry: of
        // a.cfg, B.cfg and c.cfg the last is 3 even when B.cfg fails.
        arena.id = id++;
        if (definition != nullptr) {
            arena.name = definition->name.c_str();
            arena.lobbyType = definition->lobbyType.c_str();
            arena.hasPassword = !definition->password.IsEmpty();
            arena.terrainInstalled = TerrainInstalled(definition->terrain);
        }
        arena.gameDef = definition.get();
        arena.owned = std::move(definition);
        arenas.push_back(std::move(arena));
    }
}

}  // namespace UI
