// What the weather's wind and a driving tank make in the program, from one
// run of the team combat (wind 3 m/s blowing west) with a medium tank
// driving 85 m north from beside the runway: the airfield's wind sock (the
// model's "Rudder") points downwind and droops by the wind's speed on the
// ground there, and
// the tank's engine sounds where the tank is while it drives and is
// silent once it stands at its goal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kDriving = 100, kStanding = 500;

class ProgramWindAndEngines : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const TESTING::SCRATCH_FOLDER folder("vexgame-wind-engines");
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
        folder.Put("run.cfg",
                   "mission_unit \"MediumTank -1915 -335 1 goto -1915 -250\"\r\n"
                   "testbed_at \"" +
                       std::to_string(kDriving) +
                       " testbed_probe probe.jsonl\"\r\n"
                       "testbed_at \"" +
                       std::to_string(kStanding) + " testbed_probe probe.jsonl\"\r\n");
        run = new APP_TEST::RUN(
            APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                 {"-fixedframe=40", "-framelimit=" + std::to_string(kStanding + 2),
                                  "-exec=run.cfg", "/AI:TeamCombat"}));
        probe = new std::string(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"));
    }
    static void TearDownTestSuite() {
        delete run;
        delete probe;
        run = nullptr;
        probe = nullptr;
    }
    static std::vector<std::string> Lines(int frame, const char* kind) {
        return APP_TEST::LinesWith(
            *probe, {"\"frame\":" + std::to_string(frame) + ",", std::string("\"kind\":\"") + kind + "\""});
    }
    static APP_TEST::RUN* run;
    static std::string* probe;
};

APP_TEST::RUN* ProgramWindAndEngines::run = nullptr;
std::string* ProgramWindAndEngines::probe = nullptr;

TEST_F(ProgramWindAndEngines, TheWindSockPointsDownwindAndDroopsByTheWeathersSpeed) {
    ASSERT_EQ(run->exitCode, 0) << run->output;
    const std::vector<std::string> socks = Lines(kDriving, "windSock");
    ASSERT_EQ(socks.size(), 1u) << *probe;
    const std::string& sock = socks[0];
    EXPECT_NE(sock.find("\"rudder\":true"), std::string::npos) << sock;
    const double x = APP_TEST::Field(sock, "windX"), y = APP_TEST::Field(sock, "windY");
    const double speed = std::hypot(x, y);
    // The sock stands on flat ground at sea level: the weather's 3 m/s,
    // held near the ground to half its speed.
    const std::vector<std::string> skies = Lines(kDriving, "sky");
    ASSERT_EQ(skies.size(), 1u) << *probe;
    EXPECT_NEAR(APP_TEST::Field(skies[0], "windSpeed"), 3.0, 1e-4) << skies[0];
    EXPECT_NEAR(speed, 1.5, 1e-4) << sock;
    EXPECT_NEAR(APP_TEST::Field(sock, "sampledSpeed"), speed, 1e-4) << sock;
    double downwind = std::atan2(y, x) * 57.29577951308232;
    if (downwind < 0.0)
        downwind += 360.0;
    EXPECT_NEAR(APP_TEST::Field(sock, "heading"), downwind, 0.01) << sock;
    EXPECT_NEAR(APP_TEST::Field(sock, "droop"), 9.0 * speed - 90.0, 0.01) << sock;  // -76.5 at 1.5 m/s
}

TEST_F(ProgramWindAndEngines, TheTanksEngineSoundsWhileItDrivesAndFallsSilentWhenItStands) {
    ASSERT_EQ(run->exitCode, 0) << run->output;
    for (const int frame : {kDriving, kStanding}) {
        SCOPED_TRACE(frame);
        const std::vector<std::string> tanks = Lines(frame, "unit");
        ASSERT_EQ(tanks.size(), 1u) << *probe;
        std::vector<std::string> engines;
        for (const std::string& sound : Lines(frame, "soundSource"))
            if (APP_TEST::Field(sound, "tag") == 55.0)
                engines.push_back(sound);
        if (frame == kStanding) {
            EXPECT_TRUE(engines.empty()) << *probe;
            EXPECT_NEAR(APP_TEST::Field(tanks[0], "position", 1), -250.0, 10.0) << tanks[0];
            continue;
        }
        ASSERT_EQ(engines.size(), 1u) << *probe;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(APP_TEST::Field(engines[0], "position", axis),
                        APP_TEST::Field(tanks[0], "position", axis), 0.01)
                << engines[0] << "\n"
                << tanks[0];
    }
}

}  // namespace
