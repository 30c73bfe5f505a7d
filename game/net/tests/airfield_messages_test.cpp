// The airfield services' messages reach the world only in their mode and
// whole; the AI host answers only clients of the arena.

#include <gtest/gtest.h>

#include "net/client/gamer_client.h"
#include "net/client/message_bytes.h"
#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;

class AirfieldMessagesTest : public ArenaFixture {
protected:
    AIRFIELD_MESSAGES::MESSAGES& Received() { return hooks.airfield.received; }
};

TEST_F(AirfieldMessagesTest, TheHostAnswersRequestsOfClientsInTheArenaOnly) {
    Arena(true).AddClient(new NET::GAMER_CLIENT(6));
    BYTES service(19, 0);
    service[0] = 59;
    service[1] = 6;
    hooks.airfield.answers = {{60, 6, 0, 1, 0, 0, 0, 0}};
    Receive(service, true);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{60, 6, 0, 1, 0, 0, 0, 0}}));
    // A client number naming nobody, or past the table: not answered.
    service[1] = 7;
    Receive(service, true);
    service[1] = 0xFF;
    service[2] = 0xFF;
    Receive(service, true);
    BYTES paratroopers{113, 2, 9, 0, 0, 0};
    Receive(paratroopers, true);
    // Short, or a player's answer on the host: not handed over.
    Receive(BYTES{106, 6, 0, 0}, true);
    Receive(BYTES{60, 6, 0, 1, 0, 0, 0, 0}, true);
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_TRUE(TakeSent().empty());
    paratroopers[2] = 6;
    Receive(paratroopers, true);
    EXPECT_EQ(Received().size(), 2u);
}

// A delivery value sent takes the next number of the arena's sequence.
TEST_F(AirfieldMessagesTest, ADeliveryValueSentAdvancesTheSequence) {
    Arena(true).AddClient(new NET::GAMER_CLIENT(6));
    hooks.airfield.answers = {{118, 0, 0, 3, 0, 40, 0}};
    BYTES cargo(11, 0);
    cargo[0] = 106;
    cargo[1] = 6;
    Receive(cargo, true);
    Receive(cargo, true);
    EXPECT_EQ(hooks.airfield.sequences, (std::vector<int>{0, 1}));
    hooks.airfield.answers.clear();
    Receive(BYTES{115, 1, 2}, true);
    Receive(BYTES{118, 0, 0, 3, 0, 40, 0}, true);
    EXPECT_EQ(hooks.airfield.sequences, (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(AirfieldMessagesTest, APlayersProgramTakesTheAnswersOnly) {
    Receive(BYTES{60, 6, 0, 1, 0, 0, 0, 0});
    Receive(BYTES{107, 6, 0, 0, 0, 0, 0, 0, 0});
    Receive(BYTES{114, 6, 0, 2});
    Receive(BYTES{114, 6, 0});
    BYTES service(19, 0);
    service[0] = 59;
    Receive(service);
    ASSERT_EQ(Received().size(), 3u);
    EXPECT_EQ(Received()[2], (BYTES{114, 6, 0, 2}));
}

TEST_F(AirfieldMessagesTest, TheStatusReportIsTheRecordOrTheCodeAlone) {
    Receive(BYTES{39});
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{39}}));
    hooks.airfield.plane = true;
    Receive(BYTES{39}, false);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 225u);
    EXPECT_EQ(sent[0][0], 39);
    EXPECT_EQ(sent[0][1 + 76], 76);
}

}  // namespace
