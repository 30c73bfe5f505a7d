// The program's computer flight groups: a group of three fighters of the
// type is made, each member's joining noted by the groups' task stand-in;
// at the mission's end its map record tells its number, kind, idle task,
// members and type, then its members leave it as they go.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

// Reads in binary so the bytes pass through unchanged. A file that can't be opened gives an empty
// string, not an error, so the caller has to check for that.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of the text that begin with the prefix, without it.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    // The search goes on one character past the last match, so matches come back in the order of
    // the text.
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        // On a last line without a newline, find gives npos and the count stays huge, which substr
        // cuts at the end of the text.
        lines.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return lines;
}

TEST(ProgramFlightGroupsTest, AGroupOfThreeFightersJoinsAndReportsItsMapRecord) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    TESTING::SCRATCH_FOLDER folder{"vexgame-groups"};
    const std::string startupData = FileBytes(std::string(OXLIN_RUN_FOLDER) + "/Data.o6");
    ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
    folder.Put("Data.o6", startupData);
    APP_TEST::PlaceGameArchive(folder.Path());
    for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH"})
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                              std::filesystem::copy_options::recursive);
    folder.Put("groups.cfg",
               "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One ground group3\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                                   {"-framelimit=40", "-exec=groups.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t made = run.output.find("Flight group made: number ");
    ASSERT_NE(made, std::string::npos) << run.output;
    int number = -1, members = 0;
    // The program picks the group's number, so it is read from the output and built into the later
    // searches.
    ASSERT_EQ(std::sscanf(run.output.c_str() + made, "Flight group made: number %d of %d", &number, &members),
              2);
    EXPECT_EQ(members, 3);
    // The colon and blank after the number keep group 1 from matching the lines of group 12.
    const std::string group = "Flight group " + std::to_string(number) + ": ";
    const std::string end = "Flight group at the mission's end: number " + std::to_string(number) +
                            " kind 2 task 0 members 3 type ";
    // Searching from the making line on means a report printed before it doesn't count.
    const std::size_t ended = run.output.find(end, made);
    ASSERT_NE(ended, std::string::npos) << run.output;
    // Joining and leaving lines share one prefix, so the output is cut in two: joins must stand
    // before the making line, leavings after the end report. With number 4, "Flight group 4: X
    // joined" yields "X joined" from the first part.
    const std::string before = run.output.substr(0, made), after = run.output.substr(ended);
    const std::vector<std::string> joined = LinesAfter(before, group), left = LinesAfter(after, group);
    // Both sizes are asserted first because the loop indexes three entries of each.
    ASSERT_EQ(joined.size(), 3u) << run.output;
    ASSERT_EQ(left.size(), 3u) << run.output;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(joined[i].ends_with(" joined")) << joined[i];
        EXPECT_TRUE(left[i].ends_with(" left")) << left[i];
    }
}

}  // namespace
