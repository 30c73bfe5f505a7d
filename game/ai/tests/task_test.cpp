/*
 * Tests a unit's task stack through one shared log: factories write when they are asked, tasks
 * write when they start, suspend, resume, end or hear a message, and comparing the whole list
 * checks order as well as number. A factory built with a kind is found by that kind without being
 * handed to the unit. Tasks go back to their factory to be deleted, so a stack must be emptied
 * while its factories still exist. Task names, hostility and marker units are checked without the
 * log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/ground/marker_units.h"

namespace {

// One log for the whole program, so the fixture clears it around each test; otherwise entries from
// one test would break the next comparison.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

struct UNIT : AI::UNITI {
    const char* GetName() const override { return "unit"; }
    int GetSide() const override { return side; }
    VECTOR3 GetPosition() const override { return {0, 0, 0}; }
    AI::UNITI* GetGroup() const override { return group; }
    // Counts notices, not tasks, so a test can tell one notice for a whole operation from one per
    // task.
    void OnTaskStackChanged() override { ++changes; }
    int side = 0;
    AI::UNITI* group = nullptr;
    int changes = 0;
};

// A task that logs what its factory does with it and the messages it hears.
struct LOGGED_TASK : AI::TASK<UNIT> {
    LOGGED_TASK(AI::TASKFACTORYI& factory, std::string name, bool interruptible)
        : TASK(factory), name_(std::move(name)), interruptible_(interruptible) {}
    void Start(UNIT*) override { Log().push_back("start " + name_); }
    void Resume(UNIT*) override { Log().push_back("resume " + name_); }
    void Update(UNIT*) override {}
    void Finish(UNIT*) override { Log().push_back("end " + name_); }
    void Suspend(UNIT*) override { Log().push_back("suspend " + name_); }
    bool IsInterruptible() const override { return interruptible_; }
    // The type is tested before the cast because only this message is known to carry an int. The
    // subject may be null and is then left out of the entry.
    void OnMessage(int type, void* payload, AI::UNITI*, AI::UNITI* subject) override {
        if (type == AI::TaskCodeMessage())
            Log().push_back(name_ + " hears " + std::to_string(*static_cast<int*>(payload)) +
                            (subject != nullptr ? " about " + std::string(subject->GetName()) : ""));
    }
    std::string name_;
    bool interruptible_;
};

// The default constructor gives no kind, which keeps the factory out of the lists searched by
// kind.
struct FACTORY : AI::TASKFACTORY<UNIT> {
    FACTORY() : refuse_(0), interruptible_(true) {}
    explicit FACTORY(int kind, int refuse = 0, bool interruptible = true)
        : TASKFACTORY(kind), refuse_(refuse), interruptible_(interruptible) {}
    // The answer steers the search: 0 takes the task, 1 refuses it and ends the search, 2 passes
    // the question to the next older factory.
    int Refuse(AI::UNITI*, void*) override {
        Log().push_back("asked " + std::to_string(refuse_));
        return refuse_;
    }
    // The parameter doubles as the task's name in the log; null gives "t". The new task is freed
    // through DeleteTask.
    AI::TASKI* CreateTask(AI::UNITI*, void* param) override {
        const char* name = param != nullptr ? static_cast<const char*>(param) : "t";
        return new LOGGED_TASK(*this, name, interruptible_);
    }
    void DeleteTask(AI::TASKI* task) override { delete task; }
    int refuse_;
    bool interruptible_;
};

// Empties the unit's stack while the factories of its tasks still stand.
struct EMPTIED {
    AI::UNITI& unit;
    // Locals are destroyed in reverse order, so an EMPTIED declared after the factories runs
    // first, also when an ASSERT leaves the test early.
    ~EMPTIED() { unit.PushTaskOfKind(AI::kTaskKindNone, nullptr); }
};

class TaskStack : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    void TearDown() override { Log().clear(); }
    // Task parameters are plain void pointers; the cast drops const only for the passage, since
    // CreateTask reads the text back as const.
    static void* Name(const char* name) { return const_cast<char*>(name); }
    UNIT unit;
};

TEST_F(TaskStack, KindZeroEndsEveryTaskTopDownResumingNone) {
    FACTORY attack(AI::kTaskKindAttack);
    EMPTIED emptied{unit};
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("a")), 0);
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("b")), 0);
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("c")), 0);
    Log().clear();
    EXPECT_EQ(unit.PushTaskOfKind(AI::kTaskKindNone, nullptr), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"end c", "end b", "end a"}));
    // The idle task is one shared object at the bottom of the stack and its own successor, so a
    // walk down never meets null.
    EXPECT_EQ(unit.TopTask(), &AI::IdleTask());
    EXPECT_EQ(AI::IdleTask().Next(), &AI::IdleTask());
    // Three pushes and one clearing make four: the clearing notifies once, not once per ended
    // task.
    EXPECT_EQ(unit.changes, 4);
}

TEST_F(TaskStack, PopOnIdleStackReturnsZeroAndPostsNothing) {
    EXPECT_EQ(unit.PopTask(), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_STREQ(unit.GetTaskName(), "None");
}

TEST_F(TaskStack, PushSuspendsPopResumesAndTheLastPopPostsCodeThree) {
    FACTORY goTo(AI::kTaskKindGoto);
    FACTORY attack(AI::kTaskKindAttack);
    EMPTIED emptied{unit};
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("a")), 0);
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindGoto, Name("g")), 0);
    EXPECT_EQ(unit.FindActiveTask()->Kind(), AI::kTaskKindAttack)
        << "the go-to over it leaves the attack acting";
    // A pop answers the kind of the task it uncovers, so the second one answers none.
    EXPECT_EQ(unit.PopTask(), AI::kTaskKindAttack);
    EXPECT_EQ(unit.PopTask(), AI::kTaskKindNone);
    // The new factory is asked before the old task is suspended, so a refusal need not disturb the
    // running task.
    EXPECT_EQ(Log(), (std::vector<std::string>{"asked 0", "start a", "asked 0", "suspend a", "start g",
                                               "end g", "resume a", "end a"}));
}

TEST_F(TaskStack, CodeThreeReachesTheGroupsTopTaskAboutTheMember) {
    FACTORY attack(AI::kTaskKindAttack);
    FACTORY defence(AI::kTaskKindDefence);
    UNIT group;
    // The unit's stack is emptied first, then the group's, while the group and both factories
    // still exist.
    EMPTIED emptiedGroup{group}, emptied{unit};
    unit.group = &group;
    ASSERT_EQ(group.PushTaskOfKind(AI::kTaskKindDefence, Name("strategy")), 0);
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("a")), 0);
    Log().clear();
    EXPECT_EQ(unit.PopTask(), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"end a", "strategy hears 3 about unit"}));
}

TEST_F(TaskStack, FactoriesAreAskedNewestFirstUntilOneDecides) {
    struct CASE {
        // The vector is filled in this order, so the last answer belongs to the newest factory,
        // which is asked first.
        std::vector<int> answers;  // oldest factory first
        int result;
        std::vector<std::string> asked;
    };
    const CASE cases[] = {
        {{2, 2}, 2, {"asked 2", "asked 2"}},
        {{0, 2}, 0, {"asked 2", "asked 0", "start t"}},
        {{0, 1}, 1, {"asked 1"}},
        {{}, 2, {}},
    };
    for (const CASE& c : cases) {
        std::vector<std::unique_ptr<FACTORY>> factories;
        for (int answer : c.answers)
            factories.push_back(std::make_unique<FACTORY>(AI::kTaskKindDefence, answer));
        Log().clear();
        EXPECT_EQ(unit.PushTaskOfKind(AI::kTaskKindDefence, nullptr), c.result);
        EXPECT_EQ(Log(), c.asked);
        // The factories of this case go at the end of the pass, so their task has to end here. The
        // next case then starts with no factory listed.
        unit.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

TEST_F(TaskStack, AnUninterruptibleTopRefusesPushTaskButNotPushTaskOfKind) {
    FACTORY locked(AI::kTaskKindAttack, 0, false);
    FACTORY other;  // no kind: reached only through its own PushTask
    // Setting a kind afterwards does not enter the factory in a list, as the last check of this
    // test shows.
    other.SetKind(AI::kTaskKindGoto);
    EMPTIED emptied{unit};
    ASSERT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("locked")), 0);
    EXPECT_FALSE(unit.CanInterruptTask());
    EXPECT_EQ(other.PushTask(&unit, Name("g")), 1);
    // Only the factory's own PushTask respects the lock; pushing by kind covers the locked task
    // with a new one.
    EXPECT_EQ(unit.PushTaskOfKind(AI::kTaskKindAttack, Name("second")), 0);
    EXPECT_EQ(unit.PushTaskOfKind(AI::kTaskKindGoto, nullptr), 2)
        << "kindless factories are not in the lists";
}

TEST_F(TaskStack, ActiveTaskKindAndTargetAsFollowersReadThem) {
    // Both start with values no answer would give, so the checks below fail if either is left
    // unwritten.
    int kind = -1;
    const void* target = &kind;
    EXPECT_FALSE(unit.FindActiveTask(kind, target));
    FACTORY attack(AI::kTaskKindAttack);
    EMPTIED emptied{unit};
    unit.PushTaskOfKind(AI::kTaskKindAttack, nullptr);
    EXPECT_TRUE(unit.FindActiveTask(kind, target));
    EXPECT_EQ(kind, AI::kTaskKindAttack);
    EXPECT_EQ(target, nullptr);
}

TEST(TaskKinds, NamesAndInvalid) {
    const std::pair<int, const char*> cases[] = {{0, "None"},    {1, "Uzer"},    {2, "Goto"},
                                                 {3, "Attack"},  {4, "Defence"}, {5, "NAction"},
                                                 {6, "Invalid"}, {-1, "Invalid"}};
    // Values on both sides of the known kinds must give the fallback name instead of reading
    // outside a table.
    for (const auto& [kind, name] : cases) EXPECT_STREQ(AI::TaskKindName(kind), name) << kind;
}

TEST(Hostility, TableRowsAndEnemyMasks) {
    // Sides 0 to 2 stand against sides 3 and 4. Sides outside the five rows, such as 9 and -1, are
    // hostile to none.
    AI::InitHostility(5, [](int a, int b) { return (a < 3) != (b < 3); });
    EXPECT_TRUE(AI::AreHostile(0, 3));
    EXPECT_FALSE(AI::AreHostile(0, 2));
    EXPECT_FALSE(AI::AreHostile(9, 0));
    EXPECT_FALSE(AI::AreHostile(-1, 0));
    UNIT ally, enemy, nobody;
    enemy.side = 4;
    nobody.side = -1;
    EXPECT_TRUE(ally.IsEnemyOf(enemy));
    EXPECT_FALSE(ally.IsEnemyOf(ally));
    struct MASKED : UNIT {
        std::uint32_t GetEnemyMask() const override { return 0x80000000u; }
    } masked;
    // The low five bits of -1 are 31, so the side picks the top bit, the only one set in this
    // mask.
    EXPECT_TRUE(masked.IsEnemyOf(nobody)) << "side -1 tests bit 31";
    // The table is shared by the program, so it is emptied again for the tests that follow.
    AI::InitHostility(0, nullptr);
}

TEST(MarkerUnits, PlacesAndFollowers) {
    AI::DUMMYUNIT place;
    place.position = {1, 2, 3};
    AI::DUMMYUNIT2 follower;
    UNIT followed;
    follower.followed = &followed;
    follower.offset = {5, 0, 0};
    EXPECT_EQ(AI::IsDummyUnit(&place), &place);
    EXPECT_EQ(AI::IsDummyUnit(&follower), nullptr);
    EXPECT_EQ(AI::IsDummyUnit2(&follower), &follower);
    EXPECT_EQ(AI::IsDummyUnit(nullptr), nullptr);
    // The followed unit stands at 0 and the offset adds 5.
    EXPECT_EQ(follower.GetPosition().x, 5.0f);
    EXPECT_EQ(place.GetAIKind(), AI::kAiKindMarker);
    EXPECT_EQ(place.GetInfo()->Number(), -1);
    EXPECT_FALSE(place.GetInfo()->IsRegistered());
}

}  // namespace
