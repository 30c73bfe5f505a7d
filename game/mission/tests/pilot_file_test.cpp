/*
 * Checks the pilot file from its bytes up to the records object that the game works with. A file
 * is a 4-byte mark followed by records of 228 bytes, each with its plane entries of 52 bytes
 * behind it, and all of it is scrambled. WritePilotFileBytes and ReadPilotFileBytes convert
 * between bytes and a list of records, and reading reverses the order. GAME_PILOT_RECORDS adds the
 * path, the current pilot's name and the handling of missing, damaged or foreign files. Tests that
 * alter bytes unscramble them first, change a word at its offset and scramble them again.
 */
#include "mission/records/pilot_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/word_scrambler.h"
#include "flight/model/plane_physics.h"
#include "mission/records/game_pilot_records.h"
#include "platform/storage/whole_files.h"
#include "platform/system/codepage.h"
#include "testing/scratch_folder.h"

namespace {

// The fractions are exact in binary and the signed setting is negative, so entries can be compared
// for equality after a trip through the file.
PILOT_FILE_ENTRY Entry(std::int32_t key) {
    PILOT_FILE_ENTRY entry;
    entry.key = key;
    entry.fuel = 150.5f;
    entry.loadout = {1u << 12, 3, 0, 0x10000000u, 0, 0x60000000u};
    entry.convergence = {250, 0};
    entry.rocketFuse = 1;
    entry.bombSetting = 0.5f;
    entry.setting = -7;
    return entry;
}

// Entries get the keys 10, 11 and so on; keys must differ, because storing an entry under a known
// key replaces the old one.
PILOT_FILE Record(const char* name, int entries) {
    PILOT_FILE record;
    record.SetName(name);
    record.side = 2;
    record.planes = {4, -1, 9, -1, -1};
    record.viewValues[1] = 35.0f;
    for (int i = 0; i < entries; ++i) record.StoreEntry(Entry(10 + i));
    return record;
}

// Works on a copy, so the caller keeps the scrambled bytes for reading back.
std::vector<unsigned char> Plain(std::vector<unsigned char> bytes) {
    GAME::UnscrambleWords(bytes.data(), bytes.size());
    return bytes;
}

std::vector<unsigned char> Scrambled(std::vector<unsigned char> bytes) {
    GAME::ScrambleWords(bytes.data(), bytes.size());
    return bytes;
}

// Writes the low byte first, as the file has it; the four bytes from the offset on must lie inside
// the buffer.
void PutWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::vector<std::string> Names(const std::vector<PILOT_FILE>& records) {
    std::vector<std::string> names;
    for (const PILOT_FILE& record : records) names.push_back(record.Name());
    return names;
}

}  // namespace

// The record is filled before Clear, which shows that clearing sets the defaults again and does
// not merely leave a new record alone.
TEST(PilotFile, NewRecordHasItsDefaults) {
    PILOT_FILE record;
    record.SetName("a name longer than the thirty-one characters a record keeps");
    record.StoreEntry(Entry(3));
    record.Clear();
    EXPECT_EQ(record.Name(), "");
    EXPECT_TRUE(record.entries.empty());
    EXPECT_EQ(record.planes, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(record.onScreenDisplay, 3);
    EXPECT_EQ(record.highlightAirfields, 1);
    EXPECT_EQ(record.playerFlags, 7);
    EXPECT_EQ(record.instrumentPlaces, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
    // 768 is 0x300, the same two bits, name and distance, that the object tags start with.
    EXPECT_EQ(record.requestedTagFlags, 768);
    EXPECT_EQ(record.salvoSize, 1);
    EXPECT_FLOAT_EQ(record.salvoInterval, 0.2f);
    EXPECT_FLOAT_EQ(record.viewValues[3], 20.0f);
    record.SetName("a name longer than the thirty-one characters a record keeps");
    // A longer name is cut to 31 characters, not refused.
    EXPECT_EQ(record.Name().size(), 31u);
}

// The key alone identifies an entry: the second one with key 5 takes the first one's place and its
// fuel of 20 is found, while key 6 is added behind it.
TEST(PilotFile, StoreEntryReplacesTheSameKeyAndAppendsOthers) {
    PILOT_FILE record;
    record.StoreEntry(Entry(5));
    PILOT_FILE_ENTRY changed = Entry(5);
    changed.fuel = 20.0f;
    record.StoreEntry(changed);
    record.StoreEntry(Entry(6));
    ASSERT_EQ(record.entries.size(), 2u);
    ASSERT_NE(record.FindEntry(5), nullptr);
    EXPECT_FLOAT_EQ(record.FindEntry(5)->fuel, 20.0f);
    EXPECT_EQ(record.FindEntry(7), nullptr);
}

// An entry read from a plane: its load words, the delay-fuse bit on every
// bomb word only while the plane has a bomb delay, the rocket fuse from the
// rack words, and the weight option left as the entry had it.
TEST(PilotFile, AnEntryReadFromAPlaneTakesItsStateAndKeepsTheWeightOption) {
    struct CASE {
        float delay;
        std::uint32_t leftRack;
        std::uint32_t delayBit;
        std::int32_t fuse;
    };
    // Only a delay above 0 sets the fuse bit 0x10000000, so 0 and -1 both leave it out, though the
    // entry keeps the delay itself unchanged. The rocket fuse is 1 as soon as a rack word carries
    // 0x08000000, whatever the delay.
    for (const CASE& c : {CASE{0.0f, 1u << 12, 0, 0}, CASE{2.5f, (1u << 12) | 0x08000000u, 0x10000000u, 1},
                          CASE{-1.0f, 0x08000000u, 0, 1}}) {
        PLN_PHYS plane;
        plane.fuelLoad = 123.5f;
        plane.chosenLoad[0][0] = c.leftRack;
        plane.chosenLoad[1][0] = 0x80000000u;
        plane.chosenLoad[1][1] = 6u | 0x20000000u;
        plane.group1Convergence = 300;
        plane.group2Convergence = 0;
        plane.bombFuseDelay = c.delay;
        plane.cargoKind = 9;
        PILOT_FILE_ENTRY entry;
        // The plane has no such value, so it is set beforehand to show that reading from the plane
        // does not overwrite it.
        entry.value = 2;
        entry.ReadFromPlane(plane, 3);
        EXPECT_EQ(entry.key, 3);
        EXPECT_EQ(entry.fuel, 123.5f);
        // The plane's pairs are laid out one after another: even words are racks and are copied as
        // they are, odd words are bombs and receive the delay bit, even where the plane's word is
        // 0.
        EXPECT_EQ(entry.loadout, (std::array<std::uint32_t, 6>{c.leftRack, c.delayBit, 0x80000000u,
                                                               6u | 0x20000000u | c.delayBit, 0, c.delayBit}))
            << "delay " << c.delay;
        EXPECT_EQ(entry.convergence, (std::array<std::int16_t, 2>{300, 0}));
        EXPECT_EQ(entry.rocketFuse, c.fuse);
        EXPECT_EQ(entry.bombSetting, c.delay);
        EXPECT_EQ(entry.setting, 9);
        EXPECT_EQ(entry.value, 2);
    }
}

TEST(PilotFile, RecordsWrittenInOrderReadBackReversed) {
    const std::vector<PILOT_FILE> written = {Record("A", 2), Record("B", 0)};
    const std::vector<unsigned char> bytes = WritePilotFileBytes(written);
    // The mark, record A, its two entries of 52 bytes, then record B, which has none.
    ASSERT_EQ(bytes.size(), 4u + 228u + 104u + 228u);
    const std::vector<unsigned char> plain = Plain(bytes);
    EXPECT_EQ(plain[0], 228);
    EXPECT_EQ(plain[4], 'A');
    // The last word of a record, at offset 224, counts bytes and not entries: 2 * 52 = 104.
    EXPECT_EQ(plain[4 + 224], 104);  // A's entry byte count
    EXPECT_EQ(plain[4 + 228], 10);   // its first entry's key

    std::vector<PILOT_FILE> read;
    ASSERT_EQ(ReadPilotFileBytes(bytes.data(), bytes.size(), read), PILOT_FILE_READ::Whole);
    // Each record read is put in front of those before it, so the last one written comes first.
    // Code that looks up records by position must allow for this.
    EXPECT_EQ(Names(read), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(read[1].entries, written[0].entries);
    EXPECT_EQ(read[1].planes, written[0].planes);
    EXPECT_FLOAT_EQ(read[1].viewValues[1], 35.0f);
    // Without records even the mark is left out, so an empty file is a valid file with no pilots.
    EXPECT_TRUE(WritePilotFileBytes({}).empty());
}

// Each named word sits at its offset in the record (the file's 4 bytes of
// marker first), and reads back into its own field.
TEST(PilotFile, NamedWordsSitAtTheirOffsets) {
    PILOT_FILE record;
    struct WORD {
        std::int32_t PILOT_FILE::*field;
        std::size_t offset;
    };
    const WORD words[] = {
        {&PILOT_FILE::onScreenDisplay, 56},    {&PILOT_FILE::infoLayout, 60},
        {&PILOT_FILE::highlightAirfields, 68}, {&PILOT_FILE::hideHitEvents, 72},
        {&PILOT_FILE::hidePlayerEvents, 76},   {&PILOT_FILE::hideUnitEvents, 80},
        {&PILOT_FILE::altimeterMode, 140},     {&PILOT_FILE::airspeedKind, 144},
        {&PILOT_FILE::messageLineMode, 148},   {&PILOT_FILE::playerFlags, 152},
        {&PILOT_FILE::chatChannel, 156},       {&PILOT_FILE::instrumentsShown, 180},
        {&PILOT_FILE::tagsShown, 184},         {&PILOT_FILE::largeInstruments, 188},
        {&PILOT_FILE::fullScreenRadar, 192},   {&PILOT_FILE::targetBracketsShown, 200},
        {&PILOT_FILE::requestedTagFlags, 204}, {&PILOT_FILE::salvoSize, 208},
        {&PILOT_FILE::squadronTagShown, 220},
    };
    std::int32_t value = 1000;
    // Each field gets a value of its own, so two fields swapped in the layout would fail at their
    // offsets. If writing and reading made the same swap, reading back alone would not show it.
    for (const WORD& word : words) record.*word.field = value++;
    for (std::size_t n = 0; n < record.instrumentPlaces.size(); ++n)
        record.instrumentPlaces[n] = static_cast<std::int32_t>(2000 + n);
    const std::vector<unsigned char> plain = Plain(WritePilotFileBytes({record}));
    const auto at = [&plain](std::size_t offset) {
        std::int32_t word = 0;
        // The 4 skips the mark, so the offsets in the table count from the start of the record.
        std::memcpy(&word, plain.data() + 4 + offset, sizeof word);
        return word;
    };
    value = 1000;
    for (const WORD& word : words) EXPECT_EQ(at(word.offset), value++) << "offset " << word.offset;
    for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(at(160 + 4 * n), static_cast<std::int32_t>(2000 + n));

    std::vector<PILOT_FILE> read;
    const std::vector<unsigned char> bytes = WritePilotFileBytes({record});
    ASSERT_EQ(ReadPilotFileBytes(bytes.data(), bytes.size(), read), PILOT_FILE_READ::Whole);
    value = 1000;
    for (const WORD& word : words) EXPECT_EQ(read[0].*word.field, value++) << "offset " << word.offset;
}

// The view settings go through the file exactly, and a new record's are
// the defaults' (angles 0, distances 20).
TEST(PilotFile, ViewSettingsReadBackExactly) {
    EXPECT_EQ(PILOT_FILE().ViewSettings().angles, (std::array<float, 8>{}));
    EXPECT_EQ(PILOT_FILE().ViewSettings().distances, (std::array<float, 4>{20.0f, 20.0f, 20.0f, 20.0f}));
    PILOT_VIEW_SETTINGS settings;
    // The values are compared exactly, without a tolerance: the file must hold the floats
    // themselves and not a rounded or converted form.
    settings.angles = {0.1f, 6.2831f, 3.14159f, -0.0f, 1.2851970f, 0.0001f, 5.5f, 2.0f};
    settings.distances = {200.0f, 213.36f, 12.5f, 7.25f};
    settings.heightOffset = -10.0f;
    PILOT_FILE record = Record("V", 0);
    record.StoreViewSettings(settings);
    const std::vector<unsigned char> bytes = WritePilotFileBytes({record});
    std::vector<PILOT_FILE> read;
    ASSERT_EQ(ReadPilotFileBytes(bytes.data(), bytes.size(), read), PILOT_FILE_READ::Whole);
    ASSERT_EQ(read.size(), 1u);
    const PILOT_VIEW_SETTINGS back = read[0].ViewSettings();
    EXPECT_EQ(back.angles, settings.angles);
    EXPECT_EQ(back.distances, settings.distances);
    EXPECT_EQ(back.heightOffset, settings.heightOffset);
    EXPECT_EQ(read[0].viewMode, record.viewMode) << "the view mode is its own field";
}

// Damage keeps what was read before it; a cut file keeps its whole records.
TEST(PilotFile, DamagedAndCutFilesKeepWhatWasReadBefore) {
    const std::vector<unsigned char> plain = Plain(WritePilotFileBytes({Record("A", 0), Record("B", 2)}));
    // Record B starts behind the mark and A, which has no entries. Its count is at b + 224 and its
    // first entry at b + 228, with the next one 52 bytes later.
    const std::size_t b = 4 + 228;
    struct CASE {
        const char* what;
        std::size_t cutTo;   // 0: whole
        std::size_t wordAt;  // 0: none changed
        std::uint32_t word;
        PILOT_FILE_READ result;
        std::vector<std::string> names;
        std::size_t entriesOfB;
    };
    // Damage inside B still leaves B in the list, with the entries read before the bad one: a bad
    // second key leaves one entry, a bad count none. When the data ends too early, B is dropped
    // whole; a count of 156 does so because only 104 bytes follow. 0xFFFFFFCC is -52 as a signed
    // number, a multiple of 52, so the sign has to be checked as well.
    const CASE cases[] = {
        {"a key of 300 in B's second entry", 0, b + 228 + 52, 300, PILOT_FILE_READ::Damaged, {"B", "A"}, 1},
        {"a negative key", 0, b + 228, 0xFFFFFFFFu, PILOT_FILE_READ::Damaged, {"B", "A"}, 0},
        {"an entry count not of whole entries", 0, b + 224, 53, PILOT_FILE_READ::Damaged, {"B", "A"}, 0},
        {"a huge entry count", 0, b + 224, 0xFFFFFFCCu, PILOT_FILE_READ::Damaged, {"B", "A"}, 0},
        {"an entry count past the end", 0, b + 224, 52 * 3, PILOT_FILE_READ::Cut, {"A"}, 0},
        {"cut inside an entry", plain.size() - 10, 0, 0, PILOT_FILE_READ::Cut, {"A"}, 0},
        {"cut inside a record", b + 100, 0, 0, PILOT_FILE_READ::Cut, {"A"}, 0},
        {"only the mark and a record", b, 0, 0, PILOT_FILE_READ::Whole, {"A"}, 0},
        {"a wrong mark", 0, 0, 229, PILOT_FILE_READ::Unmarked, {"kept"}, 0},
        {"shorter than a record", 227, 0, 0, PILOT_FILE_READ::Unmarked, {"kept"}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes = plain;
        // The word decides whether anything is changed, not the offset, because the wrong mark is
        // written at offset 0.
        if (c.word != 0)
            PutWord(bytes, c.wordAt, c.word);
        if (c.cutTo != 0)
            bytes.resize(c.cutTo);
        bytes = Scrambled(bytes);
        // The list starts with a record in it: an unmarked file must leave it alone, while any
        // other result replaces it.
        std::vector<PILOT_FILE> read = {Record("kept", 0)};
        EXPECT_EQ(ReadPilotFileBytes(bytes.data(), bytes.size(), read), c.result);
        EXPECT_EQ(Names(read), c.names);
        if (!read.empty() && read.front().Name() == "B") {
            EXPECT_EQ(read.front().entries.size(), c.entriesOfB);
        }
    }
}

TEST(PilotFile, ConvergenceAndLimitedFuel) {
    // Values are held between 100 and 600, so 50 and -5 become 100 and 900 becomes 600. A plane
    // without the gun group takes 0 even where the value itself is in range.
    const struct {
        std::int32_t value;
        bool hasGroup;
        std::int16_t taken;
    } convergences[] = {{50, true, 100},  {900, true, 600}, {100, true, 100}, {600, true, 600},
                        {350, true, 350}, {350, false, 0},  {-5, true, 100}};
    for (const auto& c : convergences) EXPECT_EQ(ConvergenceFor(c.value, c.hasGroup), c.taken) << c.value;
    // The load is bounded on both sides: 5 rises to 10, 150 falls to the capacity of 100, and 40
    // stays.
    EXPECT_FLOAT_EQ(LimitedFuelLoad(5.0f, 100.0f), 10.0f);
    EXPECT_FLOAT_EQ(LimitedFuelLoad(150.0f, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ(LimitedFuelLoad(40.0f, 100.0f), 40.0f);
}

namespace {

// A pilot file in a scratch folder with the name of the current pilot. The folder must be declared
// before the path, whose initialiser uses it.
struct PILOTS_AT {
    TESTING::SCRATCH_FOLDER folder{"pilots"};
    std::string name = "Ace";
    std::string path = folder.Path() + "/pilots.cnf";
    std::unique_ptr<GAME_PILOT_RECORDS> Records(bool singlePilot = false) {
        // The records hold functions that read this object's path and name at the time of each
        // call, so a test can change the name afterwards. This object must outlive the records and
        // must not be moved.
        auto records = std::make_unique<GAME_PILOT_RECORDS>([this] { return path; }, [this] { return name; });
        records->SetSinglePilot(singlePilot);
        return records;
    }
    std::string File() const { return folder.Get("pilots.cnf"); }
};

}  // namespace

TEST(GamePilotRecords, MissingFileIsMadeEmptyAndAddedPilotsAreSaved) {
    PILOTS_AT at;
    const auto owned = at.Records();
    GAME_PILOT_RECORDS& records = *owned;
    records.LoadPilotFile();
    EXPECT_TRUE(platform::PathExists(at.path));
    EXPECT_EQ(at.File(), "");
    // Loading makes no record for the current name, so there is no current pilot, and SavePilot
    // has nothing to save and answers false.
    EXPECT_EQ(records.CurrentPilot(), nullptr);
    EXPECT_FALSE(records.SavePilot());

    records.AddPilot("Ace");
    records.AddPilot("Bee");
    // Adding a name that exists makes no second record: two are in the file afterwards.
    records.AddPilot("Ace");
    ASSERT_NE(records.CurrentPilot(), nullptr);
    // CurrentPilot points into the records, so the change is made in place, and SavePilot then
    // writes it out.
    records.CurrentPilot()->side = 3;
    EXPECT_TRUE(records.SavePilot());

    const auto reopened = at.Records();
    GAME_PILOT_RECORDS& again = *reopened;
    again.LoadPilotFile();
    EXPECT_EQ(Names(again.Records()), (std::vector<std::string>{"Bee", "Ace"}));
    ASSERT_NE(again.CurrentPilot(), nullptr);
    EXPECT_EQ(again.CurrentPilot()->side, 3);
    again.ClearPilotRecords();
    EXPECT_EQ(again.CurrentPilot(), nullptr);
}

// With the switch on, a second name takes over the one record instead of adding another, and
// asking for the current pilot gives that record the name in force at that moment.
TEST(GamePilotRecords, OneRecordServesEveryNameWithTheSinglePilotSwitch) {
    PILOTS_AT at;
    const auto owned = at.Records(true);
    GAME_PILOT_RECORDS& records = *owned;
    records.AddPilot("First");
    records.AddPilot("Second");
    EXPECT_EQ(Names(records.Records()), (std::vector<std::string>{"Second"}));
    at.name = "Anyone";
    ASSERT_NE(records.CurrentPilot(), nullptr);
    EXPECT_EQ(records.Records().front().Name(), "Anyone");
}

TEST(GamePilotRecords, DamagedFileIsKeptAsideAndRewrittenWithWhatWasRead) {
    PILOTS_AT at;
    std::vector<unsigned char> plain = Plain(WritePilotFileBytes({Record("Ace", 0), Record("Bee", 1)}));
    // The offset is that of the first key of Bee's only entry: mark, Ace's record, Bee's record. A
    // key of 300 is out of range, so Bee is kept without entries.
    PutWord(plain, 4 + 228 + 228, 300);
    const std::vector<unsigned char> damaged = Scrambled(plain);
    at.folder.Put("pilots.cnf", std::string(damaged.begin(), damaged.end()));

    const auto owned = at.Records();
    GAME_PILOT_RECORDS& records = *owned;
    records.LoadPilotFile();
    EXPECT_EQ(Names(records.Records()), (std::vector<std::string>{"Bee", "Ace"}));
    EXPECT_EQ(at.folder.Get("pilots.cnf.bad"), std::string(damaged.begin(), damaged.end()));
    const std::string rewritten = at.File();
    std::vector<PILOT_FILE> read;
    EXPECT_EQ(
        ReadPilotFileBytes(reinterpret_cast<const unsigned char*>(rewritten.data()), rewritten.size(), read),
        PILOT_FILE_READ::Whole);
    // In memory the order is Bee, Ace; the rewrite stores it so, and reading reverses it once
    // more.
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Ace", "Bee"}));
}

// A file that is not a pilot file is kept aside, never written over, and so
// is each later one beside the copies already kept; the empty file the
// program writes without records is simply read.
TEST(GamePilotRecords, AFileNotMarkedAsAPilotFileIsKeptAside) {
    PILOTS_AT at;
    at.folder.Put("pilots.cnf", "");
    at.Records()->LoadPilotFile();
    EXPECT_FALSE(platform::PathExists(at.path + ".bad"));

    const std::string notes =
        "notes that are not a pilot file, long enough to fill a record " + std::string(300, 'x');
    // The long text fails on its mark, the short one on its length. Each load uses new records, so
    // the second copy gets the ending .1 from what is in the folder, not from a remembered count.
    for (const std::string& content : {notes, std::string("short")}) {
        at.folder.Put("pilots.cnf", content);
        at.Records()->LoadPilotFile();
        EXPECT_EQ(at.File(), "");
    }
    EXPECT_EQ(at.folder.Get("pilots.cnf.bad"), notes);
    EXPECT_EQ(at.folder.Get("pilots.cnf.bad.1"), "short");
}

TEST(GamePilotRecords, UnwritableFileLeavesTheRecordsAndGoesOn) {
    PILOTS_AT at;
    // The folder in the path does not exist, so the file can be neither read nor created. The
    // failure shows in WritePilotFile's answer only, and the pilot stays usable in memory.
    GAME_PILOT_RECORDS records([&at] { return at.folder.Path() + "/missing/pilots.cnf"; },
                               [] { return std::string("Ace"); });
    records.LoadPilotFile();
    records.AddPilot("Ace");
    EXPECT_FALSE(records.WritePilotFile());
    EXPECT_NE(records.CurrentPilot(), nullptr);
}

TEST(GamePilotRecords, TheChoosersOperationsFoldCaseAndWriteTheFile) {
    EXPECT_TRUE(SamePilotName("Bob", "bOB"));
    EXPECT_FALSE(SamePilotName("Bob", "Bobby"));
    // Only the first 31 characters count, as many as a record keeps, so 40 letters match 31 of the
    // same.
    EXPECT_TRUE(SamePilotName(std::string(40, 'a').c_str(), std::string(31, 'A').c_str()));
    {
        // "/Japan": two katakana whose trail bytes are 'A' and 'a' are two names.
        const unsigned previous = platform::GetAnsiCodePage();
        platform::SetAnsiCodePage(platform::kCodePageJapanese);
        EXPECT_FALSE(SamePilotName("\x83\x41", "\x83\x61"));
        EXPECT_TRUE(SamePilotName("Ab\x83\x41", "aB\x83\x41"));
        // The code page holds for the whole process, so it is put back before the checks below and
        // for the tests that follow.
        platform::SetAnsiCodePage(previous);
    }
    PILOTS_AT at;
    const auto owned = at.Records();
    GAME_PILOT_RECORDS& records = *owned;
    records.AddPilot("Ace");
    records.AddPilot("Bee");
    // The name matches "Ace" without regard to case, so no record is added and the list keeps the
    // first spelling.
    records.AddPilot("ACE");
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"Ace", "Bee"}));

    records.RenamePilot("bee", "Cat");
    records.SelectPilot("ace");
    // The current name differs from the record only in case; the record then takes the new
    // spelling, and no second pilot appears.
    at.name = "ace";
    ASSERT_NE(records.CurrentPilot(), nullptr);
    EXPECT_EQ(records.PilotNames(), (std::vector<std::string>{"ace", "Cat"}));
    // Renames wait for the shut-down's write; a deletion writes at once.
    records.DeletePilot("ACE");
    // Selecting an unknown name adds it. No write is called for here, yet Dan is in the reopened
    // file, so the selection has saved it, and the earlier rename to Cat has reached the file as
    // well.
    records.SelectPilot("Dan");
    const auto reopened = at.Records();
    reopened->LoadPilotFile();
    // The file reads back last record first.
    EXPECT_EQ(reopened->PilotNames(), (std::vector<std::string>{"Dan", "Cat"}));
}
