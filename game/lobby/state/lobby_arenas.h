#pragma once

// The lobby's arena list with the arenas' game definitions. One owner per
// definition: an entry owns its own, the list owns the kept one (of the
// arena deleted last), and the program's current definition slot
// (CurrentGameDef) owns the current one, which its entry then only points at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "defs/game_def.h"

namespace NET {
struct GAME_INFO;
}

namespace UI {

struct ARENA_STRUCT {
    std::uint32_t id = 0;  // the server's game id, or 1, 2, ... of a local file
    std::string name;
    GAME_DEF* gameDef = nullptr;  // null until the definition arrives
    std::string lobbyType;
    int hasPassword = 0;
    int pay = 0;
    int playerCount = 0;
    int terrainInstalled = 1;
    int disabled = 0;
    // The definition while it is not the current one.
    std::unique_ptr<GAME_DEF> owned;
};

class LOBBY_ARENAS {
public:
    LOBBY_ARENAS();
    ~LOBBY_ARENAS();
    LOBBY_ARENAS(const LOBBY_ARENAS&) = delete;
    LOBBY_ARENAS& operator=(const LOBBY_ARENAS&) = delete;

    ARENA_STRUCT* FindById(std::uint32_t id);
    int IndexOf(std::uint32_t id) const;
    // The current index becomes that arena's (unchanged when absent).
    void SetCurrent(std::uint32_t id);
    void SetPlayerCount(std::uint32_t id, int count);
    // Every definition freed once: the entries', the kept one and the
    // current one; the list emptied, none current.
    void Clear();
    // False when the id is absent. The arena's definition is freed (the
    // current one too when it is the arena's).
    bool Remove(std::uint32_t id);
    // Appends the server's game; false (nothing changed) when the id is listed.
    bool AddGame(const NET::GAME_INFO& game, bool single);
    // Appends the arena of a definition and makes it current; false when the
    // id is listed (the definition is freed then).
    bool AddFromDefinition(std::uint32_t id, std::unique_ptr<GAME_DEF> definition);
    // The arena's definition becomes the current one (the entry that held the
    // previous current one takes it back).
    void MakeDefinitionCurrent(ARENA_STRUCT& arena);
    // Replaces the arena's definition (the old one freed); a current old one
    // is replaced as the current one.
    void SetDefinition(ARENA_STRUCT& arena, std::unique_ptr<GAME_DEF> definition);
    // The arena's definition out of the entry (and out of the current slot).
    std::unique_ptr<GAME_DEF> TakeDefinition(ARENA_STRUCT& arena);
    // Reads every "GameDefs" configuration as an arena, numbered 1, 2, ... in
    // name order without regard to case.
    void AddLocalDefinitions(const char* folder);

    std::vector<ARENA_STRUCT> arenas;
    int currentIndex = -1;
    std::unique_ptr<GAME_DEF> kept;
    std::uint32_t keptId = 0;
};

}  // namespace UI
