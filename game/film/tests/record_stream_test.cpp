#include "film/stream/record_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "film/stream/film_records.h"
#include "testing/scratch_folder.h"

namespace {

using FILM::RECORD;

std::int64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::string Read(const TESTING::SCRATCH_FOLDER& folder, const std::string& name) {
    return folder.Get(name);
}

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    return FILM::GetU32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

// A stream of the records given, as the writer would lay them out.
std::string Stream(const std::vector<std::vector<std::uint8_t>>& records, std::uint32_t count) {
    std::uint8_t header[16];
    FILM::MakeStreamHeader(header, 3, count);
    std::string bytes(reinterpret_cast<const char*>(header), 16);
    for (const auto& record : records) bytes.append(record.begin(), record.end());
    return bytes;
}

// The records with the tail after them (nothing when it is empty), as a stream.
std::string WithTail(std::vector<std::vector<std::uint8_t>> records, const std::vector<std::uint8_t>& tail) {
    if (!tail.empty())
        records.push_back(tail);
    return Stream(records, 0);
}

TEST(StreamWriter, OpenThenCloseLeavesOnlyTheHeader) {
    TESTING::SCRATCH_FOLDER folder{"film-stream"};
    FILM::STREAM_WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/a.Vex"));
    EXPECT_TRUE(writer.Close());
    const std::string bytes = Read(folder, "a.Vex");
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "BASE");
    EXPECT_EQ(U32(bytes, 4), 3u);
    EXPECT_EQ(U32(bytes, 8), 0u);
    EXPECT_EQ(U32(bytes, 12), 0u);
}

TEST(StreamWriter, CountsRecordsNotTheHeaderAndFramesVariableRecords) {
    TESTING::SCRATCH_FOLDER folder{"film-stream"};
    FILM::STREAM_WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/a.Vex"));
    const std::uint8_t tick[1] = {1};
    const std::uint8_t view[3] = {15, 2, 7};
    const std::uint8_t text[5] = {25, 5, 0, 'h', 0};  // L = 5: six bytes ending in 5
    writer.WriteRecord(tick);
    writer.WriteRecord(view);
    writer.WriteRecord(text);
    EXPECT_TRUE(writer.Close());
    const std::string bytes = Read(folder, "a.Vex");
    EXPECT_EQ(U32(bytes, 8), 3u);
    ASSERT_EQ(bytes.size(), 16u + 1 + 3 + 6);
    EXPECT_EQ(bytes.substr(20), std::string("\x19\x05\x00h\x00\x05", 6));

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(bytes));
    EXPECT_EQ(reader.Next().size(), 1u);
    EXPECT_EQ(reader.Next().size(), 3u);
    EXPECT_EQ(reader.Next().size(), 6u);
    EXPECT_TRUE(reader.Next().empty());
    const RECORD back = reader.Prev();
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[0], 25);
    EXPECT_EQ(reader.Prev()[0], 15);
}

TEST(StreamWriter, TouchesTheFileOnlyInWholeBlocksUntilItCloses) {
    TESTING::SCRATCH_FOLDER folder{"film-stream"};
    FILM::STREAM_WRITER writer;
    ASSERT_TRUE(writer.Open(folder.Path() + "/a.Vex"));
    // 16 header bytes + 1634 records of 10 bytes = 16356; seven ticks more
    // leave 21 bytes to the edge, and a 21-byte record fills it exactly.
    std::uint8_t position[10] = {30};
    for (int i = 0; i < 1634; ++i) writer.WriteRecord(position);
    const std::uint8_t tick[1] = {1};
    for (int i = 0; i < 7; ++i) writer.WriteRecord(tick);
    EXPECT_EQ(FileSize(writer.AsidePath()), 0);
    std::uint8_t clock[21] = {46};
    writer.WriteRecord(clock);
    EXPECT_EQ(FileSize(writer.AsidePath()), 16384);
    // The next record starts a new block: nothing more reaches the file.
    writer.WriteRecord(tick);
    EXPECT_EQ(FileSize(writer.AsidePath()), 16384);
    EXPECT_FALSE(folder.Get("a.Vex").size() > 0) << "the film is put in place only when it closes";
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(folder.Get("a.Vex").size(), 16385u);
}

// The ways a fixed record may be handed over (by pointer, in an array
// copied whole or gathered into a word, made in the buffer's room) lay down the same bytes, the
// records that meet a block's edge too (each way is run at every offset
// around the first edge).
TEST(StreamWriter, EveryWayOfHandingARecordOverWritesTheSameBytes) {
    TESTING::SCRATCH_FOLDER folder{"film-stream"};
    // A 24-byte array holding a 20-byte record, a 3-byte one and a tick.
    auto write = [&](const std::string& name, int way, int lead) {
        FILM::STREAM_WRITER writer;
        EXPECT_TRUE(writer.Open(folder.Path() + "/" + name));
        const std::uint8_t tick[1] = {1};
        for (int i = 0; i < lead; ++i) writer.WriteRecord(tick);
        for (int i = 0; i < 1000; ++i) {
            std::uint8_t position[24] = {14, static_cast<std::uint8_t>(i)};
            for (int k = 2; k < 20; ++k) position[k] = static_cast<std::uint8_t>(i * k);
            const std::uint8_t input[3] = {137, 2, static_cast<std::uint8_t>(i)};
            if (way == 0) {
                writer.WriteRecord(position);
                writer.WriteRecord(input);
            } else if (way == 1) {
                writer.WriteRecordIn(position, sizeof position);
                writer.WriteRecordIn(input, sizeof input);
            } else if (way == 3) {
                writer.WriteArray(position);
                writer.WriteArray(input);
            } else {
                std::uint8_t spare[24];
                std::uint8_t* room = writer.RecordRoom(spare, sizeof spare);
                std::copy(position, position + 20, room);
                writer.KeepRecord(room, sizeof spare);
                writer.WriteRecordIn(input, sizeof input);
            }
            if (way == 3)
                writer.WriteArray(tick);
            else
                writer.WriteRecord(tick);
        }
        EXPECT_EQ(writer.RecordCount(), static_cast<std::uint32_t>(lead + 3000));
        EXPECT_TRUE(writer.Close());
        return folder.Get(name);
    };
    // 16 + 24 x 682 = 16384: the leads move the records over the edge.
    for (int lead = 0; lead < 24; ++lead) {
        const std::string plain = write("plain.Vex", 0, lead);
        ASSERT_EQ(plain.size(), 16u + static_cast<std::size_t>(lead) + 24000u);
        EXPECT_EQ(write("array.Vex", 1, lead), plain) << lead;
        EXPECT_EQ(write("room.Vex", 2, lead), plain) << lead;
        EXPECT_EQ(write("words.Vex", 3, lead), plain) << lead;
    }
}

// A recording's own new file is written in place: a run killed before the
// close leaves the whole blocks under the film's name, and they read back.
TEST(StreamWriter, InPlaceTheFilmsNameHoldsTheWholeBlocksBeforeTheClose) {
    TESTING::SCRATCH_FOLDER folder{"film-stream"};
    const std::string path = folder.Path() + "/a.Vex";
    folder.Put("a.Vex", "");
    FILM::STREAM_WRITER writer;
    ASSERT_TRUE(writer.OpenInPlace(path));
    std::uint8_t position[10] = {30};
    for (int i = 0; i < 1700; ++i) writer.WriteRecord(position);
    const std::string cut = folder.Get("a.Vex");
    ASSERT_EQ(cut.size(), 16384u);
    // Read from the bytes, and from the file while the recording holds it.
    for (const bool fromFile : {false, true}) {
        FILM::STREAM_READER reader;
        ASSERT_TRUE(fromFile ? reader.OpenFile(path) : reader.OpenBytes(cut)) << fromFile;
        int records = 0;
        while (!reader.Next().empty()) ++records;
        EXPECT_EQ(records, 1636) << "every record wholly inside the block";
    }
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(folder.Get("a.Vex").size(), 16u + 17000u);
    EXPECT_FALSE(FILM::STREAM_WRITER().OpenInPlace(folder.Path() + "/missing.Vex"))
        << "in place only into a file made for it";
}

TEST(StreamReader, RefusesOtherVersionsAndMagics) {
    struct CASE {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    std::string v2 = Stream({}, 0), v4 = Stream({}, 0), magic = Stream({}, 0);
    v2[4] = 2;
    v4[4] = 4;
    magic[0] = 'X';
    const CASE cases[] = {
        {"version 3", Stream({{1}}, 1), true},
        {"version 2", v2, false},
        {"version 4", v4, false},
        {"wrong magic", magic, false},
        {"15 bytes", std::string(15, 'B'), false},
    };
    for (const CASE& c : cases) {
        FILM::STREAM_READER reader;
        EXPECT_EQ(reader.OpenBytes(c.bytes), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_TRUE(reader.Next().empty()) << c.what;
            EXPECT_TRUE(reader.Prev().empty()) << c.what;
        }
    }
}

TEST(StreamReader, ACutOrDamagedRecordEndsTheStreamInEitherDirection) {
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> last;
    };
    const CASE cases[] = {
        {"fixed record cut", {15, 2}},        {"variable record cut", {25, 9, 0, 'a'}},
        {"length byte beyond the end", {25}}, {"trailing length disagrees", {25, 5, 0, 'a', 0, 6}},
        {"length zero", {25, 0, 0}},          {"unknown opcode", {204, 0, 0}},
    };
    for (const CASE& c : cases) {
        // The header counts three records whatever is there.
        FILM::STREAM_READER reader;
        ASSERT_TRUE(reader.OpenBytes(Stream({{1}, {15, 2, 7}, c.last}, 3))) << c.what;
        EXPECT_EQ(reader.RecordCount(), 2u) << c.what;
        EXPECT_EQ(reader.Next()[0], 1) << c.what;
        EXPECT_EQ(reader.Next()[0], 15) << c.what;
        EXPECT_TRUE(reader.Next().empty()) << c.what;
        EXPECT_TRUE(reader.AtEnd()) << c.what;
        EXPECT_EQ(reader.Prev()[0], 15) << c.what;
        EXPECT_EQ(reader.Prev()[0], 1) << c.what;
        EXPECT_TRUE(reader.Prev().empty()) << c.what;
    }
}

// Each record's framing is checked as the walk first reaches it: the
// records, the count and the end are the same whether the stream is walked
// first, counted first, or asked for its end halfway through, and walking
// back gives the same records in reverse.
TEST(StreamReader, FramingIsTheSameWalkedOrCountedFirst) {
    const std::vector<std::vector<std::uint8_t>> sound = {
        {1}, {15, 2, 7}, {25, 5, 0, 'a', 0, 5}, {45, 3}, {1}};
    const std::vector<std::vector<std::uint8_t>> tails = {
        {}, {15, 2}, {25, 9, 0, 'a'}, {25}, {25, 5, 0, 'a', 0, 6}, {204, 0, 0}, {1, 11}};
    for (const auto& tail : tails) {
        auto records = sound;
        if (!tail.empty())
            records.push_back(tail);
        const std::string bytes = Stream(records, 0);
        // "{1, 11}" is two sound records and a cut one; the others end at the tail.
        const std::size_t whole = tail == std::vector<std::uint8_t>{1, 11} ? sound.size() + 1 : sound.size();
        for (int order = 0; order < 3; ++order) {
            FILM::STREAM_READER reader;
            ASSERT_TRUE(reader.OpenBytes(bytes));
            if (order == 1) {
                EXPECT_EQ(reader.RecordCount(), whole) << tail.size();
            }
            std::vector<std::vector<std::uint8_t>> walked;
            while (!reader.AtEnd()) {
                const RECORD record = reader.Next();
                ASSERT_FALSE(record.empty());
                walked.emplace_back(record.begin(), record.end());
                if (order == 2 && walked.size() == 2) {
                    EXPECT_EQ(reader.End(), bytes.size() - (whole > sound.size() ? 1 : tail.size()));
                }
            }
            EXPECT_TRUE(reader.Next().empty());
            ASSERT_EQ(walked.size(), whole) << tail.size() << " order " << order;
            for (std::size_t i = 0; i < sound.size(); ++i) EXPECT_EQ(walked[i], sound[i]);
            EXPECT_EQ(reader.RecordCount(), whole);
            EXPECT_EQ(reader.Cursor(), reader.End());
            for (std::size_t i = walked.size(); i-- > 0;) {
                const RECORD record = reader.Prev();
                EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.end()), walked[i]) << i;
            }
            EXPECT_TRUE(reader.Prev().empty());
            EXPECT_TRUE(reader.AtFirst());
        }
    }
}

// The tick-by-tick walks hand over the same records as Next and Prev, and
// leave the reader where they would, whatever was walked, counted or
// looked at before: a walk first through unchecked records, a walk over
// records met already, a walk started halfway after going back, and each
// hand-over looking at the stream as the film's comments do.
TEST(StreamReader, WalksToTheTickFindTheRecordsNextAndPrevFind) {
    using BYTES = std::vector<std::uint8_t>;
    const std::vector<BYTES> sound = {{15, 2, 7}, {1}, {25, 5, 0, 'a', 0, 5}, {45, 3}, {1}, {15, 4, 4}, {1}};
    const std::vector<BYTES> tails = {{}, {15, 2}, {25, 9, 0, 'a'}, {25, 5, 0, 'a', 0, 6}, {204, 0}, {45}};
    for (const BYTES& tail : tails) {
        const std::string bytes = WithTail(sound, tail);
        for (int before = 0; before < 4; ++before) {
            const std::string what =
                "tail " + std::to_string(tail.size()) + ", before " + std::to_string(before);
            FILM::STREAM_READER reader;
            ASSERT_TRUE(reader.OpenBytes(bytes));
            if (before == 1)
                reader.RecordCount();
            if (before >= 2) {
                // Three records in, back one (2) or all the way (3).
                for (int i = 0; i < 3; ++i) reader.Next();
                for (int i = 0; i < (before == 2 ? 1 : 3); ++i) reader.Prev();
            }
            std::vector<BYTES> walked;
            for (std::size_t i = 0; i < (before == 2 ? 2u : 0u); ++i) walked.push_back(sound[i]);
            const auto keep = [&](RECORD record) {
                // Each hand-over sees the stream just past the record.
                EXPECT_EQ(reader.PreviousStart(), reader.Cursor() - record.size()) << what;
                walked.emplace_back(record.begin(), record.end());
            };
            while (reader.NextUntil(FILM::kFrameTick, keep)) walked.push_back({FILM::kFrameTick});
            ASSERT_EQ(walked, sound) << what;
            EXPECT_TRUE(reader.AtEnd()) << what;
            EXPECT_EQ(reader.Cursor(), reader.End()) << what;
            EXPECT_EQ(reader.RecordCount(), sound.size()) << what;
            EXPECT_TRUE(reader.Next().empty()) << what;
            std::vector<BYTES> back;
            const auto keepBack = [&](RECORD record) { back.emplace_back(record.begin(), record.end()); };
            while (reader.PrevUntil(FILM::kFrameTick, keepBack)) back.push_back({FILM::kFrameTick});
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, sound) << what;
            EXPECT_TRUE(reader.AtFirst()) << what;
            // Forwards again over the records met, walking only.
            EXPECT_TRUE(reader.NextUntil(FILM::kFrameTick, FILM::STREAM_READER::NO_HAND_OVER{})) << what;
            EXPECT_EQ(reader.Cursor(), FILM::kStreamHeaderSize + 4) << what;
            EXPECT_EQ(reader.Next()[0], 25) << what;
        }
    }
}

// A walk that hands nothing over checks the whole stream on its first step
// and jumps from stop to stop: it meets the stops and leaves the reader
// where the walk handing each record over does, step by step either way,
// whatever was read, counted or rebased before, for a fixed or a variable
// stop, and with another stop after the first.
TEST(StreamReader, AWalkHandingNothingOverStopsWhereTheOtherWalkDoes) {
    using BYTES = std::vector<std::uint8_t>;
    const std::vector<BYTES> sound = {{15, 2, 7}, {1},        {25, 5, 0, 'a', 0, 5}, {45, 3}, {1},
                                      {1},        {15, 4, 4}, {25, 3, 9, 3},         {1},     {45, 1}};
    const std::vector<BYTES> tails = {{}, {15, 2}, {25, 9, 0, 'a'}, {25, 5, 0, 'a', 0, 6}, {204, 0}, {1, 45}};
    const auto sameSpot = [](const FILM::STREAM_READER& a, const FILM::STREAM_READER& b) {
        return a.Cursor() == b.Cursor() && a.PreviousStart() == b.PreviousStart() &&
               a.NextEnd() == b.NextEnd() && a.AtEnd() == b.AtEnd() && a.AtFirst() == b.AtFirst();
    };
    for (const BYTES& tail : tails) {
        const std::string bytes = WithTail(sound, tail);
        for (int before = 0; before < 4; ++before) {
            for (const std::uint8_t stop : {FILM::kFrameTick, std::uint8_t{25}}) {
                const std::string what = "tail " + std::to_string(tail.size()) + ", before " +
                                         std::to_string(before) + ", stop " + std::to_string(stop);
                FILM::STREAM_READER walking, handing;
                ASSERT_TRUE(walking.OpenBytes(bytes));
                ASSERT_TRUE(handing.OpenBytes(bytes));
                for (FILM::STREAM_READER* reader : {&walking, &handing}) {
                    if (before == 1)
                        reader->RecordCount();
                    // Two records in, then rebased there (2) or back one (3).
                    if (before >= 2) {
                        reader->Next();
                        reader->Next();
                    }
                    if (before == 2)
                        reader->Rebase();
                    if (before == 3)
                        reader->Prev();
                }
                const auto handOver = [](RECORD) {};
                const FILM::STREAM_READER::NO_HAND_OVER walk;
                for (int round = 0; round < 2; ++round) {
                    // Forwards to the end, back to the first position, and
                    // the second time with the other stop after the first.
                    const std::uint8_t now = round == 0 ? stop : std::uint8_t(stop == 1 ? 25 : 1);
                    for (int step = 0; step < 12; ++step) {
                        const bool met = walking.NextUntil(now, walk);
                        ASSERT_EQ(met, handing.NextUntil(now, handOver)) << what << " step " << step;
                        ASSERT_TRUE(sameSpot(walking, handing)) << what << " step " << step;
                    }
                    EXPECT_TRUE(walking.AtEnd()) << what;
                    EXPECT_EQ(walking.RecordCount(), handing.RecordCount()) << what;
                    for (int step = 0; step < 12; ++step) {
                        const bool met = walking.PrevUntil(now, walk);
                        ASSERT_EQ(met, handing.PrevUntil(now, handOver)) << what << " back " << step;
                        ASSERT_TRUE(sameSpot(walking, handing)) << what << " back " << step;
                    }
                    EXPECT_TRUE(walking.AtFirst()) << what;
                }
                // Record by record over the stream walked already.
                for (RECORD a = walking.Next(), b = handing.Next(); !a.empty() || !b.empty();
                     a = walking.Next(), b = handing.Next())
                    ASSERT_EQ(BYTES(a.begin(), a.end()), BYTES(b.begin(), b.end())) << what;
            }
        }
    }
}

TEST(StreamReader, FindsTheRecordsOfAStreamCountingNoneAndStopsAtARebase) {
    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(Stream({{1}, {45, 3}, {1}, {11, 1}}, 0)));
    EXPECT_EQ(reader.RecordCount(), 4u);
    reader.Next();
    reader.Next();
    reader.Rebase();
    EXPECT_TRUE(reader.Prev().empty()) << "nothing before the rebased position";
    EXPECT_EQ(reader.Next()[0], 1);
    EXPECT_EQ(reader.Prev()[0], 1);
    EXPECT_TRUE(reader.AtFirst());
}

}  // namespace
