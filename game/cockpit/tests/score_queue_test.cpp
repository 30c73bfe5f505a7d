// The score message queue: messages wait for the server's score update and
// show the change of the player's score.

#include "cockpit/score_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"

namespace {

struct FAKE_SCORE_HOST : COCKPIT::SCORE_QUEUE_HOST {
    bool record = true;
    float first = 0.0f, second = 0.0f;
    std::vector<std::string> shown;
    std::vector<int> ids;
    // Both counters are written even when the result is false, so the queue has to go by the
    // result to know whether a record exists.
    bool PlayerScores(float& a, float& b) override {
        a = first;
        b = second;
        return record;
    }
    CORE::STRING ChangeText() override { return CORE::STRING("%s (%d)"); }
    void Show(const COCKPIT::SCORE_TEXT& message) override {
        shown.emplace_back(message.text.c_str());
        ids.push_back(message.id);
    }
};

class ScoreQueueTest : public testing::Test {
protected:
    COCKPIT::SCORE_TEXT Text(const char* text, int id) { return COCKPIT::SCORE_TEXT{CORE::STRING(text), id}; }
    // What the game client does when the update arrives.
    void Deliver(float first, float second) {
        while (queue.Pending() > 1) queue.ShowNext();
        // The new scores are set only once at most one message is pending, so the earlier messages
        // are shown while the scores still stand at their old values.
        host.first = first;
        host.second = second;
        queue.ShowNext();
    }
    FAKE_SCORE_HOST host;
    // Declared after the host and before the queue. Members are destroyed in reverse order, so the
    // host stays installed for the queue's whole life.
    GAME_TESTING::SCOPED_INTERFACE<COCKPIT::SCORE_QUEUE_HOST> installed{host};
    COCKPIT::SCORE_MESSAGE_QUEUE queue;
};

TEST_F(ScoreQueueTest, TheNewestOfAnUpdatesMessagesCarriesTheChange) {
    // The score before the update must be in place by the announcement: the change shown is 25 -
    // 10 = 15. The second counter rises by 10 too, but the first one has precedence.
    host.first = 10.0f;
    queue.Announce();
    queue.Queue(Text("Kill", 7));
    queue.Queue(Text("Landed", 8));
    EXPECT_EQ(queue.Pending(), 2);
    Deliver(25.0f, 10.0f);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Kill", "Landed (15)"}));
    EXPECT_EQ(host.ids, (std::vector<int>{7, 8}));
    EXPECT_FALSE(queue.Counting());
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(ScoreQueueTest, TheSecondCounterSpeaksWhenTheFirstDidNotChangeAndSmallChangesRoundAway) {
    host.first = 10.0f;
    host.second = 3.0f;
    queue.Announce();
    queue.Queue(Text("Sortie", 1));
    // The first counter stays at 10, so the second one's change is shown: 1 - 3 = -2.
    Deliver(10.0f, 1.0f);
    queue.Announce();
    queue.Queue(Text("Bailed", 2));
    // A change of 0.4 rounds to 0 and the second counter stays at 1, so the text gets no suffix.
    Deliver(10.4f, 1.0f);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Sortie (-2)", "Bailed"}));
}

TEST_F(ScoreQueueTest, AMessageWithoutAnnouncementWaitsForTheNextUpdateOrTheMissionsEnd) {
    queue.Queue(Text("Early", 3));
    EXPECT_EQ(queue.Pending(), 0);
    EXPECT_TRUE(host.shown.empty());
    // ShowNext brings out the waiting message although Pending is 0, and with both scores
    // unchanged its text stays plain.
    Deliver(0.0f, 0.0f);
    EXPECT_EQ(host.shown, std::vector<std::string>{"Early"});
    queue.Queue(Text("Late", 4));
    queue.Queue(Text("Later", 5));
    queue.Flush();
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Early", "Late", "Later"}));
    // With nothing left to show, the call returns 0.
    EXPECT_EQ(queue.ShowNext(), 0);
    // Without a statistics record the change is 0.
    host.record = false;
    queue.Announce();
    queue.Queue(Text("Plain", 6));
    Deliver(50.0f, 0.0f);
    EXPECT_EQ(host.shown.back(), "Plain");
}

}  // namespace
