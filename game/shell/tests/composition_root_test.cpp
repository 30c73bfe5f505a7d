#include "shell/composition_root.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/score_queue.h"
#include "controls/flight_commands.h"
#include "film/writer/film_effect_services.h"
#include "hud/chat_line.h"
#include "hud/choice_menus.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_runtime.h"
#include "mission/network/chat_entry.h"
#include "mission/player/mission_flight.h"
#include "mission/testing/fake_mission_runtime.h"
#include "net/hooks/arena_screens.h"
#include "planes/core/table_message.h"
#include "screen2d/keys/keyboard.h"
#include "shell/tests/app_test_support.h"
#include "sortie/world/program_ground_services.h"
#include "world/terrain_world/ground_object.h"

namespace {

std::set<std::string> InstalledNames() {
    std::set<std::string> names;
    for (int i = 0; i < GAME::INTERFACES::InstalledCount(); ++i)
        names.insert(GAME::INTERFACES::InstalledName(i));
    return names;
}

// The start order installs every interface the lower modules call up
// through; the end takes them away.
TEST(CompositionRoot, TheStartOrderInstallsEveryInterface) {
    APP_TEST::RemoveFakes();
    ASSERT_TRUE(InstalledNames().empty());

    SHELL::InstallGameInterfaces();
    const std::set<std::string> installed = InstalledNames();
    for (const char* name : SHELL::kGameInterfaces) EXPECT_EQ(installed.count(name), 1u) << name;
    EXPECT_EQ(installed.size(), std::size(SHELL::kGameInterfaces));
    EXPECT_NE(
        dynamic_cast<SORTIE::PROGRAM_GROUND_SERVICES*>(&TERRAIN_WORLD::GROUND_OBJECT_SERVICES::Current()),
        nullptr);
    EXPECT_NE(dynamic_cast<FILM::FILM_EFFECT_SERVICES*>(EFFECT_SERVICES::Current()), nullptr);

    SHELL::RemoveGameInterfaces();
    EXPECT_TRUE(InstalledNames().empty());
    EXPECT_EQ(EFFECT_SERVICES::Current(), nullptr);
    EXPECT_EQ(
        dynamic_cast<SORTIE::PROGRAM_GROUND_SERVICES*>(&TERRAIN_WORLD::GROUND_OBJECT_SERVICES::Current()),
        nullptr);
    APP_TEST::InstallFakes();
}

// The mission's key capture takes the keyboard's one filter and gives the
// one before it back; without a mission capturing, keys pass it.
TEST(CompositionRoot, TheMissionsKeyCaptureTakesTheKeyboardsFilterAndGivesItBack) {
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    const GAME::KEYBOARD::KEY_FILTER earlier = [](int, int) { return 0; };
    const GAME::KEYBOARD::KEY_FILTER before = GAME::KEYBOARD::SetKeyFilter(earlier);
    MISSION_LOOP::MISSION_FLIGHT& flight = GAME::Use<MISSION_LOOP::MISSION_FLIGHT>();
    flight.InstallKeyCapture();
    const GAME::KEYBOARD::KEY_FILTER capture = GAME::KEYBOARD::SetKeyFilter(nullptr);
    GAME::KEYBOARD::SetKeyFilter(capture);
    ASSERT_NE(capture, nullptr);
    EXPECT_NE(capture, earlier);
    EXPECT_EQ(capture(1, 1), 0) << "no mission captures";
    flight.RemoveKeyCapture();
    EXPECT_EQ(GAME::KEYBOARD::SetKeyFilter(before), earlier);
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();
}

// The flight's chat keys reach the program's chat entry on a key press: a
// channel key chooses the channel, a flag key toggles its bit, the chat key
// opens the chat line; a release does nothing.
TEST(CompositionRoot, TheChatKeysReachTheChatEntry) {
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    MISSION_LOOP::CHAT_ENTRY& entry = *MISSION_LOOP::CHAT_ENTRY::Current();
    const int channel = entry.ChatChannel();
    const std::int32_t flags = entry.PlayerFlags();
    FLIGHT_COMMANDS& keys = GAME::Use<FLIGHT_COMMANDS>();
    entry.SetChatChannel(0);
    entry.SetPlayerFlags(7);
    keys.RunCommand(445, 4);
    EXPECT_EQ(entry.ChatChannel(), 0);
    keys.RunCommand(445, 2);
    EXPECT_EQ(entry.ChatChannel(), 2);
    keys.RunCommand(448, 2);
    EXPECT_EQ(entry.PlayerFlags(), 5);
    keys.RunCommand(436, 2);  // no session: no player list
    EXPECT_LT(ChoiceMenus().OpenList(), 0);
    keys.RunCommand(430, 2);
    EXPECT_FALSE(IsChatLineOpen()) << "not in flight";
    {
        // In flight for this block only: the fakes installed at the end
        // take the mission's place again.
        GAME_TESTING::FAKE_MISSION_RUNTIME flying;
        flying.playMode = [] { return 1; };
        GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> flyingInstalled{flying};
        // The line opens only where no other part holds the keyboard's
        // character hook (the dialogs' program hooks hold it here).
        const GAME::KEYBOARD::CHAR_HOOK programHook = GAME::KEYBOARD::SetCharHook(nullptr);
        keys.RunCommand(430, 2);
        EXPECT_TRUE(IsChatLineOpen());
        StopChatLine();
        ResetChatLineState();
        GAME::KEYBOARD::SetCharHook(programHook);
    }
    ResetChoiceMenusState();
    entry.SetChatChannel(channel);
    entry.SetPlayerFlags(flags);
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();
}

// The mission's object types report in the program's words while the
// interfaces are installed: the player is named by his plane, so the
// reports can tell when he is the victim.
TEST(CompositionRoot, TheMissionsObjectTypesReportThroughTheProgramsVictimReports) {
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    auto* mission = dynamic_cast<MISSION_LOOP::GAME_MISSION_RUNTIME*>(&GAME::Use<MISSION_RUNTIME>());
    ASSERT_NE(mission, nullptr);
    EXPECT_NE(dynamic_cast<COCKPIT::PROGRAM_VICTIM_REPORTS*>(&mission->ObjectTypeReports()), nullptr);
    std::string name;
    EXPECT_FALSE(mission->ObjectTypeReports().PlayerName(name)) << "no player's plane";
    // The planes' network words the server's destruction records the same way.
    auto* network = dynamic_cast<COCKPIT::PROGRAM_PLANE_NETWORK*>(&GAME::Use<PLANES::PLANE_NETWORK>());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->LossTypes(), &mission->ObjectTypes());
    EXPECT_EQ(network->LossReports(), &mission->ObjectTypeReports());
    SHELL::RemoveGameInterfaces();
    EXPECT_EQ(dynamic_cast<COCKPIT::PROGRAM_VICTIM_REPORTS*>(&mission->ObjectTypeReports()), nullptr)
        << "the mission's own again";
    APP_TEST::InstallFakes();
}

// The game client's score messages wait in the score message queue: the
// announced update counts them, its delivery shows them to the flight
// messages' receivers (without a session unchanged), the mission's end
// flushes the rest.
TEST(CompositionRoot, TheGameClientsScoreMessagesWaitInTheScoreQueue) {
    struct SHOWN : GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
        std::vector<int> ids;
        void Receive(PLANES::FLIGHT_SENTENCE& sentence) override { ids.push_back(sentence.id); }
    } shown;
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    ARENA_SCREENS& screens = GAME::Use<ARENA_SCREENS>();
    screens.BeginScoreUpdate();
    screens.QueueScoreText(984, {}, 0);
    screens.QueueScoreText(985, {}, 0);
    EXPECT_EQ(screens.QueuedScoreMessages(), 2);
    EXPECT_TRUE(shown.ids.empty());
    EXPECT_TRUE(screens.ShowQueuedScoreMessages()) << "one more waits";
    EXPECT_FALSE(screens.ShowQueuedScoreMessages());
    EXPECT_EQ(shown.ids, (std::vector<int>{984, 985}));
    screens.QueueScoreText(986, {}, 0);
    EXPECT_EQ(screens.QueuedScoreMessages(), 0) << "no update announced";
    COCKPIT::ScoreQueue().Flush();
    EXPECT_EQ(shown.ids.back(), 986);
    EXPECT_EQ(COCKPIT::ScoreQueue().Count(), 0);
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();
}

}  // namespace
