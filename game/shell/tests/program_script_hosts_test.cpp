// The scripts' hosts over the program's parts: units made by type near a
// unit or a target point, dynamic missions following a unit, the units'
// settings, the key commands' counters and texts, and the mission's
// on-screen message list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/framework/unit_factory.h"
#include "ai/framework/unit_settings.h"
#include "ai/framework/unit_tree.h"
#include "app_test_support.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/unit_missions.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "mission/core/game_mission_runtime.h"
#include "screen2d/keys/keyboard.h"
#include "script/host_functions.h"
#include "script/script_service.h"
#include "script/testing/fake_script_mission.h"
#include "script/testing/memory_sources.h"
#include "sortie/tests/script_game_swap.h"
#include "sortie/world/program_script_game.h"
#include "world/arena/dynamic_missions.h"

namespace {

struct PLACED_UNIT : AI::UNITI {
    explicit PLACED_UNIT(VECTOR3 place, int side = 1) : at(place), side(side) {}
    const char* GetName() const override { return "Placed"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override { return at; }
    VECTOR3 at;
    int side;
};

// Makes its units where their owner stands; a count asks for a group,
// which it tells by the side.
class PLACING_TYPE : public AI::UNITFACTORYI {
public:
    AI::UNITI* CreateUnit(AI::UNITI* owner, int param, const char*) override {
        made.push_back(std::make_unique<PLACED_UNIT>(
            owner != nullptr ? owner->GetPosition() : VECTOR3{-1, -1, -1}, param));
        return made.back().get();
    }
    const char* GetName() const override { return "TESTTANK"; }
    std::vector<std::unique_ptr<PLACED_UNIT>> made;
};

struct TYPE_REGISTERED {
    PLACING_TYPE type;
    TYPE_REGISTERED() { type.Register(); }
    ~TYPE_REGISTERED() { type.Unregister(); }
};

const PLACED_UNIT* Made(std::uint32_t handle) {
    return dynamic_cast<const PLACED_UNIT*>(AI::UNIT_TREE::Find(handle));
}

// Units come from the type the name finds, at the unit or the target point
// they are made near; an unknown type, a stale handle or none make nothing.
TEST(ProgramScriptHosts, UnitsAreMadeByTypeNearAUnitOrATargetPoint) {
    TYPE_REGISTERED registered;
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    auto near = std::make_unique<PLACED_UNIT>(VECTOR3{10, 20, 30});

    const PLACED_UNIT* one = Made(game.CreateUnits("TESTTANK-us", near->Handle(), 0));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->at.y, 20.0f);
    EXPECT_EQ(one->side, 0) << "count 0 asks for one unit";
    const PLACED_UNIT* group = Made(game.CreateUnits("TESTTANK", near->Handle(), 4));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->side, 4);

    const std::uint32_t point = SCRIPT::MakeTargetPoint(100.0f, 200.0f, 5.0f, 10.0f);
    const PLACED_UNIT* atPoint = Made(game.CreateUnits("TESTTANK", point, 0));
    ASSERT_NE(atPoint, nullptr);
    EXPECT_EQ(atPoint->at.x, 100.0f);
    EXPECT_EQ(atPoint->at.z, 5.0f) << "5 above the ground, which is at 0 without a world";

    EXPECT_EQ(game.CreateUnits("NOSUCHTYPE", near->Handle(), 0), 0u);
    const std::uint32_t stale = near->Handle();
    near.reset();
    EXPECT_EQ(game.CreateUnits("TESTTANK", stale, 0), 0u);
    EXPECT_EQ(game.CreateUnits("TESTTANK", 0, 0), 0u);
    EXPECT_EQ(registered.type.made.size(), 3u);
}

// A dynamic mission made by a script follows its unit; a stale handle
// makes none.
TEST(ProgramScriptHosts, ADynamicMissionFollowsTheScriptsUnit) {
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    auto unit = std::make_unique<PLACED_UNIT>(VECTOR3{10, 20, 30});
    game.CreateDynamicMission(true, 4, 0, "Escort %s", unit->Handle());
    ASSERT_EQ(COCKPIT::DYNMISSION2::Listed().size(), 1u);
    EXPECT_EQ(COCKPIT::DYNMISSION2::Listed()[0]->Unit(), unit.get());
    EXPECT_EQ(COCKPIT::DYNMISSION2::Listed()[0]->Side(), 1);

    const std::uint32_t stale = unit->Handle();
    unit.reset();
    game.CreateDynamicMission(false, 1, 0, "Hunt %s", stale);
    EXPECT_EQ(COCKPIT::DYNMISSION2::Listed().size(), 1u);
    COCKPIT::DeleteUnitMissions();
    DYNAMIC_MISSION::DeleteAll();
    EXPECT_TRUE(COCKPIT::DYNMISSION2::Listed().empty());
}

// The units' settings hold what scripts set; the soldier limit answers the
// limit before and keeps it for a negative value.
TEST(ProgramScriptHosts, TheUnitSettingsHoldWhatScriptsSet) {
    const AI::UNIT_SETTINGS saved = AI::UnitSettings();
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};
    const struct {
        SCRIPT_SETTING which;
        int AI::UNIT_SETTINGS::*field;
        int before;
    } table[] = {
        {SCRIPT_SETTING::kTankUseRes, &AI::UNIT_SETTINGS::tankUseRes, 0},
        {SCRIPT_SETTING::kShipUseRes, &AI::UNIT_SETTINGS::shipUseRes, 0},
        {SCRIPT_SETTING::kGroupArrivalShare, &AI::UNIT_SETTINGS::groupArrivalShare, 30},
        {SCRIPT_SETTING::kGroupCountEmpty, &AI::UNIT_SETTINGS::groupCountEmpty, 1},
        {SCRIPT_SETTING::kGroupWaitSeconds, &AI::UNIT_SETTINGS::groupWaitSeconds, 180},
        {SCRIPT_SETTING::kGroupDistance, &AI::UNIT_SETTINGS::groupDistance, 900},
    };
    for (const auto& row : table) {
        EXPECT_EQ(AI::UnitSettings().*row.field, row.before);
        game.SetSetting(row.which, 7);
        EXPECT_EQ(AI::UnitSettings().*row.field, 7);
    }
    EXPECT_EQ(game.SoldierLimit(-1), 50);
    EXPECT_EQ(game.SoldierLimit(12), 50);
    EXPECT_EQ(game.SoldierLimit(-1), 12);
    EXPECT_EQ(game.SoldierLimit(0), 12);
    EXPECT_EQ(game.SoldierLimit(-5), 0);
    AI::UnitSettings() = saved;
}

GAME::KEYBOARD_LAYOUT::KEY_RECORD Record(std::uint8_t a, std::uint8_t b, std::int32_t command) {
    GAME::KEYBOARD_LAYOUT::KEY_RECORD record;
    record.keys[0] = a;
    record.keys[1] = b;
    record.command = command;
    return record;
}

void Press(int key) {
    GAME::KEYBOARD::QueueKey(key, 1);
    GAME::KEYBOARD::QueueKey(key, 0);
    GAME::KEYBOARD::DispatchQueuedKeys();
}

constexpr int kF = 33, kG = 34, kCtrl = 29;

// The key commands' hosts read the keyboard: every chord of the command
// joined through the game's "or" text, and its press counter.
TEST(ProgramScriptHosts, TheCommandHostsReadTheKeyboardsBindingsAndCounters) {
    APP_TEST::GAME_FOLDER folder;  // its end resets the keyboard
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20), 1);
    GAME::LoadGameTexts();
    static const GAME::KEY_COMMAND kCommands[] = {{700, GAME::KEY_ON_PRESS, nullptr, nullptr},
                                                  {701, GAME::KEY_ON_PRESS, nullptr, nullptr},
                                                  {-1, 0, nullptr, nullptr}};
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD records[] = {Record(kF, 0, 700), Record(kCtrl, kG, 700),
                                                         Record(0, 0, -1)};
    GAME::KEY_BINDING::AttachTable(records, kCommands);
    MISSION_LOOP::GAME_MISSION_RUNTIME runtime{nullptr};
    SORTIE::PROGRAM_SCRIPT_GAME game{runtime};

    const std::string f = GAME::KeyComboToText(GAME::KEY_BINDING::SortKeys(kF)).c_str();
    const std::string ctrlG = GAME::KeyComboToText(GAME::KEY_BINDING::SortKeys(kCtrl | kG << 8)).c_str();
    EXPECT_EQ(game.CommandKeysText(700), f + " or " + ctrlG);
    EXPECT_EQ(game.CommandKeysText(701), "") << "no chord";

    Press(kF);
    Press(kF);
    EXPECT_EQ(game.CommandCount(700), 2);
    game.ClearCommandCount(700);
    EXPECT_EQ(game.CommandCount(700), 0);
    Press(kF);
    EXPECT_EQ(game.CommandCount(700), 1);
    GAME::KEY_BINDING::DetachTable(records, kCommands);
    GAME::FreeGameTexts();
}

// A mission script's message hosts set the mission's on-screen list (its
// times, colour and layout, and clearing it) and its command host clears
// the keyboard's counter.
TEST(ProgramScriptHosts, AMissionScriptSetsTheOnScreenMessageList) {
    struct SWAP : SORTIE_TESTING::SCRIPT_GAME_SWAP {
        ~SWAP() {
            HUD::ResetMissionScreenMessages();
            GAME::KEYBOARD::Reset();
        }
    } swap;
    HUD::ResetMissionScreenMessages();
    SCREEN_MESSAGE_MANAGER& list = HUD::MissionScreenMessages();
    list.AddMessage(0, 12, "before");
    static const GAME::KEY_COMMAND kCommands[] = {{702, GAME::KEY_ON_PRESS, nullptr, nullptr},
                                                  {-1, 0, nullptr, nullptr}};
    const GAME::KEYBOARD_LAYOUT::KEY_RECORD records[] = {Record(kG, 0, 702), Record(0, 0, -1)};
    GAME::KEY_BINDING::AttachTable(records, kCommands);
    Press(kG);
    ASSERT_EQ(GAME::KEYBOARD::PressCount(702), 1);

    SCRIPT_TEST::MEMORY_SOURCES sources;
    sources.File("SCRIPTS\\lines.scr") =
        "import int SetMessageTiming(int, int, int): 50;\n"
        "import void ClearMessages(): 51;\n"
        "import void SetMessageColour(int): 55;\n"
        "import void SetMessageLayout(int): 61;\n"
        "import void ClearCommandCount(int): 45;\n"
        "int main(int x) { lock { SetMessageTiming(200, 400, 600); SetMessageColour(9);\n"
        "  SetMessageLayout(1); ClearMessages(); ClearCommandCount(702); } return 0; }";
    SCRIPT::MSN_SCRIPT service;
    service.OnMissionConstructed();
    ASSERT_TRUE(service.CompileAndRun("SCRIPTS\\lines.scr"));
    for (int frame = 0; frame < 10; ++frame) service.RunScripts();
    EXPECT_EQ(service.ScriptCount(), 0) << "the script ran to its end";
    service.OnMissionDestroyed(true);

    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.defaultColour, 9);
    EXPECT_EQ(list.layout, 1);
    EXPECT_EQ(GAME::KEYBOARD::PressCount(702), 0);
    // The new lifetime: a line shown now is gone 600 ms later.
    list.AddMessage(1000, 0, "after");
    GAME::GAME_TIME::State().frameTime = 1599;
    list.Update();
    EXPECT_EQ(list.Count(), 1);
    GAME::GAME_TIME::State().frameTime = 1600;
    list.Update();
    EXPECT_EQ(list.Count(), 0);
    GAME::GAME_TIME::Reset();
    // The next mission's list starts as the first one did.
    HUD::ResetMissionScreenMessages();
    EXPECT_EQ(HUD::MissionScreenMessages().defaultColour, 15);
    EXPECT_EQ(HUD::MissionScreenMessages().layout, 0);
}

}  // namespace
