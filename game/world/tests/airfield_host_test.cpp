/*
 * Drives an AIRFIELD_HOST with hand-built request messages and checks the replies together with
 * the storages they change. The tests go through Send, which passes one message to OnMessage and
 * returns what it appended; HostWorld looks scenes up in the same PRODUCTION_WORLD that the
 * fixture fills. SetUp loads the tables before it adds members and the scene, and TearDown unloads
 * them so that the next test starts from its own amounts. Stock, men aboard and pending deliveries
 * carry over between the steps of one test, so the expected numbers depend on their order.
 */
#include <gtest/gtest.h>

#include "core/base/byte_order.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/production.h"

namespace {

using namespace AIRFIELD_SERVICES;
using CORE::LoadLE16;
using CORE::StoreLE16;

// One scene (index 0) with a storage of each kind and a unit producer of
// plane value whose extras are fuel (kind 1) and payload (kind 2).
class HostWorld : public HOST_WORLD {
public:
    // One more than the scenes made in SetUp, so that index 1 lies within the table but has no
    // production.
    int SceneCount() override { return 2; }
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) override {
        return PRODUCTION::Production().SceneOf(scene);
    }
    int ParatrooperLimit(int) override { return limit; }
    int ParatroopersInField(int) override { return inField; }
    std::uint32_t Now() override { return 1000; }
    int limit = 10, inField = 0;
};

class AirfieldHost_ : public ::testing::Test {
protected:
    void SetUp() override {
        PRODUCTION::PRODUCTION_TABLES tables;
        tables.storages = {{0, 1000, true}, {1, 1000, true}, {2, 1000, true}};
        tables.units = {{0, 0, 100, 0, 3000, 0b110, true}};
        PRODUCTION::SETTINGS settings;
        // A percentage of the capacity: 50 gives each storage 500 of its 1000 and the producer 50
        // of its 100 units, the amounts the expectations start from.
        settings.initialStorage = 50;
        production.Load(settings, tables, 0);
        for (int kind = 0; kind < 3; ++kind)
            stores[kind] = production.AddMember(kind, kind, 100.0f * kind, 0, 1);
        units = production.AddMember(3, 2000, 0, 50, 1);
        production.Link();
        PRODUCTION::PRODUCTION_SCENE* scene = production.AddScene(0, 0, 0, 1, 5000.0f, 5000.0f);
        for (PRODUCTION::MEMBER* member : stores) scene->AddMember(*member);
    }
    void TearDown() override {
        production.Unload();
        host.Reset();
        for (int kind = 0; kind < 3; ++kind) host.SetPercent(kind, kind == 2 ? 0 : 100);
    }
    // A service request: scene word, value, fuel, payload, the four rooms.
    static MESSAGE Service(std::uint32_t word, std::uint32_t value, std::uint32_t fuel, std::uint32_t payload,
                           std::uint32_t room = 200, std::uint32_t half = 120) {
        MESSAGE m(kServiceRequestSize, 0);
        m[0] = kServiceRequest;
        StoreLE16(m.data() + 1, 0x1234);
        const std::uint32_t fields[] = {word, value, fuel, payload, room, room, half, half};
        // From offset 3: scene word at 3, value at 5, fuel at 7, payload at 9, then the full room
        // for fuel and ammunition at 11 and 13 and the half room at 15 and 17.
        for (int i = 0; i < 8; ++i) StoreLE16(m.data() + 3 + 2 * i, fields[i]);
        return m;
    }
    static MESSAGE Cargo(std::uint32_t word, int kind2, int kind1, int kind0) {
        MESSAGE m(kCargoRequestSize, 0);
        m[0] = kCargoRequest;
        StoreLE16(m.data() + 1, 7);
        StoreLE16(m.data() + 3, word);
        // Amounts run from kind 2 down to kind 0; the answers keep that order from offset 3.
        StoreLE16(m.data() + 5, static_cast<std::uint32_t>(kind2));
        StoreLE16(m.data() + 7, static_cast<std::uint32_t>(kind1));
        StoreLE16(m.data() + 9, static_cast<std::uint32_t>(kind0));
        return m;
    }
    static MESSAGE Paratroopers(int count, std::uint32_t word) {
        MESSAGE m(kParatrooperRequestSize, 0);
        m[0] = kParatrooperRequest;
        // A signed byte: a positive count loads, a negative one unloads, so -2 travels as 0xFE.
        m[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(count));
        StoreLE16(m.data() + 2, 9);
        StoreLE16(m.data() + 4, word);
        return m;
    }
    MESSAGES Send(const MESSAGE& m, int sequence = 0) {
        MESSAGES out;
        host.OnMessage(world, m.data(), static_cast<int>(m.size()), sequence, out);
        return out;
    }
    static int Signed16(const MESSAGE& m, int at) {
        // Refused amounts come back negative; read unsigned, -30 would be 65506.
        return static_cast<std::int16_t>(LoadLE16(m.data() + at));
    }

    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    AIRFIELD_HOST host;
    HostWorld world;
    PRODUCTION::MEMBER* stores[3] = {};
    PRODUCTION::MEMBER* units = nullptr;
};

TEST_F(AirfieldHost_, AShortServiceGrantsAtLeastHalfTheRoom) {
    stores[1]->amount = 70;  // 30 short of the 100 fuel asked
    // Bit 15 asks for a full service. The 70 in stock are less than the half room of 120, so 120
    // is granted although only 70 is paid.
    const MESSAGES out = Send(Service(0x8000, 10, 100, 0));
    ASSERT_EQ(out.size(), 1u);
    const MESSAGE& answer = out[0];
    ASSERT_EQ(answer.size(), static_cast<std::size_t>(kServiceAnswerSize));
    EXPECT_EQ(answer[0], kServiceAnswer);
    EXPECT_EQ(LoadLE16(answer.data() + 1), 0x1234u);
    EXPECT_EQ(answer[3], kFullService | kNoAmmunitionChange);
    EXPECT_EQ(LoadLE16(answer.data() + 4), 120u);
    EXPECT_EQ(LoadLE16(answer.data() + 6), 0u);
    EXPECT_EQ(stores[1]->amount, 0);  // all it held was taken
    EXPECT_EQ(units->amount, 40);
    // Covered whole: the fuel fills; a value beyond the units is not covered.
    stores[1]->amount = 500;
    // 40 units are left for a value of 100, hence kNotCovered; fuel 50 and payload 20 are in stock
    // and are granted all the same.
    const MESSAGES full = Send(Service(0, 100, 50, 20));
    EXPECT_EQ(full[0][3], kNotCovered | kFillFuel | kFillAmmunition);
    EXPECT_EQ(LoadLE16(full[0].data() + 4), 50u);
}

TEST_F(AirfieldHost_, ScenesBeyondTheTableOrWithoutStorageGetTheEmptyAnswerAndSettlesNone) {
    // Scene 1 is inside the table without production, 5 and 0x7FFF are beyond it; 0x7FFF is the
    // largest index that fits below bit 15.
    for (std::uint32_t scene : {1u, 5u, 0x7FFFu}) {
        const MESSAGES out = Send(Service(0x8000 | scene, 10, 100, 0));
        ASSERT_EQ(out.size(), 1u) << scene;
        EXPECT_EQ(out[0][3], kFullService);
        EXPECT_EQ(LoadLE16(out[0].data() + 4), 0u);
        // Rooms of 0xFFFF mark a settle request, which gets no answer. A clear bit 15 alone does
        // not: Service(0, 100, 50, 20) with its rooms of 200 is answered.
        EXPECT_TRUE(Send(Service(scene, 10, 100, 0, 0xFFFF, 0xFFFF)).empty()) << scene;
    }
    MESSAGE cut = Service(0x8000, 1, 1, 1);
    // One byte short of kServiceRequestSize, so the request is dropped without an answer.
    cut.pop_back();
    EXPECT_TRUE(Send(cut).empty());
}

// A settle request gives the plane's value and what it brings back.
TEST_F(AirfieldHost_, ASettleRequestReturnsUnitsAndResourcesWithoutAnswer) {
    EXPECT_TRUE(Send(Service(0, 5, 30, 40, 0xFFFF, 0xFFFF)).empty());
    EXPECT_EQ(units->amount, 55);
    EXPECT_EQ(stores[1]->amount, 530);
    EXPECT_EQ(stores[2]->amount, 540);
}

TEST_F(AirfieldHost_, CargoIsTakenOnLoadingAndRefusedCargoIsValued) {
    stores[0]->amount = 10;
    // Kind 0 holds only 10 of the 25 asked and grants those; kind 1 gives its 30 and drops from
    // 500 to 470.
    const MESSAGES loaded = Send(Cargo(kLoadBit | kAnswerWantedBit, 0, 30, 25));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(Signed16(loaded[0], 3), 0);
    EXPECT_EQ(Signed16(loaded[0], 5), 30);
    EXPECT_EQ(Signed16(loaded[0], 7), 10);
    // Delivered beyond the room without an answer wanted: nothing comes back.
    EXPECT_TRUE(Send(Cargo(0, 0, 700, 0)).empty());
    // 470 + 700 is 170 over the capacity, and those 170 are lost.
    EXPECT_EQ(stores[1]->amount, 1000);
    // With an answer wanted the refused part is offered to the server.
    const MESSAGES offered = Send(Cargo(kAnswerWantedBit, 60, 40, 0), 0x8005);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0][0], kDeliveryValue);
    // The sequence went in as 0x8005 and is sent without its high bit.
    EXPECT_EQ(LoadLE16(offered[0].data() + 1), 5u);
    EXPECT_EQ(LoadLE16(offered[0].data() + 5), 40u);  // kind 1 at 100 %, kind 2 at 0 %
    // The delivery is kept until a kDeliveryValue with its number comes in.
    ASSERT_EQ(host.Pending().size(), 1u);
    EXPECT_EQ(host.Pending()[0].client, 7);
    // Another scene's or beyond the table: the zero answer.
    const MESSAGES none = Send(Cargo(kLoadBit | 1, 5, 5, 5));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(Signed16(none[0], 3), 0);
}

// With kind 2 valued at 0 % its whole refused amount stays refused and the
// value pays for kind 1 first, then kind 0.
TEST_F(AirfieldHost_, TheServersValueTurnsBackIntoRefusedAmounts) {
    PENDING_DELIVERY delivery;
    delivery.sequence = 3;
    delivery.scene = 2;
    delivery.refused[0] = 50;
    delivery.refused[1] = 40;
    delivery.refused[2] = 60;
    delivery.client = 0x0102;
    struct CASE {
        int value;
        int kind2, kind1, kind0;
    };
    for (const CASE& c : {CASE{30, -60, -30, 0}, CASE{40, -60, -40, 0}, CASE{65, -60, -40, -25}}) {
        // Each case needs the record again, because answering removes it.
        host.Remember(delivery);
        MESSAGE value(kDeliveryValueSize, 0);
        value[0] = kDeliveryValue;
        StoreLE16(value.data() + 1, 3);
        StoreLE16(value.data() + 3, 2);
        StoreLE16(value.data() + 5, static_cast<std::uint32_t>(c.value));
        const MESSAGES out = Send(value);
        ASSERT_EQ(out.size(), 1u) << c.value;
        EXPECT_EQ(LoadLE16(out[0].data() + 1), 0x0102u);
        EXPECT_EQ(Signed16(out[0], 3), c.kind2) << c.value;
        EXPECT_EQ(Signed16(out[0], 5), c.kind1) << c.value;
        EXPECT_EQ(Signed16(out[0], 7), c.kind0) << c.value;
        EXPECT_TRUE(host.Pending().empty());
        EXPECT_TRUE(Send(value).empty());  // answered once
    }
    // Another scene under the number: the record goes without an answer.
    host.Remember(delivery);
    MESSAGE other(kDeliveryValueSize, 0);
    other[0] = kDeliveryValue;
    StoreLE16(other.data() + 1, 3);
    StoreLE16(other.data() + 3, 9);
    StoreLE16(other.data() + 5, 10);
    EXPECT_TRUE(Send(other).empty());
    EXPECT_TRUE(host.Pending().empty());
}

TEST_F(AirfieldHost_, ParatroopersAreLimitedCountedAndSpent) {
    world.limit = 6;
    world.inField = 2;
    // A limit of 6 less 2 in the field leaves room for 4 of the 5 asked; at 20 of kind 2 a man
    // they cost 80.
    const MESSAGES loaded = Send(Paratroopers(5, 0));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(LoadLE16(loaded[0].data() + 1), 9u);
    EXPECT_EQ(static_cast<std::int8_t>(loaded[0][3]), 4);
    EXPECT_EQ(host.Aboard(1), 4);
    EXPECT_EQ(stores[2]->amount, 500 - 80);
    // Men aboard count against the limit as well: 2 + 4 is already 6.
    EXPECT_EQ(static_cast<std::int8_t>(Send(Paratroopers(1, 0))[0][3]), 0);  // none left
    // Unloaded at the end of a flight (bit 15 clear): never an answer.
    stores[2]->amount = 990;
    // Two men bring back 40 and the storage has room for 10; both leave the count even so, and the
    // refusal is not reported.
    EXPECT_TRUE(Send(Paratroopers(-2, 0)).empty());
    EXPECT_EQ(host.Aboard(1), 2);
    stores[2]->amount = 990;
    const MESSAGES refused = Send(Paratroopers(-2, kUnloadAnswerBit));
    ASSERT_EQ(refused.size(), 1u);
    // At 20 a man, 30 refused make one whole man; the remaining 10 are dropped.
    EXPECT_EQ(static_cast<std::int8_t>(refused[0][3]), -1);  // 30 of 40 refused
    EXPECT_EQ(host.Aboard(1), 0);
    world.inField = 0;
    EXPECT_EQ(static_cast<std::int8_t>(Send(Paratroopers(3, 0))[0][3]), 3);
    // Tag, camp and count: 2 of the 3 men camp 1 has aboard are spent, which leaves 1.
    const std::uint8_t spent[] = {kParatroopersSpent, 1, 2};
    EXPECT_TRUE(Send(MESSAGE(spent, spent + 3)).empty());
    EXPECT_EQ(host.Aboard(1), 1);
    // Camp 7 has nobody aboard; the message is still taken without an answer.
    const std::uint8_t foreign[] = {kParatroopersSpent, 7, 3};
    EXPECT_TRUE(Send(MESSAGE(foreign, foreign + 3)).empty());
}

}  // namespace
