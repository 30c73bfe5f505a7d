/*
 * Checks the preferences record as raw bytes and as a stored entry, then the unit, clock, colour
 * and file-name helpers, and last the table of plane names. Each GameConfigTest case starts with
 * default preferences and an open container in its own scratch folder, because GameConfig() is
 * shared by the whole process. Stored() and Store() reach the entry's bytes without Load or Save,
 * so a case can plant a malformed record or see what was really written.
 */
#include "prefs/game_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/base/byte_order.h"
#include "files/word_scrambler.h"
#include "files/write_file_system.h"
#include "prefs/game_data.h"
#include "testing/scratch_folder.h"

namespace {

using GAME::WFILE;

// Copies the bit pattern instead of casting the pointer, since fields may lie at odd offsets where
// a float must not be read directly.
float FloatAt(const unsigned char* bytes, int offset) {
    const std::uint32_t bits = CORE::LoadLE32(bytes + offset);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::int32_t IntAt(const unsigned char* bytes, int offset) {
    return static_cast<std::int32_t>(CORE::LoadLE32(bytes + offset));
}

// The program's folder for one test: a scratch folder as the current one
// (the writable folder), the writable-file container closed and the
// preferences back at their defaults afterwards.
class GAME_FOLDER {
public:
    // previous_ is declared before folder_, so the old folder is noted before the scratch folder
    // is made.
    GAME_FOLDER() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.Path());
    }
    // The container is closed while its folder is still current, and the old folder is restored
    // before folder_ is destroyed, which happens after this body.
    ~GAME_FOLDER() {
        GAME::WFILE_SYSTEM::Close();
        GameConfig() = GAME_CONFIG();
        std::filesystem::current_path(previous_);
    }
    GAME_FOLDER(const GAME_FOLDER&) = delete;
    GAME_FOLDER& operator=(const GAME_FOLDER&) = delete;

private:
    std::filesystem::path previous_;
    TESTING::SCRATCH_FOLDER folder_{"vexgame-folder"};
};

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameConfig() = GAME_CONFIG();
        ASSERT_EQ(GAME::WFILE_SYSTEM::Open("Configs.cnf"), 1);
    }

    // The stored entry's bytes.
    static std::string Stored() {
        WFILE file;
        file.Open("vexgame.cnf");
        // A negative size is taken as 0 and gives an empty string.
        std::string bytes(static_cast<std::size_t>(std::max(file.GetSize(), 0)), '\0');
        file.Read(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }
    static void Store(const std::string& bytes) {
        WFILE file;
        file.Create("vexgame.cnf");
        // Emptying the entry first keeps the tail of a longer old record from following a shorter
        // new one.
        file.SetSize(0);
        file.Write(bytes.data(), static_cast<int>(bytes.size()));
    }

    // Being a member, it is built before SetUp runs, so the container opens inside the scratch
    // folder.
    GAME_FOLDER folder;
};

TEST_F(GameConfigTest, DefaultsSitAtTheirOffsets) {
    unsigned char bytes[GAME_CONFIG::kSize];
    GameConfig().ToBytes(bytes);
    const int sides[] = {14, 10, 12, 13, 11, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(IntAt(bytes, 16 + 4 * i), sides[i]);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 1916), "Sound Card");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 2582), "800x600x32");
    EXPECT_EQ(FloatAt(bytes, 1900), 0.27272728f);
    EXPECT_EQ(FloatAt(bytes, 1888), 0.01f);
    EXPECT_EQ(IntAt(bytes, 1068), 1);
    EXPECT_EQ(IntAt(bytes, 1072), 14);
    EXPECT_EQ(IntAt(bytes, 1848), -1);
    EXPECT_EQ(IntAt(bytes, 2173), 100);  // odd offsets
    // Two steps of 36 bytes and eight of 4 lead to offset 2285.
    EXPECT_EQ(IntAt(bytes, 2181 + 36 * 2 + 4 * 8), 10);
    EXPECT_EQ(IntAt(bytes, 2895), 5);
    EXPECT_EQ(FloatAt(bytes, 2899), 1.0f);
    EXPECT_EQ(IntAt(bytes, 2907), 0);
}

TEST_F(GameConfigTest, OnlyARecordOfTheExactSizeIsTaken) {
    GAME_CONFIG stored;
    stored.metric = 1;
    stored.SetPilotName("Ace");
    unsigned char bytes[GAME_CONFIG::kSize];
    stored.ToBytes(bytes);
    const std::string record(reinterpret_cast<const char*>(bytes), sizeof bytes);

    // One byte too few and one too many: resize cuts the record or adds a zero. The record holds
    // metric 1, so reading 0 after Load shows that it was refused.
    for (const int size : {GAME_CONFIG::kSize - 1, GAME_CONFIG::kSize + 1}) {
        std::string other = record;
        other.resize(static_cast<std::size_t>(size), '\0');
        Store(other);
        GameConfig() = GAME_CONFIG();
        GameConfig().Load();
        EXPECT_EQ(GameConfig().metric, 0) << size;
        EXPECT_EQ(Stored().size(), static_cast<std::size_t>(GAME_CONFIG::kSize))
            << "rewritten with the defaults";
        EXPECT_EQ(IntAt(reinterpret_cast<const unsigned char*>(Stored().data()), 0), 0);
    }
    Store(record);
    GameConfig().Load();
    EXPECT_EQ(GameConfig().metric, 1);
    EXPECT_STREQ(GameConfig().pilotName, "Ace");
}

TEST_F(GameConfigTest, MissingFileIsWrittenAndReservedBytesAreKept) {
    GameConfig().Load();
    ASSERT_EQ(Stored().size(), static_cast<std::size_t>(GAME_CONFIG::kSize));
    std::string record = Stored();
    // The four-byte value at 1072 ends at 1075, so this byte is the first one behind it.
    record[1076] = 'x';  // between two fields
    record[3000] = 'y';
    Store(record);
    // Load has to take in the bytes that belong to no field, or Save would have nothing to write
    // back in their place.
    GameConfig().Load();
    GameConfig().Save();
    EXPECT_EQ(Stored()[1076], 'x');
    EXPECT_EQ(Stored()[3000], 'y');
}

TEST_F(GameConfigTest, PilotNameIsScrambledOnlyInTheFile) {
    GameConfig().SetPilotName("Red Baron");
    GameConfig().Save();
    EXPECT_STREQ(GameConfig().pilotName, "Red Baron");
    std::string record = Stored();
    ASSERT_EQ(record.size(), static_cast<std::size_t>(GAME_CONFIG::kSize));
    EXPECT_NE(record.compare(40, 9, "Red Baron"), 0);
    GAME::UnscrambleWords(record.data() + 40, 256);
    // Ten characters take in the terminating zero; the explicit length is needed because the
    // literal would otherwise end at that zero.
    EXPECT_EQ(record.compare(40, 10, std::string("Red Baron\0", 10)), 0);
    // With the name cleared from memory, the one found after Load can only come from the file.
    GameConfig() = GAME_CONFIG();
    GameConfig().Load();
    EXPECT_STREQ(GameConfig().pilotName, "Red Baron");
}

// Each text field is filled to its end without a terminator. Reading must turn the last byte into
// one, so 204 bytes give a length of 203, and must not run on into the neighbour: the render
// device ends at 2325 + 257 = 2582, where the screen mode begins.
TEST_F(GameConfigTest, StoredTextFieldsEndAtTheirLastByte) {
    unsigned char bytes[GAME_CONFIG::kSize];
    GAME_CONFIG().ToBytes(bytes);
    std::memset(bytes + 1916, 'A', 204);       // audio driver
    std::memset(bytes + 2325, 'B', 257);       // render device
    std::memset(bytes + 2582, 'C', 257);       // screen mode
    std::memset(bytes + 2907, 'F', 257);       // the News tab's next tip
    std::memset(bytes + 296 + 512, 'D', 256);  // third layout name
    std::memset(bytes + 40, 'E', 256);
    // FromBytes unscrambles this field, so the test text has to be scrambled first.
    GAME::ScrambleWords(bytes + 40, 256);
    GAME_CONFIG config;
    ASSERT_TRUE(config.FromBytes(bytes, sizeof bytes));
    EXPECT_EQ(std::strlen(config.audioDriver), 203u);
    EXPECT_EQ(std::strlen(config.renderDevice), 256u);
    EXPECT_EQ(std::strlen(config.screenMode), 256u);
    EXPECT_EQ(std::strlen(config.lobbyTips), 256u);
    EXPECT_EQ(config.arenaListSetting, 0) << "the field after the tip keeps its bytes";
    EXPECT_EQ(std::strlen(config.layoutNames[2]), 255u);
    EXPECT_EQ(std::strlen(config.pilotName), 255u);
    EXPECT_EQ(config.textureQuality, 4) << "the next field is read as it stands";
    EXPECT_FALSE(config.FromBytes(bytes, sizeof bytes - 1));
}

// Times are minutes since midnight: 780 is 13 hours, shown as 01:00pm, and 720 is noon, which
// stays 12. Without metric units 1000 becomes 2205 or 2000 depending on the second argument; with
// them the weight passes unchanged.
TEST_F(GameConfigTest, UnitsAndClockFollowTheMetricSwitch) {
    GameConfig().metric = 0;
    EXPECT_EQ(FormatClock(0), "00:00am");
    EXPECT_EQ(FormatClock(780), "01:00pm");
    EXPECT_EQ(FormatClock(719), "11:59am");
    EXPECT_EQ(FormatClock(720), "12:00pm");
    EXPECT_EQ(ConvertWeight(1000, 1), 2205);
    EXPECT_EQ(ConvertWeight(1000, 0), 2000);
    EXPECT_EQ(ConvertWeight(3, 1), 7);  // 6.615 rounds
    // Rounds to the nearest whole number on the negative side too; cutting off the fraction would
    // give -6.
    EXPECT_EQ(ConvertWeight(-3, 1), -7);
    EXPECT_EQ(ConvertWeightFloat(1000.0f), 2205);
    EXPECT_EQ(ConvertAltitude(1000.0f), 3281);
    GameConfig().metric = 1;
    EXPECT_EQ(FormatClock(780), "13:00");
    EXPECT_EQ(ConvertWeight(1000, 1), 1000);
    EXPECT_EQ(ConvertAltitude(1000.4f), 1000);
    std::tm date{};
    date.tm_mday = 7;
    // std::tm counts months from 0 and years from 1900, so 5 and 44 mean June 1944.
    date.tm_mon = 5;
    date.tm_year = 44;
    date.tm_hour = 6;
    date.tm_min = 30;
    EXPECT_EQ(FormatDateTime(&date), " 7-Jun-1944 06:30");
    EXPECT_EQ(FormatDateTime(nullptr), "");
    // The result depends on the real clock, so only its range can be checked.
    EXPECT_GE(LocalTimeMinutes(), 0);
    EXPECT_LT(LocalTimeMinutes(), 24 * 60);
}

TEST_F(GameConfigTest, SideColoursAndFileNames) {
    GameConfig().sideColours[2] = 3;
    // The changed colour is expected in the active set after this call.
    ApplySideColours();
    EXPECT_EQ(ActiveSideColours()[2], 3);
    EXPECT_EQ(ConfigFileName(false), "vexgame.cnf");
    EXPECT_EQ(PilotsFileName(false), "pilots.cnf");
    const std::string withFolder = ConfigFileName(true).c_str();
    EXPECT_EQ(withFolder, GetWritableFolder() + "vexgame.cnf");
}

}  // namespace

namespace {

// Spaces in a name become underscores, and lookup ignores case but does not convert spaces itself.
// The last number of each row is the type that ByType takes. The row without a name gets no entry,
// and type 200 is found by name but not by type.
TEST(PlaneNameTable, PlaneTypesThenCountrySets) {
    const PLANE_TYPE_NAME types[] = {
        {"Spitfire Mk I", 5, 7, 0, 3}, {nullptr, 0, 0, 0, 4}, {"Bf 109", 6, 8, 0x100, 200}};
    PLANE_NAME_TABLE table;
    table.Build(types, 3);
    const PLANE_NAME_ENTRY* spitfire = table.Find("spitfire_mk_i");
    ASSERT_NE(spitfire, nullptr);
    EXPECT_EQ(spitfire->name, "Spitfire_Mk_I");
    EXPECT_EQ(spitfire->code, 5);
    EXPECT_EQ(spitfire->value, 7);
    EXPECT_EQ(spitfire->flag, 1);
    EXPECT_EQ(table.ByType(3), spitfire);
    EXPECT_EQ(table.Find("Bf_109")->flag, 0);
    EXPECT_EQ(table.ByType(4), nullptr);
    EXPECT_EQ(table.ByType(200), nullptr);
    EXPECT_EQ(table.Find("AllJP")->code, 204);
    EXPECT_EQ(table.Find("All")->code, 210);
    EXPECT_EQ(table.Find("Spitfire Mk I"), nullptr);
}

}  // namespace
