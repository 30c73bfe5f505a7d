/*
 * Checks the two levels of the regulation walk: RegulateAll goes through the listed objects, and
 * each object runs its regulators in the order they were attached. An object is listed while it
 * has regulators and drops out with the last one. The regulators here write their names into the
 * object they are given and may run an action that detaches, attaches, deletes or moves things in
 * the middle of a pass. What is at stake is that such changes neither break the pass nor make it
 * endless.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/framework/regulable.h"

namespace {

struct THING : AI::REGULABLE<THING> {
    // The base receives the object while it is still being built and calls does not exist yet, so
    // it may keep the reference but not use it.
    THING() : AI::REGULABLE<THING>(*this) {}
    using AI::REGULABLE<THING>::MoveToTail;
    std::vector<std::string> calls;
};

struct CALL_REGULATOR : AI::REGULATOR<THING> {
    CALL_REGULATOR(std::string n, std::function<void(THING&, CALL_REGULATOR&)> a = nullptr)
        : name(std::move(n)), action(std::move(a)) {}
    std::string name;
    std::function<void(THING&, CALL_REGULATOR&)> action;
    AI::REGULABLE_BASE* currentSeen = nullptr;
    void Regulate(THING& thing) override {
        // Noted during the call because Current is null again once the pass is over.
        currentSeen = AI::REGULABLE_BASE::Current();
        thing.calls.push_back(name);
        if (action)
            action(thing, *this);
    }
};

TEST(Regulable, RegulatorsRunInOrderWithTheObjectCurrent) {
    THING thing;
    CALL_REGULATOR a("a"), b("b");
    EXPECT_FALSE(thing.InRegulationList());
    thing.Attach(a);
    thing.Attach(b);
    EXPECT_TRUE(thing.InRegulationList());
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(thing.calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.currentSeen, &thing);
    EXPECT_EQ(AI::REGULABLE_BASE::Current(), nullptr);
    EXPECT_TRUE(thing.InRegulationList());
}

TEST(Regulable, ALastRegulatorThatDetachesItselfLeavesTheObjectUnlinked) {
    THING thing;
    // Detaches from inside its own call, so the object must have found its way onward without
    // relying on this regulator's links.
    CALL_REGULATOR self("self", [](THING&, CALL_REGULATOR& r) { r.Detach(); });
    thing.Attach(self);
    thing.Regulate();
    EXPECT_FALSE(self.IsAttached());
    EXPECT_FALSE(thing.HasRegulators());
    EXPECT_FALSE(thing.InRegulationList());
    // Not the last one: the object stays in the list with the others.
    CALL_REGULATOR stays("stays");
    CALL_REGULATOR leaves("leaves", [](THING&, CALL_REGULATOR& r) { r.Detach(); });
    thing.Attach(leaves);
    thing.Attach(stays);
    thing.Regulate();
    EXPECT_TRUE(thing.InRegulationList());
    EXPECT_TRUE(stays.IsAttached());
}

TEST(Regulable, ARegulatorDetachedOrAttachedDuringThePassWaitsOrIsSkipped) {
    THING thing;
    CALL_REGULATOR late("late");
    CALL_REGULATOR second("second");
    // Changes the list on both sides of the walk: late joins behind the running regulator, and
    // second leaves before its turn has come.
    CALL_REGULATOR first("first", [&](THING& t, CALL_REGULATOR&) {
        t.Attach(late);
        second.Detach();
    });
    thing.Attach(first);
    thing.Attach(second);
    thing.Regulate();
    // The newcomer is held back although it stands after first, and the detached one is not
    // called; the next pass then runs first and late.
    EXPECT_EQ(thing.calls, (std::vector<std::string>{"first"}));
    thing.calls.clear();
    first.action = nullptr;
    thing.Regulate();
    EXPECT_EQ(thing.calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Regulable, AnObjectDestroyedLeavesTheListAndIsNoLongerCurrent) {
    CALL_REGULATOR r("r");
    {
        // The inner scope destroys the object while its regulator lives on, so the object itself
        // has to leave the list.
        THING thing;
        thing.Attach(r);
        EXPECT_TRUE(thing.InRegulationList());
    }
    AI::REGULABLE_BASE::RegulateAll();  // nothing left to call
    EXPECT_EQ(AI::REGULABLE_BASE::Current(), nullptr);
}

// A regulation may destroy the next object of the list; the walk goes on
// with the objects still there.
TEST(Regulable, ThePassGoesOnWhenARegulationDestroysTheNextObject) {
    // On the heap so that a regulation can delete one of them while the pass is running.
    auto* first = new THING;
    auto* second = new THING;
    auto* third = new THING;
    CALL_REGULATOR killsNext("kills", [&](THING&, CALL_REGULATOR&) {
        // Deletes the very object the walk would visit next. A walk that had fetched its next
        // pointer beforehand and kept it would step into freed memory.
        delete second;
        second = nullptr;
    });
    CALL_REGULATOR never("never");
    CALL_REGULATOR last("last");
    first->Attach(killsNext);
    second->Attach(never);
    third->Attach(last);
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"kills"}));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->calls, (std::vector<std::string>{"last"}));
    killsNext.action = nullptr;
    delete first;
    delete third;
    AI::REGULABLE_BASE::RegulateAll();  // the list is empty again
}

// A pass regulates the objects listed when it starts, once each: one that
// moves itself to the tail (a pilot starting a manoeuvre rejoins) or joins
// during the pass waits for the next pass, so the pass always ends.
TEST(Regulable, APassCallsEachListedObjectOnceWhatMovesOrJoinsWaitsForTheNext) {
    THING mover, late;
    CALL_REGULATOR lateRegulator("late");
    // The limit of five calls keeps a walk that did come back to the moved object from running
    // forever: it would stop, and the count below would fail the test.
    CALL_REGULATOR rejoins("rejoins", [&](THING& t, CALL_REGULATOR&) {
        if (t.calls.size() < 5)
            t.MoveToTail();
        if (!late.InRegulationList())
            late.Attach(lateRegulator);
    });
    mover.Attach(rejoins);
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(mover.calls.size(), 1u);
    EXPECT_TRUE(late.calls.empty());
    // The second pass calls both objects once, the mover for the second time and the newcomer for
    // the first.
    AI::REGULABLE_BASE::RegulateAll();
    EXPECT_EQ(mover.calls.size(), 2u);
    EXPECT_EQ(late.calls, (std::vector<std::string>{"late"}));
}

}  // namespace
