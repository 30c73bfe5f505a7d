// A played film's planes' debris: made at a plane's first hit and put into
// the scene, a burst for each hit by its kind, following its plane's model
// every frame, every fragment gone when the film jumps in time, released
// with its plane; none without the smoke sources. And the film's time
// steps that decide a jump.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_plane_debris.h"
#include "sortie/film/film_time_step.h"
#include "world/objects/smoke_sources.h"

namespace {

struct RECORDING_DEBRIS final : DEBRIS_INTERFACE {
    std::vector<std::string>* calls;
    explicit RECORDING_DEBRIS(std::vector<std::string>* log) : calls(log) {}
    void AddHit(int type, const VECTOR3& point, OBJECT*) override {
        calls->push_back("burst " + std::to_string(type) + " at " +
                         std::to_string(static_cast<int>(point.x)));
    }
    void AddToScene() override { calls->push_back("scene"); }
    void SetMatrix(const MATRIX4& matrix) override {
        calls->push_back("matrix " + std::to_string(static_cast<int>(matrix.m[3][0])));
    }
    void Release() override { calls->push_back("release"); }
    void RemoveAllDebris() override { calls->push_back("remove all"); }
};

struct RECORDING_SOURCES final : SMOKE_SOURCES {
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<RECORDING_DEBRIS>> made;
    SMOKE_INTERFACE* AddSmoke(OBJECT*, int, const VECTOR3&) override { return nullptr; }
    DEBRIS_INTERFACE* MakeDebris(OBJECT*) override {
        calls.push_back("made");
        made.push_back(std::make_unique<RECORDING_DEBRIS>(&calls));
        return made.back().get();
    }
};

class FilmPlaneDebrisTest : public ::testing::Test {
protected:
    void SetUp() override { GAME::Install<SMOKE_SOURCES>(sources); }
    void TearDown() override { GAME::Remove<SMOKE_SOURCES>(); }
    static void MoveTo(OBJECT& model, float x) { model.localMatrix.m[3][0] = x; }
    RECORDING_SOURCES sources;
};

TEST_F(FilmPlaneDebrisTest, APlanesHitsThrowDebrisThatFollowsItAndGoesWithIt) {
    SORTIE::FILM_PLANE_DEBRIS debris;
    OBJECT plane;
    MoveTo(plane, 100.0f);
    debris.AddHit(3, plane, true, {2.0f, 0.0f, 0.0f});
    debris.AddHit(3, plane, false, {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(sources.calls,
              (std::vector<std::string>{"made", "matrix 100", "scene", "burst 1 at 2", "burst 0 at -1"}))
        << "one debris object a plane, a burst a hit by its kind";

    sources.calls.clear();
    MoveTo(plane, 150.0f);
    debris.FollowAll([&plane](int number) { return number == 3 ? &plane : nullptr; });
    debris.RemoveAllDebris();
    debris.PlaneGone(3);
    debris.PlaneGone(3);
    EXPECT_EQ(sources.calls, (std::vector<std::string>{"matrix 150", "remove all", "release"}));
    EXPECT_EQ(debris.Count(), 0);

    debris.AddHit(1, plane, false, {});
    debris.AddHit(2, plane, false, {});
    sources.calls.clear();
    debris.Clear();
    EXPECT_EQ(sources.calls, (std::vector<std::string>{"release", "release"})) << "the film stopped";
}

TEST_F(FilmPlaneDebrisTest, WithoutSmokeSourcesThereIsNoDebris) {
    GAME::Remove<SMOKE_SOURCES>();
    SORTIE::FILM_PLANE_DEBRIS debris;
    OBJECT plane;
    debris.AddHit(0, plane, true, {});
    EXPECT_EQ(debris.Count(), 0);
    GAME::Install<SMOKE_SOURCES>(sources);
}

// Held, on by up to a second, and jumps (backwards, back in time, on by
// more than a second) frame by frame, and which of them went back.
TEST(FilmTimeStep, EachFramesMoveFromTheFrameBefore) {
    using MOVE = SORTIE::FILM_TIME_STEP::MOVE;
    struct STEP {
        std::int32_t time;
        bool forward;
        MOVE move;
        bool back;
    };
    const STEP steps[] = {
        {500, true, MOVE::FIRST, false},   {500, true, MOVE::HELD, false},
        {540, true, MOVE::ON, false},      {1540, true, MOVE::ON, false},
        {2541, true, MOVE::JUMPED, false}, {2500, true, MOVE::JUMPED, true},
        {2480, false, MOVE::JUMPED, true}, {2480, true, MOVE::HELD, false},
    };
    SORTIE::FILM_TIME_STEP time;
    for (const STEP& step : steps) {
        EXPECT_EQ(time.Next(step.time, step.forward), step.move) << "at " << step.time;
        EXPECT_EQ(time.Back(), step.back) << "at " << step.time;
    }
    time.Reset();
    EXPECT_EQ(time.Next(0, false), MOVE::FIRST) << "after the film stopped";
}

}  // namespace
