// The program's film recorder under the mission's film key: a film of the
// player's plane written in place, read back whole after the stop, and
// readable up to its last whole block while it is still being written.

#include "sortie/film/program_film_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "film/writer/film_writer.h"
#include "flight/testing/fake_physics_options.h"
#include "mission/records/film_recording.h"
#include "mission/records/game_log.h"
#include "shell/composition_root.h"
#include "shell/tests/app_test_support.h"
#include "sortie/film/program_film_effects.h"
#include "testing/scratch_folder.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_registry.h"
#include "world/engine_effects.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"

namespace {

// What TestPlayer returns. TestPlayer is a free function with no object to keep state in, so a
// test steers it through this global, and the fixture's destructor puts it back to true for the
// next test.
bool g_player = true;

// Plays the part of the program's player lookup: false tells the recorder that there is no
// player's object to film. The position is added to, not set, so the result builds on what the
// caller's sample already holds.
bool TestPlayer(FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
    parts = {"Allies", "Tester", "Spit", false};
    plane.ownerName = "Tester";
    plane.position[0] += 1.0f;
    return g_player;
}

// The recorder with its film folder in a scratch folder.
class SCRATCH_RECORDER : public SORTIE::PROGRAM_FILM_RECORDER {
public:
    // The folder is used as a path prefix, so it is passed with its trailing slash.
    explicit SCRATCH_RECORDER(std::string folder)
        : PROGRAM_FILM_RECORDER(&TestPlayer), folder_(std::move(folder)) {}
    std::string FilmFolder() override { return folder_; }
    bool PlayerIsGhost() override { return ghost; }
    // Public so that a test can set it; it has to be set before the recording starts, because the
    // ghost look belongs to the film's opening frame.
    bool ghost = false;

private:
    std::string folder_;
};

// Splits a film's bytes into records, where the first byte of each is its kind. An empty record
// marks the end of the stream. The bytes are copied out because the reader is gone when the
// function returns. A film that does not open is noted as a failure without ending the test, so
// callers check the number of records before indexing.
std::vector<std::vector<std::uint8_t>> Records(const std::string& bytes) {
    FILM::STREAM_READER reader;
    EXPECT_TRUE(reader.OpenBytes(bytes));
    std::vector<std::vector<std::uint8_t>> records;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        records.emplace_back(record.begin(), record.end());
    return records;
}

// The scratch folder is declared before the recorder because the recorder's path is built from it;
// members are also destroyed in reverse, so the folder outlives the recorder that writes into it.
class FilmRecorderTest : public ::testing::Test {
protected:
    ~FilmRecorderTest() override { g_player = true; }

    TESTING::SCRATCH_FOLDER scratch{"film-recorder"};
    SCRATCH_RECORDER recorder{scratch.Path() + "/FILM/"};
};

}  // namespace

TEST_F(FilmRecorderTest, AStoppedFilmReadsBackWithThePlayersDeathBeforeItsLastTick) {
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    ASSERT_NE(FILM::Recorder(), nullptr) << "the one recorder is reachable while recording";
    films.StepTicks(6);
    // The same call works as a toggle, like the key: the first one started the film, this one
    // stops it.
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_EQ(FILM::Recorder(), nullptr);
    ASSERT_EQ(films.Films().size(), 1u);

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    const auto records = Records(bytes);
    // The opening is fixed and the indexes below rely on it: 0 the film header, 1 the world header
    // (record 10), 2 record 11, 3 the player's birth. With the closing tick that makes at least
    // five.
    ASSERT_GE(records.size(), 5u);
    EXPECT_TRUE(FILM::IsFilmHeader(records[0].data(), records[0].size()));
    EXPECT_EQ(records[0][FILM::kHeaderName], 0) << "the header keeps an empty film name";
    EXPECT_EQ(records[2][0], 11);
    EXPECT_EQ(records[2][1], 1) << "the player is in a plane";
    // The kind of the birth record is taken from the film itself, so the count below looks for
    // further records of the same kind.
    const std::uint8_t birth = records[3][0];
    EXPECT_EQ(records.back()[0], FILM::kFrameTick);
    int births = 0;
    // Starts at the birth and leaves out the last record, which was just checked to be a tick.
    for (std::size_t i = 3; i + 1 < records.size(); ++i) births += records[i][0] == birth ? 1 : 0;
    EXPECT_EQ(births, 2) << "the birth and, before the last tick, the disappearance";
    // The disappearance has to lie inside the last frame, so the record just before the closing
    // tick must not be a tick itself.
    EXPECT_NE(records[records.size() - 2][0], FILM::kFrameTick);
}

// A film renamed while it is recorded goes on into its new name and reads
// back whole there; nothing is left under the old one.
TEST_F(FilmRecorderTest, AFilmRenamedWhileRecordedReadsBackWholeUnderItsNewName) {
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    // Kept before the rename, since the list's entry may name the new file afterwards.
    const std::string generated = films.Films()[0].path;
    films.StepTicks(3);
    ASSERT_TRUE(films.RenameCurrentFilm("Dogfight", 13));
    films.StepTicks(3);
    films.StartFilmRecording();
    EXPECT_FALSE(std::filesystem::exists(generated));
    // Reading from the first record to the last under the new name shows that the part written
    // before the rename came along: the header was written under the generated name, the closing
    // tick under this one.
    const auto records = Records(scratch.Get("FILM/Dogfight.Vex"));
    ASSERT_GE(records.size(), 5u);
    EXPECT_TRUE(FILM::IsFilmHeader(records[0].data(), records[0].size()));
    EXPECT_EQ(records.back()[0], FILM::kFrameTick);
    const auto ticks = std::count_if(records.begin(), records.end(), [](const std::vector<std::uint8_t>& r) {
        return r[0] == FILM::kFrameTick;
    });
    // Six ticks are stepped, three on each side of the rename. The bound is lower, so the test
    // does not demand one tick record for each step.
    EXPECT_GE(ticks, 3) << "the ticks before and after the rename";
}

// A film started while the player flies on as a ghost opens with the ghost
// look (record 105) after the player's birth; one started otherwise has none.
TEST_F(FilmRecorderTest, AGhostsFilmOpensWithTheGhostLook) {
    // Both passes share the recorder and its folder, so the second film joins the first one there;
    // back() picks the film just recorded.
    for (const bool ghost : {false, true}) {
        recorder.ghost = ghost;
        MISSION_LOOP::FILM_RECORDING films(recorder);
        films.StartFilmRecording();
        ASSERT_TRUE(films.Recording());
        films.StepTicks(2);
        films.StartFilmRecording();
        ASSERT_FALSE(films.Films().empty());
        const auto records = Records(scratch.Get("FILM/" + films.Films().back().name + ".Vex"));
        ASSERT_GE(records.size(), 5u);
        // Index 3 is the player's birth, after the film header, the world header and record 11.
        const auto birth = records.begin() + 3;
        const auto look = std::find_if(records.begin(), records.end(),
                                       [](const std::vector<std::uint8_t>& r) { return r[0] == 105; });
        const auto tick =
            std::find_if(records.begin(), records.end(),
                         [](const std::vector<std::uint8_t>& r) { return r[0] == FILM::kFrameTick; });
        // Without a ghost the search must run to the end; the order check below then passes by its
        // first condition and compares nothing.
        EXPECT_EQ(look != records.end(), ghost);
        EXPECT_TRUE(!ghost || (look > birth && look < tick))
            << "after the player's birth, in the opening frame";
    }
}

TEST_F(FilmRecorderTest, WithoutAPlayersObjectTheKeyRecordsNothing) {
    g_player = false;
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    // The folder itself may have been made, as long as it is empty. The existence check has to
    // come first, because is_empty throws on a path that does not exist.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/FILM") &&
                 !std::filesystem::is_empty(scratch.Path() + "/FILM"));
}

// The program's game log sends its event lines into the film being
// recorded (record 25, the line as one line), none once it stopped.
TEST_F(FilmRecorderTest, TheProgramsEventLinesReachTheFilmBeingRecorded) {
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    // The fakes make way for the program's own interfaces, since it is the real game log that has
    // to pass the line on. The film is already running at this point and goes on across the
    // exchange. The end of the test undoes it in the opposite order, so the fixture's later tests
    // find the fakes again.
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    GAME_LOG::LogGameEvent(4, "%s", "Red Bob\ndown");
    films.StepTicks(2);
    films.StartFilmRecording();
    // Logged after the stop but with the program's log still installed, so the single line counted
    // below shows that the stop ended the filming.
    GAME_LOG::LogGameEvent(4, "%s", "after the film");
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    std::vector<std::string> lines;
    for (const auto& record : Records(bytes))
        if (record[0] == 25)
            lines.emplace_back(record.begin(), record.end());
    ASSERT_EQ(lines.size(), 1u);
    // The newline of the logged text arrives as a space. The record still has its kind and any
    // other leading bytes in front, hence a search instead of a comparison.
    EXPECT_NE(lines[0].find("Red Bob down"), std::string::npos);
}

// A crater of a received batch reaches the film being recorded (record 47
// with its kind + 1); one going while no mission exists leaves no record.
TEST_F(FilmRecorderTest, TheProgramsBatchCratersReachTheFilmBeingRecorded) {
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    // The sector comes from the same coordinates that are packed into the position below, so the
    // two agree.
    const int sector = GetCraterSector(100.5f, 200.25f);
    std::unique_ptr<REGISTERED_CRATER> crater =
        CreateCraterFromBatch(PackCraterPosition(100.5f, 200.25f, 2), sector, 0);
    films.StepTicks(1);
    // Removes the crater while the film still records and the program's interfaces are still
    // installed. A record for this removal would make the count below 2.
    crater.reset();
    films.StepTicks(1);
    films.StartFilmRecording();
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    std::vector<std::vector<std::uint8_t>> craters;
    for (const auto& record : Records(bytes))
        if (record[0] == 47)
            craters.push_back(record);
    ASSERT_EQ(craters.size(), 1u);
    EXPECT_EQ(craters[0][1], 3) << "made, kind 2 + 1";
}

namespace {

// Reads four little-endian bytes as a float. The bits are copied with memcpy because the fields
// lie at unaligned offsets, such as 174, and a pointer cast would not be valid there. The caller
// makes sure that four bytes follow the offset.
float F32At(const std::vector<std::uint8_t>& record, int offset) {
    const std::uint32_t bits = CORE::LoadLE32(record.data() + offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

// Record 10 carries the running game definition: its realism set, wind
// (the name cut to 15 characters), ground forces, ranges, radar, oxygen and
// the camps' translation.
TEST_F(FilmRecorderTest, TheWorldHeaderCarriesTheRunningGameDefinition) {
    FAKE_PHYSICS_OPTIONS options;
    // Declared after the options it points to, so it is uninstalled before they are destroyed.
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> installed{options};
    auto definition = std::make_unique<GAME_DEF>();
    definition->physicsLevel = 1;
    // Twenty characters, five more than the film's field holds, to make the cut visible.
    definition->windName = "TwentyCharacterWinds";
    definition->windParam = "(Speed=7,Dir=90)";
    definition->aa = 1;
    definition->aaQuality = 2;
    definition->bomberGunnerQuality = 3;
    definition->tankSpeedMult = 1.5f;
    definition->rangeFighterPlane = 2500.0f;
    definition->rangeOtherTag = 750.0f;
    definition->radarRangeMultiplier = 0.5f;
    definition->oxygenAvailable = 1;
    definition->oxygenLevel2 = 9000.0f;
    definition->headMovementLimited = 1;
    // Swaps the first two entries and leaves the others at their defaults, so the eight bytes
    // expected at the end are 1, 0 and then 2 to 7.
    definition->translation[0] = 1;
    definition->translation[1] = 0;
    definition->camps->SetText("02-13");
    definition->camps->Parse();
    // Has to happen before the recording starts, because the world header is written in the film's
    // opening.
    SetCurrentGameDef(std::move(definition));
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    // Stops at once without stepping a tick: the opening already holds the record under test.
    films.StartFilmRecording();
    SetCurrentGameDef(nullptr);
    ASSERT_EQ(films.Films().size(), 1u);

    const auto records = Records(scratch.Get("FILM/" + films.Films()[0].name + ".Vex"));
    ASSERT_GE(records.size(), 2u);
    const std::vector<std::uint8_t>& header = records[1];
    ASSERT_EQ(header.size(), 238u);
    EXPECT_EQ(header[0], 10);
    EXPECT_EQ(header[5], 1) << "two camp groups relate the sides";
    EXPECT_EQ(header[6], 1);
    EXPECT_EQ(header[7], 0xD1) << "the intermediate level's packed set";
    EXPECT_EQ(header[8], 0x1F);
    // Read up to its zero byte: the field starts at 47, and 15 characters end at 62, which must be
    // the zero. The parameters follow directly at 63, so a longer name would run into them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header[47])), "TwentyCharacter");
    EXPECT_EQ(header[62], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header[63])), "(Speed=7,Dir=90)");
    EXPECT_EQ(header[171], 1);
    EXPECT_EQ(header[172], 2);
    EXPECT_EQ(header[173], 3);
    EXPECT_FLOAT_EQ(F32At(header, 174), 1.5f);
    EXPECT_FLOAT_EQ(F32At(header, 186), 2500.0f);
    EXPECT_FLOAT_EQ(F32At(header, 202), 750.0f);
    EXPECT_FLOAT_EQ(F32At(header, 206), 0.5f);
    EXPECT_EQ(header[210], 1);
    EXPECT_FLOAT_EQ(F32At(header, 215), 9000.0f);
    EXPECT_EQ(header[219], 1);
    const std::vector<std::uint8_t> camps(header.begin() + 220, header.begin() + 228);
    EXPECT_EQ(camps, (std::vector<std::uint8_t>{1, 0, 2, 3, 4, 5, 6, 7}));
}

// A hit on a ground object goes into the film being recorded as the
// object's hit record by its number, the point in its frame; none after
// the recording stopped.
TEST_F(FilmRecorderTest, AHitOnAGroundObjectIsFilmedByItsNumber) {
    SORTIE::PROGRAM_FILM_EFFECTS effects;
    // The services hold a pointer to a local object, so it is taken out again before the test
    // ends.
    EFFECT_SERVICES::SetCurrent(&effects);
    const TERRAIN_WORLD::TRN_OBJECT_RECORD placed{};
    TERRAIN_WORLD::TRN_OBJECT_TYPE type;
    type.strength = 10;
    // 513 is 0x0201, so its two bytes differ and neither is zero: a lost high byte would read back
    // as 1 and swapped bytes as 258.
    TERRAIN_WORLD::TRN_OBJECT depot(513, placed, type, nullptr);
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    OXLIN_INTERFACE::StartHitEffect(depot, 3, 0, VECTOR3{1.0f, 2.0f, 3.0f}, 0);
    films.StepTicks(2);
    films.StartFilmRecording();
    // The same hit with 4 in place of 3, after the stop. One record with 3 in it therefore shows
    // that the first hit was filmed and this one was not.
    OXLIN_INTERFACE::StartHitEffect(depot, 4, 0, VECTOR3{1.0f, 2.0f, 3.0f}, 0);
    EFFECT_SERVICES::SetCurrent(nullptr);

    std::vector<std::vector<std::uint8_t>> hits;
    // Takes in a whole range of kinds, so a hit filmed under a neighbouring kind is still
    // collected and then fails the check for 38.
    for (const auto& record : Records(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")))
        if (record[0] >= 33 && record[0] <= 42)
            hits.push_back(record);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0][0], 38);
    EXPECT_EQ(CORE::LoadLE16(hits[0].data() + 1), 513u);
    EXPECT_EQ(hits[0][3], 3);
}
