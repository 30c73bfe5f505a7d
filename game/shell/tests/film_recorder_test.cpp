// The program's film recorder under the mission's film key: a film of the
// player's plane written in place, read back whole after the stop, and
// readable up to its last whole block while it is still being written.

#include "shell/program_film_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "film/film_records.h"
#include "film/film_writer.h"
#include "film/record_stream.h"
#include "mission/film_recording.h"
#include "mission/game_log.h"
#include "shell/composition_root.h"
#include "shell/tests/app_test_support.h"
#include "testing/scratch_folder.h"
#include "world/crater3d.h"
#include "world/crater_registry.h"

namespace {

bool g_player = true;

bool TestPlayer(FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
    parts = {"Allies", "Tester", "Spit", false};
    plane.ownerName = "Tester";
    plane.position[0] += 1.0f;
    return g_player;
}

// The recorder with its film folder in a scratch folder.
class SCRATCH_RECORDER : public SHELL::PROGRAM_FILM_RECORDER {
public:
    explicit SCRATCH_RECORDER(std::string folder)
        : PROGRAM_FILM_RECORDER(&TestPlayer), folder_(std::move(folder)) {}
    std::string FilmFolder() override { return folder_; }

private:
    std::string folder_;
};

std::vector<std::vector<std::uint8_t>> Records(const std::string& bytes) {
    FILM::STREAM_READER reader;
    EXPECT_TRUE(reader.OpenBytes(bytes));
    std::vector<std::vector<std::uint8_t>> records;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        records.emplace_back(record.begin(), record.end());
    return records;
}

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
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_EQ(FILM::Recorder(), nullptr);
    ASSERT_EQ(films.Films().size(), 1u);

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    const auto records = Records(bytes);
    ASSERT_GE(records.size(), 5u);
    EXPECT_TRUE(FILM::IsFilmHeader(records[0].data(), records[0].size()));
    EXPECT_EQ(records[0][FILM::kHeaderName], 0) << "the header keeps an empty film name";
    EXPECT_EQ(records[2][0], 11);
    EXPECT_EQ(records[2][1], 1) << "the player is in a plane";
    const std::uint8_t birth = records[3][0];
    EXPECT_EQ(records.back()[0], FILM::kFrameTick);
    int births = 0;
    for (std::size_t i = 3; i + 1 < records.size(); ++i) births += records[i][0] == birth ? 1 : 0;
    EXPECT_EQ(births, 2) << "the birth and, before the last tick, the disappearance";
    EXPECT_NE(records[records.size() - 2][0], FILM::kFrameTick);
}

TEST_F(FilmRecorderTest, WithoutAPlayersObjectTheKeyRecordsNothing) {
    g_player = false;
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    EXPECT_FALSE(films.Recording());
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/FILM") &&
                 !std::filesystem::is_empty(scratch.Path() + "/FILM"));
}

// The program's game log sends its event lines into the film being
// recorded (record 25, the line as one line), none once it stopped.
TEST_F(FilmRecorderTest, TheProgramsEventLinesReachTheFilmBeingRecorded) {
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    APP_TEST::RemoveFakes();
    SHELL::InstallGameInterfaces();
    GAME_LOG::LogGameEvent(4, "%s", "Red Bob\ndown");
    films.StepTicks(2);
    films.StartFilmRecording();
    GAME_LOG::LogGameEvent(4, "%s", "after the film");
    SHELL::RemoveGameInterfaces();
    APP_TEST::InstallFakes();

    const std::string bytes = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    std::vector<std::string> lines;
    for (const auto& record : Records(bytes))
        if (record[0] == 25)
            lines.emplace_back(record.begin(), record.end());
    ASSERT_EQ(lines.size(), 1u);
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
    const int sector = GetCraterSector(100.5f, 200.25f);
    std::unique_ptr<REGISTERED_CRATER> crater =
        CreateCraterFromBatch(PackCraterPosition(100.5f, 200.25f, 2), sector, 0);
    films.StepTicks(1);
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
