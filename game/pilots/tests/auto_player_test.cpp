// The player's autopilot: the command's replies (the refused push says so),
// the fly-to with no hostile scene and the landing when fuel runs low.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/ai_console_command.h"
#include "ai/framework/ascii_commands.h"
#include "ai/framework/hostility.h"
#include "base/testing/scoped_interface.h"
#include "pilots/tasks/auto_player.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/sortie_tasks.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/tasks/wingman.h"
#include "pilots/tasks/wingman_command.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

// The pointer lives in a function-local static and comes back by reference, so a test assigns the
// player's plane with User() = &plane_. Null stands for no player plane. It outlives each fixture
// object, so TearDown sets it to null before plane_ is destroyed.
AI::UNITI*& User() {
    static AI::UNITI* user = nullptr;
    return user;
}

AI::UNITI* NoScene(AI::UNITI&, const AI::UNITI*) {
    return nullptr;
}

// A plane that is gone: every push on it is refused.
struct GONE_PLANE final : AI::UNITI {
    const char* GetName() const override { return "gone"; }
    const char* GetClassName() const override { return "PLANE"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    bool IsAlive() const override { return false; }
};

class AutoPlayer : public ::testing::Test {
protected:
    // The task registry, hostility rule, lookups and scene finder are shared by the whole process,
    // not held by the fixture. TearDown therefore has to undo what would leak into the next test.
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        // The lambda reads User() when it is called, not now, so a test can change the player's
        // plane later without installing the lookups again.
        PILOTS::PlayerWingmanLookups() = PILOTS::PLAYER_WINGMAN_LOOKUPS{[] { return User(); }, nullptr};
        PILOTS::HostileSceneFinder() = &NoScene;
        plane_.facts.planeClass = 0;
        plane_.facts.rockets = 2;
        plane_.facts.gunAmmo = plane_.facts.gunAmmoArmed = 100.0f;
        plane_.pilot.state.referenceSpeed = 100.0f;
        plane_.pilot.groundHeight = 50.0f;
        plane_.user = true;
        plane_.facts.hasAirfield = true;
        plane_.pilot.airfield = &field_;
    }
    void TearDown() override {
        // The plane's tasks are dropped first, while the plane tasks are still started and both
        // the plane and its airfield still exist.
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        User() = nullptr;
        PILOTS::PlayerWingmanLookups() = PILOTS::PLAYER_WINGMAN_LOOKUPS{};
        AI::ClearTargetIndexes();
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    // The reply text is shared, so it is cleared first and holds only what this command wrote. The
    // copy into a string keeps the result valid after the next clear.
    std::string Reply() {
        AI::ClearReply();
        PILOTS::AutoPlayerCommand();
        return AI::ReplyText();
    }
    // Declared before plane_, which keeps a pointer to it: members are destroyed in reverse order,
    // so the airfield outlives the plane.
    PILOTS_TESTING::FAKE_AIRFIELD field_{VECTOR3{0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 40.0f, 1500.0f};
    FAKE_TASK_PLANE plane_;
};

// The two failures give the same text: one has no plane at all, the other has a plane that does
// not take the task. Only the third call, on a living plane, may report success.
TEST_F(AutoPlayer, TheCommandSaysWhetherThePlaneGotTheTask) {
    EXPECT_EQ(Reply(), "Cant Set AutoPlayer()") << "no player plane";
    GONE_PLANE gone;
    User() = &gone;
    EXPECT_EQ(Reply(), "Cant Set AutoPlayer()") << "the push refused";
    User() = &plane_;
    EXPECT_EQ(Reply(), "Set AutoPlayer()");
    EXPECT_STREQ(plane_.TopTask()->GetName(), "AutoPlayer");
    // Its end hands the plane back to the player.
    plane_.PopTask();
    EXPECT_EQ(plane_.handedToPlayer, 1);
}

struct ONLINE final : AI::AI_COMMAND_HOST {
    bool Online() override { return true; }
    bool AiHost() override { return false; }
};

TEST_F(AutoPlayer, WhileASessionIsConnectedTheCommandsOnThePlayersPlaneAreRefused) {
    ONLINE online;
    // The host is installed for this scope only. The object it refers to is declared first and so
    // is destroyed after it.
    GAME_TESTING::SCOPED_INTERFACE<AI::AI_COMMAND_HOST> installed(online);
    User() = &plane_;
    EXPECT_EQ(Reply(), "AutoPlayer: refused while a network session is connected");
    AI::ClearReply();
    PILOTS::WingmanCommand();
    EXPECT_STREQ(AI::ReplyText(), "wingman: refused while a network session is connected");
    // The replies alone would not prove a refusal; the idle task on top shows that neither command
    // left a task on the plane.
    EXPECT_TRUE(PILOTS::IsIdleTask(plane_.TopTask()));
}

// With heading 0 at (1000, 2000) the accepted destinations lie in the north-west quarter, 2500 m
// away. An offset of (-2500, 0), due west, and one of (0, 2500), due north, both pass. The fly-to
// is made six times because the checks allow a range of bearings and heights, not one fixed point.
TEST_F(AutoPlayer, WithoutAHostileSceneOnTheGroundItFliesOffToTheLeft) {
    plane_.pilot.state.flightState = 0;
    plane_.Place(VECTOR3{1000.0f, 2000.0f, 50.0f}, VECTOR3{0.0f, 0.0f, 0.0f});
    plane_.pilot.state.heading = 0.0f;
    User() = &plane_;
    for (int draw = 0; draw < 6; ++draw) {
        ASSERT_EQ(Reply(), "Set AutoPlayer()");
        AI::TASKI* autopilot = plane_.TopTask();
        StepTopTask(plane_);
        PILOTS::PLNTASKFLYTOORG3* flyTo = nullptr;
        // The walk goes down from the top task and stops at the autopilot, so it finds a fly-to
        // stacked above it even when that is not the top one.
        for (AI::TASKI* t = plane_.TopTask(); t != autopilot && flyTo == nullptr; t = t->Next())
            flyTo = dynamic_cast<PILOTS::PLNTASKFLYTOORG3*>(t);
        ASSERT_NE(flyTo, nullptr);
        const VECTOR3 d = flyTo->destination;
        const float dx = d.x - 1000.0f, dy = d.y - 2000.0f;
        EXPECT_NEAR(std::hypot(dx, dy), 2500.0f, 0.5f);
        EXPECT_LE(dx, 0.5f) << "left of the heading north";
        EXPECT_GE(dy, -0.5f);
        EXPECT_GE(d.z, 1250.0f);
        EXPECT_LE(d.z, 1761.0f);
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

TEST_F(AutoPlayer, LowFuelAfterAMinuteInTheAirLands) {
    plane_.pilot.state.flightState = 1;
    plane_.facts.fuel = 0.19f;
    // One second past the minute, so the low fuel leads to a landing; with 30 seconds and the same
    // fuel the task ends.
    plane_.facts.flightSeconds = 61.0f;
    User() = &plane_;
    ASSERT_EQ(Reply(), "Set AutoPlayer()");
    StepTopTask(plane_);
    EXPECT_NE(dynamic_cast<PILOTS::PLNTASKLANDING*>(plane_.TopTask()), nullptr);
    // Within its first minute the task ends instead.
    plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    plane_.facts.flightSeconds = 30.0f;
    ASSERT_EQ(Reply(), "Set AutoPlayer()");
    StepTopTask(plane_);
    EXPECT_TRUE(PILOTS::IsIdleTask(plane_.TopTask()));
}

}  // namespace
