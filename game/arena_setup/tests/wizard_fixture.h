#pragma once

// The new-arena wizard tests' world and fixture: a temporary writable
// folder, four terrains (1: camps 0-3, 2: camps 0-1, 3: camp 0 alone, 4:
// all five), a lobby of the test's arenas answering NEW_ARENA_LOBBY and the
// main tab's remembered rows cleared; the fixture adds the arena set-up
// fixture and catches the arenas handed to the lobby.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/wizard/main_na_dialog.h"
#include "arena_setup/wizard/new_arena_lobby.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "base/events/receivers.h"
#include "core/runtime/settings.h"
#include "dialogs/message_dialog.h"
#include "testing/scratch_folder.h"
#include "ui/lobby_events.h"
#include "world/terrain_world/world_files.h"

namespace ARENA_SETUP_TESTS {

struct FAKE_NEW_ARENA_LOBBY : NEW_ARENA_LOBBY {
    struct CREATE {
        int squadron;
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> entries;
    std::map<int, std::unique_ptr<GAME_DEF>> definitions;
    int squadron = -1;
    std::vector<int> requested;
    std::vector<CREATE> created;

    std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> Entries() override { return entries; }
    GAME_DEF* Definition(int key) override {
        auto found = definitions.find(key);
        return found != definitions.end() ? found->second.get() : nullptr;
    }
    int SquadronId() override { return squadron; }
    void RequestDefinition(int key) override { requested.push_back(key); }
    void SendCreate(int squadronId, const char* name, const std::uint8_t* bytes, int length) override {
        created.push_back({squadronId, name, std::vector<std::uint8_t>(bytes, bytes + length)});
    }
    // An arena of the lobby, with its definition of these lines unless none.
    void Add(const std::string& name, int key, std::vector<std::string> lines, bool withDefinition = true) {
        entries.push_back({name, key});
        if (!withDefinition)
            return;
        lines.insert(lines.begin(), "[Main]");
        definitions[key] = GAME_DEF_TESTING::ReadLines(lines);
    }
};

// The wizard's surroundings for the life of the object: the writable
// folder, the terrains, the lobby, the remembered rows cleared.
class WIZARD_WORLD {
public:
    WIZARD_WORLD() {
        CORE::SetSetting("writefolder", (folder.Path() + "/").c_str());
        TERRAIN_WORLD::TERRAIN_DESCRIPTION* table = TERRAIN_WORLD::TerrainDescriptions();
        keptTerrains_.assign(table, table + TERRAIN_WORLD::kTerrainCount);
        for (int i = 0; i < TERRAIN_WORLD::kTerrainCount; ++i) table[i] = {}, table[i].sizeExponent = 0;
        Terrain(1, "Four", 0x0F);
        Terrain(2, "Two", 0x03);
        Terrain(3, "One", 0x01);
        Terrain(4, "Five", 0x1F);
        UI::RememberedSelections() = {};
    }
    ~WIZARD_WORLD() {
        std::copy(keptTerrains_.begin(), keptTerrains_.end(), TERRAIN_WORLD::TerrainDescriptions());
        UI::RememberedSelections() = {};
        CORE::SetSetting("writefolder", "");
    }
    WIZARD_WORLD(const WIZARD_WORLD&) = delete;
    WIZARD_WORLD& operator=(const WIZARD_WORLD&) = delete;

    static void Terrain(int number, const char* name, unsigned camps) {
        TERRAIN_WORLD::TERRAIN_DESCRIPTION& d = TERRAIN_WORLD::TerrainDescriptions()[number - 1];
        d.sizeExponent = 13;
        std::snprintf(d.name, sizeof d.name, "%s", name);
        for (int camp = 0; camp < 5; ++camp) d.airfieldScenes[camp] = (camps >> camp) & 1u;
    }
    // A saved arena file of that name.
    static void SaveFile(const char* name) {
        const std::unique_ptr<GAME_DEF> d =
            GAME_DEF_TESTING::ReadLines({"[Main]", std::string("Name = ") + name});
        ASSERT_EQ(UI::SAVED_ARENAS::Save(name, *d), 0);
    }
    // The main tab on a definition of these lines, as the chooser opens it.
    static UI::MAIN_NA_DIALOG* OpenMain(std::vector<std::string> lines, const char* fileName = "") {
        lines.insert(lines.begin(), "[Main]");
        return new UI::MAIN_NA_DIALOG(fileName, "Source", GAME_DEF_TESTING::ReadLines(lines), 1, 0);
    }

    TESTING::SCRATCH_FOLDER folder{"new-arena"};
    FAKE_NEW_ARENA_LOBBY lobby;
    GAME_TESTING::SCOPED_INTERFACE<NEW_ARENA_LOBBY> lobbyScope{lobby};

private:
    std::vector<TERRAIN_WORLD::TERRAIN_DESCRIPTION> keptTerrains_;
};

class WIZARD_FIXTURE : public ARENA_SETUP_FIXTURE,
                       public GAME::RECEIVER<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO> {
protected:
    void TearDown() override {
        UI::CloseAllDialogs();
        ARENA_SETUP_FIXTURE::TearDown();
    }
    void Receive(UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO& event) override {
        madeIds.push_back(event.id);
        made = std::move(event.definition);
    }
    static UI::MAIN_NA_DIALOG* OpenMain(std::vector<std::string> lines, const char* fileName = "") {
        return WIZARD_WORLD::OpenMain(std::move(lines), fileName);
    }
    // The lines of the message box on top, each followed by '|'.
    static std::string BoxText() {
        auto* box = dynamic_cast<UI::BASE_VARIABLE_DIALOG*>(UI::TopDialog());
        if (box == nullptr)
            return "(no box)";
        std::string text;
        for (const CORE::STRING& line : box->lines) text += std::string(line.c_str()) + "|";
        return text;
    }
    // The box on top answers with its button number and closes; the dialog
    // below is asked as the stack would.
    static int Answer(UI::DIALOG& below, int number) {
        UI::CloseDialogsDownTo(1, UI::TopDialog());
        UI::MessageDialogAnswer() = number;
        return below.OnUncovered();
    }

    WIZARD_WORLD world;
    TESTING::SCRATCH_FOLDER& folder = world.folder;
    FAKE_NEW_ARENA_LOBBY& lobby = world.lobby;
    std::vector<std::uint32_t> madeIds;
    std::unique_ptr<GAME_DEF> made;
};

}  // namespace ARENA_SETUP_TESTS
