// A played film's hit on one of its planes: the hit effect of the recorded
// kind on the plane's model and the recorded hit sound at the hit's point
// in the world (the plain hit sound when the film holds none); nothing
// while effects are not shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/interfaces.h"
#include "film/writer/film_effect_services.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_plane_hit_effect.h"
#include "sound/testing/counting_channels.h"
#include "world/effect_makers.h"
#include "world/objects/interface_object.h"

namespace {

namespace S = GAME::SOUND;

struct RECORDING_MAKERS final : EFFECT_MAKERS {
    bool showing = true;
    std::vector<std::string> calls;
    int running = 0;
    bool Showing() override { return showing; }
    int RunningHitEffects(const OBJECT&) override { return running; }
    OBJECT* MakeParticleSystem(int, int) override { return nullptr; }
    void PutHitEffect(OBJECT& model, int kind, const VECTOR3& point) override {
        calls.push_back("hit effect " + std::to_string(kind) + " on " +
                        std::to_string(static_cast<int>(model.localMatrix.m[3][0])) + " at " +
                        std::to_string(static_cast<int>(point.x)) + "," +
                        std::to_string(static_cast<int>(point.z)));
    }
};

struct FAKE_PLANE final : INTERFACE_OBJECT {
    FAKE_PLANE() : INTERFACE_OBJECT(new OBJECT(), "plane.o6", nullptr, 0, false) {}
};

class FilmPlaneHitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAME::Install<EFFECT_MAKERS>(makers);
        EFFECT_SERVICES::SetCurrent(&services);
        for (const int number : {44, 63})
            S::DefineSound(number, S::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 0, 0, 1.0f},
                           S::WAVE{kBytes, 4});
        // The plane at x 100 turned a quarter left: its x axis points along y.
        MATRIX4& m = plane.Model()->localMatrix;
        m.m[0][0] = 0.0f, m.m[0][1] = 1.0f, m.m[1][0] = -1.0f, m.m[1][1] = 0.0f;
        m.m[3][0] = 100.0f;
    }
    void TearDown() override {
        S::DeleteAllSources();
        S::ClearSounds();
        EFFECT_SERVICES::SetCurrent(nullptr);
        GAME::Remove<EFFECT_MAKERS>();
    }
    // The one sound source's number and world point ("" for none or more).
    static std::string Sound() {
        if (S::ActiveSourceCount() != 1)
            return "sources " + std::to_string(S::ActiveSourceCount());
        const S::SOURCE* source = S::FirstSource();
        const VECTOR3& at = *source->owner->Position();
        const int number = source->definition == S::Definition(44) ? 44 : 63;
        return std::to_string(number) + " at " + std::to_string(static_cast<int>(at.x)) + "," +
               std::to_string(static_cast<int>(at.y)) + "," + std::to_string(static_cast<int>(at.z));
    }
    static constexpr unsigned char kBytes[4] = {1, 2, 3, 4};
    SOUND_TESTING::COUNTING_CHANNELS channels;
    RECORDING_MAKERS makers;
    FILM::FILM_EFFECT_SERVICES services;
    FAKE_PLANE plane;
};

TEST_F(FilmPlaneHitEffectTest, TheHitShowsItsEffectOnThePlaneAndSoundsAtItsPoint) {
    struct CASE {
        int sound;
        const char* heard;
    };
    for (const CASE& c : {CASE{63, "63 at 100,3,1"}, CASE{255, "44 at 100,3,1"}}) {
        SCOPED_TRACE(c.sound);
        makers.calls.clear();
        const SORTIE::FILM_HIT_SHOWN shown = SORTIE::ShowFilmPlaneHit(plane, 9, c.sound, {3.0f, 0.0f, 1.0f});
        EXPECT_TRUE(shown.effect);
        EXPECT_EQ(makers.calls, (std::vector<std::string>{"hit effect 9 on 100 at 3,1"}));
        EXPECT_EQ(Sound(), c.heard) << "the point in the plane's axes turned into the world";
        EXPECT_EQ(shown.sound, c.sound == 255 ? 44 : c.sound);
        S::DeleteAllSources();
    }
}

// A plane model's parts do not hold the effect off; a hit effect still
// running on it does (as live), the sound still plays; effects not shown,
// or no effect services: nothing at all.
TEST_F(FilmPlaneHitEffectTest, AModelWithAnEffectRunningOnlySoundsAndHiddenEffectsShowNothing) {
    OBJECT* part = new OBJECT();
    plane.Model()->AddChild(*part);
    DeleteSceneObject(part);
    SORTIE::FILM_HIT_SHOWN shown = SORTIE::ShowFilmPlaneHit(plane, 8, 63, {});
    EXPECT_TRUE(shown.effect);
    S::DeleteAllSources();
    makers.calls.clear();
    makers.running = 1;
    shown = SORTIE::ShowFilmPlaneHit(plane, 8, 63, {});
    EXPECT_FALSE(shown.effect);
    EXPECT_EQ(shown.sound, 63);
    EXPECT_TRUE(makers.calls.empty());
    S::DeleteAllSources();

    makers.showing = false;
    shown = SORTIE::ShowFilmPlaneHit(plane, 8, 63, {});
    EXPECT_FALSE(shown.effect);
    EXPECT_EQ(shown.sound, -1);
    makers.showing = true;
    EFFECT_SERVICES::SetCurrent(nullptr);
    shown = SORTIE::ShowFilmPlaneHit(plane, 8, 63, {});
    EXPECT_EQ(shown.sound, -1);
    EXPECT_EQ(S::ActiveSourceCount(), 0);
}

}  // namespace
