/*
 * Runs one defence task by hand: a test sets up a group, a scene and a fake task framework, calls
 * the task's methods, then reads what it did from the fake. The fake answers the task's questions
 * (members, size, surface, random draw, target) and records the orders it gives, so no other task
 * code takes part. The task must be started before it is updated. An update deals with one tank,
 * which is why the tests count their updates.
 */
#include "ai/ground/tank_strategy_defence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace AI;

// A unit with fixed answers. Its class name alone decides whether the factory takes it, and its
// members are public so that a test can change its side in the middle of a defence.
class FAKE_UNIT : public UNITI {
public:
    FAKE_UNIT(const char* className, int side, VECTOR3 position)
        : className_(className), side_(side), position_(position) {}
    const char* GetName() const override { return className_.c_str(); }
    const char* GetClassName() const override { return className_.c_str(); }
    int GetSide() const override { return side_; }
    VECTOR3 GetPosition() const override { return position_; }

    std::string className_;
    int side_;
    VECTOR3 position_;
};

// One entry of a fake stack. The target is only pointed to, and stays null where the kind needs
// none.
struct TASK {
    int kind;
    UNITI* target;
};

// The task framework's side: members, task stacks, the factories' gifts
// recorded, hostility by side, a surface map and a fixed random draw.
class FAKE_TASKS : public TANK_DEFENCE_TASKS {
public:
    // An index outside the list answers null, so a caller that steps past the last tank, or holds
    // an index from before a loss, reads nothing out of bounds.
    UNITI* Member(UNITI&, int index) override {
        return index >= 0 && index < static_cast<int>(members.size())
                   ? members[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    int MemberCount(UNITI&) override { return static_cast<int>(members.size()); }
    // Hostility is no more than differing sides, so setting the scene's side from 1 to 2 makes it
    // an enemy of the group at once.
    bool IsEnemyOf(UNITI& unit, UNITI& other) override { return unit.GetSide() != other.GetSide(); }
    float Size(UNITI&) override { return sceneSize; }
    // The call is recorded before the stack is looked at, so popping a unit with an empty stack
    // still shows in the record. Nothing calls the task's Finish from here; a test has to do that
    // itself.
    void PopTask(UNITI& unit) override {
        popped.push_back(&unit);
        auto& stack = stacks[&unit];
        if (!stack.empty())
            stack.pop_back();
    }
    void PushTaskOfKind(UNITI& unit, int kind, UNITI* target) override {
        stacks[&unit].push_back({kind, target});
    }
    int TopTaskKind(UNITI& unit) override {
        const auto& stack = stacks[&unit];
        return stack.empty() ? -1 : stack.back().kind;
    }
    // Written as i + 1 < size because size - 1 would wrap round on an empty stack. Idle under a
    // go-to gives true; idle, attack, go-to gives false because of the attack at index 1. An empty
    // stack or a single entry gives true.
    bool OnlyIdleBelowTop(UNITI& unit) override {
        const auto& stack = stacks[&unit];
        for (std::size_t i = 0; i + 1 < stack.size(); ++i)
            if (stack[i].kind != kTaskIdle)
                return false;
        return true;
    }
    // Answers only for tanks a test has listed and otherwise leaves position untouched.
    // GiveTankGoTo adds nothing here, so a drive to a ring place has no target unless the test
    // sets one.
    bool GoToTarget(UNITI& unit, VECTOR3& position) override {
        auto it = goToTargets.find(&unit);
        if (it == goToTargets.end())
            return false;
        position = it->second;
        return true;
    }
    // The place is recorded even when the order is refused, so the record counts attempts, not
    // accepted orders.
    bool GiveGroupGoTo(UNITI&, const DUMMYUNIT_PLACE& place) override {
        groupGoTo.push_back(place);
        return acceptGroupGoTo;
    }
    void GiveGroupAttack(UNITI&, UNITI& scene) override { groupAttacks.push_back(&scene); }
    // The go-to is also pushed on the tank's stack, so the task finds the tank driving at its next
    // look. The map keeps just the latest place for a tank.
    void GiveTankGoTo(UNITI& tank, const DUMMYUNIT_PLACE& place) override {
        stacks[&tank].push_back({kTaskGoTo, nullptr});
        tankGoTo[&tank] = place;
    }
    // Hands back the preset target whatever the reach; the side and reach are kept so that a test
    // can check what was asked for.
    UNITI* FindGroundTarget(int side, VECTOR3, float reach, RING_POINT) override {
        searchSide = side;
        searchReach = reach;
        return target;
    }
    int GunOwnerSide(UNITI& tank) override { return tank.GetSide(); }
    int SurfaceTypeAt(float x, float y) override { return surface ? surface(x, y) : 0; }
    std::uint32_t RandomDraw() override { return draw; }
    void LinkTankLeft(UNITI&, TANKSTRATEGYDEFENCE&) override { linked = true; }
    void UnlinkTankLeft(UNITI&, TANKSTRATEGYDEFENCE&) override { linked = false; }

    std::vector<UNITI*> members;
    // The back of each vector is the top of that unit's stack.
    std::map<UNITI*, std::vector<TASK>> stacks;
    std::map<UNITI*, VECTOR3> goToTargets;
    std::map<UNITI*, DUMMYUNIT_PLACE> tankGoTo;
    std::vector<UNITI*> popped;
    std::vector<DUMMYUNIT_PLACE> groupGoTo;
    std::vector<UNITI*> groupAttacks;
    UNITI* target = nullptr;
    SURFACE_AT surface;
    float sceneSize = 100.0f;
    bool acceptGroupGoTo = true;
    bool linked = false;
    std::uint32_t draw = 0;
    int searchSide = -1;
    float searchReach = 0.0f;
};

// A task made in a test body is destroyed before these members, so the scene and the fake
// framework outlive it.
class TankStrategyDefenceTest : public testing::Test {
protected:
    // A group of side 1 with n tanks at distance from a scene of side 1 at
    // (1000, 2000).
    void MakeGroup(int n, float distance) {
        for (int i = 0; i < n; ++i) {
            // The tanks are held by pointer because the fake keeps their raw addresses, which must
            // survive growth of the vector. They share one point, so the distance to the scene is
            // the same from whichever tank it is measured.
            tanks.push_back(
                std::make_unique<FAKE_UNIT>("TANK", 1, VECTOR3{1000.0f + distance, 2000.0f, 0.0f}));
            tasks.members.push_back(tanks.back().get());
        }
    }
    // One whole round of updates: the first picks tank 0, then one per tank.
    void UpdateRound(TANKSTRATEGYDEFENCE& task) {
        // The bound is inclusive: four tanks get five updates.
        for (std::size_t i = 0; i <= tanks.size(); ++i) task.Update(group);
    }

    FAKE_TASKS tasks;
    FAKE_UNIT scene{"SCENE", 1, VECTOR3{1000.0f, 2000.0f, 0.0f}};
    // The group's own position stays at the origin, about 2236 from the scene. A ring laid at once
    // in the tests below therefore shows that the distance is taken from the tanks.
    FAKE_UNIT group{"TANKGROUP", 1, VECTOR3{}};
    std::vector<std::unique_ptr<FAKE_UNIT>> tanks;
    TANKSTRATEGYDEFENCEFACTORY factory{tasks};
};

TEST_F(TankStrategyDefenceTest, TheFactoryTakesATankGroupAgainstAScene) {
    FAKE_UNIT plane{"PLANE", 1, VECTOR3{}};
    // Each mismatch answers 2: a wrong unit, a target that is no scene, and no target.
    const struct {
        const UNITI* unit;
        const UNITI* target;
        int refuse;
    } cases[] = {{&group, &scene, 0}, {&plane, &scene, 2}, {&group, &plane, 2}, {&group, nullptr, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TANKSTRATEGYDEFENCEFACTORY::Refuse(*c.unit, c.target), c.refuse) << c.unit->GetClassName();
    EXPECT_EQ(factory.CreateTask(plane, &scene), nullptr);
    TANKSTRATEGYDEFENCE* task = factory.CreateTask(group, &scene);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Target(), &scene);
    // This is the step a new task holds before Start lays a ring for the actual number of tanks.
    EXPECT_FLOAT_EQ(task->Ring().angleStep, 0.2f);
    EXPECT_EQ(task->CurrentTank(), nullptr);
    TANKSTRATEGYDEFENCEFACTORY::DeleteTask(task);
}

// Beyond 1.25 x 100 + 150 the group drives to the scene first and lays no
// ring; a refused go-to ends the defence.
TEST_F(TankStrategyDefenceTest, AFarGroupDrivesToTheSceneFirst) {
    // The limit is 275, so 276 is just far enough to need the approach.
    MakeGroup(2, 276.0f);
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    ASSERT_EQ(tasks.groupGoTo.size(), 1u);
    EXPECT_FLOAT_EQ(tasks.groupGoTo[0].position.x, 1000.0f);
    EXPECT_FLOAT_EQ(tasks.groupGoTo[0].value, 100.0f);
    EXPECT_FALSE(tasks.linked);
    // Laying a ring sets every bit of the mask, so zero shows that none was laid.
    EXPECT_EQ(task.Ring().engagedMask, 0u);
    EXPECT_TRUE(tasks.popped.empty());

    tasks.acceptGroupGoTo = false;
    task.Start(group);
    ASSERT_EQ(tasks.popped.size(), 1u);
    EXPECT_EQ(tasks.popped[0], &group);
}

// Four idle tanks each drive to their ring place, a quarter turn apart at
// 100 + 220 from the scene, starting at the drawn angle; a tank that has
// reached its place and finds no target is left alone.
TEST_F(TankStrategyDefenceTest, FourTanksDriveToPlacesAQuarterTurnApart) {
    MakeGroup(4, 100.0f);
    // 8192 times the factor below is about 0.7855 radians, close to an eighth of a turn, which
    // puts tank 0 near (1226.3, 2226.3).
    tasks.draw = 8192;
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    EXPECT_TRUE(tasks.linked);
    EXPECT_FLOAT_EQ(task.Ring().angleStep, 1.5707964f);
    for (auto& tank : tanks) EXPECT_EQ(tasks.TopTaskKind(*tank), kTaskIdle) << "suspended to idle";
    UpdateRound(task);
    ASSERT_EQ(tasks.tankGoTo.size(), 4u);
    const double offset = 8192 * 0.00009588141098848376;
    for (int i = 0; i < 4; ++i) {
        const DUMMYUNIT_PLACE& place = tasks.tankGoTo[tanks[static_cast<std::size_t>(i)].get()];
        const double angle = offset + i * 1.5707963267948966;
        // The tolerance leaves room for a table sine: an error of 0.001 at radius 320 moves the
        // place by 0.32.
        EXPECT_NEAR(place.position.x, 1000.0 + std::cos(angle) * 320.0, 0.5) << i;
        EXPECT_NEAR(place.position.y, 2000.0 + std::sin(angle) * 320.0, 0.5) << i;
        EXPECT_FLOAT_EQ(place.position.z, 0.0f);
        EXPECT_FLOAT_EQ(place.value, 15.0f);
    }
    // The mask starts with all bits set, and a tank sent to its place loses its own: four tanks
    // clear bits 0 to 3.
    EXPECT_EQ(task.Ring().engagedMask, 0xFFFFFFF0u);
    EXPECT_FLOAT_EQ(tasks.searchReach, 150.0f * 1.25f + 350.0f);

    tasks.tankGoTo.clear();
    // An idle stack stands for a finished drive. The bits are already clear, so without a target
    // there is no reason for a new go-to.
    for (auto& tank : tanks) tasks.stacks[tank.get()] = {{kTaskIdle, nullptr}};
    UpdateRound(task);
    EXPECT_TRUE(tasks.tankGoTo.empty());
}

// A target near the scene: the tank attacks it; once it is gone the tank
// drives back to its place.
TEST_F(TankStrategyDefenceTest, ATankAttacksANearTargetThenReturns) {
    MakeGroup(1, 50.0f);
    FAKE_UNIT enemy{"TANK", 2, VECTOR3{1100.0f, 2000.0f, 0.0f}};
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    task.Update(group);
    tasks.stacks[tanks[0].get()] = {{kTaskIdle, nullptr}};
    tasks.target = &enemy;
    UpdateRound(task);
    const auto& stack = tasks.stacks[tanks[0].get()];
    ASSERT_EQ(stack.back().kind, kTaskAttack);
    EXPECT_EQ(stack.back().target, &enemy);
    EXPECT_EQ(tasks.searchSide, 1);
    EXPECT_EQ(task.Ring().engagedMask & 1u, 1u);

    // The attack is over and its target gone. The bit still set for tank 0 is what sends it back,
    // and giving the go-to clears it.
    tasks.target = nullptr;
    tasks.stacks[tanks[0].get()] = {{kTaskIdle, nullptr}};
    UpdateRound(task);
    EXPECT_EQ(tasks.tankGoTo.count(tanks[0].get()), 1u);
    EXPECT_EQ(task.Ring().engagedMask & 1u, 0u);
}

// A tank driving elsewhere stops when the ground 10 ahead is blocked.
TEST_F(TankStrategyDefenceTest, AGoToIntoBlockedGroundEnds) {
    MakeGroup(1, 0.0f);
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    task.Update(group);
    UNITI* tank = tanks[0].get();
    // The attack under the go-to marks this as a drive that is not the way to the ring place.
    tasks.stacks[tank] = {{kTaskIdle, nullptr}, {kTaskAttack, nullptr}, {kTaskGoTo, nullptr}};
    tasks.goToTargets[tank] = VECTOR3{1000.0f, 3000.0f, 0.0f};
    // The tank at y = 2000 heads for y = 3000, so the point 10 ahead has y = 2010 and is blocked,
    // while the ground under the tank is free.
    tasks.surface = [](float, float y) { return y > 2005.0f ? 6 : 0; };
    task.Update(group);
    ASSERT_EQ(tasks.popped.size(), 1u);
    EXPECT_EQ(tasks.popped[0], tank);
}

// The scene turned hostile: the next update ends the defence and the group
// attacks the scene.
TEST_F(TankStrategyDefenceTest, AHostileSceneTurnsTheDefenceIntoAnAttack) {
    MakeGroup(2, 0.0f);
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    task.Update(group);
    scene.side_ = 2;
    task.Update(group);
    ASSERT_EQ(tasks.popped.size(), 1u);
    EXPECT_EQ(tasks.popped[0], &group);
    ASSERT_EQ(tasks.groupAttacks.size(), 1u);
    EXPECT_EQ(tasks.groupAttacks[0], &scene);
    // The fake's pop did not finish the task, so this call gives a second attack order on top of
    // the one from Update.
    task.Finish(group);
    EXPECT_EQ(tasks.groupAttacks.size(), 2u) << "finishing against a hostile scene attacks it";
    EXPECT_FALSE(tasks.linked);
}

// Tanks leaving re-lay the ring; the last one leaving ends the defence
// with no NaN angles; a removed scene ends it at the next update.
TEST_F(TankStrategyDefenceTest, LosingTanksOrTheSceneEndsTheDefence) {
    MakeGroup(2, 0.0f);
    TANKSTRATEGYDEFENCE task(tasks, scene);
    task.Start(group);
    task.Update(group);
    UNITI* first = tanks[0].get();
    // The tank is out of the member list before the task is told, so index 0 already means the
    // second tank and the ring is laid for one: a step of a whole turn.
    tasks.members.erase(tasks.members.begin());
    task.OnTankLeft(group, *first);
    EXPECT_EQ(task.CurrentTank(), tanks[1].get()) << "the next member became current";
    EXPECT_FLOAT_EQ(task.Ring().angleStep, 6.2831855f);
    EXPECT_EQ(tasks.TopTaskKind(*first), kTaskIdle);
    EXPECT_TRUE(tasks.popped.empty());

    tasks.members.clear();
    task.OnTankLeft(group, *tanks[1]);
    ASSERT_EQ(tasks.popped.size(), 1u);
    EXPECT_EQ(tasks.popped[0], &group);
    EXPECT_FALSE(std::isnan(task.Ring().angleStep));

    tasks.popped.clear();
    // The scene object still exists; the notice alone makes the task drop its pointer, and the
    // update then finds no target.
    scene.NotifyGunTargetRemoved();
    EXPECT_EQ(task.Target(), nullptr);
    task.Update(group);
    ASSERT_EQ(tasks.popped.size(), 1u);
    EXPECT_EQ(tasks.popped[0], &group);
}

}  // namespace
