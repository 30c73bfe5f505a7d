// Orders by kind to computer flight groups in the running program, read
// back from the state probe and from the film the film key recorded: a pair
// on a two-point route passes both points, its wingman with it; a pair
// ordered to attack closes on the hostile fighter and hits it; a bomber
// pair ordered on the town level-bombs it, the film holding where its bombs
// fell; the debug log's group lines name each group's strategy and its
// leader's task.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "film/samples/film_weapon_records.h"
#include "film/stream/record_stream.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

struct POINT {
    double x, y, z;
};

double Distance(const POINT& a, const POINT& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

double Flat(const POINT& a, double x, double y) {
    return std::hypot(a.x - x, a.y - y);
}

// The computer planes' tracks in a film, by the film's plane number.
std::map<int, std::vector<POINT>> FilmTracks(const std::string& bytes) {
    std::map<int, std::vector<POINT>> planes;
    for (const APP_TEST::FILM_PLANE& plane : APP_TEST::ComputerPlanesInFilm(bytes))
        for (const APP_TEST::FILM_SAMPLE& s : plane.track)
            planes[plane.number].push_back(POINT{s.position[0], s.position[1], s.position[2]});
    return planes;
}

// Where the film's bombs fell: each bomb's record read a second time (the
// same record is its birth and its death) holds its place when it went.
std::vector<POINT> BombFalls(const std::string& bytes) {
    std::vector<POINT> falls;
    std::map<int, bool> falling;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return falls;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        int number = 0;
        WEAPON_FILM_SAMPLE bomb;
        if (!FILM::ReadWeaponRecord(r, number, bomb) || bomb.kind != WEAPON_FILM_KIND::BOMB)
            continue;
        if (falling[number])
            falls.push_back(POINT{bomb.position[0], bomb.position[1], bomb.position[2]});
        falling[number] = !falling[number];
    }
    return falls;
}

// The film's track nearest to the named plane's first probed place.
const std::vector<POINT>* FilmTrackOf(const std::map<int, std::vector<POINT>>& film, const POINT& at) {
    const std::vector<POINT>* best = nullptr;
    for (const auto& [number, track] : film)
        if (!track.empty() && (best == nullptr || Distance(track.front(), at) < Distance(best->front(), at)))
            best = &track;
    return best;
}

double Closest(const std::vector<POINT>& track, double x, double y) {
    double d = 1e9;
    for (const POINT& p : track) d = std::min(d, Flat(p, x, y));
    return d;
}

class ProgramPlaneTasks : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // Each plane's probed positions by name, every 50 frames.
    static constexpr const char* kRouteAndAttack =
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_plane \"Fighter_One air group2 goto 2000 3000 -2000 3000\"\r\n"
        "mission_plane \"Fighter_One air target\"\r\n"
        "mission_plane \"Fighter_One air group2 behind attack\"\r\n";
    // The orders' script, probed every 50 frames, with the film key and the
    // further input lines.
    std::map<std::string, std::vector<POINT>> Fly(int frames, const std::string& orders = kRouteAndAttack,
                                                  const std::string& input = "") {
        std::string script = orders;
        for (int frame = 50; frame <= frames; frame += 50)
            script += "testbed_at \"" + std::to_string(frame) + " testbed_probe probe.jsonl\"\r\n";
        run = APP_TEST::RunWithFilmKey(folder.Path(), "tasks.cfg", script, frames, input);
        filmBytes = APP_TEST::OnlyFilmIn(folder.Path());
        film = FilmTracks(filmBytes);
        std::map<std::string, std::vector<POINT>> tracks;
        const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
        for (const std::string& line : APP_TEST::LinesWith(probe, {"\"kind\":\"plane\""})) {
            const std::size_t at = line.find("\"name\":\"") + 8;
            const std::string name = line.substr(at, line.find('"', at) - at);
            tracks[name].push_back(POINT{APP_TEST::Field(line, "position", 0),
                                         APP_TEST::Field(line, "position", 1),
                                         APP_TEST::Field(line, "position", 2)});
            banks[name].push_back(APP_TEST::Field(line, "bank"));
            states[name].push_back(STATE{static_cast<int>(APP_TEST::Field(line, "frame")),
                                         static_cast<int>(APP_TEST::Field(line, "flightState")),
                                         APP_TEST::Field(line, "heightAboveGround")});
        }
        return tracks;
    }

    // The first probed frame at which the plane flies (0: never), and its
    // greatest height above the ground.
    int AirborneAt(const std::string& name) const {
        for (const STATE& s : states.at(name))
            if (s.flightState == 1)
                return s.frame;
        return 0;
    }
    double HighestAboveGround(const std::string& name) const {
        double h = 0.0;
        for (const STATE& s : states.at(name)) h = std::max(h, s.height);
        return h;
    }

    // The wingman task's slot error (its length) at each probe that names
    // the task on the plane.
    std::vector<double> SlotErrors(const std::string& name) const {
        std::vector<double> errors;
        const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
        for (const std::string& line : APP_TEST::LinesWith(probe, {"\"name\":\"" + name + "\""})) {
            const std::size_t at = line.find("\"task\":\"Wingman (");
            double x = 0.0, y = 0.0, z = 0.0;
            if (at != std::string::npos &&
                std::sscanf(line.c_str() + at, "\"task\":\"Wingman (%lf,%lf,%lf)", &x, &y, &z) == 3)
                errors.push_back(std::hypot(x, y, z));
        }
        return errors;
    }
    std::map<std::string, std::vector<double>> banks;

    struct STATE {
        int frame, flightState;
        double height;
    };
    std::map<std::string, std::vector<STATE>> states;

    APP_TEST::RUN run;
    std::string filmBytes;
    std::map<int, std::vector<POINT>> film;
    TESTING::SCRATCH_FOLDER folder{"vexgame-plane-tasks"};
};

// A pair parked on terrain 1's airfield and ordered to a point taxis out
// from its spots, the second plane after the first, takes off one after the
// other and climbs away; the film shows both above 100 m.
TEST_F(ProgramPlaneTasks, AParkedPairTaxisOutAndTakesOffOneAfterTheOther) {
    Fly(5000,
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_plane \"Fighter_One ground group2 goto 3000 3000\"\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int first = AirborneAt("Fighter One(1)"), second = AirborneAt("Fighter One(2)");
    EXPECT_GT(first, 0) << run.output;
    EXPECT_GT(second, first) << run.output;
    for (const char* name : {"Fighter One(1)", "Fighter One(2)"}) {
        EXPECT_EQ(states.at(name).front().flightState, 0) << name << " parked at the start";
        EXPECT_GT(HighestAboveGround(name), 100.0) << name;
    }
    int filmedHigh = 0;
    for (const auto& [number, track] : film) {
        double top = 0.0;
        for (const POINT& p : track) top = std::max(top, p.z);
        filmedHigh += track.front().z < 20.0 && top > 100.0 ? 1 : 0;
    }
    EXPECT_EQ(filmedHigh, 2) << run.output;
}

// Terrain 1's runway: 40 m wide and 1,200 m long along north at x = -2000.
bool OnTheRunway(const POINT& p) {
    return std::fabs(p.x + 2000.0) < 20.0 && std::fabs(p.y) < 600.0;
}

// An air-started pair sent to one point turns for its airfield when the
// route ends: the way home plans, the leader flies to the airfield and is
// given its landing, the approach brings it down near the runway. Then the
// pair lands member by member: each touches down on the runway, the leader
// first, rolls out, and taxis off it to a stop with its engine off, in the
// probes and in the film read back; then the last member reports to its
// creator.
TEST_F(ProgramPlaneTasks, AfterItsRouteAPairFliesHomeAndLandsMemberByMember) {
    const auto tracks = Fly(13500,
                            "mission_plane \"Fighter_One air player\"\r\n"
                            "mission_plane \"Fighter_One air group2 goto 3000 3000\"\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t home = run.output.find("Flight group 0: strategy Ret2Base (");
    ASSERT_NE(home, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Flight group 0: strategy Ret2Base (3)  leader task Landing", home),
              std::string::npos)
        << run.output;
    // Out to the point, then back within 2.5 km of the runway (-2000, 0) and low.
    const auto& leader = tracks.at("Fighter One(1)");
    double nearPoint = 1e9, nearHome = 1e9;
    bool turned = false;
    for (const POINT& p : leader) {
        nearPoint = std::min(nearPoint, Flat(p, 3000, 3000));
        turned = turned || nearPoint < 600.0;
        if (turned && p.z < 400.0)
            nearHome = std::min(nearHome, Flat(p, -2000, 0));
    }
    EXPECT_LT(nearPoint, 600.0);
    EXPECT_LT(nearHome, 2500.0);

    // Each member's first probe on the ground after flying lies on the runway.
    std::map<std::string, int> touchdown;
    for (const char* name : {"Fighter One(1)", "Fighter One(2)"}) {
        const std::vector<STATE>& s = states.at(name);
        for (std::size_t i = 1; i < s.size() && touchdown.count(name) == 0; ++i)
            if (s[i].flightState == 0 && s[i - 1].flightState == 1) {
                touchdown[name] = s[i].frame;
                EXPECT_TRUE(OnTheRunway(tracks.at(name)[i]))
                    << name << " " << tracks.at(name)[i].x << " " << tracks.at(name)[i].y;
            }
        ASSERT_EQ(touchdown.count(name), 1u) << name << "\n" << run.output;
        EXPECT_EQ(s.back().flightState, 0) << name;
    }
    EXPECT_LT(touchdown.at("Fighter One(1)"), touchdown.at("Fighter One(2)"));
    // Home, the last member reports to its creator (the request that made it).
    EXPECT_NE(run.output.find("Unit reported to its creator: Fighter One(2)\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Unit reported to its creator: Fighter One(1)\n"), std::string::npos);
    // Stopped off the runway at the end, their engines off; in the film each
    // member's own track ends there on the ground (the film's last record of a
    // plane creeping to a stop lies a few metres short of where it stands).
    const std::string probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    std::vector<const std::vector<POINT>*> filmed;
    for (const char* name : {"Fighter One(1)", "Fighter One(2)"}) {
        const std::vector<std::string> lines =
            APP_TEST::LinesWith(probe, {"\"name\":\"" + std::string(name) + "\""});
        ASSERT_FALSE(lines.empty()) << name;
        EXPECT_NE(lines.back().find("\"engineRunning\":false"), std::string::npos) << lines.back();
        EXPECT_LT(APP_TEST::Field(lines.back(), "trueAirspeed"), 0.5) << lines.back();
        const POINT& end = tracks.at(name).back();
        EXPECT_FALSE(OnTheRunway(end)) << lines.back();
        const std::vector<POINT>* track = nullptr;
        for (const auto& [number, t] : film)
            if (!t.empty() && (track == nullptr || Distance(t.back(), end) < Distance(track->back(), end)))
                track = &t;
        ASSERT_NE(track, nullptr) << name;
        EXPECT_LT(Distance(track->back(), end), 10.0) << name;
        EXPECT_LT(track->back().z, 5.0) << name;
        filmed.push_back(track);
    }
    EXPECT_NE(filmed[0], filmed[1]);
}

// "wingman" bound to a key in the start script and pressed at frame 20:
// the player's plane takes the wingman task on the friendly fighter started
// beside it at its height, and the task, not the player's controls, flies
// it: with the roll key held from frame 100 to 400 it stays level and keeps
// its place to the leader (the same key alone rolls it over into the
// ground). The slot is the place the key found; the planes' drift apart
// opens a slot error of a few metres (about 6 m at most), which the task
// then closes again.
TEST_F(ProgramPlaneTasks, TheWingmanKeyHandsThePlayersPlaneToTheWingmanTask) {
    const auto tracks = Fly(550,
                            "mission_plane \"Fighter_One air player\"\r\n"
                            "mission_plane \"Fighter_One air beside\"\r\n"
                            "bind j wingman\r\n",
                            "20 key 13\n22 keyup 13\n100 key 80\n400 keyup 80\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(0)");
    ASSERT_NE(end, std::string::npos) << run.output;
    const std::string line = run.output.substr(end, run.output.find('\n', end) - end);
    EXPECT_NE(line.find("Task: Wingman ("), std::string::npos) << line;
    EXPECT_NE(line.find(") PlayerWingman"), std::string::npos) << line;
    const std::vector<double> errors = SlotErrors("Fighter One(0)");
    ASSERT_EQ(errors.size(), 11u) << "every probe names the task";
    const auto widest = std::max_element(errors.begin(), errors.end());
    EXPECT_LT(*widest, 15.0) << "in its slot";
    EXPECT_LT(errors.back(), *widest) << "closing on it again";
    const auto& player = tracks.at("Fighter One(0)");
    const auto& leader = tracks.at("Fighter One(1)");
    ASSERT_EQ(player.size(), 11u);
    ASSERT_EQ(leader.size(), 11u);
    const POINT first{player[0].x - leader[0].x, player[0].y - leader[0].y, player[0].z - leader[0].z};
    for (std::size_t i = 0; i < player.size(); ++i) {
        const POINT rel{player[i].x - leader[i].x, player[i].y - leader[i].y, player[i].z - leader[i].z};
        EXPECT_LT(Distance(rel, first), 20.0) << "probe " << i;
        EXPECT_LT(std::fabs(banks.at("Fighter One(0)")[i]), 0.3) << "probe " << i;
    }
}

// One run for two checks. A bomber pair of camp 3 ordered to attack terrain
// 1's town (camp 1, at 2000 1500, radius 1000; under the team-combat
// alliances an enemy of camp 3, an ally of the airbase's camp 0) gets level
// bombing, the other two strategies refusing bombers: the leader's run, in
// the film, passes over the town and both planes let their bombs go; the
// leader's stick falls into the town's streets, whose houses' lines at the
// end show their damage, several in ruins. The player's plane, of camp 3
// too and started south-east of the town, away from the hostile airbase,
// given "AutoPlayer" by a key at frame 20, flies toward the town, the
// nearest hostile scene.
// The wingman (its task "Fly2Wingman") keeps within about 200 m of its slot
// all the way (the slot errors its task line shows), so its bombs fall on
// the town with the leader's.
TEST_F(ProgramPlaneTasks, ABomberPairLevelBombsTheTownAndTheAutopilotHeadsForIt) {
    constexpr int kFrames = 2500;  // 100 s: the leader's bombs have fallen
    const auto tracks = Fly(kFrames,
                            "mission_plane \"Fighter_One air player camp3 over 3000 -2500 300 0\"\r\n"
                            "mission_plane \"Bomber_One air group2 bombs camp3 "
                            "attack 2000 1500\"\r\n"
                            "bind j AutoPlayer\r\n",
                            "20 key 13\n22 keyup 13\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Order attack at 2000 1500: 0\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Flight group 0: strategy LevelBombing ("), std::string::npos) << run.output;
    std::map<std::string, int> released;
    for (const char* name : {"Bomber One(0)", "Bomber One(1)"}) {
        const std::size_t at = run.output.find(std::string("Plane released: ") + name + " rockets 0 bombs ");
        ASSERT_NE(at, std::string::npos) << name << run.output;
        released[name] = std::atoi(run.output.c_str() + run.output.find(" bombs ", at) + 7);
        EXPECT_GT(released[name], 0) << name;
    }
    const auto& leader = tracks.at("Bomber One(0)");
    const std::vector<POINT>* filmed = FilmTrackOf(film, leader.front());
    ASSERT_NE(filmed, nullptr);
    EXPECT_GT(Flat(filmed->front(), 2000, 1500), 3000.0);
    EXPECT_LT(Closest(*filmed, 2000, 1500), 1000.0) << "over the town";
    // Where the bombs fell, as the film read back holds it: every bomb
    // released fell on the town, within 300 m of its middle (measured: 50 to
    // 220 m).
    const std::vector<POINT> falls = BombFalls(filmBytes);
    EXPECT_EQ(static_cast<int>(falls.size()), released["Bomber One(0)"] + released["Bomber One(1)"]);
    const auto onTown =
        std::count_if(falls.begin(), falls.end(), [](const POINT& p) { return Flat(p, 2000, 1500) < 300.0; });
    EXPECT_EQ(onTown, static_cast<std::ptrdiff_t>(falls.size())) << "the wingman's with the leader's";
    int ruins = 0;
    const std::vector<std::string> houses =
        APP_TEST::LinesWith(APP_TEST::ReadFile(folder.Path() + "/probe.jsonl"),
                            {"\"frame\":" + std::to_string(kFrames) + ",", "\"kind\":\"groundObject\""});
    for (const std::string& house : houses) {
        EXPECT_NE(house.find("ouse\""), std::string::npos) << "a house or a street house: " << house;
        EXPECT_EQ(APP_TEST::Field(house, "camp"), 1.0) << house;
        EXPECT_GT(APP_TEST::Field(house, "damage"), 0.0) << house;
        EXPECT_LT(std::hypot(APP_TEST::Field(house, "position", 0) - 2000,
                             APP_TEST::Field(house, "position", 1) - 1500),
                  1000.0)
            << house;
        ruins += house.find("\"destroyed\":true") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(ruins, 3) << houses.size() << " damaged houses";

    EXPECT_NE(run.output.find("Set AutoPlayer()"), std::string::npos) << run.output;
    const auto& player = tracks.at("Fighter One(0)");
    ASSERT_FALSE(player.empty());
    EXPECT_LT(Closest(player, 2000, 1500), Flat(player.front(), 2000, 1500) - 1500.0);
}

// A pair patrolling round the airfield with a hostile fighter inside its
// circle holds it long enough and puts the group's attack over the patrol.
// The pair starts 600 above and beside the fighter, from where the attack
// first reverses away from it (the attack test starts behind it), so in
// these 400 frames the pair is not seen closing in.
TEST_F(ProgramPlaneTasks, APatrolPairAttacksAHostileFighterInsideItsCircle) {
    Fly(400,
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_plane \"Fighter_One air group2 patrol -2000 0\"\r\n"
        "mission_plane \"Fighter_One air target\"\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Order patrol at -2000 0: 0\n"), std::string::npos) << run.output;
    const std::size_t patrol = run.output.find("Flight group 0: strategy Patrol (");
    ASSERT_NE(patrol, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Flight group 0: strategy Attack", patrol), std::string::npos) << run.output;
}

// One run for the two groups' orders. A pair on a two-point route passes
// both points, its wingman with it, and the groups' lines name each
// strategy and its leader's task. A pair ordered to attack, starting 1000
// behind the hostile fighter and 100 above it (a start an engagement has),
// closes in on it and its guns hit it; the film shows the same.
TEST_F(ProgramPlaneTasks, ARouteIsFlownAndAnAttackHitsItsTarget) {
    const auto tracks = Fly(3000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Order goto of 2 points: 0\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Order attack: 0\n"), std::string::npos) << run.output;
    // Planes 1 and 2 fly the route, 3 is the target, 4 and 5 attack it.
    const auto& leader = tracks.at("Fighter One(1)");
    const auto& wingman = tracks.at("Fighter One(2)");
    ASSERT_EQ(leader.size(), 60u);
    double nearFirst = 1e9, nearSecond = 1e9, wingFirst = 1e9, apart = 0.0;
    std::size_t firstAt = 0;
    for (std::size_t i = 0; i < leader.size(); ++i) {
        if (Flat(leader[i], 2000, 3000) < nearFirst) {
            nearFirst = Flat(leader[i], 2000, 3000);
            firstAt = i;
        }
        if (i > firstAt && firstAt > 0)
            nearSecond = std::min(nearSecond, Flat(leader[i], -2000, 3000));
        if (i < wingman.size()) {
            wingFirst = std::min(wingFirst, Flat(wingman[i], 2000, 3000));
            apart = std::max(apart, Distance(leader[i], wingman[i]));
        }
    }
    EXPECT_LT(nearFirst, 500.0);
    EXPECT_LT(nearSecond, 500.0);
    EXPECT_LT(wingFirst, 500.0);
    EXPECT_EQ(wingman.size(), leader.size());
    EXPECT_LT(apart, 2500.0);
    // The attack closes in on the target.
    const auto& target = tracks.at("Fighter One(3)");
    const auto& attacker = tracks.at("Fighter One(4)");
    ASSERT_GT(target.size(), 2u);
    double closest = 1e9;
    for (std::size_t i = 0; i < std::min(target.size(), attacker.size()); ++i)
        closest = std::min(closest, Distance(target[i], attacker[i]));
    EXPECT_LT(closest, 600.0);
    EXPECT_LT(closest, Distance(target.front(), attacker.front()));
    EXPECT_NE(run.output.find("Plane hits: Fighter One(3) took "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" from Fighter One(4)"), std::string::npos) << run.output;
    // The film shows the route's pair at both points and the attacker closing in.
    ASSERT_EQ(film.size(), 5u) << run.output;
    for (const char* name : {"Fighter One(1)", "Fighter One(2)"}) {
        const std::vector<POINT>* filmed = FilmTrackOf(film, tracks.at(name).front());
        ASSERT_NE(filmed, nullptr);
        EXPECT_LT(Closest(*filmed, 2000, 3000), 500.0) << name;
    }
    EXPECT_LT(Closest(*FilmTrackOf(film, leader.front()), -2000, 3000), 500.0);
    const std::vector<POINT>& filmedTarget = *FilmTrackOf(film, target.front());
    const std::vector<POINT>& filmedAttacker = *FilmTrackOf(film, attacker.front());
    double filmClosest = 1e9;
    for (std::size_t i = 0; i < std::min(filmedTarget.size(), filmedAttacker.size()); ++i)
        filmClosest = std::min(filmClosest, Distance(filmedTarget[i], filmedAttacker[i]));
    EXPECT_LT(filmClosest, 600.0);
    EXPECT_NE(run.output.find("Flight group 0: strategy Goto leader task Goto ("), std::string::npos);
    EXPECT_NE(run.output.find("Flight group 1: strategy Attack leader task Attack\n"), std::string::npos);
}

}  // namespace
