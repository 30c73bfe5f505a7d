// The state probe of the whole program (vexgame on the recording renderer,
// headless on fixed frame times): two runs of one scenario write the same
// bytes, and the lines of the player's fighter in level flight agree with
// its flight model and with the cockpit's needles read through the gauge
// records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

// The player's fighter in the air beside a crippled computer fighter whose
// crew bails out (the random draws of hits, fires and the jump), probed
// twice.
constexpr const char* kScenario =
    "mission_plane \"Fighter_One air player\"\r\n"
    "mission_plane \"Fighter_One air crippled\"\r\n"
    "testbed_at \"40 testbed_probe probe.jsonl\"\r\n"
    "testbed_at \"90 testbed_probe probe.jsonl\"\r\n";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probe's lines of the frame whose text holds every piece.
std::vector<std::string> LinesWith(const std::string& probe, const std::vector<std::string>& pieces) {
    std::vector<std::string> found;
    std::istringstream lines(probe);
    for (std::string line; std::getline(lines, line);) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all)
            found.push_back(line);
    }
    return found;
}

// A number field of a probe line (NaN when missing); "velocity" with an
// index reads that element of the array.
double Field(const std::string& line, const std::string& name, int index = -1) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return std::nan("");
    const char* p = line.c_str() + at + name.size() + 3;
    if (index >= 0) {
        ++p;  // '['
        for (int i = 0; i < index; ++i) p = std::strchr(p, ',') + 1;
    }
    return std::strtod(p, nullptr);
}

class TestbedProbe : public ::testing::Test {
protected:
    // The scenario in a fresh folder; its probe file's bytes.
    std::string RunScenario(APP_TEST::RUN& run) {
        const TESTING::SCRATCH_FOLDER folder("vexgame-probe");
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
        folder.Put("scenario.cfg", kScenario);
        run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-fixedframe=40", "-framelimit=91", "-exec=scenario.cfg", "/AI:TeamCombat"});
        return ReadFile(folder.Path() + "/probe.jsonl");
    }
};

TEST_F(TestbedProbe, TwoRunsOfOneScenarioWriteTheSameBytes) {
    APP_TEST::RUN first, second;
    const std::string a = RunScenario(first);
    const std::string b = RunScenario(second);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(LinesWith(a, {"\"frame\":90,", "\"kind\":\"plane\""}).size(), 2u) << a;
    EXPECT_FALSE(LinesWith(a, {"\"frame\":40,", "\"kind\":\"gauge\""}).empty()) << a;
    EXPECT_EQ(a, b);
}

TEST_F(TestbedProbe, TheLevelFlightsLinesAgreeWithTheFlightModelAndTheNeedles) {
    APP_TEST::RUN run;
    const std::string probe = RunScenario(run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> planes = LinesWith(probe, {"\"frame\":90,", "\"player\":true"});
    ASSERT_EQ(planes.size(), 1u) << probe;
    const std::string& plane = planes[0];
    EXPECT_EQ(Field(plane, "flightState"), 1) << "flying" << plane;
    const double ias = Field(plane, "indicatedAirspeed");
    const double height = Field(plane, "height");
    EXPECT_NEAR(Field(plane, "trueAirspeed"), 110.0, 5.0) << "the air start's speed" << plane;
    EXPECT_NEAR(height, Field(plane, "position", 2), 0.01)
        << "the flight model's height is the world's" << plane;
    EXPECT_LT(std::fabs(Field(plane, "velocity", 2)), 1.0) << "level" << plane;
    // A needle's width on each dial (8 mm on a 51 mm needle: 0.16 rad) in the
    // dial's units, through the fighter's gauge records.
    constexpr double kNeedle = 0.16;
    struct GAUGE {
        int id;
        double expected;
        double perRadian;  // units per radian of the gauge record
    };
    const double feet = height * 3.28084;
    const GAUGE gauges[] = {
        {200, ias * 2.236936, 500.0 / 5.5},                         // mph, the imperial default
        {203, std::fmod(feet, 1000.0), 1000.0 / 6.2831853},         // the long hand
        {204, std::fmod(feet / 10.0, 1000.0), 1000.0 / 6.2831853},  // the short hand, a tenth
        {206, Field(plane, "velocity", 2) * 196.72131, 6000.0 / 5.2},
        {214, Field(plane, "fuelShare"), 1.0 / 2.8},
    };
    for (const GAUGE& g : gauges) {
        SCOPED_TRACE(g.id);
        const std::vector<std::string> lines =
            LinesWith(probe, {"\"frame\":90,", "\"kind\":\"gauge\"", "\"id\":" + std::to_string(g.id) + ","});
        ASSERT_EQ(lines.size(), 1u) << probe;
        EXPECT_NEAR(Field(lines[0], "reads"), g.expected, kNeedle * g.perRadian) << lines[0] << "\n" << plane;
        EXPECT_NEAR(Field(lines[0], "reads"), Field(lines[0], "value"), 1e-3 * g.perRadian) << lines[0];
        EXPECT_GT(Field(lines[0], "frames"), 30) << "the needles moved every frame in the cockpit view";
    }
    const std::vector<std::string> views = LinesWith(probe, {"\"frame\":90,", "\"kind\":\"view\""});
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(Field(views[0], "mode"), 2) << "the cockpit view";
    EXPECT_NEAR(Field(views[0], "camera", 2), height + 0.9, 0.3) << "at the pilot's eye" << views[0];
}

}  // namespace
