// The program's network parts over the game client: the ground objects'
// damage reports and the mission's end go out through the client's batches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit.h"
#include "app_test_support.h"
#include "base/command_table.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/perf_log.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "files/game_texts.h"
#include "files/quiet_list.h"
#include "files/read_file_system.h"
#include "hud/chat_line.h"
#include "hud/choice_menus.h"
#include "hud/hosts/program_chat_network.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_groups.h"
#include "mission/hosts/program_mission_network.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/network/chat_network.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_player_planes.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "planes/crew/paratrooper_traffic.h"
#include "prefs/start_options.h"
#include "scene/objects/scene_object.h"
#include "screen2d/keys/keyboard.h"
#include "script/script_service.h"
#include "script/testing/fake_script_mission.h"
#include "script/testing/memory_sources.h"
#include "shell/steps/init_game_step.h"
#include "sortie/tests/script_game_swap.h"
#include "sortie/world/program_ground_services.h"
#include "sortie/world/program_script_game.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "testing/scratch_folder.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

class ProgramNetworkPartsTest : public ::testing::Test {
protected:
    void StartClient() {
        client_ = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
        ASSERT_NE(client_, nullptr);
        client_->InstallModeHandlers();
        library_.sent.clear();
    }
    void TearDown() override {
        if (client_ != nullptr)
            NET::VNET::StopClient();
    }
    std::vector<BYTES> Sent() {
        std::vector<BYTES> out = library_.Messages();
        library_.sent.clear();
        return out;
    }

    NET_TESTING::FAKE_LIBRARY library_;
    NET::VNET* client_ = nullptr;
};

// Without a game client the program decides the damage; with one the hit
// is only reported in the ground-object damage batch (message 31).
TEST_F(ProgramNetworkPartsTest, GroundObjectsReportTheirHitsToTheServer) {
    SORTIE::PROGRAM_GROUND_SERVICES services;
    EXPECT_FALSE(services.NetworkGame());
    services.QueueDamage(3, 9, 40);  // nothing to report to

    StartClient();
    EXPECT_TRUE(services.NetworkGame());
    services.QueueDamage(3, 9, 40);
    services.QueueDamage(-2, 9, 5);  // camp 1 without an attacker
    client_->Batches().FlushObjectAmounts();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{31, 3, 0, 9, 0, 40, 0, 0xFE, 0xFF, 9, 0, 5, 0}}));
}

// The mission's end sends the held combat batches at once and flushes the
// cargo points with the rest of the in-game state.
TEST_F(ProgramNetworkPartsTest, TheMissionsEndSendsWhatTheBatchesHold) {
    StartClient();
    MISSION_LOOP::PROGRAM_MISSION_NETWORK network;
    network.BeginMission();
    client_->Batches().QueueGroundObjectDamage(3, 9, 40);
    const float point[3] = {1, 2, 3};
    client_->Batches().QueueCargoPoint(point, 1, 2, 3);
    network.EndMission();
    std::vector<int> codes;
    for (const BYTES& message : Sent()) codes.push_back(message[0]);
    EXPECT_EQ(codes, (std::vector<int>{31, 105}));
    network.EndMission();
    EXPECT_TRUE(Sent().empty());
}

// A creation the server queued but the mission never made is dropped at
// the mission's end, its number handed back as a type-3 entry.
TEST_F(ProgramNetworkPartsTest, TheMissionsEndHandsBackTheQueuedCreations) {
    StartClient();
    MISSION_LOOP::PROGRAM_MISSION_NETWORK network;
    network.BeginMission();
    BYTES record(4 + 13, 0);
    record[4 + 2] = 0x23, record[4 + 3] = 0x01;
    client_->CreateQueue().Add(record.data(), 4);
    ASSERT_EQ(client_->CreateQueue().Count(), 1u);
    network.EndMission();
    EXPECT_EQ(client_->CreateQueue().Count(), 0u);
    const std::vector<BYTES> sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), BYTES{3, 0x23, 0x01}), sent.end())
        << testing::PrintToString(sent);
}

// A typed chat line and a "##" administrator command leave through the game
// client's senders: message 20 on the prefix's channel, message 85 with the
// name cut to its field; without a client nothing is sent.
TEST_F(ProgramNetworkPartsTest, ChatLinesAndAdministratorCommandsReachTheSession) {
    // In place of the program's own while the test runs.
    struct SWAP {
        MISSION_CHAT_NETWORK* program = ChatNetwork();
        HUD::PROGRAM_CHAT_NETWORK network;
        SWAP() {
            if (program != nullptr)
                GAME::Remove<MISSION_CHAT_NETWORK>();
            GAME::Install<MISSION_CHAT_NETWORK>(network);
        }
        ~SWAP() {
            GAME::Remove<MISSION_CHAT_NETWORK>();
            if (program != nullptr)
                GAME::Install<MISSION_CHAT_NETWORK>(*program);
        }
    } swap;
    HUD::PROGRAM_CHAT_NETWORK& network = swap.network;
    GAME::COMMAND_TABLE table;
    MISSION_LOOP::ADMIN_COMMANDS commands{table};
    commands.Register([](int text) { return text == 811 ? "ban" : ""; });
    MISSION_LOOP::CHAT_ENTRY entry{commands};
    entry.OnChatLine("a:hello %s", MISSION_LOOP::CHAT_ENTRY::kEnter);

    StartClient();
    entry.OnChatLine("a:hello %s", MISSION_LOOP::CHAT_ENTRY::kEnter);
    // Without the administrator right the command line is chat.
    entry.OnChatLine("##ban Fred 2", MISSION_LOOP::CHAT_ENTRY::kEnter);
    const std::vector<BYTES> chat = Sent();
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0], (BYTES{20, 0, 'h', 'e', 'l', 'l', 'o', ' ', '%', 's', 0}));
    EXPECT_EQ(chat[1][0], 20);

    const std::uint8_t lobby[] = {218, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    client_->StoreLobbyRecord(lobby, sizeof lobby);
    ASSERT_EQ(network.AdministratorLevel(), 1);
    entry.OnChatLine(("##ban " + std::string(40, 'F') + " 2").c_str(), MISSION_LOOP::CHAT_ENTRY::kEnter);
    const std::vector<BYTES> ban = Sent();
    ASSERT_EQ(ban.size(), 1u);
    ASSERT_EQ(ban[0].size(), 41u);
    EXPECT_EQ(ban[0][0], 85);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ban[0][1])), std::string(31, 'F'));
    EXPECT_EQ(ban[0][37], 2);
}

struct CHAT_LINES : GAME::RECEIVER<NET::EVENT_DLG_CHAT> {
    void Receive(NET::EVENT_DLG_CHAT& event) override { texts.emplace_back(event.text); }
    std::vector<std::string> texts;
};

// Through the program's chat entry: a player chosen from the flight's player
// list gets the typed line as message 21 (his arena index, the own client
// id, the text); a name put on the quiet list hides that player's chat and
// taken off it shows it again.
TEST_F(ProgramNetworkPartsTest, APrivateMessageGoesOutAndAnIgnoredPlayersChatIsDropped) {
    TESTING::SCRATCH_FOLDER scratch{"program-quiet"};
    struct QUIET {
        std::unique_ptr<GAME::TEXT_LINES_FILE> before = std::move(GAME::QuietList());
        explicit QUIET(const std::string& path) {
            GAME::QuietList() = std::make_unique<GAME::TEXT_LINES_FILE>(path.c_str());
        }
        ~QUIET() { GAME::QuietList() = std::move(before); }
    } quiet{scratch.Path() + "/quiet.txt"};
    struct MENUS {
        MENUS() { SetUpFlightMenus(ChoiceMenus(), "Enter"); }
        ~MENUS() { ResetChoiceMenusState(); }
    } menus;
    // In flight, with the keyboard's character hook free for the chat line.
    GAME_TESTING::FAKE_MISSION_RUNTIME flying;
    flying.playMode = [] { return 1; };
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> flyingInstalled{flying};
    struct FREE_HOOK {
        GAME::KEYBOARD::CHAR_HOOK hook = GAME::KEYBOARD::SetCharHook(nullptr);
        ~FREE_HOOK() {
            StopChatLine();
            ResetChatLineState();
            GAME::KEYBOARD::SetCharHook(hook);
        }
    } freeHook;
    MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current();
    ASSERT_NE(entry, nullptr);
    StartClient();
    const std::uint8_t joined[] = {201, 4, 0, 0, 0, 0x84, 3, 0, 0};  // index 4, client 900
    client_->OnGameMessage(joined, sizeof joined);
    std::uint8_t number[6] = {6, 0, 7, 0, 0, 0};  // index 6, client 7
    std::uint8_t record[40] = {};
    std::memcpy(record + 3, "Amy", 3);
    client_->CreateClient(number, record);
    const std::uint8_t entered[] = {62, 7, 0, 0, 0, 1, 'A', 'm', 'y', 0};
    client_->OnGameMessage(entered, sizeof entered);
    Sent();

    entry->OpenChatInput(2);
    ASSERT_EQ(ChoiceMenus().OpenList(), MISSION_LOOP::CHAT_ENTRY::kPlayerList);
    ChoiceMenus().Choose();
    // Enter on the open chat line with a text (the test screen has no width
    // to type into).
    const auto enter = [](const char* text) {
        ASSERT_TRUE(IsChatLineOpen());
        const CHAT_LINE_CALLBACK callback = ChatLine().callback;
        StopChatLine();
        callback(text, MISSION_LOOP::CHAT_ENTRY::kEnter);
    };
    enter("see you %s");
    EXPECT_EQ(
        Sent(),
        (std::vector<BYTES>{{21, 6, 0, 0x84, 3, 0, 0, 's', 'e', 'e', ' ', 'y', 'o', 'u', ' ', '%', 's', 0}}));

    // Q opens the name input of the ignore command; the typed name goes onto
    // the quiet list with Enter. Ctrl+U offers the quiet names in the pick
    // list and the chosen one comes off it.
    CHAT_LINES lines;
    const std::uint8_t chat[] = {20, 0, 7, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', 0};
    constexpr int kIgnoreCommand = 441, kUnignoreCommand = 442, kPressed = 2;
    ASSERT_TRUE(HUD::RunChatKey(*entry, kIgnoreCommand, kPressed));
    enter(" Amy");
    client_->OnGameMessage(chat, sizeof chat);
    EXPECT_TRUE(lines.texts.empty());
    EXPECT_NE(scratch.Get("quiet.txt").find("Amy"), std::string::npos);
    ASSERT_TRUE(HUD::RunChatKey(*entry, kUnignoreCommand, kPressed));
    ASSERT_EQ(ChoiceMenus().OpenList(), MISSION_LOOP::CHAT_ENTRY::kChoiceList);
    ChoiceMenus().Choose();
    EXPECT_EQ(GAME::QuietList()->Count(), 0);
    client_->OnGameMessage(chat, sizeof chat);
    EXPECT_EQ(lines.texts, (std::vector<std::string>{"hi"}));
    // A player entering by a quiet name is hidden from the start.
    entry->OnIgnoreName("Bob", MISSION_LOOP::CHAT_ENTRY::kEnter);
    const std::uint8_t bob[] = {62, 8, 0, 0, 0, 1, 'B', 'o', 'b', 0};
    client_->OnGameMessage(bob, sizeof bob);
    ASSERT_NE(client_->Arena().players.Find(8), nullptr);
    EXPECT_EQ(client_->Arena().players.Find(8)->shown, 0);
}

// Online a player's paratroopers are counted spent per side in message 115
// (a change of side sends the count so far) and a paratrooper who landed
// alive goes to the server as a legion point of his side (message 112),
// the soldier being the AI host's to make, as dropped goods go as cargo
// points; offline nothing is sent.
TEST_F(ProgramNetworkPartsTest, SpentParatroopersAndLandedPointsGoToTheServer) {
    PLANES::SendParatroopersSpent(1, 2);
    EXPECT_FALSE(PLANES::SendParatrooperPoint(1, VECTOR3{100, 200, 5}));
    StartClient();
    const std::uint8_t joined[] = {201, 4, 0, 0, 0, 0x84, 3, 0, 0};  // arena index 4
    client_->OnGameMessage(joined, sizeof joined);
    Sent();
    PLANES::SendParatroopersSpent(1, 2);
    PLANES::SendParatroopersSpent(2, 1);
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{115, 1, 2}}));
    client_->Batches().FlushCargoSpent();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{115, 2, 1}}));
    EXPECT_TRUE(PLANES::SendParatrooperPoint(3, VECTOR3{100, 200, 5}));
    client_->Batches().FlushLegionPoints();
    const std::vector<BYTES> points = Sent();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 8u + 7u);
    EXPECT_EQ(points[0][0], 112);
    EXPECT_EQ(points[0][1], 3);
    EXPECT_EQ(points[0][2] | points[0][3] << 8, 4);
    // A dropped container's goods (kinds 0 to 2) go as cargo points of
    // kinds 2, 1, 0 in bytes: 300 of kind 0 takes two records.
    const std::int32_t goods[3] = {300, 10, 0};
    EXPECT_TRUE(PLANES::SendCargoPoint(VECTOR3{100, 200, 5}, goods));
    client_->Batches().FlushCargoPoints();
    const std::vector<BYTES> cargo = Sent();
    ASSERT_EQ(cargo.size(), 1u);
    ASSERT_EQ(cargo[0].size(), 3u + 2 * 10u);
    EXPECT_EQ(cargo[0][0], 105);
    EXPECT_EQ(cargo[0][1] | cargo[0][2] << 8, 4);
    EXPECT_EQ(BYTES(cargo[0].begin() + 10, cargo[0].begin() + 13), (BYTES{0, 10, 255}));
    EXPECT_EQ(BYTES(cargo[0].begin() + 20, cargo[0].end()), (BYTES{0, 0, 45}));
}

// The administrator's player request lists the arena's players with a key
// in the flight's request menu; the chosen one's key goes out as message 123.
TEST_F(ProgramNetworkPartsTest, ThePlayerRequestsChoiceGoesOutAsMessage123) {
    struct MENUS {
        MENUS() { SetUpFlightMenus(ChoiceMenus(), "Enter"); }
        ~MENUS() { ResetChoiceMenusState(); }
    } menus;
    INTERFACE_OBJECT plane(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false);
    GAME_TESTING::FAKE_PLAYER_PLANES planes;
    planes.player = &plane;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_LOOP::PLAYER_PLANES> planesInstalled{planes};
    GAME::COMMAND_TABLE table;
    MISSION_LOOP::ADMIN_COMMANDS commands{table};
    commands.Register([](int text) { return text == 931 ? "request" : ""; });
    StartClient();
    const std::uint8_t joined[] = {201, 4, 0, 0, 0, 0x84, 3, 0, 0};
    client_->OnGameMessage(joined, sizeof joined);
    std::uint8_t record[40] = {};
    std::memcpy(record + 3, "Amy", 3);
    const std::uint8_t amy[6] = {6, 0, 7, 0, 0, 0};
    client_->CreateClient(amy, record);
    const std::uint8_t keyless[6] = {8, 0, 0, 0, 0, 0};
    client_->CreateClient(keyless, record);
    Sent();

    ASSERT_EQ(commands.Execute("Request"), 1);
    ASSERT_EQ(ChoiceMenus().OpenList(), MISSION_LOOP::ADMIN_COMMANDS::kRequestList);
    EXPECT_EQ(ChoiceMenus().GetCount(MISSION_LOOP::ADMIN_COMMANDS::kRequestList), 1);
    ChoiceMenus().Choose();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{123, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    planes.player = nullptr;
    commands.Execute("request");
    EXPECT_LT(ChoiceMenus().OpenList(), 0);
}

// The chat settings go out as message 32 when a flight starts with the
// plane's camp and when a command toggles a flag: camp, the whole range and
// the flags' three bits.
TEST_F(ProgramNetworkPartsTest, TheChatSettingsGoOutWithThePlanesCamp) {
    MISSION_LOOP::CHAT_ENTRY* entry = MISSION_LOOP::CHAT_ENTRY::Current();
    ASSERT_NE(entry, nullptr);
    const std::int32_t flags = entry->PlayerFlags();
    StartClient();
    entry->SetPlayerFlags(7);
    entry->SetPlaneCamp(2);
    entry->TogglePlayerFlags(1);
    entry->SetPlaneCamp(-1);
    entry->SetPlayerFlags(flags);
    EXPECT_EQ(Sent(),
              (std::vector<BYTES>{{32, 2, 0x00, 0x40, 0x1C, 0x46, 7}, {32, 2, 0x00, 0x40, 0x1C, 0x46, 6}}));
}

// The performance monitor's typed words (from the built text table) start
// and stop the program's performance log, which exists with "/PerfMon".
TEST(ProgramPerfMonitor, TheTypedWordsStartAndStopThePerformanceLog) {
    APP_TEST::GAME_FOLDER game;  // the writable folder; its end resets the keyboard and options
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    StartOptions().perfMon = 1;
    GAME::PERF_LOG::ResetFirstUse();
    HUD::InstallPerfMonitorWords();
    const std::filesystem::path log = std::filesystem::current_path() / GAME::PERF_LOG::kFileName;
    for (const char* c = GAME::GameText(880); *c != '\0'; ++c) GAME::KEYBOARD::CharTyped(*c);
    EXPECT_TRUE(std::filesystem::exists(log));
    for (const char* c = GAME::GameText(881); *c != '\0'; ++c) GAME::KEYBOARD::CharTyped(*c);
    HUD::RemovePerfMonitorWords();
    EXPECT_GT(std::filesystem::file_size(log), 0u);
    GAME::FreeGameTexts();
}

// A mission script's session hosts go out through the game client: a text
// to every side as message 66, a text with a value to one side as 121 and
// a server request as 122 under the next key; without a client nothing.
TEST_F(ProgramNetworkPartsTest, AMissionScriptsTextsAndRequestsReachTheSession) {
    SORTIE_TESTING::SCRIPT_GAME_SWAP swap;
    SCRIPT_TEST::MEMORY_SOURCES sources;
    sources.File("SCRIPTS\\send.scr") =
        "import void SendTextToAll(string): 18;\n"
        "import void SendValueTextToSide(int, string, int): 66;\n"
        "import int AskServer(string, int &): 67;\n"
        "int v;\n"
        "int main(int x) { lock { SendTextToAll(\"all\"); SendValueTextToSide(2, \"two\", 7);\n"
        "  AskServer(\"hi\", v); } return 0; }";
    SCRIPT::MSN_SCRIPT service;
    service.OnMissionConstructed();
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\send.scr"));
    for (int frame = 0; frame < 10; ++frame) service.RunScripts();
    EXPECT_FALSE(swap.game.InSession());
    service.OnMissionDestroyed(true);

    StartClient();
    EXPECT_TRUE(swap.game.InSession());
    service.OnMissionConstructed();
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\send.scr"));
    for (int frame = 0; frame < 10; ++frame) service.RunScripts();
    const std::vector<BYTES> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (BYTES{66, 255, 'a', 'l', 'l', 0}));
    EXPECT_EQ(sent[1], (BYTES{121, 4, 7, 't', 'w', 'o', 0}));
    ASSERT_EQ(sent[2].size(), 6u);
    EXPECT_EQ(sent[2][0], 122);
    EXPECT_EQ((BYTES{sent[2].begin() + 3, sent[2].end()}), (BYTES{'h', 'i', 0}));
    service.OnMissionDestroyed(true);
}

// The AI host's pass announces the mission groups' pending members.
TEST_F(ProgramNetworkPartsTest, TheAiHostsPassAnnouncesTheGroupsPendingMembers) {
    struct GROUP : MSNGROUP {
        int FillMapRecord(MSNGROUP_MAP_RECORD&) override { return 0; }
    } group;
    struct MEMBER : MSNGROUPOBJECT {
        std::vector<int> values;
        bool StateReportDue() override { return true; }
        bool AnnounceState(int value) override {
            values.push_back(value);
            return false;
        }
    } first, second;
    MSNGROUP::MoveMember(first, group);
    MSNGROUP::MoveMember(second, group);
    MISSION_LOOP::PROGRAM_MISSION_NETWORK network;
    network.QueueAiHostStates(false);
    EXPECT_EQ(first.values, std::vector<int>{group.Number()});
    EXPECT_EQ(second.values, std::vector<int>{-1});
    EXPECT_EQ(group.PendingCount(), 0);
}

// The AI host's full pass sends the groups' map records as message 26; a
// group without a record is left out, a pass that is not full sends none.
TEST_F(ProgramNetworkPartsTest, TheAiHostsFullPassSendsTheGroupsMapRecords) {
    struct GROUP : MSNGROUP {
        bool shown = true;
        int FillMapRecord(MSNGROUP_MAP_RECORD& record) override {
            record.number = 0x0203;
            record.kind = 2;
            record.members = 6;
            record.points[0][0] = 1024.0f;
            return shown ? 1 : 0;
        }
    } shown, hidden;
    hidden.shown = false;
    StartClient();
    MISSION_LOOP::PROGRAM_MISSION_NETWORK network;
    network.QueueAiHostStates(false);
    EXPECT_TRUE(Sent().empty());
    network.QueueAiHostStates(true);
    // Size class 3, kind 2; x 1024 in units of 10.24 is 100; number 0x0203.
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{26, 0x00, 0x34, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x02}}));
}

// The built text table holds the seventeen command words; a word typed in
// other letters still runs its command.
TEST(ProgramAdminCommands, TheGameTextsNameEveryCommand) {
    APP_TEST::GAME_FOLDER game;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    GAME::COMMAND_TABLE table;
    MISSION_LOOP::ADMIN_COMMANDS commands{table};
    commands.Register(GAME::GameText);
    EXPECT_EQ(commands.Count(), 17);
    EXPECT_EQ(commands.Execute(("UnBan" + std::string(" Fred")).c_str()), 1);
    EXPECT_EQ(commands.Result().c_str(), std::string("Fred"));
    EXPECT_EQ(commands.Execute("nosuchword Fred"), 0);
    GAME::FreeGameTexts();
}

// The server's message 30 destroys and repairs the loaded world's ground
// objects by their numbers; numbers past the placed records end it.
TEST_F(ProgramNetworkPartsTest, TheServersGroundObjectStatesReachTheWorldsObjects) {
    StartClient();
    COCKPIT::PROGRAM_COMBAT_OBJECTS objects;
    COMBAT_MESSAGES* installed =
        GAME::IsInstalled<COMBAT_MESSAGES>() ? &GAME::Use<COMBAT_MESSAGES>() : nullptr;
    if (installed != nullptr)
        GAME::Remove<COMBAT_MESSAGES>();
    GAME::Install<COMBAT_MESSAGES>(objects);
    TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
    TERRAIN_WORLD::TRN_OBJECT_TYPE type;
    std::strcpy(type.name, "Depot");
    type.strength = 10;
    tables.objectRecords.resize(8);
    for (int number : {5, 7})
        tables.groundObjects.push_back(
            std::make_unique<TERRAIN_WORLD::TRN_OBJECT>(number, tables.objectRecords[0], type, nullptr));
    TERRAIN_WORLD::TRN_OBJECT& seven = *tables.groundObjects[1];
    seven.ApplyDamage(1, 0, 0);
    EXPECT_EQ(objects.GroundObjectCount(), 8);

    const BYTES message{30, 0x05, 0x80, 16, 0, 0x07, 0x00, 0x09, 0x80, 0, 0};
    client_->OnGameMessage(message.data(), static_cast<int>(message.size()));
    EXPECT_TRUE(tables.groundObjects[0]->IsDestroyed());
    EXPECT_FALSE(seven.IsDestroyed());
    std::string name;
    int objectClass = -1;
    EXPECT_TRUE(objects.GroundObjectBurned(7, name, objectClass));
    EXPECT_EQ(name, "Depot");
    EXPECT_TRUE(seven.IsDestroyed());
    EXPECT_FALSE(objects.GroundObjectBurned(6, name, objectClass));

    tables.groundObjects.clear();
    tables.objectRecords.clear();
    EXPECT_EQ(objects.GroundObjectCount(), 0);
    GAME::Remove<COMBAT_MESSAGES>();
    if (installed != nullptr)
        GAME::Install<COMBAT_MESSAGES>(*installed);
}

// A burning ground object sounds the burning sound until it burns out.
TEST(ProgramGroundServices, ABurningObjectSoundsUntilItStops) {
    SOUND_TESTING::COUNTING_CHANNELS channels;
    static const unsigned char kBytes[4] = {};
    GAME::SOUND::DefineSound(SORTIE::PROGRAM_GROUND_SERVICES::kBurningSound,
                             GAME::SOUND::DEFINITION{10.0f, 100.0f, 1.0f / 90.0f, 1, 0, 1.0f},
                             GAME::SOUND::WAVE{kBytes, 4});
    SORTIE::PROGRAM_GROUND_SERVICES services;
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(&services);
    {
        TERRAIN_WORLD::TRN_OBJECT_RECORD record;
        TERRAIN_WORLD::TRN_OBJECT_TYPE type;
        TERRAIN_WORLD::TRN_OBJECT object(3, record, type, nullptr);
        object.StartBurningSound();
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        object.StopBurningSound();
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
        object.StartBurningSound();
    }
    EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);  // gone with its object
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(nullptr);
    GAME::SOUND::DeleteAllSources();
    GAME::SOUND::ClearSounds();
}

}  // namespace

namespace {

// The script's sound is one camera sound at a time: a new one ends the one
// playing; sound 0 starts nothing.
TEST(ProgramScriptGame, TheScriptsSoundIsOneCameraSoundAtATime) {
    SOUND_TESTING::COUNTING_CHANNELS channels;
    static const unsigned char kBytes[4] = {};
    for (const int number : {5, 6})
        GAME::SOUND::DefineSound(number, GAME::SOUND::DEFINITION{10.0f, 100.0f, 1.0f / 90.0f, 1, 0, 1.0f},
                                 GAME::SOUND::WAVE{kBytes, 4});
    {
        MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
        SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
        game.PlaySound(0);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
        game.PlaySound(5);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        game.PlaySound(6);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        GAME::SOUND::DeleteAllSources();
        game.PlaySound(5);  // the kept sound went with the others
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
        // Without a world the ground is at 0 and no sides are known.
        EXPECT_EQ(game.GroundHeight(10.0f, 20.0f), 0.0f);
        EXPECT_EQ(game.MapText(0.0f, 0.0f), " Unknown Coordinates");
    }
    GAME::SOUND::DeleteAllSources();
    GAME::SOUND::ClearSounds();
}

// Units by their handles in the unit tree: a live unit answers its name,
// class, side, place and activation; once destroyed its handle finds
// nothing and acts on nothing.
TEST(ProgramScriptGame, AUnitsHandleActsOnItUntilItIsDestroyed) {
    struct SCRIPTED_UNIT : AI::UNITI {
        int activations = 0;
        const char* GetName() const override { return "Tank(3)"; }
        int GetSide() const override { return 2; }
        VECTOR3 GetPosition() const override { return {10, 20, 30}; }
        VECTOR3 GetDirection() const override { return {1, 0, 0}; }
        const char* GetClassName() const override { return "TANK"; }
        void Activate() override { ++activations; }
    };
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    auto unit = std::make_unique<SCRIPTED_UNIT>();
    const std::uint32_t handle = unit->Handle();
    ASSERT_TRUE(game.UnitExists(handle));
    EXPECT_EQ(game.UnitName(handle), "Tank(3)");
    EXPECT_EQ(game.UnitClassName(handle), "TANK");
    EXPECT_EQ(game.UnitSide(handle), 2);
    SCRIPT_UNIT_PLACE place;
    ASSERT_TRUE(game.UnitPlace(handle, place));
    EXPECT_EQ(place.position[1], 20.0f);
    EXPECT_EQ(place.direction[0], 1.0f);
    game.Activate(handle);
    EXPECT_EQ(unit->activations, 1);
    unit.reset();
    EXPECT_FALSE(game.UnitExists(handle));
    EXPECT_EQ(game.UnitName(handle), "");
    EXPECT_EQ(game.UnitSide(handle), 0);
    EXPECT_FALSE(game.UnitPlace(handle, place));
    game.Activate(handle);  // nothing to act on
    EXPECT_EQ(game.PlayerUnit(), 0u) << "no player's plane";
}

}  // namespace
