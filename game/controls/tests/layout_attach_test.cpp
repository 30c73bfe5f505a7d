/*
 * Follows a player's key scheme from its files to the keyboard: two scheme files are written, the
 * store is started, the mission and map keys are attached, and the keyboard's bindings are
 * searched for the chords. The scheme name must be in the preferences before the store starts, and
 * the store must be started before keys are attached.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "controls/flight_keys.h"
#include "controls/hosts/mission_flight_keys.h"
#include "controls/key_tables.h"
#include "controls/layouts/layout_files.h"
#include "controls/layouts/layout_store.h"
#include "prefs/game_config.h"
#include "screen2d/keys/keyboard.h"
#include "testing/scratch_folder.h"

namespace {

using namespace GAME;

// A binding counts if it is attached, has this command and has the same chord. The chord goes
// through SortKeys first, since it is compared with the binding's stored keys.
bool Bound(std::uint32_t key, int command) {
    for (const KEY_BINDING* b : KEYBOARD::AllBindings())
        if (b->attached && b->keys == KEY_BINDING::SortKeys(key) && b->command->id == command)
            return true;
    return false;
}

// The mission's flight keys and the map mode's keys take the key store's
// layouts: a chord bound only in the player's scheme is attached.
TEST(LayoutAttach, FlightAndMapKeysFollowTheSchemeOfThePreferences) {
    KEYBOARD::Reset();
    TESTING::SCRATCH_FOLDER scratch{"oxlin-key-attach"};
    const int flightCommand = FlightCommands()[0].id;
    const int mapCommand = MapModeKeys().commands[0].id;
    // The commands are taken from the live tables, so the records name commands that the store
    // knows and keeps.
    scratch.Put("Kbd_Fly/pilot", "ver2,ac=1\r\n" + KEYBOARD_LAYOUT::RecordBytes(KEYS::F12, flightCommand));
    scratch.Put("Kbd_Map/pilot", "ver2,ac=1\r\n" + KEYBOARD_LAYOUT::RecordBytes(KEYS::F11, mapCommand));
    std::strcpy(GameConfig().layoutNames[0], "pilot");
    KEYBOARD_LAYOUT::Init(scratch.Path() + "/");

    ::FLIGHT_KEYS::AttachMissionFlightKeys(false);
    EXPECT_EQ(AttachedFlightLayout(), KEYBOARD_LAYOUT::LiveLayout(KEYBOARD_LAYOUT::kFlightContext));
    EXPECT_TRUE(Bound(KEYS::F12, flightCommand));
    AttachModeKeys(kMapScreenMode);
    EXPECT_TRUE(Bound(KEYS::F11, mapCommand));
    ::FLIGHT_KEYS::DetachMissionFlightKeys();
    // One detach takes away both the flight's and the map mode's bindings.
    EXPECT_FALSE(Bound(KEYS::F12, flightCommand));
    EXPECT_FALSE(Bound(KEYS::F11, mapCommand));

    // Store, preferences, keyboard and command state are globals that later tests share, so all
    // four are put back.
    KEYBOARD_LAYOUT::ResetStore();
    GameConfig() = GAME_CONFIG();
    KEYBOARD::Reset();
    ResetKeyCommandState();
}

}  // namespace
