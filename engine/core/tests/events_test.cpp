/*
 * Checks the two event systems and the thunk registry. Receivers of subscriber2 join one channel
 * per event type, which lives in the registry, so the fixture wakes the early levels first;
 * RECEIVER works without that. The receivers write their name or number into the event, so the
 * order of the calls can be read from it after Send.
 */
#include "core/runtime/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/thunks.h"
#include "core/runtime/wakeup.h"

namespace {

// Channels live in the thunk registry: the early levels must be awake.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { CORE::WakeUpEarlyLevels(); }
};

struct PING {
    std::vector<std::string> heard;
};

class PING_RECEIVER : public subscriber2<PING> {
public:
    explicit PING_RECEIVER(std::string name, bool leaveWhenCalled = false)
        : name_(std::move(name)), leaveWhenCalled_(leaveWhenCalled) {}
    void OnEvent(PING* event) override {
        event->heard.push_back(name_);
        // Leaves the channel while Send is still walking it, so the walk must not depend on this
        // receiver's link after the call.
        if (leaveWhenCalled_)
            Unsubscribe();
    }

private:
    std::string name_;
    bool leaveWhenCalled_;
};

TEST_F(EventsTest, NewestReceiverHearsFirstAndMayLeaveWhileCalled) {
    PING_RECEIVER a("a");
    PING_RECEIVER b("b", true);
    PING_RECEIVER c("c");

    PING first;
    subscriber2<PING>::Send(first);
    // b leaves during this call, yet a, which comes after it, is still reached. Only the second
    // event misses b.
    EXPECT_EQ(first.heard, (std::vector<std::string>{"c", "b", "a"}));

    PING second;
    subscriber2<PING>::Send(second);
    EXPECT_EQ(second.heard, (std::vector<std::string>{"c", "a"}));
}

// No receiver is ever made for this type, so its channel stays empty.
struct SILENCE {};

TEST_F(EventsTest, ChannelIsSharedPerTypeAndEmptyUntilSomeoneListens) {
    CORE::EVENT_CHANNEL* channel = subscriber2<SILENCE>::GetChannel();
    EXPECT_EQ(subscriber2<SILENCE>::GetChannel(), channel);
    EXPECT_NE(subscriber2<PING>::GetChannel(), channel);
    EXPECT_FALSE(channel->IsLinked());
    SILENCE event;
    subscriber2<SILENCE>::Send(event);  // nobody to call
}

TEST_F(EventsTest, DestroyedReceiverLeavesItsChannel) {
    PING_RECEIVER staying("staying");
    {
        PING_RECEIVER passing("passing");
        PING_RECEIVER copy(passing);  // a copy listens too
        PING event;
        subscriber2<PING>::Send(event);
        // Three calls: staying, passing and the copy. The copy subscribes by itself although only
        // its name was copied from passing.
        EXPECT_EQ(event.heard.size(), 3u);
    }
    PING event;
    subscriber2<PING>::Send(event);
    EXPECT_EQ(event.heard, (std::vector<std::string>{"staying"}));
}

// The game's receivers: a static ring per type, usable without any start-up.
struct TICK {
    std::vector<int> heard;
};

class TICK_RECEIVER : public RECEIVER<TICK> {
public:
    explicit TICK_RECEIVER(int id, bool deleteSelf = false) : id_(id), deleteSelf_(deleteSelf) {}
    void Receive(TICK& event) override {
        event.heard.push_back(id_);
        // Deleting must be the last step, as no member may be touched afterwards, and only
        // receivers made with new may ask for it.
        if (deleteSelf_)
            delete this;
    }

private:
    int id_;
    bool deleteSelf_;
};

TEST(ReceiverRingTest, NewestFirstAndSelfDestructionKeepsTheWalk) {
    EXPECT_FALSE(RECEIVER<TICK>::HasReceivers());
    TICK_RECEIVER one(1);
    // No pointer is kept: the object deletes itself during the first Send, and the second finds
    // only 3 and 1.
    new TICK_RECEIVER(2, true);
    TICK_RECEIVER three(3);

    TICK first;
    RECEIVER<TICK>::Send(first);
    EXPECT_EQ(first.heard, (std::vector<int>{3, 2, 1}));

    TICK second;
    RECEIVER<TICK>::Send(second);
    EXPECT_EQ(second.heard, (std::vector<int>{3, 1}));
}

TEST_F(EventsTest, PointerThunkIsOneCellHoldingTheFirstValue) {
    int first = 1;
    int second = 2;
    void** cell = CORE::CreatePointerThunk("events_test.cell", &first);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, &first);
    // The name decides: a known name returns its existing cell and the new value is ignored, so
    // the cell still holds &first.
    EXPECT_EQ(CORE::CreatePointerThunk("events_test.cell", &second), cell);
    EXPECT_EQ(*cell, &first);
    EXPECT_NE(CORE::CreatePointerThunk("events_test.other cell", &first), cell);
}

int One() {
    return 1;
}
int Two() {
    return 2;
}

TEST_F(EventsTest, FunctionThunkKeepsTheFirstRegistration) {
    EXPECT_EQ(CORE::CreateThunk("events_test.function", &One), &One);
    // Callers have to use the returned function, which may differ from the one they passed in.
    EXPECT_EQ(CORE::CreateThunk("events_test.function", &Two), &One);
    EXPECT_EQ(CORE::CreateThunk("events_test.function2", &Two), &Two);
}

TEST(ThunkDeathTest, ThunkBeforeStartUpIsAPanic) {
    // A fresh process: nothing has woken there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, so the brackets around the thunk's name are
    // escaped.
    EXPECT_EXIT(CORE::CreatePointerThunk("too early", nullptr), ::testing::ExitedWithCode(3),
                "CreatePointerThunk \\[too early\\]");
}

}  // namespace
