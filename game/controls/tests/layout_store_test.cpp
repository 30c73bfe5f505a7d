/*
 * Tests the key layouts at two levels: edits on a plain array of records, and the store that keeps
 * one live layout for each of flight, map and film and reads and writes them as scheme files. The
 * store tests hand over small default tables, start the store on a scratch folder, put or save
 * files there, and compare the live layouts with expected lists of chord and command. Loading
 * combines file and defaults: a command that the file mentions follows the file, another gets its
 * default chords. Store, clean flag and preferences are global, so the fixture resets them around
 * each test.
 */
#include "controls/layouts/layout_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/layouts/layout_files.h"
#include "controls/layouts/layout_records.h"
#include "prefs/game_config.h"
#include "testing/fatal_throws.h"
#include "testing/scratch_folder.h"

namespace {

using namespace GAME::KEYBOARD_LAYOUT;
using GAME::KEYBOARD_LAYOUT::KEY_RECORD;

// Distinct one-byte key codes, each usable alone as a chord. All are below 200 and so outside the
// range that the shift test lowers.
constexpr std::uint32_t A = 30, B = 48, C = 46, D = 32, E = 18, F = 33, G = 34;

KEY_RECORD R(std::uint32_t chord, int command) {
    return MakeRecord(chord, command);
}

// A layout array filled from records, the terminator after them.
std::vector<KEY_RECORD> Layout(std::initializer_list<KEY_RECORD> records) {
    // The array has its full size from the start and its unfilled records are value-initialised;
    // such a record ends the list, which is how CountRecords finds the length.
    std::vector<KEY_RECORD> layout(kLayoutRecords);
    std::size_t i = 0;
    for (const KEY_RECORD& r : records) layout[i++] = r;
    return layout;
}

using PAIRS = std::vector<std::pair<std::uint32_t, int>>;
// Turns a layout into a list that can be compared and printed, in record order, so the tests check
// the order of bindings as well as their presence.
PAIRS Pairs(const KEY_RECORD* layout) {
    PAIRS out;
    for (int i = 0; i < CountRecords(layout); ++i) out.emplace_back(ChordOf(layout[i]), layout[i].command);
    return out;
}

// Small defaults of a few bindings for each context.
const std::vector<KEY_RECORD> kFlightDefaults = Layout({R(A, 1), R(B, 1), R(C, 2), R(D, 3)});
// Commands don't overlap between the contexts (1 to 3, 10, 20 and 21), so a record that ended up
// in the wrong layout would be noticed. The arrays outlast each test because the store hands out
// their own addresses as the active layouts until it is started.
const std::vector<KEY_RECORD> kMapDefaults = Layout({R(E, 10)});
const std::vector<KEY_RECORD> kFilmDefaults = Layout({R(F, 20), R(G, 21)});
GAME::KEY_DEF gFlightDefs[] = {{1, 100, 1}, {2, 101, 1}, {3, 102, 1}, {}};
GAME::KEY_DEF gMapDefs[] = {{10, 110, 1}, {}};
GAME::KEY_DEF gFilmDefs[] = {{20, 120, 1}, {21, 121, 1}, {}};

// Gives each store test a fresh scratch folder and the small default tables. Starting the store is
// left to the test, since some first write files, set a name in the preferences or look at the
// state before the start.
class LayoutStoreTest : public ::testing::Test {
protected:
    // The names are wiped so that the start doesn't look for a scheme that an earlier test left in
    // the preferences. The tables are set before Start, because loading needs the defaults and the
    // known commands.
    void SetUp() override {
        ResetStore();
        std::memset(GameConfig().layoutNames, 0, sizeof GameConfig().layoutNames);
        SetContextTables(kFlightContext, kFlightDefaults.data(), gFlightDefs);
        SetContextTables(kMapContext, kMapDefaults.data(), gMapDefs);
        SetContextTables(kFilmContext, kFilmDefaults.data(), gFilmDefs);
    }
    void TearDown() override {
        ResetStore();
        std::memset(GameConfig().layoutNames, 0, sizeof GameConfig().layoutNames);
    }
    void Start() { Init(root()); }
    // File paths are made by appending to the root, so it must end with a slash.
    std::string root() const { return scratch.Path() + "/"; }
    std::string FilePath(const char* folder, const char* name) const {
        return std::string(folder) + "/" + name;
    }

    TESTING::SCRATCH_FOLDER scratch{"oxlin-key-layouts"};
};

TEST(LayoutRecords, AddReplaceAndRemoveKeepTheBindingsInOrder) {
    struct CASE {
        const char* what;
        void (*edit)(KEY_RECORD*);
        PAIRS expected;
    };
    // Each case runs on a fresh A to 1, B to 1, C to 2. Adding A to command 1 again takes the old
    // record out and appends it, giving B, C, A.
    const CASE cases[] = {
        {"an existing binding moves to the end, never doubled",
         [](KEY_RECORD* l) { AddKey(l, 1, A); },
         {{B, 1}, {C, 2}, {A, 1}}},
        {"a new binding is appended",
         [](KEY_RECORD* l) { AddKey(l, 3, D); },
         {{A, 1}, {B, 1}, {C, 2}, {D, 3}}},
        {"replace keeps the position",
         [](KEY_RECORD* l) { ReplaceKey(l, 1, A, E); },
         {{E, 1}, {B, 1}, {C, 2}}},
        {"replace of an absent chord adds it",
         [](KEY_RECORD* l) { ReplaceKey(l, 2, D, E); },
         {{A, 1}, {B, 1}, {C, 2}, {E, 2}}},
        {"remove takes every copy", [](KEY_RECORD* l) { RemoveKey(l, 1, B); }, {{A, 1}, {C, 2}}},
        {"remove action takes every chord", [](KEY_RECORD* l) { RemoveAction(l, 1); }, {{C, 2}}},
    };
    for (const CASE& c : cases) {
        std::vector<KEY_RECORD> layout = Layout({R(A, 1), R(B, 1), R(C, 2)});
        c.edit(layout.data());
        EXPECT_EQ(Pairs(layout.data()), c.expected) << c.what;
    }
    // Three equal records in a row and one more after another command: a removal that stepped on
    // after closing a gap would skip a neighbour and leave a copy behind.
    std::vector<KEY_RECORD> doubled = Layout({R(A, 1), R(A, 1), R(A, 1), R(C, 2), R(A, 1)});
    RemoveKey(doubled.data(), 1, A);
    EXPECT_EQ(Pairs(doubled.data()), (PAIRS{{C, 2}}));
}

TEST(LayoutRecords, AFullLayoutIgnoresNewBindingsButMovesExistingOnes) {
    std::vector<KEY_RECORD> layout(kLayoutRecords);
    // All records share chord A and differ in command, so the array is full without any duplicate
    // binding.
    for (int i = 0; i < kMaxBindings; ++i) layout[i] = R(A, i);
    AddKey(layout.data(), 999, B);
    EXPECT_EQ(CountRecords(layout.data()), kMaxBindings);
    EXPECT_TRUE(CommandsWithChord(layout.data(), B, 0).IsEmpty());
    // Command 998 has no chord C, so this replace turns into an add, which a full layout ignores
    // as well.
    ReplaceKey(layout.data(), 998, C, D);
    EXPECT_TRUE(CommandsWithChord(layout.data(), D, 0).IsEmpty());

    // Moving an existing binding needs no free record: command 0 leaves the front, command 1 moves
    // up to index 0, and command 0 goes into the last place.
    AddKey(layout.data(), 0, A);
    EXPECT_EQ(CountRecords(layout.data()), kMaxBindings);
    EXPECT_EQ(layout[kMaxBindings - 1].command, 0);
    EXPECT_EQ(layout[0].command, 1);
    // The record after the last binding must still have a negative command, or readers would run
    // past the list.
    EXPECT_LT(layout[kMaxBindings].command, 0);
}

TEST(LayoutRecords, TheCleanFlagFollowsChangesOnly) {
    struct CASE {
        const char* what;
        void (*edit)(KEY_RECORD*);
        bool clean;
    };
    // The flag reports edits of the bindings. Copying a layout onto itself counts as one although
    // nothing differs; shifting key codes doesn't, even though here it turns 30 into 31.
    const CASE cases[] = {
        {"add", [](KEY_RECORD* l) { AddKey(l, 2, C); }, false},
        {"replace in place", [](KEY_RECORD* l) { ReplaceKey(l, 1, A, B); }, false},
        {"remove of nothing", [](KEY_RECORD* l) { RemoveKey(l, 1, D); }, true},
        {"remove action of nothing", [](KEY_RECORD* l) { RemoveAction(l, 7); }, true},
        {"remove", [](KEY_RECORD* l) { RemoveKey(l, 1, A); }, false},
        {"copy", [](KEY_RECORD* l) { CopyLayout(l, l); }, false},
        {"shift", [](KEY_RECORD* l) { ShiftKeyCodes(l, 1, 0, 255); }, true},
    };
    for (const CASE& c : cases) {
        std::vector<KEY_RECORD> layout = Layout({R(A, 1)});
        // The flag is shared by all layouts, so it is set before each edit to keep the cases
        // independent.
        MarkClean();
        c.edit(layout.data());
        EXPECT_EQ(IsClean(), c.clean) << c.what;
    }
    std::vector<KEY_RECORD> full(kLayoutRecords);
    for (int i = 0; i < kMaxBindings; ++i) full[i] = R(A, i);
    MarkClean();
    // The chord isn't there and there is no room to add it, so nothing changes and the flag stays
    // clean.
    ReplaceKey(full.data(), 999, B, C);
    EXPECT_TRUE(IsClean()) << "replace ignored on a full layout";
    MarkClean();
}

TEST(LayoutRecords, ShiftLowersOnlyKeysInTheRangeUpToTheFirstZero) {
    // A chord packs up to four key codes, the lowest byte first. In the first record 205 and 200
    // become 195 and 190; the zero ends the chord, so the 210 behind it stays although it is in
    // range. In the second, 199 and 250 lie just outside 200 to 249 and stay.
    std::vector<KEY_RECORD> layout =
        Layout({R(205 | 200u << 8 | 0u << 16 | 210u << 24, 1), R(199 | 250u << 8, 2)});
    ShiftKeyCodes(layout.data(), -10, 200, 249);
    EXPECT_EQ(ChordOf(layout[0]), 195u | 190u << 8 | 0u << 16 | 210u << 24);
    EXPECT_EQ(ChordOf(layout[1]), 199u | 250u << 8);
}

TEST_F(LayoutStoreTest, AVersionOneFileIsConvertedAndRewritten) {
    Start();
    // One record for each path of the conversion: a code to lower, a command that the tables don't
    // have, and a known command with chord 0, which means deliberately unbound.
    std::string file = "ver1,ac=3\r\n" + RecordBytes(205, 1) + RecordBytes(E, 77) + RecordBytes(0, 3);
    scratch.Put("Kbd_Fly/old", file);
    KEY_RECORD* live = LiveLayout(kFlightContext);
    ASSERT_EQ(LoadFile(live, root() + "Kbd_Fly/old", kFlightDefaults.data()), 1);
    // 205 lowered to 195; the unknown 77 gone; 2 gets its default chord; 3 stays unbound.
    EXPECT_EQ(Pairs(live), (PAIRS{{195, 1}, {C, 2}}));
    const std::string again = scratch.Get("Kbd_Fly/old");
    const std::string header = "ver2,ac=" + std::to_string(FileCommandCount()) + "\r\n";
    // An assertion, because substr below would throw if the file were shorter than the header.
    ASSERT_EQ(again.compare(0, header.size(), header), 0) << again;
    // The rewritten file holds the merged result: the default chord of command 2 is now written
    // out, and command 3 keeps its record with chord 0. Without that record the next load would
    // give command 3 its default again.
    EXPECT_EQ(again.substr(header.size()), RecordBytes(195, 1) + RecordBytes(C, 2) + RecordBytes(0, 3));
}

TEST_F(LayoutStoreTest, UnknownCommandsOfANewerFileAreDroppedSoTheirNamesAreNeverAsked) {
    Start();
    // The header here ends in a bare line feed, which is accepted like the carriage return and
    // line feed of the other files.
    scratch.Put("Kbd_Fly/shared",
                "ver2,ac=9\n" + RecordBytes(A, 1) + RecordBytes(B, 555) + RecordBytes(C, 2));
    ASSERT_EQ(LoadScheme("shared"), 1);
    const KEY_RECORD* live = LiveLayout(kFlightContext);
    EXPECT_EQ(Pairs(live), (PAIRS{{A, 1}, {C, 2}, {D, 3}}));
    // ActionName raises a fatal error for a command missing from the tables, so asking for every
    // live command proves that 555 was dropped.
    for (int i = 0; i < CountRecords(live); ++i)
        EXPECT_EQ(ActionName(kFlightContext, live[i].command)->id, live[i].command);
    EXPECT_EQ(scratch.Get("Kbd_Fly/shared").substr(0, 4), "ver2") << "a version-2 file is not rewritten";
}

TEST_F(LayoutStoreTest, UnboundDefaultsStayUnboundAndUnmentionedOnesGetTheirDefaults) {
    Start();
    // Saving then writes command 1 with chord 0. That is what stops the load from adding its
    // defaults A and B again.
    RemoveAction(LiveLayout(kFlightContext), 1);
    ASSERT_EQ(SaveSchemeAs("mine"), 1);
    EXPECT_TRUE(IsClean());
    // Brings A and B back in memory, so that their absence after the load must come from the file.
    ResetToDefaults();
    ASSERT_EQ(LoadScheme("mine"), 1);
    EXPECT_EQ(Pairs(LiveLayout(kFlightContext)), (PAIRS{{C, 2}, {D, 3}}));

    scratch.Put("Kbd_Fly/sparse", "ver2,ac=1\r\n" + RecordBytes(E, 3));
    ASSERT_EQ(LoadScheme("sparse"), 1);
    // The file's records come first, then the defaults of commands 1 and 2, which it doesn't
    // mention. D, the default of command 3, is not added because the file gives that command E.
    EXPECT_EQ(Pairs(LiveLayout(kFlightContext)), (PAIRS{{E, 3}, {A, 1}, {B, 1}, {C, 2}}));
}

TEST_F(LayoutStoreTest, SixHundredRecordsLoadTheFirst512) {
    Start();
    std::string file = "ver2,ac=1\r\n";
    // The chords are all different, so none is merged as a duplicate, and neither byte is 0, which
    // would end a chord. Record 0 is 1 | 1 << 8 and record 250 is 1 | 2 << 8.
    for (int i = 0; i < 600; ++i)
        file += RecordBytes(static_cast<std::uint32_t>(i % 250 + 1) | (i / 250 + 1u) << 8, 1 + i % 3);
    file += "cut";  // a cut record after a full list is no error
    scratch.Put("Kbd_Fly/big", file);
    ASSERT_EQ(LoadFile(LiveLayout(kFlightContext), root() + "Kbd_Fly/big", kFlightDefaults.data()), 1);
    EXPECT_EQ(CountRecords(LiveLayout(kFlightContext)), kMaxBindings);
    // Index 511 is the last record taken: 511 % 250 + 1 = 12 and 511 / 250 + 1 = 3, so its chord
    // is 12 | 3 << 8 = 780.
    EXPECT_EQ(ChordOf(LiveLayout(kFlightContext)[kMaxBindings - 1]), (511u % 250 + 1) | (511u / 250 + 1)
                                                                                            << 8);
}

TEST_F(LayoutStoreTest, BadHeadersAreRefusedAndTheLayoutKept) {
    Start();
    // Wrong version, command count zero, wrong letter case, no header form, missing count, no
    // header at all, and a count that isn't a number.
    const char* headers[] = {"ver0,ac=5\r\n", "ver2,ac=0\r\n", "Ver2,ac=5\r\n", "xyz\n", "ver2\n", "",
                             "ver2,ac=x\n"};
    KEY_RECORD* live = LiveLayout(kFlightContext);
    const PAIRS before = Pairs(live);
    int n = 0;
    for (const char* header : headers) {
        const std::string name = "bad" + std::to_string(n++);
        // A valid record follows each header; if the header were accepted, G would show up in the
        // layout.
        scratch.Put("Kbd_Fly/" + name, header + RecordBytes(G, 1));
        // Marked dirty first, to show that a refused load doesn't mark unsaved changes as clean.
        MarkDirty();
        EXPECT_EQ(LoadFile(live, root() + "Kbd_Fly/" + name, kFlightDefaults.data()), 0) << header;
        EXPECT_EQ(Pairs(live), before) << header;
        EXPECT_FALSE(IsClean()) << header;
    }
    // A missing file and an empty path give the same 0 as a bad header.
    EXPECT_EQ(LoadFile(live, root() + "Kbd_Fly/missing", kFlightDefaults.data()), 0);
    EXPECT_EQ(LoadFile(live, "", kFlightDefaults.data()), 0);
}

TEST_F(LayoutStoreTest, ASchemeWithOnlyAMapFileGivesTheOthersTheirDefaults) {
    Start();
    // These two extra chords must be gone after the load, which shows that contexts without a file
    // are reset to their defaults rather than left as they were.
    AddKey(LiveLayout(kFlightContext), 3, G);
    AddKey(LiveLayout(kFilmContext), 20, G);
    scratch.Put("Kbd_Map/maponly", "ver2,ac=1\r\n" + RecordBytes(G, 10));
    // One file among the three contexts is enough for a load to succeed.
    ASSERT_EQ(LoadScheme("maponly"), 1);
    EXPECT_EQ(Pairs(LiveLayout(kFlightContext)), Pairs(kFlightDefaults.data()));
    EXPECT_EQ(Pairs(LiveLayout(kFilmContext)), Pairs(kFilmDefaults.data()));
    EXPECT_EQ(Pairs(LiveLayout(kMapContext)), (PAIRS{{G, 10}}));
    // The name is taken for all three contexts, in the store and in the preferences, including the
    // two without a file.
    for (int c = 0; c < kContexts; ++c) {
        EXPECT_EQ(SchemeName(c), "maponly");
        EXPECT_STREQ(GameConfig().layoutNames[c], "maponly");
    }
    EXPECT_TRUE(IsClean());

    EXPECT_EQ(LoadScheme("nowhere"), 0);
    EXPECT_EQ(SchemeName(kFilmContext), "maponly") << "a failed load leaves the names";
}

TEST_F(LayoutStoreTest, NamesThatAreNotPlainFileNamesAreRefused) {
    Start();
    // Two files that some of the refused names would reach from a scheme folder, such as "../x";
    // they must come through unchanged.
    scratch.Put("x", "ver2,ac=1\r\n" + RecordBytes(G, 1));
    scratch.Put("Kbd_Fly/keep", "ver2,ac=1\r\n" + RecordBytes(G, 1));
    // Separators of both kinds, the dot names, the empty name, a colon, a control character, and a
    // name one longer than the 255 that are allowed.
    const std::string names[] = {
        "../x", "/x", "a\\b", "..", ".", "", "a:b", "tab\there", std::string(256, 'n'), "../Kbd_Fly/keep"};
    for (const std::string& name : names) {
        EXPECT_FALSE(IsPlainSchemeName(name.c_str())) << name;
        // An empty path is the refusal, and loading, saving and deleting all answer 0 for the same
        // names.
        EXPECT_EQ(SchemePath(kFlightContext, name.c_str()), "") << name;
        EXPECT_EQ(LoadScheme(name.c_str()), 0) << name;
        EXPECT_EQ(SaveSchemeAs(name.c_str()), 0) << name;
        EXPECT_EQ(DeleteScheme(name.c_str()), 0) << name;
    }
    EXPECT_EQ(scratch.Get("x"), "ver2,ac=1\r\n" + RecordBytes(G, 1));
    EXPECT_EQ(scratch.Get("Kbd_Fly/keep"), "ver2,ac=1\r\n" + RecordBytes(G, 1));
    // The listing covers the whole scratch folder, so a file that was created or deleted anywhere
    // in it would show. The three folders come from starting the store. Directory order isn't
    // specified, hence the sort.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path()))
        entries.push_back(entry.path().lexically_relative(scratch.Path()).string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Kbd_Film", "Kbd_Fly", "Kbd_Fly/keep", "Kbd_Map", "x"}));
    // The longest length still accepted, and a name with spaces, so the rule isn't stricter than
    // meant.
    EXPECT_TRUE(IsPlainSchemeName(std::string(255, 'n').c_str()));
    EXPECT_TRUE(IsPlainSchemeName("My keys 2"));
}

TEST_F(LayoutStoreTest, TheFolderListingHoldsOnlyPlainNamesSortedByName) {
    Start();
    // Written out of order, and with one name that exists on disk but isn't a plain one, so both
    // sorting and filtering are seen.
    for (const char* name : {"zeta", "a:b", "beta", "gamma"})
        scratch.Put(std::string("Kbd_Map/") + name, "x");
    std::vector<std::string> listed;
    // FindNextScheme takes no folder; it goes on with the listing that FindFirstScheme began, and
    // a null pointer ends it.
    for (const char* name = FindFirstScheme(ContextFolder(kMapContext)); name != nullptr;
         name = FindNextScheme())
        listed.push_back(name);
    EXPECT_EQ(listed, (std::vector<std::string>{"beta", "gamma", "zeta"}));
}

TEST_F(LayoutStoreTest, DeletingTheSchemeInUseResetsAndAnotherLeavesTheLayouts) {
    Start();
    AddKey(LiveLayout(kFlightContext), 3, G);
    ASSERT_EQ(SaveSchemeAs("one"), 1);
    // Saving under a second name makes "two" the scheme in use while the files of "one" remain.
    ASSERT_EQ(SaveSchemeAs("two"), 1);
    ASSERT_EQ(DeleteScheme("one"), 1);
    EXPECT_EQ(SchemeName(kFlightContext), "two");
    // Command 3 still has its default D and the added G, so deleting a scheme not in use didn't
    // touch the live layout.
    EXPECT_EQ(ChordsOf(LiveLayout(kFlightContext), 3, 0).Count(), 2);
    EXPECT_EQ(scratch.Get("Kbd_Map/one"), "");
    // Deleting the scheme in use puts back the default name and the default bindings, and the
    // flight folder is then empty.
    ASSERT_EQ(DeleteCurrentScheme(), 1);
    EXPECT_EQ(SchemeName(kMapContext), DefaultSchemeName());
    EXPECT_EQ(Pairs(LiveLayout(kFlightContext)), Pairs(kFlightDefaults.data()));
    const char* first = FindFirstScheme(ContextFolder(kFlightContext));
    EXPECT_EQ(first, nullptr) << first;
}

TEST_F(LayoutStoreTest, AFailedWriteLeavesTheStoreDirtyAndThatContextsNameUnchanged) {
    Start();
    // Without its folder the map file can't be written, while flight before it and film after it
    // can.
    std::filesystem::remove_all(scratch.Path() + "/Kbd_Map");
    AddKey(LiveLayout(kFilmContext), 21, A);
    // One failed context makes the whole save answer 0, although the other two are written and
    // take the new name.
    EXPECT_EQ(SaveSchemeAs("partial"), 0);
    EXPECT_FALSE(IsClean());
    EXPECT_EQ(SchemeName(kFlightContext), "partial");
    EXPECT_EQ(SchemeName(kMapContext), DefaultSchemeName());
    EXPECT_EQ(SchemeName(kFilmContext), "partial") << "the film after the failed map is still written";
    EXPECT_NE(scratch.Get("Kbd_Film/partial"), "");
    // The folder is still missing, so saving again under the kept names fails too and the changes
    // stay marked as unsaved.
    EXPECT_EQ(SaveScheme(), 0);
    EXPECT_FALSE(IsClean());
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/Kbd_Fly/partial.tmp")) << "nothing left aside";
}

TEST_F(LayoutStoreTest, SchemeNamesAreKeptWholeButThePreferencesFieldTakes255) {
    const std::string name(300, 'k');
    // The store isn't started here: setting a name works without it. The store keeps all 300
    // characters, while the preferences get the first 255 and a terminating zero at index 255.
    SetSchemeName(kMapContext, name.c_str());
    EXPECT_EQ(SchemeName(kMapContext), name);
    EXPECT_EQ(std::string(GameConfig().layoutNames[kMapContext]), std::string(255, 'k'));
    EXPECT_EQ(GameConfig().layoutNames[kMapContext][255], '\0');
}

TEST_F(LayoutStoreTest, InitLoadsThePreferencesSchemeAndKeyHandlingTakesTheLiveLayouts) {
    EXPECT_EQ(ActiveLayout(kFlightContext), kFlightDefaults.data()) << "before Init, the defaults";
    scratch.Put("Kbd_Film/saved", "ver2,ac=1\r\n" + RecordBytes(E, 21));
    // Only the flight's field is filled, yet all three contexts take the name "saved" from it.
    std::strcpy(GameConfig().layoutNames[kFlightContext], "saved");
    Start();
    EXPECT_EQ(ActiveLayout(kFilmContext), LiveLayout(kFilmContext));
    // Command 21 follows the file with E and loses its default G; command 20 isn't in the file and
    // gets its default F.
    EXPECT_EQ(Pairs(LiveLayout(kFilmContext)), (PAIRS{{E, 21}, {F, 20}}));
    for (int c = 0; c < kContexts; ++c) EXPECT_EQ(SchemeName(c), "saved");
    EXPECT_EQ(CurrentContext(), 0);
    EXPECT_TRUE(IsClean());
    const char* listed = FindFirstScheme(ContextFolder(kFilmContext));
    ASSERT_NE(listed, nullptr);
    EXPECT_STREQ(listed, "saved");
    EXPECT_EQ(FindNextScheme(), nullptr);
    // No test file was put there, so it is the start that creates the folder.
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() + "/Kbd_Map"));

    // A context handed over after the start takes the scheme's file at once.
    const std::vector<KEY_RECORD> other = Layout({R(A, 20), R(B, 21)});
    // The new defaults are combined with the file again: E for 21 still comes from the file, 20
    // now gets the new default A, and the default B for 21 is dropped.
    SetContextTables(kFilmContext, other.data(), gFilmDefs);
    EXPECT_EQ(Pairs(LiveLayout(kFilmContext)), (PAIRS{{E, 21}, {A, 20}}));
}

TEST_F(LayoutStoreTest, ActionNameOfAnUnknownCommandIsFatal) {
    // While this object lives a fatal error arrives as an exception, so the test can read its
    // text.
    TESTING::FATAL_THROWS fatal;
    try {
        ActionName(kMapContext, 4242);
        ADD_FAILURE() << "no fatal error";
    } catch (const TESTING::FATAL_RAISED& raised) {
        // The message names the context by its number, 1 for the map, and the command that was
        // asked for.
        EXPECT_NE(std::string(raised.what()).find("KEYBOARD_LAYOUT::ActionName(1,4242) : not found"),
                  std::string::npos)
            << raised.what();
    }
    // A known command gives its entry from the map table, {10, 110, 1}, whose text number is 110.
    EXPECT_EQ(ActionName(kMapContext, 10)->text, 110);
}

}  // namespace
