/*
 * Holds the single lobby state and turns the client's network events into changes of its arenas,
 * messages and squadrons. Handlers that pass news on change the state first and send a lobby event
 * afterwards, so receivers already find the new state. Connected, the state starts nearly empty
 * and asks for the squadrons; offline it is filled with sample players and the local definition
 * files.
 */
#include "lobby/state/lobby_state.h"

#include <memory>
#include <string>

#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"

namespace UI {
namespace {

std::unique_ptr<LOBBY_DIALOGS_INIT_PARS>& Instance() {
    static std::unique_ptr<LOBBY_DIALOGS_INIT_PARS> instance;
    return instance;
}

template <class E>
void Relay(E event) {
    GAME::RECEIVER<E>::Send(event);
}

}  // namespace

LOBBY_DIALOGS_INIT_PARS::LOBBY_DIALOGS_INIT_PARS(const char* definitionsFolder) {
    // Comes first because it empties the players and the chat; later it would wipe the sample
    // entries.
    messages.Reset();
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr) {
        // The offline build's sample players and lines.
        for (int i = 1; i <= 29; ++i) {
            const std::string name = "Player " + std::to_string(i);
            messages.AddPlayer(name, i % 2);
            messages.AddChatMessage(name, "message from player " + std::to_string(i));
        }
        if (definitionsFolder == nullptr)
            definitionsFolder = GAME::JapaneseTexts() ? "GameDefsJ" : "GameDefs";
        arenas.AddLocalDefinitions(definitionsFolder);
    } else {
        client->SendCode(NET::GAME_MESSAGE::kSquadronList);
    }
}

// The entries and the kept one free theirs; the current definition stays in
// its slot (its entry only points at it).
LOBBY_DIALOGS_INIT_PARS::~LOBBY_DIALOGS_INIT_PARS() = default;

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_NEW_GAME_DEF& event) {
    const auto id = static_cast<std::uint32_t>(event.key);
    if (ARENA_STRUCT* arena = arenas.FindById(id)) {
        // A refused form keeps the definition the arena had.
        if (std::unique_ptr<GAME_DEF> definition = GAME_DEF::SetFromPacked(event.bytes, event.length))
            arenas.SetDefinition(*arena, std::move(definition));
    }
    // Sent for an unlisted id or a refused form as well, so a receiver must look the arena up and
    // cope with a missing definition.
    Relay(EVENT_LOBBY_NEW_GAME_DEF{id});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_ADD_GAMES& event) {
    // Frees the kept and the current definition too, so after a full list no game has one until it
    // arrives anew.
    arenas.Clear();
    for (const NET::GAME_INFO& game : event.games) arenas.AddGame(game, false);
    arenas.currentIndex = -1;
    // The event carries a pointer to the network event, which receivers must not keep beyond the
    // call.
    Relay(EVENT_LOBBY_ADD_GAMES{&event});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO& event) {
    // AddFromDefinition refuses a listed id, so the old entry has to go first; the new one is
    // placed at the end.
    arenas.Remove(event.id);
    if (arenas.AddFromDefinition(event.id, std::move(event.definition)))
        Relay(EVENT_LOBBY_CREATE_ONE_GAME_ARENA_DIALOG{event.id});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_ADD_ONE_GAME& event) {
    const auto id = static_cast<std::uint32_t>(event.game.gameId);
    const bool added = arenas.AddGame(event.game, true);
    // A game deleted and added again gets its definition back. After 7 is deleted, adding 7
    // restores it to the new entry, while adding 9 leaves it to be freed below.
    if (added && id == arenas.keptId && arenas.kept != nullptr) {
        // AddGame has just appended the entry, so the last one is this game's.
        ARENA_STRUCT& arena = arenas.arenas.back();
        arena.gameDef = arenas.kept.get();
        arena.owned = std::move(arenas.kept);
    }
    arenas.kept.reset();
    arenas.keptId = 0;
    if (added)
        Relay(EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG{id});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_DELETE_ONE_GAME& event) {
    const auto id = static_cast<std::uint32_t>(event.gameId);
    ARENA_STRUCT* arena = arenas.FindById(id);
    if (arena == nullptr)
        return;
    // Taken out before Remove, which would free it. If it was the current one, the current slot is
    // empty from here on.
    arenas.kept = arenas.TakeDefinition(*arena);
    arenas.keptId = id;
    // Copied now, because arena dangles once Remove has erased the entry.
    std::string lobbyType = arena->lobbyType;
    if (arenas.Remove(id))
        Relay(EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG{id, std::move(lobbyType)});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_LOBBY_PLAYERS& event) {
    // The players are appended to the list, behind the player himself whom Reset entered first.
    for (const NET::LOBBY_PLAYER_STRUCT& player : event.players)
        messages.AddPlayer(player.name, player.value);
    Relay(EVENT_LOBBY_GET_PLAYERS{&event});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_CHANGE_LOBBY_PLAYER& event) {
    std::string notice = event.name;
    if (event.present) {
        messages.AddPlayer(event.name, event.value);
        notice += GAME::GameText(1533);
    } else {
        messages.RemovePlayer(event.name);
        notice += GAME::GameText(1534);
    }
    // The empty sender marks the line as a notice; its text is the name followed by text 1533 or
    // 1534.
    messages.AddChatMessage(std::string(), notice);
    Relay(EVENT_CHAT_CHANGE_LOBBY_PLAYER{event.name, event.present, event.value == 2, notice});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_LOBBY_CHAT_MESSAGE& event) {
    messages.AddChatMessage(event.sender, event.text);
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_TAKE_SQUADRONS& event) {
    squadrons.table.clear();
    squadrons.ownName.clear();
    // Mottos start empty, as the list does not bring them; the Squadrons tab asks for each when it
    // is selected.
    for (const NET::SQUADRON_INFO& record : event.squadrons)
        squadrons.table.push_back({record.first,
                                   record.second,
                                   {},
                                   static_cast<std::uint32_t>(record.a),
                                   record.b,
                                   record.flag != 0});
    // Names are new with each table, so the own squadron is found again by its id. An id of 0
    // means none and is not looked up; one the table lacks is reset to 0.
    const int own = OwnSquadronId() != 0 ? squadrons.FindIndexById(OwnSquadronId()) : -1;
    if (own >= 0)
        squadrons.ownName = squadrons.table[static_cast<std::size_t>(own)].name;
    else
        OwnSquadronId() = 0;
    Relay(EVENT_LOBBY_TAKE_SQUADRONS{&event});
}

void LOBBY_DIALOGS_INIT_PARS::Receive(NET::EVENT_CHANGE_DISABLE_GAME& event) {
    const auto id = static_cast<std::uint32_t>(event.gameId);
    ARENA_STRUCT* arena = arenas.FindById(id);
    // A value that is already set sends no event, so receivers hear only of real changes.
    if (arena == nullptr || arena->disabled == event.disabled)
        return;
    arena->disabled = event.disabled;
    Relay(EVENT_LOBBY_CHANGE_DISABLE_GAME{id, event.disabled});
}

LOBBY_DIALOGS_INIT_PARS* LobbyInitPars() {
    // Null before the first creation, after destruction and while the constructor itself is
    // running.
    return Instance().get();
}

LOBBY_DIALOGS_INIT_PARS& CreateLobbyInitPars() {
    // The old state is destroyed before the new one is built, so two of them never receive the
    // same events. Pointers got from LobbyInitPars before this call are dead afterwards.
    Instance().reset();
    Instance() = std::make_unique<LOBBY_DIALOGS_INIT_PARS>();
    return *Instance();
}

void DestroyLobbyInitPars() {
    Instance().reset();
}

}  // namespace UI
