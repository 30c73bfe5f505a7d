/*
 * Hands film records to the scene reader, forwards and backwards, and checks what reaches a
 * recording replay, a text log and the reader's own state. The fixture's tests build single
 * records as bytes and give them straight to Handle; the later ones write a small film and read it
 * back, record by record or by stepping a whole film. The replay's calls pile up during a test, so
 * where a list is compared whole it must cover just the part since the last clear.
 */
#include "film/reader/film_scene_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/replay/film_gun.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"
#include "testing/scratch_folder.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// The film's log as lists of texts, noting what is shown and captioned.
struct LISTED_TEXTS : FILM::FILM_TEXTS {
    // Three empty lists: an int does not turn into a list of texts implicitly, so the braces pick
    // the vector's size constructor.
    std::vector<std::vector<std::string>> lists{3};
    std::vector<std::string> shown, captions;
    // One entry for each Log call, whichever list it went to. RemoveLast leaves them alone, so an
    // index here counts logged texts, not lines still in a list.
    std::vector<int> stamps;
    void Show(int colour, const std::string& text) override {
        shown.push_back(std::to_string(colour) + " " + text);
    }
    void Log(int list, int, int stamp, const std::string& text) override {
        // The list number is used as an index unchecked, so it has to be 0, 1 or 2.
        lists[static_cast<std::size_t>(list)].push_back(text);
        stamps.push_back(stamp);
    }
    void RemoveLast(int list) override {
        if (!lists[static_cast<std::size_t>(list)].empty())
            lists[static_cast<std::size_t>(list)].pop_back();
    }
    // The film time goes into the noted text, so one string comparison checks both.
    void Caption(const std::string& text, int, std::int32_t filmTime) override {
        captions.push_back(text + " " + std::to_string(filmTime));
    }
};

// Guns at the world's origin whose sounds always start.
struct PLAIN_OWNER : FILM::FILM_GUN_OWNER {
    FILM::VEC3 PointToWorld(const FILM::VEC3& p) const override { return p; }
    FILM::VEC3 DirectionToWorld(const FILM::VEC3& d) const override { return d; }
    bool StartGunSound(int, int, const FILM::VEC3&) override { return true; }
    void MoveGunSound(int, const FILM::VEC3&) override {}
    void StopGunSound(int) override {}
};

// The replay notes what the scene hands on and the text log what it writes, so a test can tell the
// recorded state, asked from the scene, from the live one.
class SceneRecordsTest : public ::testing::Test {
protected:
    bool Handle(const BYTES& record, bool forward, std::int32_t time = 0) {
        return scene_.Handle(record, forward, time);
    }
    // An opcode and two 16-bit fields at bytes 1 and 3. There is no room for earlier values, so
    // such a record gives the same pair in both directions.
    static BYTES Angles(std::uint8_t op, std::uint16_t first, std::uint16_t second) {
        BYTES r(5);
        r[0] = op;
        FILM::PutU16(r.data() + 1, static_cast<std::uint16_t>(first));
        FILM::PutU16(r.data() + 3, static_cast<std::uint16_t>(second));
        return r;
    }
    // The record's second byte is the index of its last byte, so r[1] + 1 bytes are copied and the
    // unused rest of the writer's buffer is left behind.
    static BYTES Text(std::uint8_t op, int colour, int list, const std::string& text) {
        const auto r = FILM::WRITER::MakeTextRecord(op, colour, list, text);
        return BYTES(r.begin(), r.begin() + r[1] + 1);
    }

    FILM_TESTING::RECORDING_REPLAY replay_;
    LISTED_TEXTS texts_;
    // Declared last because it is built from the two members above, and members are constructed in
    // the order of their declaration.
    FILM::SCENE_RECORDS scene_{replay_, &texts_};
};

TEST_F(SceneRecordsTest, ViewModeReadBackwardsTakesThePreviousModeWithFifteenForNine) {
    struct CASE {
        std::uint8_t mode, previous;
        bool forward;
        std::string live;
        // What the replay is told, which differs from the mode the scene keeps when a 9 is read
        // backwards.
        int recorded;
    };
    // The second case is the special one: {15, 4, 9} read backwards goes back to mode 9, the
    // replay gets 15 and ViewMode still says 9. Read forwards, a 9 reaches the replay as 9.
    const CASE cases[] = {
        {9, 4, false, "mode 4", 4},
        {4, 9, false, "mode 15", 9},
        {9, 4, true, "mode 9", 9},
    };
    for (const CASE& c : cases) {
        replay_.calls.clear();
        EXPECT_TRUE(Handle({15, c.mode, c.previous}, c.forward));
        EXPECT_EQ(replay_.calls, std::vector<std::string>{c.live});
        EXPECT_EQ(scene_.ViewMode(), c.recorded);
    }
}

// The mode the viewer sees: the recorded one, the own choice while the own
// view is on (none without it), and the recorded one again after it.
TEST_F(SceneRecordsTest, TheLiveViewModeFollowsTheRecordAndTheViewersOwnChoice) {
    EXPECT_EQ(scene_.LiveViewMode(), 1);
    scene_.SelectOwnViewMode(7);
    EXPECT_EQ(scene_.LiveViewMode(), 1) << "no own choice without the own view";
    Handle({15, 2, 1}, true);
    EXPECT_EQ(scene_.LiveViewMode(), 2);
    // The own view goes on before the choice is made, since the choice of 7 above, made without
    // it, left the live mode as it was.
    scene_.SetOwnView(true);
    scene_.SelectOwnViewMode(8);
    Handle({15, 4, 2}, true);
    EXPECT_EQ(scene_.LiveViewMode(), 8) << "the record waits while the viewer steers";
    scene_.SetOwnView(false);
    EXPECT_EQ(scene_.LiveViewMode(), 4);
}

TEST_F(SceneRecordsTest, OwnViewKeepsTheRecordedStateUntilSwitchedOff) {
    scene_.SetOwnView(true);
    // Cleared after the switch, so that the empty list below speaks for the records alone.
    replay_.calls.clear();
    Handle({15, 3, 1}, true);
    // The fields count steps of 0.0001: 5000 is 0.5 and 62500 is 6.25. Read as a signed number,
    // 62500 would be -3036 and give -0.3036.
    Handle(Angles(16, 5000, 62500), true);
    Handle({21, 125, 0}, true);
    Handle({23, 0x10, 0x27}, true);  // zoom 10000
    Handle({11, 1}, true);
    EXPECT_TRUE(replay_.calls.empty());
    EXPECT_FLOAT_EQ(scene_.ViewValues(16)[0], 0.5f);
    EXPECT_FLOAT_EQ(scene_.ViewValues(16)[1], 6.25f) << "angles are unsigned, in [0, 2 pi)";
    EXPECT_FLOAT_EQ(scene_.ViewValues(21)[0], 12.5f);
    // Set while the own view is on, so the plane too is handed over only by the switch back: it is
    // the 4 in the last call expected below.
    scene_.SetWatchedPlane(4);
    scene_.SetOwnView(false);
    EXPECT_EQ(replay_.calls, (std::vector<std::string>{"mode 3", "view 16 0.5 6.25", "view 21 12.5 0",
                                                       "view 23 1 0", "in plane 1 4"}));
    // Off, the records reach the live view as they come.
    replay_.calls.clear();
    Handle(Angles(28, 40000, 20000), false);
    EXPECT_EQ(replay_.calls, std::vector<std::string>{"view 28 4 2"});
}

TEST_F(SceneRecordsTest, TextReadForwardsThenBackwardsLeavesTheLogAsItWas) {
    Handle(Text(25, 5, 1, "earlier"), true, 0);
    // Taken with one text already in the log, so reading back is also checked for not removing a
    // line too many.
    const auto before = texts_.lists;
    Handle(Text(25, 12, 1, "hello"), true, 125000);
    Handle(Text(32, 3, 1, "caption"), true, 130000);
    EXPECT_EQ(texts_.lists[1].back(), "hello");
    EXPECT_EQ(texts_.lists[0].back(), "caption") << "a comment goes to the first list";
    EXPECT_EQ(texts_.shown.back(), "3 caption");
    EXPECT_EQ(texts_.captions, std::vector<std::string>{"caption 130000"});
    // The second logged text came at 125000 ms, two whole minutes into a film whose clock starts
    // at minute 0.
    EXPECT_EQ(texts_.stamps[1], 2);
    // Undone in the opposite order, as a film read backwards meets them. Reading a text backwards
    // takes the last line off its list, and for the comment that is the first list again.
    Handle(Text(32, 3, 1, "caption"), false, 130000);
    Handle(Text(25, 12, 1, "hello"), false, 125000);
    EXPECT_EQ(texts_.lists, before);
}

TEST_F(SceneRecordsTest, TextStampIsTheFilmsTimeOfDay) {
    // The clock record holds both start minutes, the new one at byte 9 and the earlier one at byte
    // 19, so either direction finds its value in the record itself.
    BYTES clock(21, 0);
    clock[0] = 46;
    FILM::PutU16(clock.data() + 9, 1439);  // new start minute
    FILM::PutU16(clock.data() + 19, 600);  // the one before
    Handle(clock, true);
    // 120000 ms are two minutes and 1439 + 2 = 1441, which wraps at the 1440 minutes of a day to
    // 1.
    EXPECT_EQ(scene_.MinuteOfDay(120000), 1);
    EXPECT_EQ(replay_.calls.back(), "clock 0 0 1439");
    Handle(clock, false);
    // Read backwards the start is minute 600 again, and 60000 ms add one.
    EXPECT_EQ(scene_.MinuteOfDay(60000), 601);
}

TEST_F(SceneRecordsTest, TextWithoutItsZeroStaysWithinTheRecord) {
    // The letters take bytes 3 to 5, so byte 6 is the zero that ends them. Without it the reader
    // has to stop by the record's size.
    BYTES r = Text(25, 1, 0, "abc");
    r[6] = 'd';  // the zero overwritten
    Handle(r, true);
    EXPECT_EQ(texts_.shown.back(), "1 abcd");
}

TEST_F(SceneRecordsTest, TurretSelectionAndAim) {
    PLAIN_OWNER owner;
    FILM::ACTIVE_GUNS active;
    FILM::FILM_GUN turret(owner, active, {});
    // The key is the plane's number and then the turret's, so this turret is found only while
    // plane 2 is watched and turret 1 is selected.
    replay_.turrets[{2, 1}] = &turret;
    scene_.SetWatchedPlane(2);
    Handle({11, 1}, true);
    // Behind to the right: sine 0.6, the cosine's side in bit 15.
    const std::int16_t across = static_cast<std::int16_t>(0.6 * 32767 / std::numbers::pi);
    // The sine is scaled by 32767 / pi, so 0.6 is stored as 6258. The size of the cosine follows
    // from it, sqrt(1 - 0.36) = 0.8, and bit 15 of the first field makes it -0.8.
    const BYTES aim = Angles(177, 0x8000, static_cast<std::uint16_t>(across));

    Handle({178, 0xF1}, true);
    EXPECT_EQ(scene_.SelectedTurret(), -1);
    Handle(aim, true);
    EXPECT_EQ(turret.HorizontalSine(), 0.0f) << "no turret selected: nothing changes";

    // The same byte backwards gives its low nibble, 1, where forwards the high nibble 15 meant no
    // turret.
    Handle({178, 0xF1}, false);
    EXPECT_EQ(scene_.SelectedTurret(), 1);
    Handle(aim, true);
    EXPECT_NEAR(turret.HorizontalSine(), 0.6f, 1e-4f);
    EXPECT_NEAR(turret.HorizontalCosine(), -0.8f, 1e-3f);

    // Out of the plane the turret is not aimed.
    Handle({11, 1}, false);
    // This aim has a sine of 0, so the 0.6 still found afterwards shows that the record was not
    // applied.
    Handle(Angles(177, 0, 0), true);
    EXPECT_NEAR(turret.HorizontalSine(), 0.6f, 1e-4f);
}

// The selected turret reaches the view in the turret view: forwards the
// high nibble, backwards the low one (15: none); while the viewer's own
// view is on only the film keeps it, and switching it off hands it over.
TEST_F(SceneRecordsTest, TheSelectedTurretReachesTheViewUnlessTheViewerHasIt) {
    struct CASE {
        std::uint8_t pair;
        bool forward;
        bool ownView;
        int selected, handed;  // the film's and the view's (-2: not handed)
    };
    const CASE cases[] = {
        {0x21, true, false, 2, 2},    {0x21, false, false, 1, 1}, {0xF1, true, false, -1, -1},
        {0x1F, false, false, -1, -1}, {0x21, true, true, 2, -2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << int{c.pair} << (c.forward ? " forwards" : " backwards"));
        // A value no record gives, since -1 already means no turret; if it is still there, nothing
        // was handed over.
        replay_.selectedTurret = -2;
        scene_.SetOwnView(c.ownView);
        Handle({178, c.pair}, c.forward);
        EXPECT_EQ(scene_.SelectedTurret(), c.selected);
        EXPECT_EQ(replay_.selectedTurret, c.handed);
        // For the last case this is the switch that hands over turret 2. In the others the own
        // view was off already and the value stays.
        scene_.SetOwnView(false);
        EXPECT_EQ(replay_.selectedTurret, c.selected) << "the film's turret in the view again";
    }
}

TEST_F(SceneRecordsTest, SidesSoundsAndTheWorld) {
    // The last byte holds two sides: forwards the high nibble gives 2, backwards the low one gives
    // 1.
    Handle({24, 7, 0, 0x21}, true);
    Handle({24, 7, 0, 0x21}, false);
    Handle({45, 9}, true);
    Handle({45, 9}, false);
    // A sound record plays only forwards and in normal play, so of the three here just the first
    // sound, 9, is in the list.
    scene_.SetNormalPlay(false);
    Handle({45, 10}, true);
    EXPECT_EQ(replay_.calls, (std::vector<std::string>{"side 7 2", "side 7 1", "sound 9"}));
    // The world record carries the clock in its last ten bytes, and the clock has to reach the
    // replay before the world does. Normal play is still off here and does not hold it back.
    BYTES world(238, 0);
    world[0] = 10;
    FILM::PutU32(world.data() + 228, 5000);
    FILM::PutU32(world.data() + 232, 77);
    FILM::PutU16(world.data() + 236, 720);
    replay_.calls.clear();
    Handle(world, true);
    EXPECT_EQ(replay_.calls, (std::vector<std::string>{"clock 5000 77 720", "world"}));
}

TEST_F(SceneRecordsTest, PlacedCameraAxes) {
    const float position[3] = {10, -20, 30};
    const float forward[3] = {1, 0, 0}, up[3] = {0, 0, 1};
    // One buffer serves both records, as each is an opcode and nine packed bytes; the axes simply
    // overwrite the position.
    BYTES r(10);
    r[0] = 30;
    GAME::PackPositionFine(r.data() + 1, position);
    Handle(r, true);
    r[0] = 31;
    GAME::PackOrientation(r.data() + 1, forward, up);
    Handle(r, false);
    EXPECT_NEAR(replay_.cameraPosition[0], 10, 0.1);
    EXPECT_NEAR(replay_.cameraPosition[2], 30, 0.1);
    EXPECT_NEAR(replay_.axes[0][0], 1, 1e-3);
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0), so a swapped product would show as +1 here.
    EXPECT_NEAR(replay_.axes[2][1], -1, 1e-3) << "forward x up";
}

// True means that the opcode belongs to the scene, even if the record is then ignored: a mode
// without its previous one, a clock of 3 bytes instead of 21, a text claiming 200. False is for an
// opcode it does not know.
TEST_F(SceneRecordsTest, RecordsOfTheWrongSizeAreTakenAndSkipped) {
    EXPECT_TRUE(Handle({15, 3}, true));
    EXPECT_TRUE(Handle({46, 1, 2}, true));
    EXPECT_TRUE(Handle({25, 200, 0, 'x', 0, 200}, true));
    EXPECT_TRUE(replay_.calls.empty());
    EXPECT_TRUE(texts_.shown.empty());
    EXPECT_FALSE(Handle({100, 1}, true)) << "not a general record";
}

// The circular distance between two angles.
double AngleApart(double a, double b) {
    // Angles just either side of the wrap count as close: 0.00005 and 2 pi - 0.00005 differ by
    // almost a full turn, but the shorter way round is 0.0001.
    const double d = std::fmod(std::fabs(a - b), 2.0 * std::numbers::pi);
    return std::min(d, 2.0 * std::numbers::pi - d);
}

// View angles of any size are written reduced to [0, 2 pi) and read back
// within the field's step of the angle (0.0001, truncated; the float the
// film hands on adds its own rounding, under a millionth), whichever view
// records them.
TEST(FilmViewAngles, AnyAngleReplaysModuloTwoPi) {
    // Each of the three values stands once as first and once as second angle. Reduced, 6.7 becomes
    // about 0.4168 and -0.01 about 6.2732.
    std::vector<std::pair<float, float>> angles = {{4.0f, 6.7f}, {6.7f, -0.01f}, {-0.01f, 4.0f}};
    // An orbit of three turns, its heading grown frame by frame as a view makes it.
    float heading = 0.0f;
    // Steps of 0.14 pass 6 pi, about 18.85, after some 135 frames. The second angle stays negative
    // throughout, so it has to be wrapped upwards every time.
    for (int frame = 0; heading < 3.0f * 2.0f * std::numbers::pi_v<float>; ++frame) {
        heading += 0.02f * 7.0f;
        angles.emplace_back(heading, -0.5235988f + 0.001f * static_cast<float>(frame % 50));
    }
    for (const std::uint8_t op : {16, 17, 18, 19, 20, 28}) {
        TESTING::SCRATCH_FOLDER folder{"film-angles"};
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/a.Vex", 1, 0));
        for (const auto& [first, second] : angles) {
            if (op == 28)
                writer.WriteExternalViewAngles(first, second);
            else
                writer.WriteViewAngles(op, first, second);
        }
        ASSERT_TRUE(writer.Finish(""));
        FILM_TESTING::RECORDING_REPLAY replay;
        FILM::SCENE_RECORDS scene{replay, nullptr};
        std::size_t at = 0;
        for (const auto& record : FILM_TEST::Records(folder.Get("a.Vex"))) {
            // The film holds other records besides the angles, and these must not advance the
            // index into the expected pairs.
            if (record[0] != op)
                continue;
            ASSERT_TRUE(scene.Handle(record, true, 0));
            // Has to stop the test, since the next line indexes with it.
            ASSERT_LT(at, angles.size());
            const auto [first, second] = angles[at++];
            for (int i = 0; i < 2; ++i) {
                const float read = scene.ViewValues(op)[static_cast<std::size_t>(i)];
                EXPECT_GE(read, 0.0f);
                EXPECT_LT(read, 2.0f * std::numbers::pi_v<float>);
                EXPECT_LE(AngleApart(read, i == 0 ? first : second), 1e-4 + 1e-6)
                    << "record " << int{op} << " angle " << (i == 0 ? first : second);
            }
        }
        // Catches angles the writer left out, which the loop alone would not notice if they were
        // the last ones.
        EXPECT_EQ(at, angles.size());
    }
}

TEST(FilmGeneralRecordsTest, PlayerPlaneIsWatchedAndGunRecordsReachTheirGun) {
    FILM_TESTING::RECORDING_REPLAY replay;
    PLAIN_OWNER owner;
    // Bytes 1 and 43 both hold 43, the index of the record's last byte, and byte 2 is the plane's
    // number. The same bytes written twice make the plane and then remove it.
    BYTES birth(44, 0);
    birth[0] = 12;
    birth[1] = 43;
    birth[2] = 6;
    birth[3] = 0x80;
    birth[43] = 43;
    // A film: fire from gun 0x0102 and from an owner without guns, the
    // player's plane born, then gone.
    TESTING::SCRATCH_FOLDER folder("film_general");
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/g.Vex", 1, 0));
    writer.NextFrame();
    // The gun's number is stored low byte first: 0x02, 0x01 is gun 0x0102. The replay has no gun
    // for 0x0103, and that record must pass without effect.
    const std::uint8_t fire[3] = {167, 0x02, 0x01}, other[3] = {167, 0x03, 0x01};
    ASSERT_TRUE(writer.WriteRecordBytes(fire, 3));
    ASSERT_TRUE(writer.WriteRecordBytes(other, 3));
    ASSERT_TRUE(writer.WriteRecordBytes(birth.data(), birth.size()));
    writer.NextFrame();
    writer.NextFrame();
    ASSERT_TRUE(writer.WriteRecordBytes(birth.data(), birth.size()));
    ASSERT_TRUE(writer.Finish(""));

    FILM::FILM film(replay);
    // Built on the film's own list of active guns, so the film has to exist first and, being
    // declared earlier, is destroyed after the gun.
    FILM::FILM_GUN gun(owner, film.Guns(), FILM::GunSounding(1, 100));
    replay.guns[0x0102] = &gun;
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("g.Vex")));
    film.Step();
    EXPECT_TRUE(gun.Firing());
    EXPECT_TRUE(film.Guns().Contains(&gun));
    EXPECT_EQ(film.Scene().WatchedPlane(), 6);
    film.Step();
    EXPECT_EQ(film.Scene().WatchedPlane(), -1);
    // Compared before playing back, which may add calls of its own.
    EXPECT_EQ(replay.calls, (std::vector<std::string>{"create 6", "destroy 6"}));
    FILM_TEST::PlayBack(film);
    EXPECT_FALSE(gun.Firing()) << "read backwards, the start of fire stops the gun";
    EXPECT_FALSE(film.Guns().Contains(&gun));
}

// Record 182 starts a scene's guns and 183 stops them, each the other
// played backwards; the record still reaches the replay as it is.
TEST(FilmGeneralRecordsTest, ScenesGunsStartAndStopByTheirRecordsEitherWay) {
    FILM_TESTING::RECORDING_REPLAY replay;
    TESTING::SCRATCH_FOLDER folder("film_scene_guns");
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/s.Vex", 1, 0));
    writer.NextFrame();
    writer.WriteRec182(0x0107);
    writer.NextFrame();
    writer.WriteRec183(0x0107);
    ASSERT_TRUE(writer.Finish(""));

    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("s.Vex")));
    using GUNS = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(replay.sceneGuns, (GUNS{{0x0107, true}, {0x0107, false}}));
    EXPECT_NE(std::find(replay.calls.begin(), replay.calls.end(), "record 182 fwd"), replay.calls.end());
    // Emptied so that the second comparison sees only the backward run.
    replay.sceneGuns.clear();
    FILM_TEST::PlayBack(film);
    EXPECT_EQ(replay.sceneGuns, (GUNS{{0x0107, true}, {0x0107, false}})) << "183 starts, then 182 stops";
}

}  // namespace
