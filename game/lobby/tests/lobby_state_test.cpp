/*
 * Drives the lobby's state without any dialog: a test builds a NET event, sends it through
 * GAME::RECEIVER and then looks at the arenas, chat, players or squadrons the state holds. RELAYED
 * objects listen for the UI events that the state raises in turn, so both the stored data and the
 * notification are checked. Much of it is about who owns a GAME_DEF. Alive() counts the live ones
 * against a number taken in SetUp, and TearDown requires that number again once the state and the
 * current definition are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/state/lobby_state.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// Every relay of one event type the state raised.
template <class E>
struct RELAYED : GAME::RECEIVER<E> {
    // Stores a copy, so a test can read the event after the sender's object is gone. Data that an
    // event merely points to is not kept alive by this, which is why the list relay below gets a
    // receiver of its own.
    void Receive(E& event) override { events.push_back(event); }
    std::vector<E> events;
};

// The words carry, by index, 0 the player count, 1 the password flag, 3 the terrain number and 4
// the disabled flag. The password flag is set in each game made here, and terrain 1 is the one the
// fixture reports as existing.
NET::GAME_INFO Game(std::int32_t id, const char* name, std::int32_t players = 0, std::int32_t terrain = 1,
                    std::int32_t disabled = 0) {
    NET::GAME_INFO game;
    game.gameId = id;
    game.first = name;
    game.second = std::string("type of ") + name;
    game.words[0] = players;
    game.words[1] = 1;
    game.words[3] = terrain;
    game.words[4] = disabled;
    return game;
}

class LobbyState : public ::testing::Test {
protected:
    void SetUp() override {
        // Terrain 1 alone exists, so a Game() with the default terrain counts as installed and one
        // with terrain 3 does not.
        terrains.terrainExists = [](int terrain) { return terrain == 1; };
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        // Taken after the data is loaded, so that Alive() shows just what the test itself added.
        alive = GAME_DEF::AliveCount();
    }
    void TearDown() override {
        // The state goes first and the current definition second, because a definition made
        // current outlives the state. Only after both steps can the count be back at its starting
        // value.
        state.reset();
        SetCurrentGameDef(nullptr);
        EXPECT_EQ(GAME_DEF::AliveCount(), alive);
        GAME::RFILE_SYSTEM::UnmountAll();
    }

    // Offline, without local arenas.
    UI::LOBBY_DIALOGS_INIT_PARS& Open() {
        // The folder name matches no definitions, so the arena list starts empty and ids come from
        // the test alone.
        state = std::make_unique<UI::LOBBY_DIALOGS_INIT_PARS>("NoDefinitionsHere");
        return *state;
    }
    static std::unique_ptr<GAME_DEF> Definition(const std::string& name) {
        return GAME_DEF_TESTING::ReadLines({"[Main]", "Name = " + name, "LobbyType = " + name + " type"});
    }
    // The arena id's definition, as the server sends it.
    static void SendDefinition(std::int32_t id, const std::string& name) {
        // The event holds a bare pointer into the packed bytes, so the definition has to live
        // until Send returns. It is freed on leaving this function, and any definition Alive()
        // still counts was made by a receiver.
        const std::unique_ptr<GAME_DEF> definition = Definition(name);
        NET::EVENT_NEW_GAME_DEF event{id, definition->Packed().data(), definition->Packed().Count()};
        GAME::RECEIVER<NET::EVENT_NEW_GAME_DEF>::Send(event);
    }
    static void List(std::vector<NET::GAME_INFO> games) {
        NET::EVENT_ADD_GAMES event{std::move(games)};
        GAME::RECEIVER<NET::EVENT_ADD_GAMES>::Send(event);
    }
    static void Delete(std::int32_t id) {
        NET::EVENT_DELETE_ONE_GAME event{id};
        GAME::RECEIVER<NET::EVENT_DELETE_ONE_GAME>::Send(event);
    }
    static void AddOne(std::int32_t id, const char* name) {
        NET::EVENT_ADD_ONE_GAME event{Game(id, name)};
        GAME::RECEIVER<NET::EVENT_ADD_ONE_GAME>::Send(event);
    }
    int Alive() const { return GAME_DEF::AliveCount() - alive; }

    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    // Declared after terrains, which it refers to, and so destroyed before it.
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    std::unique_ptr<UI::LOBBY_DIALOGS_INIT_PARS> state;
    int alive = 0;
};

TEST_F(LobbyState, OfflineItHoldsTheSamplesAndTheLocalDefinitionsInNameOrder) {
    state = std::make_unique<UI::LOBBY_DIALOGS_INIT_PARS>("GameDefs");
    ASSERT_EQ(state->messages.players.size(), 29u);
    EXPECT_EQ(state->messages.players[0].name, "Player 1");
    // Only the first of these two placeholder players has status 1.
    EXPECT_EQ(state->messages.players[0].status, 1);
    EXPECT_EQ(state->messages.players[1].status, 0);
    ASSERT_EQ(state->messages.chat.size(), 29u);
    EXPECT_EQ(state->messages.chat.back().sender, "Player 29");
    EXPECT_EQ(state->messages.chat.back().text, "message from player 29");

    const auto& arenas = state->arenas.arenas;
    ASSERT_FALSE(arenas.empty());
    // One definition for each arena and no spare copies.
    EXPECT_EQ(Alive(), static_cast<int>(arenas.size()));
    for (std::size_t i = 0; i < arenas.size(); ++i) {
        // Local arenas have no server id and are numbered from 1 by their position.
        EXPECT_EQ(arenas[i].id, i + 1);
        ASSERT_NE(arenas[i].gameDef, nullptr);
        EXPECT_EQ(arenas[i].name, arenas[i].gameDef->name.c_str());
        if (i > 0) {
            const std::string before = arenas[i - 1].gameDef->sourcePath.c_str();
            const std::string after = arenas[i].gameDef->sourcePath.c_str();
            // The order is that of the source paths, without regard to case, and not that of the
            // names shown. Equal paths would pass.
            EXPECT_LE(strcasecmp(before.c_str(), after.c_str()), 0) << before << " " << after;
        }
    }
    EXPECT_EQ(state->arenas.currentIndex, -1);
}

TEST_F(LobbyState, TheChatKeepsTheLast256Lines) {
    UI::LOBBY_MESSAGES messages;
    for (int i = 1; i <= 257; ++i) messages.AddChatMessage("Bob", "line " + std::to_string(i));
    ASSERT_EQ(messages.chat.size(), 256u);
    EXPECT_EQ(messages.chat.front().text, "line 2");
    EXPECT_EQ(messages.chat.back().text, "line 257");
}

TEST_F(LobbyState, AListReplacesTheArenasAndKeepsTheFirstOfAnIdListedTwice) {
    Open();
    // The relay carries the received list, alive only during its send.
    struct LIST_RELAYED : GAME::RECEIVER<UI::EVENT_LOBBY_ADD_GAMES> {
        void Receive(UI::EVENT_LOBBY_ADD_GAMES& event) override {
            sizes.push_back(event.received->games.size());
        }
        std::vector<std::size_t> sizes;
    } relayed;
    SendDefinition(9, "Old");  // unknown id: stores nothing
    // Id 5 comes twice, and id 6 has terrain 3, which the fixture does not know, and the disabled
    // flag.
    List({Game(5, "First", 12), Game(5, "Second"), Game(6, "Elsewhere", 0, 3, 1)});
    const auto& arenas = state->arenas.arenas;
    ASSERT_EQ(arenas.size(), 2u);
    EXPECT_EQ(arenas[0].name, "First");
    EXPECT_EQ(arenas[0].lobbyType, "type of First");
    // The 12 players belong to "First". "Second" has 0, so a later duplicate overwriting the entry
    // would show here.
    EXPECT_EQ(arenas[0].playerCount, 12);
    EXPECT_EQ(arenas[0].hasPassword, 1);
    EXPECT_EQ(arenas[0].terrainInstalled, 1);
    EXPECT_EQ(arenas[0].disabled, 0);
    EXPECT_EQ(arenas[1].terrainInstalled, 0);
    EXPECT_EQ(arenas[1].disabled, 1);
    EXPECT_EQ(state->arenas.currentIndex, -1);
    // The relay carries the list as received: 3 games, duplicate included, against the 2 arenas
    // stored.
    EXPECT_EQ(relayed.sizes, std::vector<std::size_t>{3});
    // Listing an arena creates no definition; one arrives only by its own event.
    EXPECT_EQ(Alive(), 0);
}

TEST_F(LobbyState, ADeletedArenaKeepsItsDefinitionOnlyForTheSameId) {
    struct CASE {
        std::int32_t addedId;
        bool keepsDefinition;
    };
    // Id 5 comes back as itself and takes its definition again. Id 7 is another arena, and its
    // arrival frees the kept definition.
    for (const CASE& c : {CASE{5, true}, CASE{7, false}}) {
        SCOPED_TRACE(c.addedId);
        Open();
        RELAYED<UI::EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG> deleted;
        RELAYED<UI::EVENT_LOBBY_ADD_ONE_GAME_ARENA_DIALOG> added;
        List({Game(4, "Other"), Game(5, "Changing")});
        SendDefinition(5, "Changing");
        GAME_DEF* definition = state->arenas.FindById(5)->gameDef;
        ASSERT_NE(definition, nullptr);
        state->arenas.MakeDefinitionCurrent(*state->arenas.FindById(5));
        ASSERT_EQ(CurrentGameDef(), definition);

        Delete(5);
        Delete(99);  // unknown: no relay
        ASSERT_EQ(deleted.events.size(), 1u);
        EXPECT_EQ(deleted.events[0].id, 5u);
        // The type comes from the game list, as the definition would have said "Changing type".
        EXPECT_EQ(deleted.events[0].lobbyType, "type of Changing");
        // The definition is no longer current, yet one is still alive: the state holds it in case
        // the arena returns.
        EXPECT_EQ(CurrentGameDef(), nullptr);
        EXPECT_EQ(Alive(), 1);

        AddOne(c.addedId, "Changing");
        AddOne(4, "Listed");  // listed: no relay
        ASSERT_EQ(added.events.size(), 1u);
        EXPECT_EQ(added.events[0].id, static_cast<std::uint32_t>(c.addedId));
        // Compares pointers, so the returning arena must get the very same object and not an equal
        // one.
        EXPECT_EQ(state->arenas.FindById(static_cast<std::uint32_t>(c.addedId))->gameDef,
                  c.keepsDefinition ? definition : nullptr);
        EXPECT_EQ(Alive(), c.keepsDefinition ? 1 : 0);
        // The kept slot is empty in both cases, whether its definition was handed back or freed.
        EXPECT_EQ(state->arenas.kept, nullptr);
        // Ends this round's state before the next Open, which would otherwise build the new state
        // while the old one still existed.
        state.reset();
        EXPECT_EQ(Alive(), 0);
    }
}

TEST_F(LobbyState, RemovingAnArenaMovesOrDropsTheCurrentOne) {
    Open();
    List({Game(1, "A"), Game(2, "B"), Game(3, "C")});
    SendDefinition(3, "C");
    UI::LOBBY_ARENAS& arenas = state->arenas;
    arenas.SetCurrent(3);
    arenas.MakeDefinitionCurrent(*arenas.FindById(3));
    ASSERT_EQ(arenas.currentIndex, 2);

    EXPECT_TRUE(arenas.Remove(1));
    // The index follows the arena and not the position: removing the entry in front moves id 3
    // from index 2 to 1.
    EXPECT_EQ(arenas.currentIndex, 1);
    EXPECT_EQ(arenas.arenas[static_cast<std::size_t>(arenas.currentIndex)].id, 3u);
    EXPECT_FALSE(arenas.Remove(1));

    EXPECT_TRUE(arenas.Remove(3));
    EXPECT_EQ(arenas.currentIndex, -1);
    EXPECT_EQ(CurrentGameDef(), nullptr);
    // Remove called directly frees the definition at once, unlike the delete event, which keeps it
    // for a return.
    EXPECT_EQ(Alive(), 0);
}

TEST_F(LobbyState, ClearFreesEveryDefinitionOnceWithTheCurrentOneTakenFromTheList) {
    Open();
    List({Game(1, "A"), Game(2, "B"), Game(3, "C")});
    for (std::int32_t id : {1, 2, 3}) SendDefinition(id, "D" + std::to_string(id));
    state->arenas.MakeDefinitionCurrent(*state->arenas.FindById(2));
    Delete(3);  // the kept one
    // Three owners at this point: the entry of arena 1, the current definition of arena 2 and the
    // kept one of arena 3.
    ASSERT_EQ(Alive(), 3);
    // Another arena made current gives the first one back to its entry.
    state->arenas.MakeDefinitionCurrent(*state->arenas.FindById(1));
    state->arenas.MakeDefinitionCurrent(*state->arenas.FindById(2));
    // Ownership leaves the entry while its definition is current and returns when another takes
    // over.
    EXPECT_NE(state->arenas.FindById(1)->owned, nullptr);
    EXPECT_EQ(Alive(), 3);

    // A new list has to free all three, each from its own place and each once.
    List({Game(4, "New")});
    EXPECT_EQ(Alive(), 0);
    EXPECT_EQ(CurrentGameDef(), nullptr);
    ASSERT_EQ(state->arenas.arenas.size(), 1u);

    // Leaving for an arena frees the state but not the current definition.
    SendDefinition(4, "New");
    state->arenas.MakeDefinitionCurrent(*state->arenas.FindById(4));
    GAME_DEF* current = CurrentGameDef();
    // The current definition survives the state, and TearDown releases it by setting the current
    // one to null.
    state.reset();
    EXPECT_EQ(CurrentGameDef(), current);
    EXPECT_EQ(Alive(), 1);
}

TEST_F(LobbyState, AMadeArenaBecomesCurrentAndANewDefinitionReplacesTheCurrentOne) {
    {
        // Nobody in the lobby: the handed-over definition is freed with the event.
        UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made{8, Definition("Made")};
        GAME::RECEIVER<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
    }
    EXPECT_EQ(Alive(), 0);

    Open();
    RELAYED<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENA_DIALOG> created;
    RELAYED<UI::EVENT_LOBBY_NEW_GAME_DEF> newDefinitions;
    for (const char* name : {"Made", "Made again"}) {
        UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made{8, Definition(name)};
        // The address is noted before Send because the receiver takes the definition out of the
        // event.
        GAME_DEF* handed = made.definition.get();
        GAME::RECEIVER<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
        EXPECT_EQ(CurrentGameDef(), handed);
        EXPECT_EQ(state->arenas.FindById(8)->name, name);
        // Both rounds use id 8, so the second replaces the arena in place: the index stays 0, and
        // the first definition is freed, leaving one alive.
        EXPECT_EQ(state->arenas.currentIndex, 0);
        EXPECT_EQ(Alive(), 1);
    }
    EXPECT_EQ(created.events.size(), 2u);

    SendDefinition(8, "From the server");
    ASSERT_NE(CurrentGameDef(), nullptr);
    // Arena 8 is the current one, so the server's definition becomes current as well as being
    // stored in the entry.
    EXPECT_STREQ(CurrentGameDef()->name.c_str(), "From the server");
    EXPECT_EQ(state->arenas.FindById(8)->gameDef, CurrentGameDef());
    // A refused form keeps what the arena had; the relay comes in every case.
    const std::uint8_t junk[3] = {'x', 0, 0};
    NET::EVENT_NEW_GAME_DEF refused{8, junk, 3};
    GAME::RECEIVER<NET::EVENT_NEW_GAME_DEF>::Send(refused);
    EXPECT_STREQ(CurrentGameDef()->name.c_str(), "From the server");
    // One relay for the accepted definition and one for the refused bytes.
    EXPECT_EQ(newDefinitions.events.size(), 2u);
    EXPECT_EQ(Alive(), 1);
}

TEST_F(LobbyState, PlayersComingAndGoingLeaveANoticeLine) {
    Open();
    RELAYED<UI::EVENT_CHAT_CHANGE_LOBBY_PLAYER> relayed;
    // The state starts with placeholder players, so the test compares with this count: one
    // entering and one leaving must cancel out.
    const std::size_t players = state->messages.players.size();
    NET::EVENT_CHANGE_LOBBY_PLAYER enters{"Bob", true, 2};
    GAME::RECEIVER<NET::EVENT_CHANGE_LOBBY_PLAYER>::Send(enters);
    NET::EVENT_CHANGE_LOBBY_PLAYER leaves{"Bob", false, 0};
    GAME::RECEIVER<NET::EVENT_CHANGE_LOBBY_PLAYER>::Send(leaves);
    EXPECT_EQ(state->messages.players.size(), players);
    ASSERT_EQ(relayed.events.size(), 2u);
    EXPECT_TRUE(relayed.events[0].entered);
    EXPECT_TRUE(relayed.events[0].statusIs2);
    EXPECT_EQ(relayed.events[0].notice, std::string("Bob") + GAME::GameText(1533));
    EXPECT_EQ(relayed.events[1].notice, std::string("Bob") + GAME::GameText(1534));
    // An empty sender marks a notice; a line a player wrote carries the name, as "Ann" below.
    EXPECT_EQ(state->messages.chat.back().sender, "");
    EXPECT_EQ(state->messages.chat.back().text, relayed.events[1].notice);

    NET::EVENT_LOBBY_CHAT_MESSAGE line{"Ann", "hi"};
    GAME::RECEIVER<NET::EVENT_LOBBY_CHAT_MESSAGE>::Send(line);
    EXPECT_EQ(state->messages.chat.back().sender, "Ann");
}

TEST_F(LobbyState, TheSquadronTableResolvesTheOwnSquadronById) {
    Open();
    RELAYED<UI::EVENT_LOBBY_TAKE_SQUADRONS> relayed;
    NET::EVENT_TAKE_SQUADRONS table{{{"Aces", "ACE", 11, 3, 1}, {"Hawks", "HWK", 12, 4, 0}}};
    // Only the id is set beforehand; the arriving table is what turns 12 into the "Hawks" row.
    UI::OwnSquadronId() = 12;
    GAME::RECEIVER<NET::EVENT_TAKE_SQUADRONS>::Send(table);
    const UI::SQUADRON_STRUCT* own = state->squadrons.GetOwnSquadron();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text2, "HWK");
    EXPECT_EQ(state->squadrons.table[0].locked, 1);
    EXPECT_EQ(state->squadrons.table[0].ownerIndex, 3);
    EXPECT_TRUE(state->squadrons.SetMotto(11, "Up"));
    // No row has id 13, so nothing is changed and false comes back.
    EXPECT_FALSE(state->squadrons.SetMotto(13, "Up"));
    EXPECT_EQ(state->squadrons.table[0].motto, "Up");

    UI::OwnSquadronId() = 40;  // gone from the table
    GAME::RECEIVER<NET::EVENT_TAKE_SQUADRONS>::Send(table);
    EXPECT_EQ(state->squadrons.GetOwnSquadron(), nullptr);
    // An own id that the new table lacks is reset to 0 instead of pointing at nothing.
    EXPECT_EQ(UI::OwnSquadronId(), 0u);
    EXPECT_EQ(relayed.events.size(), 2u);
}

TEST_F(LobbyState, ADisableChangeIsRelayedOnlyWhenItChangesAListedArena) {
    Open();
    List({Game(1, "A")});
    RELAYED<UI::EVENT_LOBBY_CHANGE_DISABLE_GAME> relayed;
    // The first change turns 0 into 1, the second repeats it, the third names an arena not listed
    // and the fourth turns 1 back into 0. That makes two relays.
    for (const auto& [id, value] : std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {2, 1}, {1, 0}}) {
        NET::EVENT_CHANGE_DISABLE_GAME change{id, value};
        GAME::RECEIVER<NET::EVENT_CHANGE_DISABLE_GAME>::Send(change);
    }
    ASSERT_EQ(relayed.events.size(), 2u);
    EXPECT_EQ(relayed.events[0].value, 1);
    EXPECT_EQ(relayed.events[1].value, 0);
    EXPECT_EQ(state->arenas.FindById(1)->disabled, 0);
}

}  // namespace
