/*
 * Checks how planes are written to a film and what playing it does with them. The first tests
 * compare the records one state write adds, got through StateRecords from a sample before and a
 * sample after; most later ones write a short film to a scratch folder, play it through FILM::FILM
 * into a RECORDING_REPLAY, and often turn round and play back. The number a birth returns ties a
 * plane's later records together, and a death frees it. The last tests follow a plane standing on
 * a floating airfield, noting the deck the film has it on after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/reader/film.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM::PLANE_SAMPLE;
using FILM_TEST::BYTES;
using FILM_TEST::Records;

// Full gear, 1.0, is a rest value (byte 255). Cases change a copy and leave the other fields
// equal, so that only the changed ones can make records.
PLANE_SAMPLE Plane() {
    PLANE_SAMPLE plane;
    plane.flightStep = 10;
    plane.gear = {1.0f, 1.0f, 1.0f};
    return plane;
}

// The records one state write makes after before was written (on a frame
// that records its tick), the plane born and settled with before.
std::vector<BYTES> StateRecords(const PLANE_SAMPLE& before, const PLANE_SAMPLE& after) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    if (!writer.Open(folder.Path() + "/p.Vex", 1, 0))
        return {};
    writer.NextFrame();
    const int n = writer.WritePlaneBirth(before);
    // Uses up the records a first state write makes, so that the later write shows only the step
    // from before to after.
    writer.WritePlaneState(n, before, false, false);
    writer.NextFrame();
    writer.NextFrame();
    // The counts before and after the write serve as indexes into the finished file's records,
    // whatever Finish adds behind them.
    const std::uint32_t from = writer.RecordCount();
    writer.WritePlaneState(n, after, false, false);
    const std::uint32_t to = writer.RecordCount();
    writer.Finish("");
    const std::vector<BYTES> records = Records(folder.Get("p.Vex"));
    return std::vector<BYTES>(records.begin() + from, records.begin() + to);
}

std::vector<int> Opcodes(const std::vector<BYTES>& records) {
    std::vector<int> opcodes;
    for (const BYTES& record : records) opcodes.push_back(record[0]);
    return opcodes;
}

TEST(FilmPlaneState, PositionRecordsFollowTheMoveAndTheVelocity) {
    struct CASE {
        const char* what;
        std::array<float, 3> move;
        std::array<float, 3> velocityBefore;
        std::array<float, 3> velocityAfter;
        std::uint32_t steps;
        std::vector<int> opcodes;
    };
    const std::array<float, 3> v{5.0f, 5.0f, 5.0f};
    const std::array<float, 3> zero{};
    // With the velocity word unchanged the move picks the record, once two flight steps have
    // passed: 96 up to 1.27 (127 hundredths, one signed byte), 95 up to 327.65, and 14 beyond
    // that. A changed word is written even with no step passed, as 99 without a move, 98 with a
    // small one or 97 with a far one; leaving zero velocity puts 118 first. 5.25 against 5.0 is
    // too little to count as a change.
    const CASE cases[] = {
        {"0.01 on one axis", {0.01f, 0, 0}, v, v, 2, {96}},
        {"1.27 on every axis", {1.27f, 1.27f, -1.27f}, v, v, 2, {96}},
        {"under 0.01 everywhere", {0.005f, -0.005f, 0.009f}, v, v, 2, {}},
        {"1.28", {1.28f, 0, 0}, v, v, 2, {95}},
        {"327.65", {0, -327.65f, 0}, v, v, 5, {95}},
        {"beyond 327.65", {0, 0, 328.0f}, v, v, 2, {14}},
        {"one step only", {1.0f, 0, 0}, v, v, 1, {}},
        {"changed word, no move", {0, 0, 0}, v, {9, 5, 5}, 0, {99}},
        {"changed word, 2", {2.0f, 0, 0}, v, {9, 5, 5}, 0, {98}},
        {"changed word, 400", {400.0f, 0, 0}, v, {9, 5, 5}, 0, {97}},
        {"from zero velocity", {0, 0, 0}, zero, v, 1, {118, 99}},
        {"lowest bits only", {0.5f, 0, 0}, v, {5.25f, 5.2f, 5.0f}, 2, {96}},
    };
    for (const CASE& c : cases) {
        PLANE_SAMPLE before = Plane();
        before.velocity = c.velocityBefore;
        PLANE_SAMPLE after = before;
        after.velocity = c.velocityAfter;
        after.flightStep += c.steps;
        for (int i = 0; i < 3; ++i) after.position[i] += c.move[i];
        const std::vector<BYTES> records = StateRecords(before, after);
        EXPECT_EQ(Opcodes(records), c.opcodes) << c.what;
        // A record of another length than its opcode's would put a reader that steps by length off
        // all that follows.
        for (const BYTES& record : records)
            EXPECT_EQ(record.size(), static_cast<std::size_t>(FILM::RecordLength(record[0]))) << c.what;
    }
}

TEST(FilmPlaneState, DeltaRecordsHoldTheMoveInHundredths) {
    PLANE_SAMPLE before = Plane();
    PLANE_SAMPLE after = before;
    after.flightStep += 2;
    // In hundredths these are 127, -50 and 2; -50 as a byte is 0xCE, and 127 is the most one
    // signed byte holds.
    after.position = {1.27f, -0.5f, 0.02f};
    const std::vector<BYTES> small = StateRecords(before, after);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(BYTES(small[0].begin() + 11, small[0].end()), (BYTES{127, 0xCE, 2}));
    // -300 is -30000 hundredths, too much for a byte, so all three go as 16 bits, low byte first:
    // -30000 is 0x8AD0, written D0 8A, and 2.0 is 200, 0.
    after.position = {-300.0f, 2.0f, 0.0f};
    const std::vector<BYTES> wide = StateRecords(before, after);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(BYTES(wide[0].begin() + 11, wide[0].end()), (BYTES{0xD0, 0x8A, 200, 0, 0, 0}));
}

TEST(FilmPlaneState, RestValuesComeFirstWhenAValueLeavesThem) {
    struct CASE {
        const char* what;
        void (*set)(PLANE_SAMPLE&, float);
        float before, after;
        std::vector<BYTES> expected;  // without the film number byte
    };
    auto gear = [](PLANE_SAMPLE& p, float v) { p.gear = {v, v, v}; };
    auto lever = [](PLANE_SAMPLE& p, float v) { p.lever = v; };
    auto flaps = [](PLANE_SAMPLE& p, float v) { p.flaps = v; };
    // Gear moves of less than 5 in 255 are left out (to 251, and 100 to 103), but arriving at 0 is
    // written even from 3. Leaving 0 or the full value first writes that rest value again, then
    // the new one. The lever goes in hundredths, cut and not rounded: 0.075 gives 7.
    const CASE cases[] = {
        {"gear 255 to 251", gear, 1.0f, 251 / 255.0f, {}},
        {"gear 255 to 250", gear, 1.0f, 250 / 255.0f, {{106, 255}, {106, 250}}},
        {"gear 3 to 0", gear, 3 / 255.0f, 0.0f, {{106, 0}}},
        {"gear 100 to 103", gear, 100 / 255.0f, 103 / 255.0f, {}},
        {"lever 0 to 7", lever, 0.0f, 0.075f, {{102, 0}, {102, 7}}},
        {"lever 7 to 9", lever, 0.075f, 0.095f, {{102, 9}}},
        {"lever 100 to 50", lever, 1.0f, 0.5f, {{102, 100}, {102, 50}}},
        {"flaps 0 to 10", flaps, 0.0f, 10.5f / 255.0f, {{107, 0}, {107, 10}}},
    };
    for (const CASE& c : cases) {
        PLANE_SAMPLE before = Plane();
        c.set(before, c.before);
        PLANE_SAMPLE after = before;
        c.set(after, c.after);
        std::vector<BYTES> records = StateRecords(before, after);
        // Byte 1 is the film number; taking it out lets the expected bytes be opcode and value
        // alone.
        for (BYTES& record : records) record.erase(record.begin() + 1);
        EXPECT_EQ(records, c.expected) << c.what;
    }
    // Legs that differ go as one record of the three.
    PLANE_SAMPLE before = Plane();
    PLANE_SAMPLE after = before;
    // Equal legs share the one-byte record 106; here the middle leg differs, so 119 carries three
    // bytes, again the rest values first. Half of 255 is 127.5 and goes up to 128.
    after.gear = {1.0f, 0.5f, 1.0f};
    std::vector<BYTES> records = StateRecords(before, after);
    for (BYTES& record : records) record.erase(record.begin() + 1);
    EXPECT_EQ(records, (std::vector<BYTES>{{119, 255, 255, 255}, {119, 255, 128, 255}}));
}

TEST(FilmPlanes, NumbersGoToThePlayerFromZeroAndToOthersFromOne) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    PLANE_SAMPLE other = Plane();
    PLANE_SAMPLE player = Plane();
    player.player = true;
    EXPECT_EQ(writer.WritePlaneBirth(other), 1);
    EXPECT_EQ(writer.WritePlaneBirth(player), 0);
    EXPECT_EQ(writer.WritePlaneBirth(player), 2) << "a second player plane takes the lowest free";
    // Fills 3 to 254. With 0, 1 and 2 taken that is the whole range; 255 is not given out.
    for (int n = 3; n <= 254; ++n) ASSERT_EQ(writer.WritePlaneBirth(other), n);
    EXPECT_EQ(writer.WritePlaneBirth(other), -1) << "254 others recorded: no number left";
    writer.WritePlaneDeath(7, other, false);
    EXPECT_FALSE(writer.PlaneRecorded(7));
    EXPECT_EQ(writer.WritePlaneBirth(other), 7);
    writer.WritePlaneDeath(-1, other, true);  // unrecorded: nothing
    // 255 lies outside the numbers births give, and like -1 it has to be ignored rather than used
    // as an index.
    writer.WritePlaneState(255, other, true, true);
    EXPECT_TRUE(writer.Finish(""));
}

TEST(FilmPlanes, ABirthHoldsTypePositionBlockStepAndTheCutName) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    PLANE_SAMPLE plane = Plane();
    plane.player = true;
    plane.typeIndex = 42;
    plane.ownerName = std::string(40, 'p');
    plane.camp = 3;
    plane.defaultCamp = 1;
    plane.flightBlock.fill(0xAB);
    plane.flightStep = 0x01020304;
    ASSERT_EQ(writer.WritePlaneBirth(plane), 0);
    writer.Finish("");
    const std::vector<BYTES> records = Records(folder.Get("p.Vex"));
    ASSERT_GE(records.size(), 3u);
    // Record 1, as the film has one record before the birth. The length byte is 42 plus the name's
    // length: 41 bytes come before the name, then 31 letters, the zero and the closing length
    // byte, 74 in all with 73 at both places.
    const BYTES& birth = records[1];
    ASSERT_EQ(birth.size(), 74u);
    EXPECT_EQ(birth[1], 73);
    EXPECT_EQ(birth[73], 73);
    EXPECT_EQ(birth[2], 0);
    EXPECT_EQ(birth[3], 42 | 0x80);
    // The parentheses matter: BYTES(24, 0xAB) is 24 equal bytes, while braces would make a list of
    // two.
    EXPECT_EQ(BYTES(birth.begin() + 13, birth.begin() + 37), BYTES(24, 0xAB));
    EXPECT_EQ(FILM::GetU32(&birth[37]), 0x01020304u);
    EXPECT_EQ(std::string(birth.begin() + 41, birth.begin() + 73), std::string(31, 'p') + '\0');
    EXPECT_EQ(records[2], (BYTES{13, 0, 3})) << "the camp differs from the type's";
}

TEST(FilmPlanes, PlayingOverBirthAndDeathEitherWayKeepsTheTable) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    PLANE_SAMPLE plane = Plane();
    writer.NextFrame();
    const int n = writer.WritePlaneBirth(plane);
    writer.NextFrame();
    writer.NextFrame();
    plane.position[0] += 3.0f;
    plane.flightStep += 2;
    plane.lever = 0.5f;
    // State and death fall in one frame, in this order; backwards the death is read first, so the
    // plane exists again when its state record comes.
    writer.WritePlaneState(n, plane, false, false);
    writer.WritePlaneDeath(n, plane, true);
    writer.NextFrame();
    writer.NextFrame();
    ASSERT_TRUE(writer.Finish(""));

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("p.Vex")));
    EXPECT_FALSE(film.PlaneExists(n));
    film.Step();
    EXPECT_TRUE(film.PlaneExists(n));
    film.Step();
    EXPECT_FALSE(film.PlaneExists(n)) << "died";
    film.SetDirection(false, 0);
    film.Step();
    EXPECT_TRUE(film.PlaneExists(n)) << "the death read backwards brings it back";
    EXPECT_EQ(replay.calls.back().substr(0, 6), "plane ") << "then its final state, backwards";
    film.Step();
    EXPECT_FALSE(film.PlaneExists(n)) << "the birth read backwards removes it";
    EXPECT_EQ(replay.calls.back(), "destroy 1");
    // One birth from each direction: the first from the birth record, the second made by the death
    // read backwards, which therefore has to give the place 3.0 and not the 0 of the birth.
    ASSERT_EQ(replay.births.size(), 2u);
    EXPECT_NEAR(replay.births[1].position[0], 3.0f, 0.05f) << "recreated where it died";
}

// Record 105 switches the ghost look on forwards and off backwards; only
// the player's plane born while it is on is born a ghost.
TEST(FilmPlanes, TheGhostLookFollowsRecord105EitherWayAndReachesThePlayersBirth) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    PLANE_SAMPLE player = Plane();
    player.player = true;
    const PLANE_SAMPLE other = Plane();
    writer.NextFrame();
    const int first = writer.WritePlaneBirth(player);
    writer.NextFrame();
    // The switch is written before the death. Read backwards the death comes first, so the plane
    // it brings back meets the look still on, though the same plane was born without it.
    writer.WriteRec105();
    writer.WritePlaneDeath(first, player, true);
    writer.NextFrame();
    writer.WritePlaneBirth(player);
    writer.WritePlaneBirth(other);
    writer.NextFrame();
    ASSERT_TRUE(writer.Finish(""));

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("p.Vex")));
    EXPECT_TRUE(film.GhostLook());
    ASSERT_EQ(replay.births.size(), 3u);
    EXPECT_FALSE(replay.births[0].ghost) << "born before the switch";
    EXPECT_TRUE(replay.births[1].ghost);
    EXPECT_FALSE(replay.births[2].ghost) << "not the player's";
    EXPECT_EQ(std::count(replay.calls.begin(), replay.calls.end(), "ghost on"), 1);

    FILM_TEST::PlayBack(film);
    EXPECT_FALSE(film.GhostLook());
    EXPECT_EQ(std::count(replay.calls.begin(), replay.calls.end(), "ghost off"), 1);
    // Backwards only the one death makes a plane; the births read back remove theirs, so the count
    // goes from 3 to 4.
    ASSERT_EQ(replay.births.size(), 4u) << "the first plane's death read backwards";
    EXPECT_TRUE(replay.births[3].ghost) << "the look is still on when its death is read back";
}

// A hit on a film plane (record 33) reaches the replay forwards with its
// kind, debris bit, sound and point in the plane's axes (to the packing's
// steps); backwards, or on a plane not there, nothing.
TEST(FilmPlanes, APlanesHitsReachTheReplayForwardsOnly) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    writer.NextFrame();
    const int n = writer.WritePlaneBirth(Plane());
    writer.NextFrame();
    FILM::HIT_SAMPLE hit;
    hit.number = n;
    hit.kind = 5;
    hit.withObject = true;
    hit.sound = 7;
    hit.point = {1.25f, -3.5f, 0.8f};
    writer.WriteHit(hit);
    hit.kind = 2;
    hit.withObject = false;
    hit.point = {-0.5f, 2.0f, -0.4f};
    writer.WriteHit(hit);
    writer.NextFrame();
    ASSERT_TRUE(writer.Finish(""));

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("p.Vex")));
    ASSERT_EQ(replay.hits.size(), 2u);
    EXPECT_EQ(replay.hits[0].kind, 5);
    EXPECT_TRUE(replay.hits[0].debris);
    EXPECT_EQ(replay.hits[0].sound, 7);
    EXPECT_NEAR(replay.hits[0].point[0], 1.25f, 0.01f);
    EXPECT_NEAR(replay.hits[0].point[1], -3.5f, 0.02f);
    EXPECT_NEAR(replay.hits[0].point[2], 0.8f, 0.04f);
    EXPECT_EQ(replay.hits[1].kind, 2);
    EXPECT_FALSE(replay.hits[1].debris);
    EXPECT_NEAR(replay.hits[1].point[2], -0.4f, 0.04f);

    FILM_TEST::PlayBack(film);
    EXPECT_EQ(replay.hits.size(), 2u) << "played backwards, hits show nothing";
}

TEST(FilmPlanes, RecordsForPlanesThatAreNotThereAreSkipped) {
    // The film is put together by hand, since the writer gives out no number 255 and writes
    // nothing for planes it does not hold: 16 bytes of stream header, the film header with its
    // signature from byte 1, then the records.
    FILM::HEADER header{};
    std::copy_n(FILM::kFilmSignature, 15, header.begin() + 1);
    FILM::PutU16(header.data() + 16, 11);
    std::uint8_t streamHeader[16];
    FILM::MakeStreamHeader(streamHeader, 3, 5);
    std::string bytes(reinterpret_cast<const char*>(streamHeader), 16);
    bytes.append(reinterpret_cast<const char*>(header.data()), header.size());
    // Well formed for an empty name, 43 bytes with 42 in byte 1 and at the end, so that its number
    // 255 is what gets it skipped.
    BYTES birth255(43, 0);
    birth255[0] = 12;
    birth255[1] = 42;
    birth255[2] = 255;
    birth255[42] = 42;
    // The record 1 before and after bounds what a step reads; the ones between name planes 5, 255
    // and 9, none of them born.
    for (const BYTES& record :
         {BYTES{1}, BYTES{100, 5, 8}, BYTES{100, 255, 8}, birth255, BYTES{113, 9}, BYTES{1}})
        bytes.append(record.begin(), record.end());
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, bytes));
    EXPECT_EQ(film.Step(), 1);
    film.SetDirection(false, 0);
    EXPECT_EQ(film.Step(), 1);
    EXPECT_TRUE(replay.calls.empty());
}

// Every cut and every flipped byte of a film with planes plays either way
// without a crash, and the replayed objects never hear of a plane that was
// not born.
TEST(FilmPlanes, DamagedFilmsPlayWithoutNamingPlanesThatAreNotThere) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    PLANE_SAMPLE plane = Plane();
    plane.ownerName = "pilot";
    writer.NextFrame();
    const int a = writer.WritePlaneBirth(plane);
    for (int frame = 0; frame < 6; ++frame) {
        writer.NextFrame();
        plane.position[0] += 2.0f;
        plane.flightStep += 1;
        plane.lever = frame * 0.1f;
        writer.WritePlaneState(a, plane, false, false);
    }
    writer.WritePlaneDeath(a, plane, true);
    ASSERT_TRUE(writer.Finish(""));
    const std::string film = folder.Get("p.Vex");

    // Keeps its own list of living planes and counts breaches instead of failing on the spot, so
    // play can hand back one number for each damaged film. Numbers 0 to 254 have a bit;
    // bitset::test throws on one beyond them.
    struct CHECKING : FILM_TESTING::RECORDING_REPLAY {
        std::bitset<255> alive;
        int faults = 0;
        void CreatePlane(const PLANE_BIRTH& birth) override {
            // || binds tighter than ?:, so a birth counts one fault if the plane is already alive
            // or its name is longer than 31, the length the writer cuts names to.
            faults += alive.test(static_cast<std::size_t>(birth.number)) || birth.name.size() > 31 ? 1 : 0;
            alive.set(static_cast<std::size_t>(birth.number));
        }
        void DestroyPlane(int number, bool) override {
            faults += alive.test(static_cast<std::size_t>(number)) ? 0 : 1;
            alive.reset(static_cast<std::size_t>(number));
        }
        void PlaneRecord(int number, RECORD record, bool) override {
            faults += alive.test(static_cast<std::size_t>(number)) ? 0 : 1;
            // The replay must get exactly one whole record: the size worked out from its bytes has
            // to equal the size handed over.
            faults += FILM::RecordSize(record.data(), record.size()) == record.size() ? 0 : 1;
        }
        void Record(RECORD record, bool) override {
            faults += FILM::RecordSize(record.data(), record.size()) == record.size() ? 0 : 1;
        }
    };
    auto play = [](const std::string& bytes) {
        CHECKING replay;
        FILM::FILM film(replay);
        // A film that does not open counts no fault: refusing damaged bytes is a right outcome
        // here.
        if (film.OpenBytes(bytes, 40)) {
            film.Start();
            // The bound of 100 steps ends the run even if damage keeps the film from reaching its
            // end.
            for (int i = 0; i < 100 && !film.AtEnd(); ++i) film.Step();
            film.SetDirection(false, 0);
            for (int i = 0; i < 100 && !film.AtEnd(); ++i) film.Step();
        }
        return replay.faults;
    };
    for (std::size_t cut = 0; cut < film.size(); ++cut)
        ASSERT_EQ(play(film.substr(0, cut)), 0) << "cut at " << cut;
    // Starts behind the 16 bytes of stream header. 12 is the opcode of a plane's birth and 255 the
    // first number without a plane, so these values can make births and bad numbers out of other
    // bytes.
    for (std::size_t at = 16; at < film.size(); ++at) {
        for (const std::uint8_t value :
             {std::uint8_t{0}, std::uint8_t{12}, std::uint8_t{'x'}, std::uint8_t{255}}) {
            std::string damaged = film;
            damaged[at] = static_cast<char>(value);
            ASSERT_EQ(play(damaged), 0) << "byte " << at << " made " << int{value};
        }
    }
}

// A plane on a floating airfield's deck: taken onto it (121), its place in
// the deck's frame (124) and its axes (125) each written again only once a
// component moved by more than 0.1, released (122); standing on a deck the
// film has it on none (as when the film began there), taken onto it first.
// The film hands them to its plane's replay in that order with the place as
// written.
TEST(FilmPlanes, ADeckPassengersPlaceAndAxesAreWrittenAsTheyMoveAndReachTheReplay) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    writer.NextFrame();
    const int n = writer.WritePlaneBirth(Plane());
    writer.NextFrame();
    writer.WriteRec121(7, n);
    const float forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    const float turned[3] = {0.2f, 0.98f, 0.0f};
    const struct {
        float place[3];
        const float* forward;
    } steps[] = {
        {{2.0f, -30.0f, 1.5f}, forward},    // both: the first after the taking
        {{2.05f, -30.05f, 1.5f}, forward},  // nothing: within 0.1
        {{2.0f, -29.5f, 1.5f}, forward},    // the place
        {{2.0f, -29.5f, 1.5f}, turned},     // the axes
    };
    for (const auto& s : steps) {
        writer.NextFrame();
        writer.WriteDeckPassenger(7, n, s.place, s.forward, up);
    }
    writer.NextFrame();
    writer.WriteRec122(7, n);
    EXPECT_FALSE(writer.PlaneOnDeck(n));
    writer.NextFrame();
    // No WriteRec121 here: the writer has the plane on no deck and so writes 121 for airfield 8
    // itself.
    writer.WriteDeckPassenger(8, n, steps[0].place, forward, up);
    EXPECT_TRUE(writer.PlaneOnDeck(n));
    writer.WriteDeckPassenger(7, n + 1, steps[0].place, forward, up);  // no plane of that number
    writer.NextFrame();
    ASSERT_TRUE(writer.Finish(""));

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, folder.Get("p.Vex")));
    std::vector<BYTES> deck;
    for (const BYTES& record : replay.records)
        if (record[0] == 121 || record[0] == 122 || record[0] == 124 || record[0] == 125)
            deck.push_back(record);
    std::vector<int> opcodes;
    for (const BYTES& record : deck) opcodes.push_back(record[0]);
    // By call: 121 from the taking, 124 and 125 from the first step, nothing from the second, 124
    // from the third, 125 from the fourth, 122 from the release, and the last three from the one
    // call for airfield 8.
    EXPECT_EQ(opcodes, (std::vector<int>{121, 124, 125, 124, 125, 122, 121, 124, 125}));
    ASSERT_EQ(deck.size(), 9u);
    EXPECT_EQ(deck[6][1], 8);
    EXPECT_EQ(deck[0][1], 7);
    EXPECT_EQ(deck[0][2], n);
    float place[3];
    GAME::UnpackOffsetShort(deck[3].data() + 2, place);
    EXPECT_NEAR(place[0], 2.0f, 0.03f);
    EXPECT_NEAR(place[1], -29.5f, 0.03f);
    EXPECT_NEAR(place[2], 1.5f, 0.03f);
    float axis[3];
    GAME::UnpackDirection(deck[4].data() + 2, axis);
    EXPECT_NEAR(axis[0], 0.2f, 0.02f);
}

}  // namespace

namespace {

// The film plane's deck place as the film holds it after each step: the
// airfield (-1 none) and the place's along component.
struct DECK_SEEN {
    int airfield;
    float along;
    // Places come back from packed bytes, so along may be off by less than 0.05; the airfield must
    // be the same.
    bool operator==(const DECK_SEEN& other) const {
        return airfield == other.airfield && std::fabs(along - other.along) < 0.05f;
    }
};

void NoteDeck(const FILM::FILM& film, int plane, std::vector<DECK_SEEN>& seen) {
    const FILM::FILM_FLOAT_AF* deck = film.Ships().Airfields().DeckOf(plane);
    // With no deck the place is put as 0, so two such notes are equal. Passenger's result is used
    // unchecked, as DeckOf has just named this deck for the plane.
    const DECK_SEEN now{deck != nullptr ? deck->Id() : -1,
                        deck != nullptr ? deck->Passenger(plane)->spot[1] : 0.0f};
    // Only changes are noted: a plane staying in one place for many steps gives one entry, so the
    // lists compared do not depend on the number of steps.
    if (seen.empty() || !(seen.back() == now))
        seen.push_back(now);
}

// The plane's deck places seen while the film plays on to its end, the
// look told of every step.
std::vector<DECK_SEEN> DeckPlacesPlayingOn(FILM::FILM& film, int plane,
                                           const std::function<void()>& look = {}) {
    std::vector<DECK_SEEN> seen;
    while (!film.AtEnd()) {
        // Noting after the step means that what is made and undone within one step is not seen.
        film.Step();
        NoteDeck(film, plane, seen);
        if (look)
            look();
    }
    return seen;
}

// A plane on a carrier's deck in the film played: on the deck of the ship's
// airfield from 121, at the place and axes 124 and 125 last gave, off it at
// 122; played back, on it again at the last place it had and off it
// before the taking. A deck record naming an airfield the film does not hold takes
// the plane onto no deck.
TEST(FilmPlanes, APlaneStandsOnItsCarriersDeckFromTakenToReleasedEitherWay) {
    TESTING::SCRATCH_FOLDER folder{"film-plane"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
    FILM::SHIP_SAMPLE ship;
    ship.typeId = 9;
    ship.speed = 10.0f;
    // The ship brings airfield 7 into the film with its birth, so it is written before the plane
    // is put on that deck.
    ship.airfield = 7;
    const float forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
    const float turned[3] = {0.6f, 0.8f, 0.0f};
    const float place[3] = {2.0f, -30.0f, 1.5f}, later[3] = {2.0f, -10.0f, 1.5f};
    writer.NextFrame();
    ASSERT_EQ(writer.WriteShipBirth(ship), 0);
    const int n = writer.WritePlaneBirth(Plane());
    for (int frame = 0; frame < 12; ++frame) {
        writer.NextFrame();
        writer.NextFrame();
        if (frame == 1) {
            writer.WriteRec121(9, n);  // no airfield 9 in the film
            writer.WriteRec122(9, n);
        }
        if (frame == 3)
            writer.WriteDeckPassenger(7, n, place, forward, up);
        if (frame == 6)
            writer.WriteDeckPassenger(7, n, later, turned, up);
        if (frame == 9)
            writer.WriteRec122(7, n);
    }
    ASSERT_TRUE(writer.Finish(""));

    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("p.Vex")));
    bool turnedSeen = false;
    EXPECT_EQ(DeckPlacesPlayingOn(
                  film, n,
                  [&] {
                      // The axes are not part of the notes, so the turn to 0.6 is looked for while
                      // the plane is still on the deck.
                      if (const FILM::FILM_FLOAT_AF* deck = film.Ships().Airfields().DeckOf(n))
                          turnedSeen = turnedSeen || std::fabs(deck->Passenger(n)->forward[0] - 0.6f) < 0.01f;
                  }),
              (std::vector<DECK_SEEN>{{-1, 0.0f}, {7, -30.0f}, {7, -10.0f}, {-1, 0.0f}}));
    EXPECT_TRUE(turnedSeen);
    ASSERT_NE(film.Ships().Airfields().FindFilmFloatAirfield(7), nullptr);
    EXPECT_EQ(film.Ships().Airfields().FindFilmFloatAirfield(7)->Ship(), 0);

    // Played back, -30 is not seen: between the two deck writes the plane keeps -10, the place
    // read last, and the record with -30 is read in the same step as the taking, which puts the
    // plane off the deck.
    film.SetDirection(false, 0);
    // The taking's place and the taking play back in one tick.
    EXPECT_EQ(DeckPlacesPlayingOn(film, n), (std::vector<DECK_SEEN>{{-1, 0.0f}, {7, -10.0f}, {-1, 0.0f}}));
}

// An airfield destroyed with planes on its deck takes them off with it;
// played back over its destruction it is made again with them standing
// where they stood, and back over its making it is gone before they were
// taken on. Each way an airfield goes: an offline carrier's (88 made, 90
// gone with the ship) and one recorded on its own (93 made and gone, its
// ship type kept).
TEST(FilmPlanes, AnAirfieldMadeAgainBackwardsCarriesThePlanesItWentWith) {
    struct CASE {
        const char* what;
        bool onShip;
    };
    for (const CASE& c : {CASE{"an offline carrier's", true}, CASE{"one on its own", false}}) {
        SCOPED_TRACE(c.what);
        TESTING::SCRATCH_FOLDER folder{"film-plane"};
        FILM::WRITER writer;
        ASSERT_TRUE(writer.Open(folder.Path() + "/p.Vex", 1, 0));
        FILM::SHIP_SAMPLE ship;
        ship.typeId = 9;
        ship.airfield = 7;
        const float forward[3] = {0.0f, 1.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
        const float place[3] = {2.0f, -30.0f, 1.5f}, where[2] = {800.0f, -1600.0f};
        int carrier = -1, n = -1;
        for (int frame = 0; frame < 12; ++frame) {
            writer.NextFrame();
            writer.NextFrame();
            if (frame == 0) {
                if (c.onShip)
                    carrier = writer.WriteShipBirth(ship);
                else
                    writer.WriteFloatAirfield(7, 12, 2, true, where, 0.0f, 1.0f);
                n = writer.WritePlaneBirth(Plane());
            }
            if (frame == 2)
                writer.WriteDeckPassenger(7, n, place, forward, up);
            // For the airfield on its own nothing in the call tells going from making: the same
            // arguments are given both times.
            if (frame == 5) {
                if (c.onShip)
                    writer.WriteShipDeath(carrier, ship, true);
                else
                    writer.WriteFloatAirfield(7, 12, 2, true, where, 0.0f, 1.0f);
            }
        }
        ASSERT_TRUE(writer.Finish(""));

        FILM_TESTING::RECORDING_REPLAY replay;
        FILM::FILM film(replay);
        ASSERT_TRUE(FILM_TEST::OpenAndStart(film, folder.Get("p.Vex")));
        // The plane does not move on the deck, so the list is the same read from either end and
        // serves all three passes.
        const std::vector<DECK_SEEN> takenAndGone{{-1, 0.0f}, {7, -30.0f}, {-1, 0.0f}};
        // Looked at during play, since the airfield is gone by the end. 12 is what
        // WriteFloatAirfield was given; the carrier's airfield does not show it, hence !c.onShip
        // below.
        bool typeKept = false;
        EXPECT_EQ(DeckPlacesPlayingOn(film, n,
                                      [&] {
                                          if (const auto* airfield =
                                                  film.Ships().Airfields().FindFilmFloatAirfield(7))
                                              typeKept = typeKept || airfield->ShipType() == 12;
                                      }),
                  takenAndGone);
        EXPECT_EQ(film.Ships().Airfields().FindFilmFloatAirfield(7), nullptr);
        EXPECT_EQ(typeKept, !c.onShip);

        film.SetDirection(false, 0);
        // The airfield is missing again once the film is back at its start, so its being remade
        // has to be caught on the way.
        bool remade = false;
        EXPECT_EQ(
            DeckPlacesPlayingOn(
                film, n,
                [&] { remade = remade || film.Ships().Airfields().FindFilmFloatAirfield(7) != nullptr; }),
            takenAndGone)
            << "on the deck again from its making again to before its taking";
        EXPECT_TRUE(remade);
        EXPECT_EQ(film.Ships().Airfields().FindFilmFloatAirfield(7), nullptr);

        // Forwards again: made empty, taken on, gone with it once more.
        film.SetDirection(true, 0);
        EXPECT_EQ(DeckPlacesPlayingOn(film, n), takenAndGone);
    }
}

}  // namespace
