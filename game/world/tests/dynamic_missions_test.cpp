/*
 * Follows dynamic missions through the messages they exchange: a request on creation, a
 * confirmation carrying the id, updates of the text and a deletion notice. Missions wait in one
 * queue in the order they were created, and each accepted confirmation uses up the front turn. The
 * recording services keep every sent message as bytes, which the tests take apart. The queue and
 * the list of missions are shared by the whole class, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "world/arena/dynamic_missions.h"
#include "world/testing/recording_object_services.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// A confirmation is the type byte 99 followed by the id in four bytes, lowest first: 41 gives {99,
// 41, 0, 0, 0}.
BYTES Confirmation(std::uint32_t id) {
    return {99, static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
            static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 24)};
}

std::int32_t IdOf(const BYTES& message) {
    std::int32_t id;
    // The id starts at byte 1, which is not aligned for an int, so it is copied out rather than
    // read through a pointer.
    std::memcpy(&id, message.data() + 1, 4);
    return id;
}

// The string ends at the first zero byte, so this relies on the message carrying the text's
// terminator.
std::string TextOf(const BYTES& message, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(message.data() + offset));
}

class DynamicMissions : public testing::Test {
protected:
    void SetUp() override {
        GAME_OBJECT_SERVICES::SetCurrent(&services);
        // Grid references become readable text made from the target, (12, 34) giving G12.34, and
        // the previous function is kept to be put back in TearDown.
        saved = DYNAMIC_MISSION::SetGridReference([](const VECTOR3& p) {
            return "G" + std::to_string(static_cast<int>(p.x)) + "." + std::to_string(static_cast<int>(p.y));
        });
    }
    void TearDown() override {
        // Missions go first, while the services and the grid function they may use are still in
        // place.
        DYNAMIC_MISSION::DeleteAll();
        DYNAMIC_MISSION::SetGridReference(saved);
        GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    }
    void Confirm(std::uint32_t id) {
        const BYTES message = Confirmation(id);
        DYNAMIC_MISSION::OnConfirmMessage(message.data(), message.size());
    }
    RECORDING_OBJECT_SERVICES services;
    DYNAMIC_MISSION::GRID_REFERENCE saved = nullptr;
};

TEST_F(DynamicMissions, RequestCarriesKindValuesAndTheFilledText) {
    DYNAMIC_MISSION* mission = DYNAMIC_MISSION::Create(1, 0x105, 7, "Strike %s now", VECTOR3{12, 34, 0});
    ASSERT_EQ(services.sent.size(), 1u);
    const BYTES& request = services.sent[0];
    EXPECT_EQ(request[0], 37);
    EXPECT_EQ(request[1], 1);
    EXPECT_EQ(request[2], 5);  // low byte only
    EXPECT_EQ(request[3], 7);
    EXPECT_EQ(TextOf(request, 4), "Strike G12.34 now");
    // Four bytes of header, the text and its closing zero.
    EXPECT_EQ(request.size(), 5u + std::strlen("Strike G12.34 now"));
    EXPECT_EQ(mission->Id(), -1);
    // A first argument of 0 is sent as 2, while 1 is sent as 1.
    DYNAMIC_MISSION::Create(0, 0, 0, "x", VECTOR3{0, 0, 0});
    EXPECT_EQ(services.sent[1][1], 2);
}

TEST_F(DynamicMissions, ConfirmationsFollowCreationOrder) {
    DYNAMIC_MISSION* first = DYNAMIC_MISSION::Create(1, 0, 0, "a", VECTOR3{0, 0, 0});
    DYNAMIC_MISSION* second = DYNAMIC_MISSION::Create(1, 0, 0, "b", VECTOR3{0, 0, 0});
    // Read as a signed number this id is -16. It is skipped without using up a turn, so 41 still
    // reaches the first mission.
    Confirm(0xFFFFFFF0u);  // ignored, consumes nothing
    EXPECT_EQ(DYNAMIC_MISSION::WaitingCount(), 2);
    Confirm(41);
    Confirm(42);
    EXPECT_EQ(first->Id(), 41);
    EXPECT_EQ(second->Id(), 42);
    EXPECT_EQ(DYNAMIC_MISSION::WaitingCount(), 0);
    Confirm(43);  // nothing waits: no effect
    EXPECT_EQ(DYNAMIC_MISSION::LiveCount(), 2);
}

TEST_F(DynamicMissions, DeletedBeforeConfirmationSendsMinusOneAndEmptiesItsTurn) {
    DYNAMIC_MISSION* early = DYNAMIC_MISSION::Create(1, 0, 0, "a", VECTOR3{0, 0, 0});
    DYNAMIC_MISSION* later = DYNAMIC_MISSION::Create(1, 0, 0, "b", VECTOR3{0, 0, 0});
    services.sent.clear();
    // A mission without an id is reported as -1, but its place in the queue stays. If the place
    // went too, the answer meant for it, 8, would be given to the later mission.
    DYNAMIC_MISSION::Delete(early);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0][0], 100);
    EXPECT_EQ(IdOf(services.sent[0]), -1);
    EXPECT_FALSE(DYNAMIC_MISSION::Exists(early));
    Confirm(8);  // the deleted mission's turn: consumed without effect
    EXPECT_EQ(later->Id(), -1);
    Confirm(9);
    EXPECT_EQ(later->Id(), 9);
}

TEST_F(DynamicMissions, RefusalDeletesTheOldestWaitingMission) {
    DYNAMIC_MISSION* oldest = DYNAMIC_MISSION::Create(1, 0, 0, "a", VECTOR3{0, 0, 0});
    DYNAMIC_MISSION* next = DYNAMIC_MISSION::Create(1, 0, 0, "b", VECTOR3{0, 0, 0});
    services.sent.clear();
    // An id of 0 is a refusal. The deletion notice then carries 0, not the -1 of a mission that
    // was never answered.
    Confirm(0);
    EXPECT_FALSE(DYNAMIC_MISSION::Exists(oldest));
    EXPECT_TRUE(DYNAMIC_MISSION::Exists(next));
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0], (BYTES{100, 0, 0, 0, 0}));
}

TEST_F(DynamicMissions, LongTextsAreCutPerMessage) {
    const std::string text(2000, 'x');
    DYNAMIC_MISSION* mission = DYNAMIC_MISSION::Create(1, 0, 0, text.c_str(), VECTOR3{0, 0, 0});
    // Both messages come to 1452 bytes: the request has 4 bytes of header, 1447 of text and a
    // zero, the update 5, 1446 and a zero. The longer header costs the update one character.
    EXPECT_EQ(TextOf(services.sent[0], 4).size(), 1447u);
    EXPECT_EQ(services.sent[0].size(), 5u + 1447u);
    Confirm(5);
    // Moving the target makes an update due, and the confirmation above gave the mission the id
    // that the update needs.
    mission->MoveTarget(VECTOR3{1, 1, 0});
    services.sent.clear();
    EXPECT_EQ(mission->SendUpdate(), 0);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0][0], 101);
    EXPECT_EQ(IdOf(services.sent[0]), 5);
    EXPECT_EQ(TextOf(services.sent[0], 5).size(), 1446u);
    EXPECT_EQ(services.sent[0].size(), 6u + 1446u);
}

TEST_F(DynamicMissions, UpdatesGoOutOnlyWhenDueConfirmedAndSending) {
    DYNAMIC_MISSION* mission = DYNAMIC_MISSION::Create(1, 0, 0, "At %s", VECTOR3{1, 2, 0});
    services.sent.clear();
    mission->MoveTarget(VECTOR3{3, 4, 0});
    EXPECT_EQ(mission->SendUpdate(), -1);  // still waiting
    EXPECT_TRUE(services.sent.empty());
    Confirm(6);
    services.suspended = true;
    // The results differ by cause: -1 while unconfirmed, 1 while sending is suspended, 0 when the
    // update went out or none was due. A suspended update stays due, so the next call sends it.
    EXPECT_EQ(mission->SendUpdate(), 1);
    EXPECT_TRUE(services.sent.empty());
    services.suspended = false;
    EXPECT_EQ(mission->SendUpdate(), 0);
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(TextOf(services.sent[0], 5), "At G3.4");
    EXPECT_EQ(mission->SendUpdate(), 0);  // no longer due
    EXPECT_EQ(services.sent.size(), 1u);
}

TEST_F(DynamicMissions, TextsAreNeverFormats) {
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"Hit %s", "Hit G7.8"},     {"100% of %s", "100% of G7.8"}, {"%d planes", "%d planes"},
        {"%s and %s", "%s and %s"}, {"%n%x%s", "%n%xG7.8"},         {"", ""},
    };
    // The grid reference goes in only where the text has exactly one %s. With two, as in "%s and
    // %s", the text stays as it is, and other percent signs are plain characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        services.sent.clear();
        DYNAMIC_MISSION* mission = DYNAMIC_MISSION::Create(1, 0, 0, c.format, VECTOR3{7, 8, 0});
        EXPECT_EQ(mission->Text(), c.text);
        EXPECT_EQ(TextOf(services.sent[0], 4), c.text);
    }
}

TEST_F(DynamicMissions, NothingIsSentWhileSendingIsSuspendedOrWithoutServices) {
    services.suspended = true;
    DYNAMIC_MISSION* mission = DYNAMIC_MISSION::Create(1, 0, 0, "a", VECTOR3{0, 0, 0});
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    // With no services set the mission is still deleted; the notice is simply not sent.
    DYNAMIC_MISSION::Delete(mission);
    EXPECT_TRUE(services.sent.empty());
    // A short confirmation message is ignored.
    const BYTES shortMessage{99, 1, 0};
    DYNAMIC_MISSION::Create(1, 0, 0, "b", VECTOR3{0, 0, 0});
    // Three bytes cannot hold the type and a four-byte id, so no turn is used up.
    DYNAMIC_MISSION::OnConfirmMessage(shortMessage.data(), shortMessage.size());
    EXPECT_EQ(DYNAMIC_MISSION::WaitingCount(), 2);  // the deleted one's empty turn and "b"
}

}  // namespace
