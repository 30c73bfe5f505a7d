/*
 * Finds squadrons in the table by id or exact name and tracks which one is the player's. Within a
 * lobby the own squadron is kept as a name; between lobbies only its id survives, in a static
 * outside the struct. PrepareForArena stores that id, and the next squadron list turns it back
 * into a name.
 */
#include "lobby/state/lobby_squadrons.h"

#include "net/client/game_client.h"

namespace UI {

std::uint32_t& OwnSquadronId() {
    static std::uint32_t id = 0;
    return id;
}

int LOBBY_SQUADRONS::FindIndexById(std::uint32_t id) const {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].id == id)
            return static_cast<int>(i);
    return -1;
}

int LOBBY_SQUADRONS::FindIndexByName(const std::string& name) const {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const SQUADRON_STRUCT* LOBBY_SQUADRONS::GetOwnSquadron() const {
    if (ownName.empty())
        return nullptr;
    const int index = FindIndexByName(ownName);
    return index < 0 ? nullptr : &table[static_cast<std::size_t>(index)];
}

void LOBBY_SQUADRONS::SetOwnSquadronName(const std::string& name) {
    // A name the table lacks is ignored and the former own name stays.
    if (FindIndexByName(name) >= 0)
        ownName = name;
}

bool LOBBY_SQUADRONS::SetMotto(std::uint32_t id, const std::string& motto) {
    const int index = FindIndexById(id);
    if (index < 0)
        return false;
    table[static_cast<std::size_t>(index)].motto = motto;
    return true;
}

void LOBBY_SQUADRONS::RememberOwnSquadronId() {
    const SQUADRON_STRUCT* own = GetOwnSquadron();
    // Without an own squadron 0 is written, so an earlier id is not taken up again.
    OwnSquadronId() = own != nullptr ? own->id : 0;
}

void LOBBY_SQUADRONS::PrepareForArena() {
    // Comes before the connection test, so the id is remembered offline too.
    RememberOwnSquadronId();
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr)
        return;
    auto& names = client->Arena().squadronNames;
    names.clear();
    for (const SQUADRON_STRUCT& squadron : table)
        names.emplace_back(static_cast<std::int32_t>(squadron.id), squadron.text2);
}

}  // namespace UI
