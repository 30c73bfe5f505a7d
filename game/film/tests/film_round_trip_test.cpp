/*
 * Writes two films through the writer, one of planes, views and texts and one of the other
 * families, and reads them back. The file's bytes are split into records, and the reader must hand
 * on the same records forwards and then in reverse order. A list of opcodes is checked before
 * that, because a kind of record missing from the film would otherwise go unnoticed. The second
 * film is also played through the full film player to its end and back, after which the objects
 * asked about must be gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "film/reader/film.h"
#include "film/testing/every_family_film.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"
#include "film/writer/film_writer.h"

namespace {

using FILM_TEST::BYTES;

// A film through every writer: world, views, texts, clock, turret, and
// planes born, moving, changing every recorded value, on a deck and dying.
std::string EveryRecordFilm(const TESTING::SCRATCH_FOLDER& folder) {
    FILM::WRITER writer;
    const std::string path = folder.Path() + "/all.Vex";
    // An empty string stands for failure here and after Finish. The fatal assertions of gtest need
    // a function that returns void, so the calling test does the check.
    if (!writer.Open(path, 2, 0))
        return {};
    // What is written before the first NextFrame, including the birth of the first plane, belongs
    // to the opening of the film.
    writer.WriteWorldHeader(FILM::WORLD_VALUES{});
    writer.WriteRec11(true);
    writer.WriteViewMode(2, 0);
    FILM::PLANE_SAMPLE player;
    player.player = true;
    player.ownerName = "player";
    player.engineCount = 4;
    // The copy is taken before the loop, so the second plane shares the starting values but none
    // of the changes made to the first one below.
    FILM::PLANE_SAMPLE other = player;
    other.player = false;
    other.camp = 2;
    const int a = writer.WritePlaneBirth(player);
    // The second plane is born in frame 3; until then -1 keeps its state from being written.
    int b = -1;
    for (int frame = 0; frame < 30; ++frame) {
        writer.NextFrame();
        const float f = static_cast<float>(frame);
        if (frame == 3)
            b = writer.WritePlaneBirth(other);
        // The third coordinate stays at 10 up to frame 20 and jumps to 900 in frame 21, so the
        // track has both smooth movement and a leap.
        player.position = {f * 3.0f, f * 0.5f, frame > 20 ? 900.0f : 10.0f};
        // Only frame 5 has a velocity of exactly zero; frame 0 still has 2 in its third part.
        player.velocity = frame == 5 ? std::array<float, 3>{} : std::array<float, 3>{f, -f, 2.0f};
        other.flightStep += 1;
        // Half a unit per frame, with a single jump of 5 in frame 25.
        other.position[0] += frame == 25 ? 5.0f : 0.5f;
        player.flightStep += 1;
        player.statusCode = frame % 8;
        player.statusFlag = frame % 3 == 0;
        player.secondStatus = static_cast<std::int16_t>(frame * 100);
        // One bit wanders up by a place each frame. The remainder keeps the shift below 32, which
        // a 32-bit value needs.
        player.stateBits = 1u << (frame % 32);
        player.lever = (frame % 5) * 0.25f;
        player.health = 100 - frame;
        player.flag104 = frame % 2 == 1;
        player.gear = {frame % 4 == 0 ? 0.0f : 1.0f, 0.5f, 1.0f};
        player.flaps = (frame % 3) * 0.5f;
        player.value108 = f;
        for (FILM::ENGINE_SAMPLE& engine : player.engines)
            engine = {f * 0.03f, 0.5f, frame * 20, 0.1f, frame % 8};
        player.value114 = frame % 16;
        player.partBits = static_cast<std::uint16_t>(frame * 7);
        player.state116 = static_cast<std::uint8_t>(frame);
        player.bays = static_cast<std::uint32_t>(frame * 3);
        player.hidden = frame == 10;
        player.value126 = static_cast<std::uint32_t>(frame);
        player.inputs = {f / 30.0f, -1.0f, 1.0f};
        player.values140 = {f / 30.0f, 1.0f};
        player.value142 = frame % 6;
        player.value143 = (frame + 1) % 6;
        player.limits = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 1.0f, 0.2f};
        // From frame 20 on the ninth bit is cleared, so the mask changes once during the film.
        player.surfaceMasks = {static_cast<std::uint16_t>(frame < 20 ? 0x1FF : 0x0FF), 0};
        player.movementMask = 0x1FF;
        // Neighbouring entries move in opposite directions: in frame 10 entry 0 is -0.1 and entry
        // 1 is 0.1.
        for (int k = 0; k < 9; ++k)
            player.deflections[static_cast<std::size_t>(k)] = 0.01f * f * (k % 2 ? 1.0f : -1.0f);
        // One of eight entries changes per frame and the others keep their last value, so entry 0
        // is set in frames 0, 8, 16 and 24.
        player.hitPoints[static_cast<std::size_t>(frame % 8)] = {f * 0.1f, 1.0f, -1.0f};
        player.gearValues = {f, f, frame % 2 ? 40.0f : f};
        player.mounting = {0.1f * f, 0.1f * f, frame % 2 ? 2.0f : 0.1f * f};
        // On deck from frame 12 to 15. Records 121 and 122 below are written in frames 12 and 16,
        // the first frame on deck and the first one off it, and 124 and 125 fall between them.
        player.onDeck = frame >= 12 && frame < 16;
        player.deckAirfield = 4;
        writer.WritePlaneState(a, player, false, false);
        if (b >= 0)
            writer.WritePlaneState(b, other, false, false);
        if (frame == 12)
            writer.WriteRec121(4, a);
        if (frame == 13) {
            const float offset[3] = {1.0f, 2.0f, 0.5f};
            const float up[3] = {0.0f, 0.0f, 1.0f};
            writer.WriteRec124(a, offset);
            writer.WriteRec125(a, up, up);
        }
        if (frame == 16)
            writer.WriteRec122(4, a);
        // By frame 18 the second plane has long been born, so its number is valid here without a
        // check.
        if (frame == 18)
            writer.WriteRec113(b);
        writer.WriteEventText(frame % 64, frame % 3, "event " + std::to_string(frame));
        writer.WriteExternalViewAngles(0.5f, 1.0f);
        writer.WriteViewDistance(f);
        const float position[3] = {f, f, f};
        writer.WriteViewPosition(position);
        writer.WriteViewOrientation(position, position);
        writer.WriteRec24(frame, 1, 0);
        writer.WriteTurretAim(frame % 2, 0);
    }
    // No NextFrame follows the loop, so these records and both deaths still belong to the last
    // frame.
    writer.WriteRec105();
    writer.WriteRec45(3);
    writer.WriteRec46(500, 1, 2);
    writer.WritePlaneDeath(b, other, true);
    writer.WritePlaneDeath(a, player, true);
    if (!writer.Finish("all"))
        return {};
    // The file is read only after Finish has succeeded, so the bytes are those of a completed
    // film.
    return folder.Get("all.Vex");
}

// The reader hands on the records after the first tick as written, ticks
// left out, forwards and then backwards in reverse.
void ExpectSameBothWays(const std::string& film, const std::vector<BYTES>& records) {
    // A tick is a record of the single byte 1, so comparing the whole record finds it.
    const auto firstTick = std::find(records.begin(), records.end(), BYTES{1});
    // Without a tick the loop below would have nothing to compare. A failure here leaves only this
    // helper, not the test that called it.
    ASSERT_NE(firstTick, records.end());
    std::vector<BYTES> stepped;
    for (auto it = firstTick; it != records.end(); ++it)
        if ((*it)[0] != 1)
            stepped.push_back(*it);
    FILM_TEST::KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(film, 40));
    reader.Start();
    const std::size_t opening = reader.seen.size();
    // Start hands on one record fewer than the file has before its first tick. With the first tick
    // at index 3, two records must have been seen.
    EXPECT_EQ(opening, static_cast<std::size_t>(firstTick - records.begin()) - 1);
    // The opening is not part of the stepped records and is not undone when playing backwards, so
    // it must go before either comparison.
    reader.seen.clear();
    while (!reader.AtEnd()) reader.Step();
    EXPECT_EQ(reader.seen, stepped);
    reader.seen.clear();
    ASSERT_EQ(reader.SetDirection(false, 0), 1);
    while (!reader.AtEnd()) reader.Step();
    // The whole list is reversed, not just the order of the steps, so records within one step must
    // come back in reverse too.
    std::reverse(stepped.begin(), stepped.end());
    EXPECT_EQ(reader.seen, stepped);
}

// The opcode list makes sure that each of these kinds is in the film. The comparison alone could
// not tell, since both of its sides come from the same bytes.
TEST(FilmRoundTrip, EveryRecordReadsBackTheSameBothWays) {
    TESTING::SCRATCH_FOLDER folder{"film-round-trip"};
    const std::string film = EveryRecordFilm(folder);
    ASSERT_FALSE(film.empty());
    const std::vector<BYTES> records = FILM_TEST::Records(film);
    std::vector<int> opcodes;
    for (const BYTES& record : records) opcodes.push_back(record[0]);
    for (int op : {12,  13,  14,  97,  98,  99,  95,  96,  100, 101, 102, 103, 104, 105, 106, 107, 108,
                   112, 113, 114, 115, 116, 117, 118, 119, 121, 122, 123, 124, 125, 126, 137, 140, 142,
                   143, 192, 24,  25,  28,  29,  30,  31,  45,  46,  177, 127, 128, 129, 130, 131, 132,
                   133, 134, 135, 136, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155})
        EXPECT_NE(std::find(opcodes.begin(), opcodes.end(), op), opcodes.end()) << "no record " << op;

    ExpectSameBothWays(film, records);
}

// Every family beside the planes, over 1000 frames.
std::string EveryFamilyFilm(const TESTING::SCRATCH_FOLDER& folder) {
    if (!FILM_TESTING::WriteEveryFamilyFilm(folder.Path() + "/families.Vex", 1000, 2))
        return {};
    return folder.Get("families.Vex");
}

// Two checks on one film: the reader must return its records unchanged, and the film player must
// make and remove its objects evenly in both directions.
TEST(FilmRoundTrip, EveryFamilyReadsBackTheSameAndPlaysBackToNothing) {
    TESTING::SCRATCH_FOLDER folder{"film-round-trip"};
    const std::string bytes = EveryFamilyFilm(folder);
    ASSERT_FALSE(bytes.empty());
    const std::vector<BYTES> records = FILM_TEST::Records(bytes);
    std::vector<int> opcodes;
    for (const BYTES& record : records) opcodes.push_back(record[0]);
    // The opcodes not found are gathered first, so that one message names them all.
    std::vector<int> missing;
    for (int op : {55,  56,  57,  58,  59,  60,  63,  65,  66,  67,  68, 69, 70, 71, 72, 73,  75,  76,  77,
                   79,  80,  81,  180, 82,  83,  84,  85,  86,  87,  88, 90, 92, 93, 94, 156, 157, 158, 159,
                   160, 161, 179, 181, 184, 187, 190, 193, 194, 196, 48, 49, 50, 53, 54, 201, 202, 203})
        if (std::find(opcodes.begin(), opcodes.end(), op) == opcodes.end())
            missing.push_back(op);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    ExpectSameBothWays(bytes, records);

    FILM_TESTING::RECORDING_REPLAY replay;
    // Unlike the plain reader, this player hands records to the families, which turn them into
    // births that the replay keeps.
    FILM::FILM film(replay);
    ASSERT_TRUE(FILM_TEST::PlayToEnd(film, bytes));
    const std::size_t forwardRecords = replay.records.size();
    // Nothing of these families goes on as a plain record.
    EXPECT_EQ(0u, forwardRecords);
    // Kept now because playing back adds to the same list.
    const std::size_t weaponBirths = replay.weaponBirths.size();
    // A film with hardly any weapons would let the zero counts and the doubling below pass without
    // testing much.
    EXPECT_GT(weaponBirths, 100u);
    // At the end of the film no weapon of the five kinds may be left over; the same is asked again
    // at the start after playing back.
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(0, film.Weapons().Count(static_cast<WEAPON_FILM_KIND>(kind))) << kind;
    EXPECT_FALSE(film.Ships().Exists(0));
    EXPECT_FALSE(film.Trains().Exists(0));
    EXPECT_FALSE(film.Parachuters().Exists(1));
    EXPECT_TRUE(film.Ships().AirfieldExists(9) == false);
    ASSERT_EQ(1u, replay.shipBirths.size());
    ASSERT_EQ(1u, replay.trainBirths.size());
    // Starts from where PlayToEnd stopped, so the families must still hold the state of the film's
    // end.
    FILM_TEST::PlayBack(film);
    EXPECT_FALSE(film.Ships().Exists(0));
    EXPECT_FALSE(film.Ships().AirfieldExists(6));
    EXPECT_FALSE(film.Ships().AirfieldExists(9));
    EXPECT_FALSE(film.Trains().Exists(0));
    EXPECT_FALSE(film.Parachuters().Exists(1));
    // Backwards a birth record has to remove its object, so at the first tick nothing made during
    // the film may remain.
    EXPECT_FALSE(film.Units().Exists(FILM::UNIT_KIND::TANK, 0));
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(0, film.Weapons().Count(static_cast<WEAPON_FILM_KIND>(kind))) << kind;
    // Backwards every death record made its weapon again.
    EXPECT_EQ(2 * weaponBirths, replay.weaponBirths.size());
    // The single ship of the forward run is likewise made a second time on the way back.
    EXPECT_EQ(2u, replay.shipBirths.size());
    EXPECT_EQ(2u, replay.parachuterBirths.size());
}

}  // namespace
