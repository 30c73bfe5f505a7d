#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "base/events/time_events.h"
#include "core/maths/fast_math.h"
#include "world/arena/production.h"
#include "world/arena/production_tables_writer.h"
#include "world/arena/station_exchange.h"

namespace {

using namespace PRODUCTION;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Column 0 storages: 0 big, 1 none of room; producers: 0 rate 30; units: 0
// consumes column 0, takes column 1 and 2 as extras.
PRODUCTION_TABLES Tables() {
    PRODUCTION_TABLES t;
    t.storages = {{0, 1000, true}, {0, 0, true}, {1, 400, true}, {2, 400, true}};
    t.producers = {{0, 100, 30, 5000, true}};
    t.units = {{0, 0, 10, 5, 3000, 0b110, true}};
    return t;
}

class Production_ : public ::testing::Test {
protected:
    void Load(int initialStorage, bool friendly = false) {
        SETTINGS settings;
        settings.initialStorage = initialStorage;
        settings.friendlyResources = friendly;
        settings.friendMasks[0] = 0b011;
        settings.friendMasks[1] = 0b011;
        world.Load(settings, Tables(), 1000);
    }
    void TearDown() override {
        world.Unload();
        world.SetPercent(100);
    }
    PRODUCTION_WORLD& world = Production();
};

TEST(ProductionTables, RecordsComeFromTheFileSizeAndBadColumnsAreUnusable) {
    const std::vector<std::uint8_t> storages =
        Bytes(WriteStorageKinds({{0, 1000, true}, {32, 5, true}, {-1, 5, true}, {31, 7, true}}) + "\1\2\3");
    const std::vector<STORAGE_KIND> read = ReadStorageKinds(storages.data(), storages.size());
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].capacity, 1000);
    EXPECT_TRUE(read[0].usable);
    EXPECT_FALSE(read[1].usable);
    EXPECT_FALSE(read[2].usable);
    EXPECT_TRUE(read[3].usable);

    const std::vector<std::uint8_t> units =
        Bytes(WriteUnitKinds({{1, 2, 10, 5, 3000, 0xFFFFFFFFu, true}, {1, 40, 10, 5, 3000, 0, true}}));
    const std::vector<UNIT_KIND> unitKinds = ReadUnitKinds(units.data(), units.size() - 1);
    ASSERT_EQ(unitKinds.size(), 1u);  // the second record lacks a byte
    EXPECT_EQ(unitKinds[0].extrasMask, 0xFFFFFFFFu);
    EXPECT_EQ(unitKinds[0].reach, 3000);
    EXPECT_FALSE(ReadUnitKinds(units.data(), units.size())[1].usable);

    const std::vector<std::uint8_t> producers = Bytes(WriteProducerKinds({{3, 100, -30, 5000, true}}));
    const std::vector<PRODUCER_KIND> producerKinds = ReadProducerKinds(producers.data(), producers.size());
    ASSERT_EQ(producerKinds.size(), 1u);
    EXPECT_EQ(producerKinds[0].rate, -30);
    EXPECT_TRUE(ReadProducerKinds(nullptr, 16).empty());
}

TEST_F(Production_, ProductionNumbersNamingNoUsableRecordMakeNoMember) {
    PRODUCTION_TABLES tables = Tables();
    tables.storages.push_back({40, 100, false});
    SETTINGS settings;
    world.Load(settings, std::move(tables), 0);
    for (int number : {4, 999, 1001, 2001, 3000, -1})
        EXPECT_EQ(world.AddMember(1, number, 0, 0, 0), nullptr) << number;
    EXPECT_NE(world.AddMember(1, 2000, 0, 0, 0), nullptr);
    world.Unload();
    EXPECT_EQ(world.AddMember(1, 0, 0, 0, 0), nullptr);  // nothing loaded
}

TEST_F(Production_, MembersStartAtTheInitialPercentInTheirCampsTotals) {
    Load(50);
    const MEMBER* storage = world.AddMember(1, 0, 0, 0, 2);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->amount, 500);
    EXPECT_EQ(world.ResourceTotal(2, 0), 500);
    const MEMBER* units = world.AddMember(2, 2000, 0, 0, 2);
    EXPECT_EQ(units->amount, 5);
    EXPECT_EQ(world.UnitTotal(2, 0), 5);
    EXPECT_EQ(world.ResourceTotal(2, 0), 500);
    // Without a camp: out of every total.
    world.AddMember(3, 0, 0, 0, -1);
    for (int camp = 0; camp < kCamps; ++camp) EXPECT_EQ(world.ResourceTotal(camp, 0), camp == 2 ? 500 : 0);
    EXPECT_EQ(world.MemberOf(2), units);
    EXPECT_EQ(world.MemberOf(9), nullptr);
    // A negative start is refused and stays 0.
    world.Unload();
    SETTINGS settings;
    settings.initialStorage = -10;
    world.Load(settings, Tables(), 0);
    EXPECT_EQ(world.AddMember(1, 0, 0, 0, 0)->amount, 0);
    EXPECT_EQ(world.ResourceTotal(0, 0), 0);
}

// Capacities come from the world's files: a camp's total of two huge
// storages stays at the 32-bit limit instead of wrapping.
TEST_F(Production_, ACampsTotalOfHugeStoragesStaysWithin32Bits) {
    PRODUCTION_TABLES tables = Tables();
    tables.storages = {{0, 2000000000, true}};
    SETTINGS settings;
    settings.initialStorage = 100;
    world.Load(settings, std::move(tables), 0);
    ASSERT_NE(world.AddMember(1, 0, 0, 0, 1), nullptr);
    ASSERT_NE(world.AddMember(2, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(world.ResourceTotal(1, 0), INT32_MAX);
}

// A producer at 90 of 100 making 30 keeps 10 and hands 20 to the nearest
// storage that serves its camp, works and has room: a nearer storage of
// another camp and a nearer full one are passed over.
TEST_F(Production_, AProducerFillsItselfAndPassesTheRestOnNearestFirst) {
    Load(90);
    MEMBER* producer = world.AddMember(1, 1000, 0, 0, 0);
    MEMBER* foreign = world.AddMember(2, 0, 100, 0, 3);
    MEMBER* full = world.AddMember(3, 1, 200, 0, 0);
    MEMBER* far = world.AddMember(4, 0, 900, 0, 0);
    MEMBER* stopped = world.AddMember(5, 0, 300, 0, 0);
    stopped->works = false;
    world.AddMember(6, 0, 6000, 0, 0);  // beyond the delivery radius
    world.Link();
    ASSERT_EQ(producer->delivery.size(), 4u);
    EXPECT_EQ(producer->delivery[0], foreign);
    EXPECT_EQ(producer->amount, 90);
    const std::int32_t before = world.ResourceTotal(0, 0);
    world.ProducePeriod();
    EXPECT_EQ(producer->amount, 100);
    EXPECT_EQ(far->amount, 920);
    EXPECT_EQ(foreign->amount, 900);
    EXPECT_EQ(full->amount, 0);
    EXPECT_EQ(stopped->amount, 900);
    EXPECT_EQ(world.ResourceTotal(0, 0), before + 30);
    // The next period: 30 more all go on; P = 0 makes nothing.
    world.ProducePeriod();
    EXPECT_EQ(far->amount, 950);
    world.SetPercent(0);
    world.ProducePeriod();
    EXPECT_EQ(far->amount, 950);
    EXPECT_EQ(producer->amount, 100);
}

TEST_F(Production_, AUnitProducerMakesWhatFitsTakingOneResourceEach) {
    Load(80);
    MEMBER* units = world.AddMember(1, 2000, 0, 0, 1);
    MEMBER* near = world.AddMember(2, 0, 10, 0, 1);
    near->amount = 1;
    MEMBER* next = world.AddMember(3, 0, 20, 0, 1);
    MEMBER* extra = world.AddMember(4, 2, 30, 0, 1);
    world.Link();
    ASSERT_EQ(units->supply.size(), 2u);
    ASSERT_EQ(units->extras.size(), 1u);
    EXPECT_EQ(units->extras[0], extra);
    EXPECT_EQ(units->amount, 8);
    world.ProducePeriod();
    EXPECT_EQ(units->amount, 10);
    EXPECT_EQ(near->amount, 0);
    EXPECT_EQ(next->amount, 799);
    EXPECT_EQ(world.UnitTotal(1, 0), 10);
    world.ProducePeriod();  // full: nothing more
    EXPECT_EQ(next->amount, 799);
}

TEST_F(Production_, StoppingCampsAndFriendsMoveTheTotals) {
    Load(50, true);
    MEMBER* storage = world.AddMember(1, 0, 0, 0, 0);
    world.Stop(*storage);
    EXPECT_EQ(storage->amount, 0);
    EXPECT_EQ(world.ResourceTotal(0, 0), 0);
    MEMBER* other = world.AddMember(2, 0, 0, 0, 0);
    world.SetCamp(*other, 4);
    EXPECT_EQ(world.ResourceTotal(0, 0), 0);
    EXPECT_EQ(world.ResourceTotal(4, 0), 500);
    world.SetCamp(*other, -1);
    EXPECT_EQ(world.ResourceTotal(4, 0), 0);
    EXPECT_FALSE(world.Serves(*other, -1));
    // Friendly resources: camp 1 is a friend of camp 0, camp 2 is not.
    EXPECT_TRUE(world.Serves(*storage, 1));
    EXPECT_FALSE(world.Serves(*storage, 2));
    // A unit producer of unit column 0 keeps working when stopped.
    MEMBER* units = world.AddMember(3, 2000, 0, 0, 0);
    units->works = false;
    world.Stop(*units);
    EXPECT_TRUE(units->works);
    EXPECT_FALSE(units->running);
    EXPECT_EQ(world.UnitTotal(0, 0), 0);
    world.SetPercent(5000);
    EXPECT_EQ(world.Percent(), 1000);
    world.SetPercent(-3);
    EXPECT_EQ(world.Percent(), 0);
}

TEST_F(Production_, TheTimerProducesFirstAfter625MsThenEveryMinute) {
    GAME::TIME_EVENTS::Reset();
    Load(90);
    MEMBER* producer = world.AddMember(1, 1000, 0, 0, 0);
    world.Link();
    GAME::TIME_EVENTS::Dispatch(1624);
    EXPECT_EQ(producer->amount, 90);
    GAME::TIME_EVENTS::Dispatch(1625);
    EXPECT_EQ(producer->amount, 100);
    producer->amount = 0;
    GAME::TIME_EVENTS::Dispatch(61624);
    EXPECT_EQ(producer->amount, 0);
    GAME::TIME_EVENTS::Dispatch(61625);
    EXPECT_EQ(producer->amount, 30);
    world.Unload();
    GAME::TIME_EVENTS::Dispatch(200000);  // the timer went with the production
    GAME::TIME_EVENTS::Reset();
}

// The distances are those of the table square root: its bit pattern is the
// exponent half plus the table entry of the top mantissa bits.
TEST(ProductionDistances, TheTableSquareRootFollowsItsFormula) {
    for (float x : {1.0f, 2.0f, 3.0f, 1000.5f, 25000000.0f, 4.0e9f}) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
        const std::uint32_t i = (bits >> 10) & 0x3FFFu, j = i & 8191u;
        const double middle = 1.0 + (j + 0.5) / 8192.0;
        const float root = static_cast<float>(std::sqrt((i & 8192u) != 0 ? middle : 2.0 * middle));
        const std::uint32_t entry =
            ((i & 8192u) != 0 ? 64u << 23 : 63u << 23) + (std::bit_cast<std::uint32_t>(root) & 0x7FFFFFu);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(FastSqrt(x)), ((bits >> 1) & 0x3F800000u) + entry) << x;
    }
}

class ProductionScene : public Production_ {
protected:
    void SetUp() override {
        Load(50);
        storage = world.AddMember(1, 0, 100, 0, 0);  // 500 of 1000
        second = world.AddMember(2, 0, 200, 0, 0);   // 500 of 1000
        foreign = world.AddMember(3, 0, 50, 0, 1);   // another camp
        units = world.AddMember(4, 2000, 0, 0, 0);   // unit producer
        extra = world.AddMember(5, 3, 300, 0, 0);    // column 2, 200 of 400
        world.AddMember(6, 0, 20000, 0, 0);          // out of reach
        world.Link();
        scene = world.AddScene(0, 0, 0, 0, 10000.0f, 1000.0f);
        scene->AddMember(*storage);
        scene->AddMember(*units);
    }
    MEMBER *storage = nullptr, *second = nullptr, *foreign = nullptr, *units = nullptr, *extra = nullptr;
    PRODUCTION_SCENE* scene = nullptr;
};

TEST_F(ProductionScene, ListsAreGatheredByRadiusNearestFirst) {
    ASSERT_EQ(scene->SupplyList().size(), 4u);
    EXPECT_EQ(scene->SupplyList()[0], foreign);
    EXPECT_EQ(scene->SupplyList()[1], storage);
    ASSERT_EQ(scene->UnitList().size(), 1u);
    EXPECT_EQ(scene->OwnMembers().size(), 2u);
    EXPECT_EQ(world.SceneOf(0), scene);
    EXPECT_EQ(world.SceneOf(1), nullptr);
}

TEST_F(ProductionScene, ResourcesAreStoredAndTakenInTheScenesOwnCamp) {
    const std::int32_t total = world.ResourceTotal(0, 0);
    EXPECT_EQ(scene->AddResource(0, -5, false, 0), 0);
    EXPECT_EQ(world.ResourceTotal(0, 0), total);
    EXPECT_EQ(scene->AddResource(0, 700, false, 0), 0);
    EXPECT_EQ(foreign->amount, 500);
    EXPECT_EQ(storage->amount, 1000);
    EXPECT_EQ(second->amount, 700);
    EXPECT_EQ(world.ResourceTotal(0, 0), total + 700);
    // Own stock: the one storage, what does not fit comes back.
    EXPECT_EQ(scene->AddResource(0, 10, true, 0), 10);
    EXPECT_EQ(scene->AddResource(40, 10, true, 0), 10);
    EXPECT_EQ(scene->TakeResources(0, 1800, false), 100);
    EXPECT_EQ(storage->amount, 0);
    EXPECT_EQ(second->amount, 0);
    EXPECT_EQ(foreign->amount, 500);
}

// The balance counts what the unit producers reach, less the open
// shortfalls; reservations lapse after 20 minutes.
TEST_F(ProductionScene, ReservationsCountForTwentyMinutes) {
    AMOUNTS balance{}, needs{};
    scene->GetResourceBalance(balance, needs, 0);
    EXPECT_EQ(balance[0], 1000);  // both storages of camp 0 within the producer's reach
    EXPECT_EQ(balance[2], 200);
    AMOUNTS shortfall{};
    shortfall[0] = 50;
    scene->AddShortfall(shortfall, 1000);
    scene->GetResourceBalance(balance, needs, 1000 + kReservationLife - 1);
    EXPECT_EQ(balance[0], -50);
    scene->GetResourceBalance(balance, needs, 1000 + kReservationLife);
    EXPECT_EQ(balance[0], 1000);
    // A grant holds back what it granted; a need above the reach is wanted.
    AMOUNTS grant{};
    grant[0] = 300;
    scene->AddGrant(grant, 0);
    needs[2] = 250;
    scene->GetResourceBalance(balance, needs, 10);
    EXPECT_EQ(balance[0], 700);
    EXPECT_EQ(balance[2], -50);
    // Delivered resources settle the shortfalls first.
    scene->AddShortfall(shortfall, 20);
    scene->AddResource(0, 30, false, 20);
    needs[2] = 0;
    scene->GetResourceBalance(balance, needs, 30);
    EXPECT_EQ(balance[0], -20);
}

TEST_F(ProductionScene, ASceneChangingCampTakesItsMembersAlong) {
    scene->SetCamp(3);
    EXPECT_EQ(storage->camp, 3);
    EXPECT_EQ(units->camp, 3);
    EXPECT_EQ(second->camp, 0);
    EXPECT_EQ(world.ResourceTotal(3, 0), 500);
    EXPECT_EQ(world.UnitTotal(3, 0), 5);
}

// Items are limited by the units and by what the extras hold per item; a
// committed request takes them and reserves what it still misses.
TEST_F(ProductionScene, RequestedUnitsAreLimitedByTheExtrasAndReserved) {
    AMOUNTS& needs = world.Needs();
    needs.fill(0);
    needs[2] = 50;
    EXPECT_EQ(scene->RequestUnits(0, 10, 1, false, 0), 4);  // 200 / 50
    EXPECT_EQ(units->amount, 5);
    EXPECT_EQ(scene->RequestUnits(1, 10, 1, false, 0), 0);  // no producer of that column
    EXPECT_EQ(scene->RequestUnits(0, 10, 1, true, 0), 4);
    EXPECT_EQ(units->amount, 1);
    EXPECT_EQ(extra->amount, 0);
    EXPECT_EQ(world.UnitTotal(0, 0), 1);
    AMOUNTS balance{}, none{};
    scene->GetResourceBalance(balance, none, 10);
    EXPECT_EQ(balance[2], -300);  // six items of 50 still missing
    // A request that is met whole reserves it as granted.
    needs[2] = 0;
    EXPECT_EQ(scene->RequestUnits(0, 1, 1, true, 10), 1);
    EXPECT_EQ(units->amount, 0);
}

TEST_F(ProductionScene, ServingTurnsTheNeedsIntoShortfallsAndReturningFillsBack) {
    AMOUNTS& needs = world.Needs();
    needs.fill(0);
    needs[2] = 250;
    EXPECT_EQ(scene->ServeRequest(0, 3, false, 0), 1);
    EXPECT_EQ(needs[2], 50);
    EXPECT_EQ(units->amount, 5);
    AMOUNTS balance{}, none{};
    scene->GetResourceBalance(balance, none, 0);
    EXPECT_EQ(balance[2], -50);
    needs[2] = 150;
    EXPECT_EQ(scene->ServeRequest(0, 3, true, 0), 1);
    EXPECT_EQ(needs[2], 0);
    EXPECT_EQ(units->amount, 2);
    EXPECT_EQ(extra->amount, 50);
    EXPECT_EQ(scene->ServeRequest(0, 3, true, 0), 0);  // two units left: taken all the same
    EXPECT_EQ(units->amount, 0);
    // Returned units fill the producer to its capacity, the amounts its
    // extras; the open shortfall is settled.
    needs[2] = 500;
    scene->ReturnUnits(0, 20, 0);
    EXPECT_EQ(units->amount, 10);
    EXPECT_EQ(extra->amount, 400);
    EXPECT_EQ(world.UnitTotal(0, 0), 10);
    scene->GetResourceBalance(balance, none, 0);
    EXPECT_EQ(balance[2], 400);
}

// A producer with the units wins over one without, whatever their shortfalls.
TEST_F(Production_, ServingPrefersAProducerThatHasTheUnits) {
    Load(50);
    MEMBER* empty = world.AddMember(1, 2000, 0, 0, 0);
    MEMBER* stocked = world.AddMember(2, 2000, 900, 0, 0);
    MEMBER* extra = world.AddMember(3, 3, -2500, 0, 0);  // in reach of the first only
    world.Link();
    PRODUCTION_SCENE* scene = world.AddScene(0, 0, 0, 0, 100.0f, 1000.0f);
    empty->amount = 1;
    world.Needs().fill(0);
    world.Needs()[2] = 100;
    EXPECT_EQ(scene->ServeRequest(0, 3, true, 0), 1);
    EXPECT_EQ(stocked->amount, 2);
    EXPECT_EQ(empty->amount, 1);
    EXPECT_EQ(extra->amount, 200);
    EXPECT_EQ(world.Needs()[2], 100);
}

TEST_F(ProductionScene, TheSummaryTablesCountTheScenesCamp) {
    ASSERT_TRUE(scene->FillSummary());
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::REACHABLE)[0], 500);  // own stock
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::AVAILABLE)[0], 1000);
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::AVAILABLE)[2], 200);
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::CAPACITY)[0], 2000);
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::UNITS)[0], 5);
    PRODUCTION_SCENE* lonely = world.AddScene(1, 90000, 0, 0, 10.0f, 10.0f);
    EXPECT_FALSE(lonely->FillSummary());
    EXPECT_EQ(world.Summary(PRODUCTION_WORLD::UNITS)[0], 0);
}

// A visiting train or ship: with a want of 1000 per kind the scene takes
// the kinds its unit producers reach too little of (no more than its
// storages hold) and hands over what lies beyond the want; an open
// shortfall makes a kind wanted until it lapses after 20 minutes.
TEST_F(Production_, AStationVisitorBringsWhatTheSceneWantsAndTakesWhatItOffers) {
    struct CASE {
        const char* what;
        std::int32_t shortfall0;  // reserved at time 0 for column 0
        std::uint32_t now;
        std::int32_t cargo[3], free[3];
        std::int32_t balance[3];
        std::int32_t column0, column1;  // held by the scene afterwards
    };
    const CASE cases[] = {
        // Column 0 holds 1500 (500 offered, room 500), column 1 200 (800
        // wanted, room 200), column 2 has no storage at all.
        {"offers and wants", 0, 0, {0, 150, 500}, {300, 0, 0}, {300, -150, 0}, 1200, 350},
        {"room of the storages", 0, 0, {0, 1000, 0}, {5000, 0, 0}, {500, -200, 0}, 1000, 400},
        {"an empty visitor", 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1500, 200},
        {"a shortfall counts", 1500, kReservationLife - 1, {700, 0, 0}, {900, 0, 0}, {-500, 0, 0}, 2000, 200},
        {"a lapsed shortfall", 1500, kReservationLife, {700, 0, 0}, {900, 0, 0}, {500, 0, 0}, 1000, 200},
    };
    for (const CASE& c : cases) {
        Load(50);
        MEMBER* fuel = world.AddMember(1, 0, 100, 0, 0);   // column 0, 500 of 1000
        MEMBER* more = world.AddMember(2, 0, 200, 0, 0);   // column 0, 500 of 1000
        MEMBER* parts = world.AddMember(3, 2, 150, 0, 0);  // column 1, 200 of 400
        world.AddMember(4, 2000, 0, 0, 0);                 // reaches all three
        world.Link();
        PRODUCTION_SCENE* scene = world.AddScene(0, 0, 0, 0, 10000.0f, 1000.0f);
        ASSERT_EQ(scene->AddResource(0, 500, false, 0), 0);
        AMOUNTS shortfall{};
        shortfall[0] = c.shortfall0;
        if (c.shortfall0 != 0)
            scene->AddShortfall(shortfall, 0);
        std::int32_t balance[3] = {};
        ExchangeWithVisitor(*scene, c.cargo, c.free, balance, c.now);
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(balance[kind], c.balance[kind]) << c.what << " " << kind;
        EXPECT_EQ(fuel->amount + more->amount, c.column0) << c.what;
        EXPECT_EQ(parts->amount, c.column1) << c.what;
        EXPECT_EQ(world.ResourceTotal(0, 0), c.column0) << c.what;
        world.Unload();
    }
}

}  // namespace
