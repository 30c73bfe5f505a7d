// The airfield's wind sock in the program: the shell's weather feeds it
// the team combat's wind (3 m/s blowing west), and the probe sees the
// drawn sock (the model's "Rudder") point downwind and droop by the speed.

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

TEST(WindSockProgram, TheSockPointsDownwindAndDroopsByTheWeathersSpeed) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-wind-sock");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("sock.cfg", "testbed_at \"100 testbed_probe probe.jsonl\"\r\n");
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=102", "-exec=sock.cfg", "/AI:TeamCombat"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    const std::vector<std::string> socks = APP_TEST::LinesWith(probe, {"\"kind\":\"windSock\""});
    ASSERT_EQ(socks.size(), 1u) << probe;
    const std::string& sock = socks[0];
    EXPECT_NE(sock.find("\"rudder\":true"), std::string::npos) << sock;
    const double x = APP_TEST::Field(sock, "windX"), y = APP_TEST::Field(sock, "windY");
    const double speed = std::hypot(x, y);
    EXPECT_NEAR(speed, 3.0, 1e-4) << sock;
    EXPECT_NEAR(APP_TEST::Field(sock, "sampledSpeed"), speed, 1e-4) << sock;
    double downwind = std::atan2(y, x) * 57.29577951308232;
    if (downwind < 0.0)
        downwind += 360.0;
    EXPECT_NEAR(APP_TEST::Field(sock, "heading"), downwind, 0.01) << sock;
    EXPECT_NEAR(APP_TEST::Field(sock, "droop"), 9.0 * speed - 90.0, 0.01) << sock;  // -63 at 3 m/s
}

}  // namespace
