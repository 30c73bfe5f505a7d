/*
 * Checks road maps, the reader of line files and the builder that sets the current map. A test
 * describes lines as ROAD_FILE values; FILE_LINES writes them to bytes, and the ROADMAP
 * constructor draws them back through the real reader, together with stations placed by hand.
 * Lines and stations therefore have to be added before the map is constructed. The tests then ask
 * the finished map for places, distances, bridges and stations, with expected values worked out
 * from simple straight or square lines. The file tests also drive the reader alone with damaged
 * bytes.
 */
#include "units/roads/road_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamedata/unit_files.h"
#include "units/roads/road_files.h"
#include "units/roads/road_map_builder.h"
#include "world/arena/production.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"

namespace {

using namespace AI;

// Lines from written line files and stations placed by hand.
class FILE_LINES : public ROADMAP::CREATOR {
public:
    void AddLine(const GAMEDATA::ROAD_FILE& road) { files_.push_back(GAMEDATA::WriteRoadFile(road)); }
    void AddStation(ROADMAP::STATION* station) { stations_.push_back(station); }

    ROADMAP::STATION* NextStation() override {
        // The null that ends the list also rewinds it, so the stations can be run through again
        // from the first. NextRoad has no such rewind and hands out each line once.
        if (nextStation_ >= stations_.size()) {
            nextStation_ = 0;
            return nullptr;
        }
        return stations_[nextStation_++];
    }
    ROAD::CREATOR* NextRoad() override {
        while (nextFile_ < files_.size()) {
            const std::string& bytes = files_[nextFile_];
            // The number advances for refused files too, so a line keeps the name of its place in
            // the list: with the first file refused, the second is still line1.rdd.
            const std::string name = "line" + std::to_string(nextFile_++) + ".rdd";
            if (reader_.Open(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                return &reader_;
        }
        return nullptr;
    }

private:
    std::vector<std::string> files_;
    std::vector<ROADMAP::STATION*> stations_;
    std::size_t nextFile_ = 0, nextStation_ = 0;
    VEXROADCREATOR reader_;
};

class PLACE : public ROADMAP::STATION {
public:
    // The map hands back the station's own address in its links and searches, so the tests declare
    // a PLACE before the map that refers to it.
    PLACE(float x, float y, float r, int camp) : x_(x), y_(y), r_(r), camp_(camp) {}
    void GetPlace(float& x, float& y, float& radius) const override {
        x = x_;
        y = y_;
        radius = r_;
    }
    int GetCamp() const override { return camp_; }

private:
    float x_, y_, r_;
    int camp_;
};

// A straight line along +x, one point every `step`, lanes 2 either side.
GAMEDATA::ROAD_FILE StraightLine(int points, float step, int kind = 1, bool closed = false,
                                 std::vector<int> bridgeAt = {}, float climb = 0) {
    GAMEDATA::ROAD_FILE road;
    road.kind = static_cast<std::int8_t>(kind);
    road.closed = closed ? 1 : 0;
    for (int i = 0; i < points; ++i) {
        std::uint32_t flags = 0;
        // Bit 0 of a point's flags marks the segment that leaves this point as bridged. With
        // bridgeAt {1, 2} these are the segments from 1 to 2 and from 2 to 3.
        for (int b : bridgeAt) flags |= b == i ? 1u : 0u;
        road.points.push_back(
            GAMEDATA::RoadPointAt(step * i, 0, 1, 0, 2, climb * static_cast<float>(i), flags));
        road.points.back().label = "p" + std::to_string(i);
    }
    return road;
}

// A square loop of side 100: (0,0) (100,0) (100,100) (0,100).
GAMEDATA::ROAD_FILE SquareLoop() {
    GAMEDATA::ROAD_FILE road;
    road.closed = 1;
    const float corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // A lane offset of 0 puts both lanes on the centre line, so expected places are the corners'
    // own coordinates. The four sides, closing one included, add up to 400.
    for (const auto& c : corners) road.points.push_back(GAMEDATA::RoadPointAt(c[0], c[1], 1, 0, 0, 0));
    return road;
}

TEST(RoadMapTest, LengthsRunAlongTheCentresAndCloseBackToTheFirstPoint) {
    FILE_LINES lines;
    lines.AddLine(StraightLine(3, 10));
    ROADMAP map(lines);
    ASSERT_EQ(map.Lines().size(), 1u);
    const ROAD& road = map.Lines()[0];
    // Three points become four even though the line is open: point 0 is repeated at the end. The
    // way back from x = 20 is counted too, so the total is 10 + 10 + 20 = 40.
    ASSERT_EQ(road.points.size(), 4u);
    EXPECT_FLOAT_EQ(road.points[1].length, 10);
    EXPECT_FLOAT_EQ(road.points[2].length, 20);
    EXPECT_FLOAT_EQ(road.points[3].length, 40) << "the closing point is point 0 again";
    EXPECT_FLOAT_EQ(road.points[3].forwardX, road.points[0].forwardX);
    EXPECT_FLOAT_EQ(road.totalLength, 40);
}

TEST(RoadMapTest, BridgesSpanTheFlaggedSegmentsOfRoadsOnly) {
    FILE_LINES lines;
    lines.AddLine(StraightLine(4, 10, 1, false, {3}));        // the last point: over the closing segment
    lines.AddLine(StraightLine(5, 10, 1, false, {1, 2}, 1));  // two flags in a row make one bridge
    lines.AddLine(StraightLine(4, 10, 0, false, {1}));        // a railway gets none
    ROADMAP map(lines);
    ASSERT_EQ(map.Bridges().size(), 2u);
    const auto& closing = map.Bridges()[0];
    EXPECT_EQ(closing.line, 0);
    EXPECT_EQ(closing.point, 3);
    // The flagged point 3 lies at x = 30 and its segment runs back to point 0, so the bridge is 30
    // long, centred on 15 and directed along -x.
    EXPECT_FLOAT_EQ(closing.centreX, 15);
    EXPECT_FLOAT_EQ(closing.dirX, -1);
    EXPECT_FLOAT_EQ(closing.halfLength, 15);
    EXPECT_FLOAT_EQ(closing.rejectRadius2, 15 * 15 + 401);
    EXPECT_FLOAT_EQ(closing.deckHeight, 0) << "the height of point 0, the bridge's far end";
    EXPECT_EQ(closing.halfWidth, 20);
    const auto& pair = map.Bridges()[1];
    EXPECT_EQ(pair.line, 1);
    EXPECT_EQ(pair.point, 1);
    // The flagged points 1 and 2 have heights 1 and 2 on this climbing line; the one bridge made
    // of them takes the height of point 2.
    EXPECT_FLOAT_EQ(pair.deckHeight, 2);
}

TEST(RoadMapTest, LocateTurnsRoundAtTheEndsOfAnOpenLine) {
    FILE_LINES lines;
    lines.AddLine(StraightLine(3, 10));  // centres at x 0, 10, 20; forward lane y -2, backward y 2
    ROADMAP map(lines);
    VECTOR3 dir, up;

    // The fields are line, point, backward and offset. Travelling backward, the offset is negative
    // and rises to 0 at the point, so point 1 with offset -10 is the same spot as point 2, x = 20,
    // now facing back.
    ROADPOS atEnd{0, 2, 0, 0.0f};
    map.Locate(atEnd, dir, up);
    EXPECT_EQ(atEnd.backward, 1) << "reversed even at offset 0";
    EXPECT_EQ(atEnd.point, 1);
    EXPECT_FLOAT_EQ(atEnd.offset, -10);

    // 13 from point 1 is x = 23, 3 beyond the end at 20. The overrun is walked back along the
    // line, which gives x = 17.
    ROADPOS past{0, 1, 0, 13.0f};  // 3 past the last point: 3 back from it
    const VECTOR3 p = map.Locate(past, dir, up);
    EXPECT_EQ(past.backward, 1);
    EXPECT_EQ(past.point, 1);
    EXPECT_NEAR(p.x, 17, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4) << "on the backward lane";
    EXPECT_NEAR(dir.x, -1, 1e-5);

    ROADPOS behind{0, 0, 1, 4.0f};  // backward past point 0: forward again
    const VECTOR3 q = map.Locate(behind, dir, up);
    EXPECT_EQ(behind.backward, 0);
    EXPECT_EQ(behind.point, 0);
    EXPECT_NEAR(q.x, 4, 1e-4);
    EXPECT_NEAR(q.y, -2, 1e-4);
}

TEST(RoadMapTest, LocateGoesRoundAClosedLine) {
    FILE_LINES lines;
    lines.AddLine(SquareLoop());
    ROADMAP map(lines);
    VECTOR3 dir, up;

    // Point 3 starts the closing segment; its 100 is used up and the other 30 carry on from point
    // 0, still forward.
    ROADPOS pos{0, 3, 0, 130.0f};  // past the closing segment (100 long) onto point 0
    VECTOR3 p = map.Locate(pos, dir, up);
    EXPECT_EQ(pos.point, 0);
    EXPECT_EQ(pos.backward, 0);
    EXPECT_NEAR(pos.offset, 30, 1e-4);
    EXPECT_NEAR(p.x, 30, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);

    // Offset -100 from point 3 is the far end of the closing segment, which is point 0 again. The
    // place stays the same and only its description changes.
    ROADPOS back{0, 0, 1, 0.0f};  // backward at point 0: on from point N - 1
    map.Locate(back, dir, up);
    EXPECT_EQ(back.point, 3);
    EXPECT_EQ(back.backward, 1);
    EXPECT_NEAR(back.offset, -100, 1e-4);
}

TEST(RoadMapTest, UpStandsAtRightAnglesToASlopedDirection) {
    FILE_LINES lines;
    GAMEDATA::ROAD_FILE road;
    road.points = {GAMEDATA::RoadPointAt(0, 0, 1, 0, 0, 0), GAMEDATA::RoadPointAt(10, 0, 1, 0, 0, 10)};
    lines.AddLine(road);
    ROADMAP map(lines);
    VECTOR3 dir, up;
    ROADPOS pos{0, 0, 0, 0.0f};
    map.Locate(pos, dir, up);
    EXPECT_NEAR(dir.x * up.x + dir.y * up.y + dir.z * up.z, 0, 1e-6);
    // The line climbs 10 over a run of 10, a slope of 45 degrees, so the upright's z is the cosine
    // of 45 degrees, the root of one half.
    EXPECT_NEAR(up.z, std::sqrt(0.5f), 1e-6);
}

TEST(RoadMapTest, ALineOfNoLengthLocatesWithoutWalkingForever) {
    FILE_LINES lines;
    // Steps of 0 put the points on one spot. No segment then uses up any of the offset, so a walk
    // that only subtracts segment lengths would not end, on the open line or on the loop. Locate
    // has to give up and set the offset to 0.
    lines.AddLine(StraightLine(3, 0));
    GAMEDATA::ROAD_FILE loop = StraightLine(3, 0);
    loop.closed = 1;
    lines.AddLine(loop);
    ROADMAP map(lines);
    VECTOR3 dir, up;
    for (int line = 0; line < 2; ++line)
        for (int backward = 0; backward < 2; ++backward) {
            ROADPOS pos{line, 1, backward, 5.0f};
            map.Locate(pos, dir, up);
            EXPECT_EQ(pos.offset, 0.0f);
        }
    // A NaN compares false with any length, so it could not be walked off either; it also has to
    // come back as 0.
    ROADPOS nan{0, 0, 0, std::nanf("")};
    FILE_LINES one;
    one.AddLine(StraightLine(3, 10));
    ROADMAP ten(one);
    ten.Locate(nan, dir, up);
    EXPECT_EQ(nan.offset, 0.0f);
}

TEST(RoadMapTest, DistancesFollowTheDirectionOfTravel) {
    FILE_LINES lines;
    lines.AddLine(StraightLine(3, 10));  // open: 0, 10, 20; total 40
    lines.AddLine(SquareLoop());         // closed: total 400
    ROADMAP map(lines);
    EXPECT_FLOAT_EQ(map.DistanceToPoint({0, 0, 0, 5}, 2), 15);
    // Against the direction of travel the plain difference is negative, here 0 - 15. An open line
    // then adds twice its total, there and back: -15 + 80 = 65. A closed line adds its total once,
    // as in -100 + 400 below.
    EXPECT_FLOAT_EQ(map.DistanceToPoint({0, 1, 0, 5}, 0), -15 + 2 * 40) << "out to the far end and back";
    EXPECT_FLOAT_EQ(map.DistanceToPoint({0, 1, 1, -5}, 0), 15) << "backward from 5 past point 1";
    EXPECT_FLOAT_EQ(map.DistanceToPoint({0, 1, 1, -5}, 2), 15 + 20) << "back to the start and out again";
    EXPECT_FLOAT_EQ(map.DistanceToPoint({1, 2, 0, 0}, 1), -100 + 400);
    EXPECT_FLOAT_EQ(map.DistanceToPoint({0, 0, 0, 0}, -1), 40) << "no point: the first line's length";
    EXPECT_FLOAT_EQ(map.DistanceBetween({0, 0, 0, 5}, {0, 1, 0, 5}), 10);
    EXPECT_FLOAT_EQ(map.DistanceBetween({1, 1, 0, 0}, {1, 0, 0, 0}), 300);
    // The outward run is counted to the total of 40, which includes the way back to point 0: from
    // 10 that leaves 30, and from 40 back to 5 is another 35.
    EXPECT_FLOAT_EQ(map.DistanceBetween({0, 1, 0, 0}, {0, 0, 1, -5}), 30 + 35) << "out to the end, back to 5";
    EXPECT_FLOAT_EQ(map.DistanceBetween({0, 0, 1, -5}, {0, 1, 0, 0}), 5 + 10)
        << "back to the start, out to 10";
}

TEST(RoadMapTest, AStationIsLinkedUpToTwoKilometresBeyondItsRadius) {
    // The line's nearest forward lane point is (0, -2).
    PLACE edge(0, 2498, 1500, 1);    // 2500 from it: r^2 + 4,000,000 exactly
    PLACE beyond(0, 2499, 1500, 1);  // 1 farther
    FILE_LINES lines;
    lines.AddLine(StraightLine(3, 10));
    lines.AddStation(&edge);
    lines.AddStation(&beyond);
    ROADMAP map(lines);
    ASSERT_EQ(map.Links().size(), 1u);
    EXPECT_EQ(map.Links()[0].station, &edge);
    EXPECT_EQ(map.Links()[0].point, 0);
}

// A scene's station exchanges goods through the scene's production: a
// kind it reaches too little of is taken off the visitor into its storage,
// a kind beyond its want handed over; a scene without production gives
// and takes nothing whatever the visitor carries.
TEST(RoadMapTest, AScenesStationExchangesThroughItsProduction) {
    TERRAIN_WORLD::SCENE_INSTANCE record;
    TERRAIN_WORLD::SCENE_TYPE type;
    type.radius = 500;
    TERRAIN_WORLD::TRN_SCENE scene(0, record, &type);
    // One entry for each kind of goods: what the visitor carries and the room it has left. In the
    // answer a positive number goes to the visitor and a negative one is taken from it.
    const std::int32_t cargo[3] = {0, 150, 40}, freeCapacity[3] = {800, 0, 0};
    // Preset to 99 so that the zeros below prove each entry was written and not merely left alone.
    std::int32_t supply[3] = {99, 99, 99};
    SceneSupply(scene, cargo, freeCapacity, supply);
    EXPECT_EQ(supply[0], 0);
    EXPECT_EQ(supply[1], 0);
    EXPECT_EQ(supply[2], 0);

    // The production world is shared by the program. The call above relied on none being loaded,
    // and the Unload at the end leaves it that way for later tests.
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    PRODUCTION::PRODUCTION_TABLES tables;
    tables.storages = {{0, 3000, true}, {1, 400, true}};
    tables.units = {{0, 0, 10, 5, 3000, 0b110, true}};
    PRODUCTION::SETTINGS settings;  // full at the start
    production.Load(settings, std::move(tables), 0);
    PRODUCTION::MEMBER* fuel = production.AddMember(1, 0, 10, 0, scene.camp);   // 3000 of column 0
    PRODUCTION::MEMBER* parts = production.AddMember(2, 1, 20, 0, scene.camp);  // 400 of column 1
    // Leaves 400 - 100 = 300 of room. The visitor's 150 is less than that room and than the 900
    // wanted, so all of it is taken and the store ends at 250.
    parts->amount = 100;
    production.AddMember(3, 2000, 0, 0, scene.camp);
    production.Link();
    production.AddScene(0, 0, 0, scene.camp, 1000.0f, 1000.0f);
    SceneSupply(scene, cargo, freeCapacity, supply);
    EXPECT_EQ(supply[0], 800);   // 2000 beyond the want, the visitor's room 800
    EXPECT_EQ(supply[1], -150);  // 900 wanted, 300 of room
    EXPECT_EQ(supply[2], 0);     // wanted, but no storage of its own
    // The store of 3000 gives up the 800 that the visitor has room for.
    EXPECT_EQ(fuel->amount, 2200);
    EXPECT_EQ(parts->amount, 250);
    production.Unload();
}

TEST(RoadMapTest, TheNextStationIsTheNearestAheadOfTheCampAsked) {
    PLACE start(0, 0, 10, 1), middle(100, 0, 10, 2), far(200, 0, 10, 1);
    FILE_LINES lines;
    lines.AddLine(StraightLine(21, 10, 0));
    // The stations are added farthest first, so a search that simply took them in the order given
    // would fail.
    lines.AddStation(&far);
    lines.AddStation(&middle);
    lines.AddStation(&start);
    ROADMAP map(lines);
    ROADMAP::STATION* station = &start;
    // Returns the index of the point linked to the station found, here x = 100 at steps of 10, and
    // replaces the station passed in. Camp -1 accepts any camp, camp 1 passes over the middle
    // station, and when nothing matches the answer is -1 with the station unchanged.
    EXPECT_EQ(map.FindNextStation({0, 0, 0, 0}, station, -1), 10);
    EXPECT_EQ(station, &middle);
    station = &start;
    EXPECT_EQ(map.FindNextStation({0, 0, 0, 0}, station, 1), 20);
    EXPECT_EQ(station, &far);
    station = &start;
    EXPECT_EQ(map.FindNextStation({0, 0, 0, 0}, station, 3), -1);
    EXPECT_EQ(station, &start);
    const ROADPOS rail = map.FindNearestRailPoint(52, 7);
    EXPECT_EQ(rail.line, 0);
    EXPECT_EQ(rail.point, 5);
}

TEST(RoadMapTest, TheBridgeSearchFindsTheNearestOverSuccessiveCalls) {
    FILE_LINES lines;
    // Three bridges far apart on three roads: centres at x 5, 1005, 2005.
    for (int i = 0; i < 3; ++i) {
        GAMEDATA::ROAD_FILE road;
        road.points = {GAMEDATA::RoadPointAt(1000.0f * i, 0, 1, 0, 2, 7.0f + i, 1),
                       GAMEDATA::RoadPointAt(1000.0f * i + 10, 0, 1, 0, 2, 7.0f + i)};
        lines.AddLine(road);
    }
    ROADMAP map(lines);
    ASSERT_EQ(map.Bridges().size(), 3u);
    // This search covers the whole list in one call, unlike TestBridge below, which spreads it
    // over calls through the cursor.
    EXPECT_EQ(map.FindNearestBridge(2000, 0), 2);

    BRIDGE_CURSOR cursor;
    float height = -1;
    // Each call looks at one further bridge and keeps the nearest so far in the cursor. The bridge
    // at 2005 is the third in the list, so the first two calls miss although the place lies on its
    // deck.
    EXPECT_FALSE(map.TestBridge(cursor, 2005, 1, height));
    EXPECT_FALSE(map.TestBridge(cursor, 2005, 1, height));
    EXPECT_EQ(height, -1) << "left unchanged";
    EXPECT_TRUE(map.TestBridge(cursor, 2005, 1, height)) << "found at the third call";
    EXPECT_EQ(height, 9.0f);
    // 25 to the side is more than the deck's half width of 20.
    EXPECT_FALSE(map.TestBridge(cursor, 2005, 25, height)) << "beside the deck";

    // Both numbers lie beyond this map's three bridges. The call has to start the cursor again
    // instead of using them as indices, and it reports no bridge even though (5, 0) lies on the
    // first one.
    BRIDGE_CURSOR stale{7, 9};  // from a map with more bridges
    EXPECT_FALSE(map.TestBridge(stale, 5, 0, height));
    EXPECT_EQ(stale.nearest, 0u);
    EXPECT_EQ(stale.next, 0u);
}

TEST(RoadMapTest, AnEmptyMapAnswersNothingFound) {
    FILE_LINES lines;
    ROADMAP map(lines);
    BRIDGE_CURSOR cursor;
    float height = 0;
    EXPECT_EQ(map.FindNearestRailPoint(0, 0).line, -1);
    EXPECT_EQ(map.FindNearestBridge(0, 0), -1);
    EXPECT_FALSE(map.TestBridge(cursor, 0, 0, height));
    VECTOR3 dir, up;
    ROADPOS pos{0, 0, 0, 0};
    map.Locate(pos, dir, up);
}

TEST(RoadFileTest, ShortOrLyingFilesAreRefused) {
    const std::string good = GAMEDATA::WriteRoadFile(StraightLine(3, 10));
    const auto open = [](const std::string& bytes) {
        VEXROADCREATOR reader;
        return reader.Open("x.rdd", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_TRUE(open(good));
    EXPECT_FALSE(open(good.substr(0, 7))) << "header cut";
    EXPECT_FALSE(open(good.substr(0, good.size() - 1))) << "last point cut";
    // Keeps the 8 byte header, which still promises three points, and follows it with letters and
    // no zero byte, so the label's end is never found inside the file.
    std::string noTerminator = good.substr(0, 8) + std::string(200, 'a');
    EXPECT_FALSE(open(noTerminator)) << "a label without its end";
    // Fewer than two points make no line. 4 is one more than the file holds, and the largest value
    // would overflow a size worked out in 32 bits.
    for (const std::int32_t count : {-1, 0, 1, 4, 0x7fffffff}) {
        std::string lying = good;
        // The count sits in bytes 4 to 7, lowest byte first; writing it byte by byte keeps the
        // test independent of the machine's byte order.
        for (int i = 0; i < 4; ++i)
            lying[4 + i] = static_cast<char>((static_cast<std::uint32_t>(count) >> 8 * i) & 0xff);
        EXPECT_FALSE(open(lying)) << count;
    }
}

TEST(RoadFileTest, TheReaderKeepsTheHeaderAndEachPointsFields) {
    GAMEDATA::ROAD_FILE file = StraightLine(2, 10, 1, true, {1}, 1);
    file.reservedA = -3;
    file.reservedB = -4;
    // Bits above the first byte are set as well, so reading back 1 shows that they are dropped.
    file.points[1].flags = 0x301;
    const std::string bytes = GAMEDATA::WriteRoadFile(file);
    VEXROADCREATOR reader;
    ASSERT_TRUE(reader.Open("Trn01\\ROADS\\a.rdd", reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            bytes.size()));
    EXPECT_EQ(reader.Data().reservedA, -3);
    EXPECT_EQ(reader.Data().reservedB, -4);
    EXPECT_EQ(reader.Data().kind, 1);
    EXPECT_EQ(reader.Data().closed, 1);
    EXPECT_EQ(reader.Data().pointCount, 2);
    ROADPOINT a, b;
    // Points come in file order, one for each call.
    reader.ReadPoint(a);
    reader.ReadPoint(b);
    EXPECT_FLOAT_EQ(a.forwardY, -2);
    EXPECT_FLOAT_EQ(a.backwardY, 2);
    EXPECT_FLOAT_EQ(b.forwardX, 10);
    EXPECT_FLOAT_EQ(b.height, 1);
    EXPECT_EQ(b.flags, 1) << "the flags word's first byte";
}

TEST(RoadFileTest, RefusedLinesArePassedOverAndTheRestLoad) {
    FILE_LINES lines;
    // A single point is refused by the reader, so only the second file becomes a line.
    lines.AddLine(StraightLine(1, 10));
    lines.AddLine(StraightLine(3, 10));
    ROADMAP map(lines);
    ASSERT_EQ(map.Lines().size(), 1u);
    EXPECT_EQ(map.Lines()[0].name, "line1.rdd");
}

TEST(RoadMapTest, TheCurrentMapIsHeldByOneReference) {
    FILE_LINES lines;
    auto* map = new ROADMAP(lines);
    SetCurrentRoadMap(map);
    EXPECT_EQ(CurrentRoadMap(), map);
    // Handing the map over leaves the count at 1, so the current map owns it and the test does not
    // delete it. Setting null gives up that reference, and the pointer must not be used
    // afterwards.
    EXPECT_EQ(map->GetRefCount(), 1);
    SetCurrentRoadMap(nullptr);
    EXPECT_EQ(CurrentRoadMap(), nullptr);
    EXPECT_EQ(RoadFolderOf(1), "Trn01\\ROADS");
}

}  // namespace

namespace {

// The program's builder on a terrain without a roads folder: an empty map,
// dropped again when the world goes.
TEST(RoadMapBuilderTest, ALoadedTerrainWithoutRoadsGetsAnEmptyMap) {
    AI::ROAD_MAP_BUILDER builder;
    builder.TerrainNumber(77);
    // An empty map differs from no map: callers can still query it and get their answers for
    // nothing found.
    ASSERT_NE(AI::CurrentRoadMap(), nullptr);
    EXPECT_TRUE(AI::CurrentRoadMap()->Lines().empty());
    EXPECT_EQ(AI::CurrentRoadMap()->FindNearestBridge(0, 0), -1);
    builder.TerrainNumber(-1);
    EXPECT_EQ(AI::CurrentRoadMap(), nullptr);
}

}  // namespace
