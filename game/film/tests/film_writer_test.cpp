/*
 * Checks the film writer by recording short films into a scratch folder, reading the file back as
 * a list of records and comparing single bytes with worked-out values. A film goes through Open,
 * then NextFrame and the Write calls, then Finish, which adds a last tick; only then is the film
 * read under its own name. The first record read back is the film header, so comparisons of the
 * body start at the second one. Two tests leave this path: one where Open fails, and one where a
 * child process is killed while recording and the aside file is examined.
 */
#include "film/writer/film_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "film/stream/film_records.h"
#include "film/tests/film_test_support.h"

namespace {

using FILM_TEST::BYTES;
using FILM_TEST::Records;

TEST(FilmHeader, AcceptsTheSignatureWithVersionEightOrMore) {
    struct CASE {
        int version;
        bool film;
    };
    const CASE cases[] = {{7, false}, {8, true}, {9, true}, {10, true}, {11, true}, {0, false}};
    for (const CASE& c : cases) {
        FILM::HEADER header{};
        // The signature fills bytes 1 to 15, after the opcode byte, which stays 0; the version
        // follows as a 16-bit value at byte 16.
        std::copy_n(FILM::kFilmSignature, 15, header.begin() + 1);
        FILM::PutU16(header.data() + 16, static_cast<std::uint16_t>(c.version));
        EXPECT_EQ(FILM::IsFilmHeader(header.data(), header.size()), c.film) << c.version;
        // Byte 15 is the last signature byte, so this shows that the whole signature is compared
        // and that a good version alone is not enough.
        header[15] = 'X';
        EXPECT_FALSE(FILM::IsFilmHeader(header.data(), header.size())) << c.version;
    }
    EXPECT_FALSE(FILM::IsFilmHeader(nullptr, 96));
}

TEST(FilmWriter, FiveFramesWriteTicksInFramesZeroTwoFourAndAFinalOne) {
    TESTING::SCRATCH_FOLDER folder{"film-writer"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/f.Vex", 7, 0));
    std::vector<bool> ticks;
    for (int frame = 0; frame < 5; ++frame) {
        writer.NextFrame();
        // TickFrame answers for the frame NextFrame has just begun, so it is asked before anything
        // else is written.
        ticks.push_back(writer.TickFrame());
        writer.WriteRec45(frame);  // marks the frame in the stream
    }
    ASSERT_TRUE(writer.Finish(std::string(40, 'n')));
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, false, true}));

    const std::vector<BYTES> records = Records(folder.Get("f.Vex"));
    // Each tick comes before the records of its frame: frames 0, 2 and 4 open with {1}, frames 1
    // and 3 do not. The last {1} comes from Finish, not from a sixth frame.
    const std::vector<BYTES> expected = {{1}, {45, 0}, {45, 1}, {1}, {45, 2}, {45, 3}, {1}, {45, 4}, {1}};
    // The extra record is the film header. The size must hold before the code below takes
    // records[0] and begin() + 1.
    ASSERT_EQ(records.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<BYTES>(records.begin() + 1, records.end()), expected);
    const BYTES& header = records[0];
    EXPECT_TRUE(FILM::IsFilmHeader(header.data(), header.size()));
    EXPECT_EQ(FILM::GetU16(&header[16]), 11);
    EXPECT_EQ(FILM::GetU32(&header[18]), 1u);
    EXPECT_EQ(header[22], 7);
    EXPECT_EQ(FILM::GetU32(&header[23]), 100u);
    EXPECT_EQ(FILM::GetU32(&header[27]), 2u);
    EXPECT_EQ(header[31], 157);
    // The name field is 32 bytes and its last byte stays zero, so the 40 letters given to Finish
    // are cut to 31.
    EXPECT_EQ(std::string(header.begin() + 32, header.begin() + 64), std::string(31, 'n') + '\0');
    // The local start time: the two copies agree, the year is the C epoch's.
    EXPECT_EQ(BYTES(header.begin() + 64, header.begin() + 80), BYTES(header.begin() + 80, header.end()));
    // Start time 0 is local midnight or later in 1970 only from UTC eastwards; west of it the
    // local date is still 31 December 1969.
    EXPECT_GE(FILM::GetU16(&header[64]), 1969);
}

TEST(FilmWriter, TextRecordsAreCutTo251Characters) {
    struct CASE {
        std::size_t length;
        std::size_t stored;
    };
    for (const CASE c : {CASE{300, 251}, CASE{251, 251}, CASE{0, 0}, CASE{5, 5}}) {
        // The record is opcode, L, colour and list byte, text, zero, L again. L counts the bytes
        // after the opcode, so it is the text length plus 4, and 251 characters give 255, the most
        // one byte can hold. Here colour 0x3F and list 2 give 0x3F + 2 x 64 = 0xBF.
        const auto r = FILM::WRITER::MakeTextRecord(25, 0x3F, 2, std::string(c.length, 'x'));
        const std::size_t L = r[1];
        EXPECT_EQ(L, c.stored + 4) << c.length;
        EXPECT_EQ(r[2], 0xBF) << "colour in bits 0-5, list in 6-7";
        EXPECT_EQ(std::string(r.begin() + 3, r.begin() + 3 + static_cast<long>(c.stored)),
                  std::string(c.stored, 'x'));
        EXPECT_EQ(r[3 + c.stored], 0);
        EXPECT_EQ(r[L], L) << "the trailing length";
    }
}

TEST(FilmWriter, WorldAndViewRecordsHoldTheirFields) {
    TESTING::SCRATCH_FOLDER folder{"film-writer"};
    FILM::WRITER writer;
    const std::time_t start = 4102444800;  // 2100-01-01: past the 32-bit calendar seconds
    ASSERT_TRUE(writer.Open(folder.Path() + "/f.Vex", 1, start));
    FILM::WORLD_VALUES world;
    world.windName = std::string(20, 'w');
    world.windParam = "param";
    world.timeZone = -60;
    world.frameTime = 1234;
    world.localMinutes = 600;
    writer.WriteWorldHeader(world);
    writer.WriteViewDistance(12.5f);
    // Scales differ by opcode. The angles are stored times 10000, so 1.5 gives 15000 (0x3A98) and
    // 3.0 gives 30000 (0x7530), low byte first. Of the two values below, opcode 23 also takes
    // 10000 (0.5 gives 5000), while opcode 21 takes 10 (100 gives 1000).
    writer.WriteViewAngles(16, 1.5f, 3.0f);
    writer.WriteViewValue(23, 0.5f);
    writer.WriteViewValue(21, 100.0f);
    writer.WriteTurretAim(5, 6);
    writer.WriteTurretAim(5, 6);  // unchanged: nothing
    // Both numbers share one byte, the first in the high four bits: 2 x 16 + 15 = 0x2F. The
    // selection also makes the writer forget the last aim, which is why the next equal aim is
    // written again.
    writer.WriteTargetSelect(2, 15);
    writer.WriteTurretAim(5, 6);  // after a selection: written though unchanged
    writer.WriteRec46(99, 7, 30);
    ASSERT_TRUE(writer.Finish(""));

    const std::vector<BYTES> r = Records(folder.Get("f.Vex"));
    // Film header, world header, four view records, aim, selection, aim, clock and final tick make
    // eleven; the repeated aim adds none.
    ASSERT_EQ(r.size(), 11u);
    const BYTES& w = r[1];
    ASSERT_EQ(w.size(), 238u);
    EXPECT_EQ(std::string(w.begin() + 47, w.begin() + 63), std::string(15, 'w') + '\0');
    EXPECT_EQ(std::string(w.begin() + 63, w.begin() + 69), std::string("param\0", 6));
    // The negative zone is stored wrapped into a day of 1440 minutes: -60 becomes 1380.
    EXPECT_EQ(FILM::GetU16(&w[29]), 1380);
    EXPECT_EQ(FILM::GetU32(&w[228]), 1234u);
    // The sum is 6311433600, which does not fit 32 bits; the field keeps the remainder,
    // 2016466304.
    EXPECT_EQ(FILM::GetU32(&w[232]), static_cast<std::uint32_t>((start + 2208988800LL) % 4294967296LL));
    EXPECT_EQ(FILM::GetU16(&w[236]), 600);
    EXPECT_EQ(r[2], (BYTES{29, 125, 0, 0, 0})) << "distance x 10, then two zero bytes";
    EXPECT_EQ(r[3], (BYTES{16, 0x98, 0x3A, 0x30, 0x75}));
    EXPECT_EQ(r[4], (BYTES{23, 0x88, 0x13}));
    EXPECT_EQ(r[5], (BYTES{21, 0xE8, 0x03}));
    EXPECT_EQ(r[6], (BYTES{177, 5, 0, 6, 0}));
    EXPECT_EQ(r[7], (BYTES{178, 0x2F}));
    EXPECT_EQ(r[8], (BYTES{177, 5, 0, 6, 0}));
    // The clock record: the new values, then those of the world header.
    const BYTES& clock = r[9];
    // WriteRec46 is given only the new values, so the writer has to remember the earlier ones from
    // WriteWorldHeader.
    EXPECT_EQ(FILM::GetU32(&clock[1]), 99u);
    EXPECT_EQ(FILM::GetU32(&clock[11]), 1234u);
    EXPECT_EQ(FILM::GetU32(&clock[15]), FILM::GetU32(&w[232]));
    EXPECT_EQ(FILM::GetU16(&clock[19]), 600);
}

// The reader gives back every value the writer put into the world header
// (the wind name cut to its field); a record too short gives the defaults.
TEST(FilmWriter, TheWorldHeaderReadsBackItsValues) {
    TESTING::SCRATCH_FOLDER folder{"film-world"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/f.Vex", 1, 0));
    FILM::WORLD_VALUES w;
    // Above 2147483647, so a signed 32-bit step on the way would spoil it. The negative zone,
    // longitude and cloud height below test the opposite case, a sign that must survive.
    w.startTime = 3900000000u;
    w.sidesRelated = true;
    w.physics = 2;
    w.realism = {1, 2, 3, 4, 5};
    w.day = 22, w.month = 6, w.year = 1941, w.hour = 4, w.minute = 35, w.timeZone = -120;
    // The fractions used in this test have exact binary forms, so the plain == at the end can hold
    // without a tolerance.
    w.timeSpeed = 5.0f, w.nightSpeed = 2.5f, w.latitude = 54.5f, w.longitude = -3.25f;
    w.windName = "RotateConstantWind";
    w.windParam = "(Speed=4,Dir=90)";
    w.cloudsType = 2, w.cloudsDensity = 60, w.cloudsMinHeight = 1200, w.cloudsMaxHeight = -5, w.rain = 1;
    w.killCreditPercent = 40, w.aa = 1, w.aaQuality = 2, w.bomberGunnerQuality = 3;
    w.tankSpeed = 1.5f, w.shipSpeed = 2.5f, w.trainSpeed = 3.5f;
    w.fighterRange = 3000.0f, w.bomberRange = 5000.0f, w.tankRange = 800.0f;
    w.planeTagRange = 900.0f, w.otherTagRange = 700.0f, w.radarRange = 1.25f;
    w.oxygen = true, w.oxygenLevel1 = 4000.0f, w.oxygenLevel2 = 9000.0f, w.headLimited = true;
    w.camps = {7, 6, 5, 4, 3, 2, 1, 0};
    w.frameTime = 4321;
    w.localMinutes = 1439;
    writer.WriteWorldHeader(w);
    ASSERT_TRUE(writer.Finish(""));
    const BYTES header = Records(folder.Get("f.Vex"))[1];
    const FILM::WORLD_VALUES r = FILM::WorldHeaderValues(header);
    EXPECT_EQ(r.windName, "RotateConstantW");
    FILM::WORLD_VALUES expected = w;
    // The cut name was checked on its own just above; copying it lets the remaining fields be
    // compared in one go.
    expected.windName = r.windName;
    // A field added to WORLD_VALUES is compared only once it is listed here too.
    const auto fields = [](const FILM::WORLD_VALUES& v) {
        return std::make_tuple(
            v.startTime, v.sidesRelated, v.physics, v.realism, v.day, v.month, v.year, v.hour, v.minute,
            v.timeZone, v.timeSpeed, v.nightSpeed, v.latitude, v.longitude, v.windName, v.windParam,
            v.cloudsType, v.cloudsDensity, v.cloudsMinHeight, v.cloudsMaxHeight, v.rain, v.killCreditPercent,
            v.aa, v.aaQuality, v.bomberGunnerQuality, v.tankSpeed, v.shipSpeed, v.trainSpeed, v.fighterRange,
            v.bomberRange, v.tankRange, v.planeTagRange, v.otherTagRange, v.radarRange, v.oxygen,
            v.oxygenLevel1, v.oxygenLevel2, v.headLimited, v.camps, v.frameTime, v.localMinutes);
    };
    EXPECT_TRUE(fields(r) == fields(expected));
    // With 100 of the 238 bytes many fields are still whole, yet the result must be all defaults,
    // not a half-filled mixture.
    const BYTES cut(header.begin(), header.begin() + 100);
    EXPECT_TRUE(fields(FILM::WorldHeaderValues(cut)) == fields(FILM::WORLD_VALUES{}));
}

TEST(FilmWriter, RecordsMadeElsewhereAreWrittenOnlyWithTheirTableLength) {
    TESTING::SCRATCH_FOLDER folder{"film-writer"};
    FILM::WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/f.Vex", 1, 0));
    struct CASE {
        const char* what;
        BYTES record;
        bool written;
    };
    // A right length is not enough: the tick and the film header are refused because the writer
    // makes those itself. For opcode 25 the last byte must repeat L, so L = 5 means six bytes.
    // BYTES(96, 0) needs its round brackets; braces would make a two-byte record.
    const CASE cases[] = {
        {"gun record", {163, 0x0B, 7}, true},
        {"gun record with its direction", {169, 0x0B, 7, 1, 2}, true},
        {"one byte short", {169, 0x0B, 7, 1}, false},
        {"one byte over", {163, 0x0B, 7, 0}, false},
        {"variable with its trailing length", {25, 5, 0, 'a', 0, 5}, true},
        {"variable without it", {25, 5, 0, 'a', 0}, false},
        {"a tick", {1}, false},
        {"a film header", BYTES(96, 0), false},
        {"an unknown opcode", {250, 1}, false},
    };
    std::vector<BYTES> written;
    for (const CASE& c : cases) {
        EXPECT_EQ(writer.WriteRecordBytes(c.record.data(), c.record.size()), c.written) << c.what;
        if (c.written)
            written.push_back(c.record);
    }
    ASSERT_TRUE(writer.Finish(""));
    std::vector<BYTES> records = Records(folder.Get("f.Vex"));
    records.pop_back();  // the final tick
    // Equality in both content and order also proves that a refused record leaves no stray bytes
    // behind.
    EXPECT_EQ(std::vector<BYTES>(records.begin() + 1, records.end()), written);
}

// After a failed Open the later calls must do no harm, so a game can go on without a film: a plane
// birth gives -1 and Finish reports false.
TEST(FilmWriter, AFilmThatCannotBeMadeIsNotRecorded) {
    FILM::WRITER writer;
    EXPECT_FALSE(writer.Open("/nonexistent-folder-of-films/f.Vex", 1, 0));
    EXPECT_FALSE(writer.IsOpen());
    writer.NextFrame();
    EXPECT_EQ(writer.WritePlaneBirth(FILM::PLANE_SAMPLE{}), -1);
    EXPECT_FALSE(writer.Finish(""));
}

TEST(FilmWriter, AKilledRecordingKeepsTheRecordsInsideTheBlocksWritten) {
    TESTING::SCRATCH_FOLDER folder{"film-writer"};
    // The child writes event texts until two blocks reached the file, then
    // is killed; each text names its index.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILM::WRITER writer;
        if (!writer.Open(folder.Path() + "/k.Vex", 1, 0))
            _exit(2);
        // The loop has no exit of its own; SIGKILL ends it. That signal cannot be caught, so no
        // destructor runs and nothing still in the buffer reaches the file.
        for (int i = 0;; ++i) {
            writer.NextFrame();
            writer.WriteEventText(0, 0, "line " + std::to_string(i));
            if (std::filesystem::file_size(writer.AsidePath()) >= 2 * FILM::kStreamBlock)
                kill(getpid(), SIGKILL);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that could not open its film leaves by _exit(2), which is no signal, and so fails
    // here.
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left = entry.path().filename().string();
    ASSERT_EQ(left.substr(0, 3), "TMP") << "the film is kept aside until it closes";
    const std::string bytes = folder.Get(left);
    // The size is checked after every text, so the child dies long before a third block could
    // fill.
    ASSERT_EQ(bytes.size(), 2 * FILM::kStreamBlock);

    FILM_TEST::KEEPING_READER reader;
    ASSERT_TRUE(reader.OpenBytes(bytes, 40)) << "the header went in first";
    const std::vector<BYTES> records = Records(bytes);
    // Every complete record is there in order: ticks and texts 0, 1, 2, ...
    std::size_t texts = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i][0] != 25)
            continue;
        const std::string text(records[i].begin() + 3, records[i].end() - 2);
        EXPECT_EQ(text, "line " + std::to_string(texts));
        ++texts;
    }
    EXPECT_GT(texts, 1000u);
    // What was lost is only the record split by the block edge.
    std::size_t used = FILM::kStreamHeaderSize;
    for (const BYTES& record : records) used += record.size();
    // The longest record here is a text with a four-digit index, 9 + 5 = 14 bytes, so a split one
    // leaves at most 13 bytes unaccounted for.
    EXPECT_LT(2 * FILM::kStreamBlock - used, 20u);
}

}  // namespace
