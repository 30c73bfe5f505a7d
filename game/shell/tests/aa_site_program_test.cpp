// The terrain's light anti-aircraft site crewed by the computer units: with
// a hostile fighter ahead of the airbase's runway its gunner wakes within
// 10-15 s of the tick clock, turns its gun onto the plane and fires its
// shells into the mission; without a plane the site stays silent. Read from
// the state probe of a fixed-frame run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFrameMs = 40;
constexpr int kFrames = 600;  // 24 s of the fixed clock
constexpr int kLast = kFrames - 25;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe's line of the kind at the frame ("" when there is none).
std::string ProbeLine(const std::string& probe, int frame, const std::string& kind) {
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"frame\":" + std::to_string(frame) + ",") != std::string::npos &&
            line.find("\"kind\":\"" + kind + "\"") != std::string::npos)
            return line;
    return {};
}

double Value(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

struct SITE_RUN {
    APP_TEST::RUN run;
    std::string probe;
};

SITE_RUN RunWith(const std::string& planes) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-aa-site");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    std::string scenario = planes;
    for (int frame = 25; frame <= kFrames; frame += 25)
        scenario += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
    folder.Put("aa.cfg", scenario);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    SITE_RUN out;
    out.run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=" + std::to_string(kFrameMs),
                              "-framelimit=" + std::to_string(kFrames), "-exec=aa.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    out.probe = ReadAll(folder.Path() + "/probe.jsonl");
    return out;
}

TEST(AaSiteProgram, TheSitesGunnerFiresAtAHostileFighterInReach) {
    const SITE_RUN r = RunWith("mission_plane \"Fighter_One air aarun\"\r\n");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const std::string early = ProbeLine(r.probe, 100, "aaSite");
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    EXPECT_EQ(Value(early, "shells"), 0.0) << "the gunner sleeps its first 10 s" << early;
    EXPECT_GT(Value(late, "shells"), 0.0) << late << "\n"
                                          << ProbeLine(r.probe, kLast, "plane") << "\n"
                                          << ProbeLine(r.probe, 100, "plane");
    // The gun follows the plane: it turned from its rest and looks up at it.
    const std::string plane = ProbeLine(r.probe, kLast, "plane");
    ASSERT_FALSE(plane.empty()) << r.probe;
    EXPECT_GT(Value(late, "elevation"), 1.0) << late;
    EXPECT_NE(Value(late, "turn"), 0.0) << late;
}

TEST(AaSiteProgram, WithoutAPlaneTheSiteIsSilent) {
    const SITE_RUN r = RunWith("");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const std::string late = ProbeLine(r.probe, kLast, "aaSite");
    ASSERT_FALSE(late.empty()) << r.probe;
    EXPECT_EQ(Value(late, "shells"), 0.0) << late;
    EXPECT_EQ(Value(late, "turn"), 0.0) << late;
}

}  // namespace
