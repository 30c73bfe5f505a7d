/*
 * Checks the film's table of key commands and follows key presses from the keyboard's queue to the
 * film player. A dispatched key runs the handler bound to it, which passes a command number to the
 * FILM_PLAYER installed at that moment, here a fake that collects the numbers. Keyboard, installed
 * player, layout store and game configuration are shared by the whole process, so a test that
 * changes them must put them back before it ends, or the next one inherits its bindings.
 */
#include "film/player/film_key_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "controls/flight_keys.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_files.h"
#include "controls/layouts/layout_store.h"
#include "film/testing/fake_film_player.h"
#include "prefs/game_config.h"
#include "testing/scratch_folder.h"

namespace {

std::map<int, const GAME::KEY_COMMAND*> CommandsById() {
    std::map<int, const GAME::KEY_COMMAND*> byId;
    // The command table ends at the first negative id. An id listed twice fails here, since a map
    // would otherwise hide the second entry.
    for (const GAME::KEY_COMMAND* c = FILM::FilmKeyCommands(); c->id >= 0; ++c) {
        EXPECT_TRUE(byId.emplace(c->id, c).second) << "twice: " << c->id;
    }
    return byId;
}

TEST(FilmKeyTable, EveryNamedCommandIsBoundWithItsAttributes) {
    const auto byId = CommandsById();
    std::vector<int> groups;
    const GAME::KEY_DEF* def = FILM::FilmKeyDefs();
    for (; def->id >= 0; ++def) {
        // Every key definition needs a command of the same id, or its key would have nothing to
        // run.
        ASSERT_TRUE(byId.count(def->id)) << def->id;
        if (def->group > 0)
            groups.push_back(def->group);
    }
    // The loop stops on the closing entry, so this looks at the terminator itself, whose text must
    // be 0.
    EXPECT_EQ(def->text, 0);
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end())) << "the table runs group by group";
    EXPECT_EQ(groups.back(), 9) << "the lobby's nine groups";
    EXPECT_EQ(FILM::kFilmKeyGroups[8].group, 9);
    EXPECT_EQ(FILM::FilmKeyDefs()[0].text, 600);
    EXPECT_EQ(FILM::FilmKeyDefs()[11].id, 12);
    EXPECT_EQ(FILM::FilmKeyDefs()[11].text, 638);

    const std::pair<int, int> attributes[] = {{1, 106},  {300, 234}, {308, 234}, {309, 106}, {480, 105},
                                              {100, 10}, {500, 26},  {503, 26},  {1006, 14}};
    for (const auto& [id, flags] : attributes) {
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_EQ(byId.at(id)->flags, flags) << id;
    }
    EXPECT_EQ(byId.at(1006)->handler, nullptr) << "an axis has no handler";
}

TEST(FilmKeyTable, APressReachesTheFilmPlayer) {
    GAME_TESTING::FAKE_FILM_PLAYER player;
    std::vector<int> commands;
    player.filmCommand = [&](int command) {
        commands.push_back(command);
        return true;
    };
    GAME::Install<FILM_PLAYER>(player);
    const auto byId = CommandsById();
    byId.at(7)->handler(GAME::KEY_EVENT_PRESS);
    // The release reaches the handler too but must not send the command again: three calls, two
    // commands.
    byId.at(7)->handler(GAME::KEY_EVENT_RELEASE);
    byId.at(402)->handler(GAME::KEY_EVENT_PRESS);
    GAME::Remove<FILM_PLAYER>();
    EXPECT_EQ(commands, (std::vector<int>{7, 402}));
}

// At file level because a key command takes a plain function pointer, which cannot capture a local
// list.
std::vector<int> gOthers;

void Other(int code) {
    if (code == GAME::KEY_EVENT_PRESS)
        gOthers.push_back(77);
}

void Tap(int key) {
    GAME::KEYBOARD::QueueKey(key, 1);
    // Press and release are dispatched separately, so the press has been handled before the
    // release is queued.
    GAME::KEYBOARD::DispatchQueuedKeys();
    GAME::KEYBOARD::QueueKey(key, 0);
    GAME::KEYBOARD::DispatchQueuedKeys();
}

// The message log view takes its keys from the bindings of the layout and
// gives them back when it goes; the help window has its own two.
TEST(FilmKeyTable, ACameraTypesKeysSuspendTheBindingsOfTheSameKeysWhileItIsShown) {
    GAME::KEYBOARD::Reset();
    gOthers.clear();
    GAME_TESTING::FAKE_FILM_PLAYER player;
    std::vector<int> commands;
    player.filmCommand = [&](int command) {
        commands.push_back(command);
        return true;
    };
    GAME::Install<FILM_PLAYER>(player);
    static const GAME::KEY_COMMAND kOther[] = {{77, GAME::KEY_ON_PRESS, nullptr, &Other},
                                               {-1, 0, nullptr, nullptr}};
    // The ordinary layout binds 0xC1 to command 77; the entry with -1 closes it.
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD layout[] = {{{0xC1, 0, 0, 0}, 77}, {{0, 0, 0, 0}, -1}};
    GAME::KEY_BINDING::AttachTable(layout, kOther);
    // While type 5 is shown, 0xC1 gives 1018 and 0xBF gives 1022. After leaving, 0xC1 is 77 again
    // and 0xBF does nothing. Type 4 turns 0xC6 into 1015, and type 1 leaves 0xC1 with 77, which
    // makes two 77s in all.
    FILM::EnterFilmCameraKeys(5);
    Tap(0xC1);
    Tap(0xBF);
    FILM::LeaveFilmCameraKeys(5);
    Tap(0xC1);
    Tap(0xBF);
    FILM::EnterFilmCameraKeys(4);
    Tap(0xC6);
    FILM::LeaveFilmCameraKeys(4);
    FILM::EnterFilmCameraKeys(1);  // the default camera binds nothing of its own
    Tap(0xC1);
    GAME::Remove<FILM_PLAYER>();
    GAME::KEYBOARD::Reset();
    EXPECT_EQ((std::vector<int>{1018, 1022, 1015}), commands);
    EXPECT_EQ((std::vector<int>{77, 77}), gOthers);
    EXPECT_EQ(nullptr, FILM::FilmCameraLayout(2));
}

}  // namespace

// Once the key store has started, the film's keys are the player's film
// layout: a chord of the scheme's film file reaches the film player.
TEST(FilmKeyTable, TheFilmKeysFollowTheKeyStoresFilmLayout) {
    GAME::KEYBOARD::Reset();
    TESTING::SCRATCH_FOLDER scratch{"oxlin-film-keys"};
    // The id is taken from the table, so the test holds whichever command comes first.
    const int command = FILM::FilmKeyDefs()[0].id;
    scratch.Put("Kbd_Film/viewer",
                "ver2,ac=1\r\n" + GAME::KEYBOARD_LAYOUT::RecordBytes(GAME::KEYS::F11, command));
    // The configured name picks the file in Kbd_Film, so it has to be set before the store starts
    // and reads its layouts.
    std::strcpy(GameConfig().layoutNames[0], "viewer");
    FILM::HandFilmKeysToStore();
    GAME::KEYBOARD_LAYOUT::Init(scratch.Path() + "/");

    GAME_TESTING::FAKE_FILM_PLAYER player;
    std::vector<int> commands;
    player.filmCommand = [&](int c) {
        commands.push_back(c);
        return true;
    };
    GAME::Install<FILM_PLAYER>(player);
    FILM::AttachFilmKeys();
    // The same pointer, not a copy: the attached layout is the store's live one.
    EXPECT_EQ(GAME::AttachedFlightLayout(),
              GAME::KEYBOARD_LAYOUT::LiveLayout(GAME::KEYBOARD_LAYOUT::kFilmContext));
    Tap(GAME::KEYS::F11);
    FILM::DetachFilmKeys();
    GAME::Remove<FILM_PLAYER>();
    EXPECT_EQ(commands, (std::vector<int>{command}));

    // The store and the configuration outlive the test, and the scratch folder they were read from
    // does not.
    GAME::KEYBOARD_LAYOUT::ResetStore();
    GameConfig() = GAME_CONFIG();
    GAME::KEYBOARD::Reset();
}
