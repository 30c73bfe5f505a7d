/*
 * Plays small generated films through a record-keeping reader and checks which records come out of
 * each step, how film time moves and what a saved edit holds. The reader tests share one order of
 * calls: OpenBytes with the film and the milliseconds per step, then Start, which hands on the
 * opening, then Step or StepTo until AtEnd. The reader appends what it plays to seen, so a test
 * clears seen before the part it wants to look at. The last test leaves the reader out and gives
 * single made-up records straight to the record families.
 */
#include "film/reader/film_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "film/reader/film.h"
#include "film/testing/fake_film_replay.h"
#include "film/tests/film_test_support.h"

namespace {

using FILM_TEST::BYTES;
using FILM_TEST::KEEPING_READER;
using FILM_TEST::Records;

// Cuts the text out of a text record by dropping 3 bytes in front and 2 behind, so the 6-byte
// record of "4" gives one character. The record must have at least 5 bytes, or the two iterators
// cross.
std::string TextOf(const BYTES& record) {
    return std::string(record.begin() + 3, record.end() - 2);
}

// Six frames give texts 0, 2 and 4 and three steps of 40 ms. AtEnd depends on the direction: it
// holds after the last step when playing forwards and at the first tick when playing backwards.
TEST(FilmReader, PlaysForwardsThenTheLastStepBackwardsAndStopsAtTheFirstTick) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(FILM_TEST::SimpleFilm(folder, 6), 40));
    reader.Start();
    // The opening: world header and record 11, played once.
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(reader.seen[0][0], 10);
    EXPECT_EQ(reader.seen[1][0], 11);
    EXPECT_EQ(reader.FilmTime(), 0);

    // The opening is dropped here, so index 2 below is the record of the third step.
    reader.seen.clear();
    int steps = 0;
    // The limit of 10 ends the loop even if AtEnd never turns true; the count of 3 below then
    // fails instead of the test hanging.
    while (!reader.AtEnd() && steps < 10) {
        EXPECT_EQ(reader.Step(), 1);
        ++steps;
    }
    EXPECT_EQ(steps, 3) << "ticks of frames 2 and 4 and the final one";
    EXPECT_EQ(reader.FilmTime(), 120);
    ASSERT_EQ(reader.seen.size(), 3u);
    EXPECT_EQ(TextOf(reader.seen[2]), "4");
    EXPECT_EQ(reader.SetDirection(true, 0), 0) << "at the end already";

    reader.seen.clear();
    // SetDirection gives 1 when there is film left to play in the asked direction and 0 when there
    // is none, as the calls at both ends of the film show.
    ASSERT_EQ(reader.SetDirection(false, 500), 1);
    EXPECT_EQ(reader.Step(), 1);
    ASSERT_EQ(reader.seen.size(), 1u);
    EXPECT_EQ(TextOf(reader.seen[0]), "4") << "the last step is undone first";
    // Three steps made 120 ms, and undoing one takes 40 off again.
    EXPECT_EQ(reader.FilmTime(), 80);
    EXPECT_EQ(reader.Step(), 1);
    EXPECT_EQ(reader.Step(), 1);
    EXPECT_EQ(TextOf(reader.seen.back()), "0");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.SetDirection(false, 0), 0);
    EXPECT_EQ(reader.SetDirection(true, 0), 1);
    EXPECT_EQ(reader.Step(), 1);
    EXPECT_EQ(TextOf(reader.seen.back()), "0") << "forwards again from the start";
}

// StepTo moves the clock reference only by whole steps, so the unused milliseconds count towards
// the next call.
TEST(FilmReader, StepToMakesOneStepPerFortyMillisecondsAndKeepsTheRest) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(FILM_TEST::SimpleFilm(folder, 40), 40));
    reader.Start();
    reader.SetClockReference(1000);
    // 1039 - 1000 = 39 ms is one short of a step, so reference and film time both stay.
    EXPECT_EQ(reader.StepTo(1039), 0);
    EXPECT_EQ(reader.ClockReference(), 1000);
    EXPECT_EQ(reader.FilmTime(), 0);
    // 85 ms hold two steps of 40: film time becomes 80, the reference 1080, and 5 ms are left
    // over. The result 1 is therefore not the number of steps made.
    EXPECT_EQ(reader.StepTo(1085), 1);
    EXPECT_EQ(reader.FilmTime(), 80);
    EXPECT_EQ(reader.ClockReference(), 1080);
    EXPECT_EQ(reader.StepTo(900), 0) << "time going back makes no step";
}

// Eight frames give four steps with the texts 0, 2, 4 and 6. Inserted records must keep their
// place on replay in both directions and after saving and reading again.
TEST(FilmReader, CommentsAreSavedAtTheirTimeInInsertionOrder) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    const std::string original = FILM_TEST::SimpleFilm(folder, 8);
    KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(original, 40));
    reader.Start();
    reader.Step();
    // Both go in after the step that showed "0", with no step between them, so only insertion
    // order can decide which comes first.
    reader.InsertRecord(FILM::WRITER::MakeTextRecord(32, 0, 1, "first").data());
    reader.InsertRecord(FILM::WRITER::MakeTextRecord(32, 0, 1, "second").data());
    // One made while playing backwards, at the step that shows text 4.
    reader.Step();
    reader.Step();
    reader.SetDirection(false, 0);
    // This undoes "4", which leaves the reader just in front of that record. The comment made next
    // therefore lies before "4" in forward order and after it in backward order.
    reader.Step();
    reader.InsertRecord(FILM::WRITER::MakeTextRecord(32, 0, 1, "backwards").data());
    EXPECT_EQ(reader.InsertCount(), 3u);
    // Played over again either way, it shows in the step it was made in.
    reader.SetDirection(true, 0);
    reader.seen.clear();
    reader.Step();
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(TextOf(reader.seen[0]), "backwards");
    EXPECT_EQ(TextOf(reader.seen[1]), "4");
    reader.SetDirection(false, 0);
    reader.seen.clear();
    reader.Step();
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(TextOf(reader.seen[0]), "4");
    EXPECT_EQ(TextOf(reader.seen[1]), "backwards");
    ASSERT_TRUE(reader.SaveEdited(folder.Path() + "/edited.Vex"));

    const std::string saved = folder.Get("edited.Vex");
    // The 32-bit number at byte 8 of the file must grow by one for each inserted record, here by
    // 3.
    EXPECT_EQ(FILM::GetU32(reinterpret_cast<const std::uint8_t*>(saved.data()) + 8),
              FILM::GetU32(reinterpret_cast<const std::uint8_t*>(original.data()) + 8) + 3);
    KEEPING_READER replay;
    ASSERT_TRUE(replay.OpenBytes(saved, 40));
    replay.Start();
    std::vector<std::string> shown;
    while (!replay.AtEnd()) {
        // Clearing before each step keeps the records of one step together, so the result shows
        // the step a comment belongs to as well as the order.
        replay.seen.clear();
        replay.Step();
        std::string step;
        for (const BYTES& record : replay.seen) step += TextOf(record) + " ";
        shown.push_back(step);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0 first second ", "2 ", "backwards 4 ", "6 "}));
}

// Two frames make one step, so 6020 frames give 3010 steps, enough for the 3002 taken here.
TEST(FilmReader, ACommentIsRecentForThreeSecondsOfFilmTime) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    KEEPING_READER reader;
    // One step per millisecond of film time.
    ASSERT_TRUE(reader.OpenBytes(FILM_TEST::SimpleFilm(folder, 2 * 3010), 1));
    reader.Start();
    EXPECT_FALSE(reader.IsCommentRecent());
    reader.Step();
    reader.InsertRecord(FILM::WRITER::MakeTextRecord(32, 0, 0, "c").data());
    EXPECT_TRUE(reader.IsCommentRecent());
    // The limit is inclusive: at a distance of exactly 3000 ms the comment is still recent, and
    // one more step of 1 ms ends that.
    for (int i = 0; i < 3000; ++i) reader.Step();
    EXPECT_EQ(reader.FilmTime() - reader.LastInsertTime(), 3000);
    EXPECT_TRUE(reader.IsCommentRecent());
    reader.Step();
    EXPECT_FALSE(reader.IsCommentRecent());
    EXPECT_TRUE(reader.DeleteInsert());
    // There was one insert, so the second delete finds nothing, and with no insert left the time
    // reads -1.
    EXPECT_FALSE(reader.DeleteInsert());
    EXPECT_EQ(reader.LastInsertTime(), -1);
}

// A reader whose OpenBytes failed must still take the later calls: Start and Step show no record,
// Step gives 1, and SaveEdited refuses.
TEST(FilmReader, RefusesWhatIsNoFilm) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    const std::string film = FILM_TEST::SimpleFilm(folder, 4);
    std::string noHeader = film;
    // The stream header takes 16 bytes, so byte 16 is the opcode of the first record.
    noHeader[16] = 1;  // the first record is a tick
    struct CASE {
        const char* what;
        std::string bytes;
    };
    const CASE cases[] = {
        {"empty", ""},
        {"stream header only", film.substr(0, 16)},
        {"cut in the film header", film.substr(0, 16 + 50)},
        {"first record not a header", noHeader},
    };
    for (const CASE& c : cases) {
        KEEPING_READER reader;
        EXPECT_FALSE(reader.OpenBytes(c.bytes, 40)) << c.what;
        reader.Start();
        EXPECT_EQ(reader.Step(), 1) << c.what;
        EXPECT_TRUE(reader.seen.empty()) << c.what;
        EXPECT_FALSE(reader.SaveEdited(folder.Path() + "/x.Vex")) << c.what;
    }
    // Checked once after the loop, this covers the refused saves of all the cases, which share one
    // file name.
    EXPECT_TRUE(folder.Get("x.Vex").empty());
}

// A record that is not complete must end the film at the last whole one, and playing back from
// there must still work.
TEST(FilmReader, AFilmCutInARecordPlaysUpToIt) {
    TESTING::SCRATCH_FOLDER folder{"film-reader"};
    const std::string film = FILM_TEST::SimpleFilm(folder, 6);
    struct CASE {
        std::size_t cut;
        int lastResult;
        const char* lastText;
    };
    // The film ends: tick, text "4" (6 bytes), final tick.
    for (const CASE c : {CASE{1, 0, "4"}, CASE{3, 1, "2"}, CASE{7, 1, "2"}}) {
        KEEPING_READER reader;
        ASSERT_TRUE(reader.OpenBytes(film.substr(0, film.size() - c.cut), 40));
        reader.Start();
        int result = 1;
        for (int i = 0; i < 10 && !reader.AtEnd(); ++i) result = reader.Step();
        EXPECT_EQ(result, c.lastResult) << c.cut;
        EXPECT_EQ(TextOf(reader.seen.back()), c.lastText) << c.cut;
        // And back to the start without meeting the cut record.
        reader.SetDirection(false, 0);
        reader.seen.clear();
        for (int i = 0; i < 10 && !reader.AtEnd(); ++i) reader.Step();
        EXPECT_EQ(TextOf(reader.seen.back()), "0") << c.cut;
    }
}

}  // namespace

namespace {

// The playing film sends the records of an opcode to the family that took
// the opcode's first record: every family takes a record by its opcode
// alone, whatever the record holds (zeros, ones, numbers of 255 that name
// nothing), in either direction.
TEST(FilmFamilies, EachFamilyTakesARecordByItsOpcodeAlone) {
    for (int op = 0; op < 256; ++op) {
        // A length of zero or less marks an opcode of variable length.
        const int length = FILM::RecordLength(static_cast<std::uint8_t>(op));
        // A variable record of 20 bytes, L repeated at its end.
        const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 20;
        for (const bool forward : {true, false}) {
            std::vector<std::vector<bool>> takes;
            for (const std::uint8_t fill : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{255}}) {
                // Replay and families are made anew for each fill, so nothing an earlier record
                // left behind can change an answer. The replay comes first because the families
                // are built on it and it must outlive them.
                FILM_TESTING::RECORDING_REPLAY replay;
                FILM::SCENE_RECORDS scene(replay, nullptr);
                FILM::FILM_UNITS units(replay);
                FILM::FILM_SHIPS ships(replay);
                FILM::FILM_PARACHUTERS parachuters(replay);
                FILM::FILM_TRAINS trains(replay);
                FILM::FILM_WEAPONS weapons(replay);
                std::vector<std::uint8_t> bytes(size, fill);
                bytes[0] = static_cast<std::uint8_t>(op);
                // The length byte stands at index 1 and again at the end, here 20 - 1 = 19 in
                // both. It is set after the fill, so the record stays well formed whichever fill
                // is used.
                if (length <= 0)
                    bytes[1] = bytes[size - 1] = static_cast<std::uint8_t>(size - 1);
                const FILM::RECORD record(bytes);
                takes.push_back({scene.Handle(record, forward, 0), units.Handle(record, forward, 0),
                                 ships.Handle(record, forward, 0), parachuters.Handle(record, forward),
                                 trains.Handle(record, forward, 0), weapons.Handle(record, forward)});
            }
            // The zero-filled record is the measure for the other two. The test does not say which
            // family should take an opcode, only that the six answers agree within one direction.
            EXPECT_EQ(takes[1], takes[0]) << "opcode " << op << (forward ? " forwards" : " backwards");
            EXPECT_EQ(takes[2], takes[0]) << "opcode " << op << (forward ? " forwards" : " backwards");
        }
    }
}

}  // namespace
