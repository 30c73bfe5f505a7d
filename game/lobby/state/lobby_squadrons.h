#pragma once

// The lobby's squadron table and the player's own squadron.

#include <cstdint>
#include <string>
#include <vector>

namespace UI {

struct SQUADRON_STRUCT {
    std::string name;
    std::string text2;
    std::string motto;  // empty until received
    std::uint32_t id = 0;
    int ownerIndex = 0;
    int locked = 0;
};

// The id of the player's squadron, 0 for none; it outlives the lobby state.
std::uint32_t& OwnSquadronId();

struct LOBBY_SQUADRONS {
    int FindIndexById(std::uint32_t id) const;
    int FindIndexByName(const std::string& name) const;
    // Null when the own name is empty or names no squadron of the table.
    const SQUADRON_STRUCT* GetOwnSquadron() const;
    void SetOwnSquadronName(const std::string& name);
    bool SetMotto(std::uint32_t id, const std::string& motto);
    void RememberOwnSquadronId();
    // Before the arena: the own id remembered and, while connected, the
    // client's squadron names rebuilt from the table.
    void PrepareForArena();

    std::vector<SQUADRON_STRUCT> table;
    std::string ownName;
};

}  // namespace UI
