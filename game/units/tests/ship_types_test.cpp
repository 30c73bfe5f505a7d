// The ship types: the definition files' checks (every record cut short, a
// group or block reaching past the hull, sections that would divide by
// zero, a missing or outside file), the country a name gives, groups out of
// a harbour, the server rows' kind and the speed factor.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

// A view and not a copy: the string has to outlive the pointer and stay unchanged while it is
// used.
const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

GAMEDATA::SHIP_GUN_GROUP_FILE Group(bool cannon, int mounts) {
    GAMEDATA::SHIP_GUN_GROUP_FILE g;
    g.cannon = cannon;
    for (int i = 0; i < mounts; ++i) g.mounts.push_back(GAMEDATA::SHIP_MOUNT_FILE{});
    return g;
}

// The smallest hull with every variable part: a gun group of two mounts, a cannon group of one and
// a block of 16 bytes, which comes last in the file.
std::string ArmedHull() {
    GAMEDATA::SHIP_HULL_FILE hull;
    hull.groups = {Group(false, 2), Group(true, 1)};
    hull.airfield = std::vector<std::uint8_t>(16, 1);
    return GAMEDATA::WriteShipHull(hull);
}

TEST(ShipTypesTest, TheHullRecordReadsItsGroupsAndRefusesWhatReachesPastIt) {
    const std::string bytes = ArmedHull();
    AI::SHIP_HULL_RECORD hull;
    std::string error;
    ASSERT_TRUE(hull.Read(Bytes(bytes), bytes.size(), &error)) << error;
    // The file keeps both groups in one list; reading sorts them by their cannon flag.
    ASSERT_EQ(hull.GunGroups().size(), 1u);
    ASSERT_EQ(hull.CannonGroups().size(), 1u);
    EXPECT_EQ(hull.GunGroups()[0].MountCount(), 2);
    EXPECT_EQ(hull.AirfieldBytes(), 16u);
    // Every cut inside the groups and block refuses the whole hull.
    const std::size_t groupsEnd = bytes.size() - 16;
    // The groups start at byte 60, so 59 cuts the fixed part, the next sizes fall among the groups
    // and the last two lose the final byte of the groups or the whole block. The record was read
    // well before, so a refusal must not depend on it being fresh.
    for (std::size_t size : {std::size_t{0}, std::size_t{59}, std::size_t{60 + 100},
                             std::size_t{60 + 184 + 40}, groupsEnd - 1, groupsEnd})
        EXPECT_FALSE(hull.Read(Bytes(bytes), size, &error)) << "cut at " << size;
    std::string lying = bytes;
    // A count of 1000 mounts in a file that holds two would send the reader far past its end.
    const std::int32_t many = 1000;
    std::memcpy(&lying[60 + 164], &many, 4);  // a gun group's mount count
    EXPECT_FALSE(hull.Read(Bytes(lying), lying.size(), &error));
    // Restored first, so that the negative value is the only fault in the second try.
    lying = bytes;
    const std::int32_t negative = -1;
    std::memcpy(&lying[16], &negative, 4);
    EXPECT_FALSE(hull.Read(Bytes(lying), lying.size(), &error));
}

TEST(ShipTypesTest, RecordsCutShortOrDividingByZeroAreRefused) {
    AI::SHIP_TYPE_RECORD type;
    AI::SHIP_BOX_PARAMS boxes;
    AI::SHIP_SECTIONS_DESC sections;
    const std::string t = GAMEDATA::WriteShipType({});
    const std::string b = GAMEDATA::WriteShipBoxes({});
    const std::string s = GAMEDATA::WriteShipSections({});
    EXPECT_TRUE(type.Read(Bytes(t), t.size(), nullptr));
    EXPECT_FALSE(type.Read(Bytes(t), 55, nullptr));
    EXPECT_TRUE(boxes.Read(Bytes(b), b.size(), nullptr));
    EXPECT_FALSE(boxes.Read(Bytes(b), 43, nullptr));
    EXPECT_TRUE(sections.Read(Bytes(s), s.size(), nullptr));
    EXPECT_FALSE(sections.Read(Bytes(s), 75, nullptr));
    GAMEDATA::SHIP_BOX_FILE weak;
    weak.strength = 0;
    const std::string w = GAMEDATA::WriteShipBoxes(weak);
    EXPECT_FALSE(boxes.Read(Bytes(w), w.size(), nullptr));
    // Each change spoils one field of a record whose defaults were accepted above, so the refusal
    // comes from that field. One layer and a height equal to the draught are not zero themselves,
    // but layers less one and height less draught are.
    const std::vector<std::function<void(GAMEDATA::SHIP_SECTIONS_FILE&)>> bad = {
        [](auto& f) { f.slices = 0; }, [](auto& f) { f.layers = 1; }, [](auto& f) { f.length = 0; },
        [](auto& f) { f.holeDivisor = 0; }, [](auto& f) { f.height = f.draught; }};
    for (const auto& change : bad) {
        GAMEDATA::SHIP_SECTIONS_FILE f;
        change(f);
        const std::string bytes = GAMEDATA::WriteShipSections(f);
        EXPECT_FALSE(sections.Read(Bytes(bytes), bytes.size(), nullptr));
    }
}

TEST(ShipTypesTest, ATypeWhoseFilesAreMissingOrOutsideTheDataIsNotRegistered) {
    FIXTURE fixture;
    EXPECT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    // Put lays out the files and returns the type record without registering it, which leaves room
    // to take the hull file away first.
    const std::string record = fixture.Put("ghost", FIXTURE::Plain(), 200);
    fixture.tree.files.erase("AIUNITS/ghost.hul");
    EXPECT_FALSE(fixture.types.Add(Bytes(record), record.size(), "ghost"));
    const std::string outside = fixture.Put("outside", FIXTURE::Plain(), 300);
    fixture.tree.texts[302] = "../outside.box";
    // The file does exist under the outside path, so it is the path that gets the type refused and
    // not a missing file.
    fixture.tree.files["../outside.box"] = GAMEDATA::WriteShipBoxes({});
    EXPECT_FALSE(fixture.types.Add(Bytes(outside), outside.size(), "outside"));
    EXPECT_FALSE(fixture.types.Add(Bytes(record), 40, "short"));
    // Three refusals have left nothing behind; only the first type counts.
    EXPECT_EQ(fixture.types.Count(), 1);
    EXPECT_FALSE(AI::InsideDataTree("/etc/passwd"));
    EXPECT_FALSE(AI::InsideDataTree("C:AIUNITS\\x.hul"));
    // Two dots inside a file name are no step up to the parent folder, so this path stays allowed.
    EXPECT_TRUE(AI::InsideDataTree("AIUNITS\\x..hul"));
}

// Harbours of one country at the origin, on a sea everywhere but x < 100.
struct HARBOURS final : AI::SHIP_HARBOURS {
    bool Any() const override { return true; }
    bool Nearest(int country, int count, int, int, int, const VECTOR3&, HARBOUR* out) const override {
        // A harbour that cannot supply the whole number asked for is no match at all; it does not
        // offer a part of it.
        if (country != side || count > stock)
            return false;
        out->position = VECTOR3{0, 0, 0}, out->size = 100;
        return true;
    }
    // Takes from the same stock that Nearest looks at, so one group made can leave too little for
    // the next.
    void Supply(const HARBOUR&, int count, int, int, int) override { stock -= count; }
    // Type 3 below x = 100 and type 1 from there on, whatever y is; the test expects ships to come
    // out on the type 1 side.
    int SurfaceType(float x, float) const override { return x < 100.0f ? 3 : 1; }
    int side = 2;
    int stock = 15;
};

TEST(ShipTypesTest, AGroupComesOutOfAHarbourOfItsCountry) {
    GAME::TIME_EVENTS::Reset();
    FIXTURE fixture;
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    HARBOURS harbours;
    // 20 ships are asked for and 15 come. The harbour has just 15 and would turn down 20, so the
    // number is cut before it is asked.
    auto ships = fixture.types.Create("cargo1-su", VECTOR3{2000, 0, 0}, VECTOR3{0, 1, 0}, 20, &harbours);
    ASSERT_EQ(ships.size(), 15u);
    for (const auto& ship : ships) EXPECT_EQ(ship->side, 2);
    EXPECT_GT(ships[0]->Motion().position.x, 100.0f) << "out on the water past the harbour";
    EXPECT_EQ(harbours.stock, 0);
    EXPECT_TRUE(
        fixture.types.Create("cargo1-su", VECTOR3{2000, 0, 0}, VECTOR3{0, 1, 0}, 20, &harbours).empty())
        << "no harbour can supply 15 more";
    // Stocked again, so that the next refusal can only come from the country and not from an empty
    // harbour.
    harbours.stock = 15;
    EXPECT_TRUE(fixture.types.Create("cargo1-ge", VECTOR3{}, VECTOR3{0, 1, 0}, 2, &harbours).empty());
    // A count of 0 asks for a single ship without a harbour: it is made for side 0 although the
    // only harbour belongs to side 2.
    auto one = fixture.types.Create("cargo1-gb-us", VECTOR3{}, VECTOR3{0, 1, 0}, 0, &harbours);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->side, 0) << "the last ending decides";
    // A negative count makes no ships, even for a known type.
    EXPECT_TRUE(fixture.types.Create("cargo1", VECTOR3{}, VECTOR3{0, 1, 0}, -1, nullptr).empty());
    EXPECT_TRUE(fixture.types.Create("nothing", VECTOR3{}, VECTOR3{0, 1, 0}, 0, nullptr).empty());
}

TEST(ShipTypesTest, ServerRowsAndTheSpeedFactor) {
    GAME::TIME_EVENTS::Reset();
    FIXTURE fixture;
    auto radar = FIXTURE::Plain();
    // The radar factor is the one difference between the two types, and it turns the table kind
    // from 7 into 6.
    radar.type.radarFactor = 3;
    ASSERT_TRUE(fixture.Add("cargo1", FIXTURE::Plain(), 100));
    ASSERT_TRUE(fixture.Add("picket", radar, 200));
    AI::SHIPINFO& plain = fixture.types.Type(0);
    EXPECT_EQ(plain.TableKind(), 7);
    EXPECT_NE(fixture.types.ObjectRow(plain).find(" 7 cargo1 "), std::string::npos)
        << fixture.types.ObjectRow(plain);
    EXPECT_NE(fixture.types.CostRow(plain).find(" 7 "), std::string::npos);
    EXPECT_EQ(fixture.types.Type(1).TableKind(), 6);
    // With no pattern the factor goes to the types registered so far.
    fixture.types.SetSpeedFactor(0.5f, nullptr);
    auto ships = fixture.types.Create("cargo1", VECTOR3{}, VECTOR3{0, 1, 0}, 0, nullptr);
    ASSERT_EQ(ships.size(), 1u);
    AI::SHIP& ship = *ships[0];
    ship.SetEngine(1.0f);
    // 2000 steps of 0.1 are 200 seconds, long enough for the speed to settle at its limit, which
    // is 10 x 0.5 = 5 ahead.
    for (int i = 0; i < 2000; ++i) ship.Step(0.1f);
    EXPECT_FLOAT_EQ(ship.Motion().speed, 5.0f) << "half the hull's 10";
    ship.SetEngine(-1.0f);
    for (int i = 0; i < 2000; ++i) ship.Step(0.1f);
    EXPECT_FLOAT_EQ(ship.Motion().speed, -3.0f) << "astern unchanged";
    // The pattern fits picket but not cargo1, which keeps the 0.5 it was given before.
    fixture.types.SetSpeedFactor(0.25f, "pick*");
    EXPECT_FLOAT_EQ(fixture.types.Type(0).speedFactor, 0.5f);
    EXPECT_FLOAT_EQ(fixture.types.Type(1).speedFactor, 0.25f);
}

TEST(ShipTypesTest, ATypeKeepsItsFilesAfterTheArchiveThatHeldThemIsGone) {
    FIXTURE fixture;
    auto set = FIXTURE::Plain();
    set.type.cost = 1234;
    set.hull.maxSpeed = 17;
    set.hull.groups = {Group(false, 2), Group(true, 1)};
    set.hull.groups[0].mounts[1].position[0] = 3.5f;
    set.hull.airfield = std::vector<std::uint8_t>(16, 9);
    set.boxes.strength = 777;
    set.sections.length = 88;
    ASSERT_TRUE(fixture.Add("cargo1", set, 100));
    // Copied out now, because the tree's own bytes are about to be destroyed.
    const std::string wake = fixture.tree.files["AIUNITS/cargo1.wak"];
    // The archive's bytes scribbled over, then released (as a program run's
    // end unmounts the archives while the types live on).
    for (auto* files : {&fixture.tree.files, &fixture.records}) {
        // Overwritten before being released, since freed memory may go on holding the old bytes
        // and would hide a type that still points into it.
        for (auto& [path, bytes] : *files) bytes.assign(bytes.size(), '\xEE');
        files->clear();
    }
    const AI::SHIPINFO& type = fixture.types.Type(0);
    EXPECT_EQ(type.record.Cost(), 1234);
    EXPECT_FLOAT_EQ(type.hull.MaxSpeed(), 17.0f);
    ASSERT_EQ(type.hull.GunGroups().size(), 1u);
    ASSERT_EQ(type.hull.GunGroups()[0].MountCount(), 2);
    EXPECT_FLOAT_EQ(type.hull.GunGroups()[0].Mount(1).X(), 3.5f);
    ASSERT_EQ(type.hull.AirfieldBytes(), 16u);
    // The last byte of the block, so a copy that stopped short would show.
    EXPECT_EQ(type.hull.AirfieldBlock()[15], 9);
    EXPECT_EQ(type.box.Strength(), 777);
    EXPECT_FLOAT_EQ(type.sections.Length(), 88.0f);
    // The lengths have to agree first, or the comparison below could read past the end of one of
    // the two.
    ASSERT_EQ(type.wakeBytes, wake.size());
    EXPECT_EQ(std::memcmp(type.wake, wake.data(), wake.size()), 0);
    EXPECT_EQ(fixture.types.Create("cargo1", VECTOR3{}, VECTOR3{0, 1, 0}, 0, nullptr).size(), 1u);
}

}  // namespace
