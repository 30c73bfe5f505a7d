// The program's effect services: hit sounds on a plane's own sounds or as
// static sounds at the hit's point, the table random value, and the view
// answers from the view state.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "cockpit/view_state.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/tests/player_plane_fixture.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/program_film_effects.h"
#include "sound/testing/counting_channels.h"
#include "world/effect_makers.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"

namespace {

namespace S = GAME::SOUND;

// Hits are started through OXLIN_INTERFACE::StartHitEffect while the program's own effect services
// are current, and the sound list is then asked what was heard. The fixture gives the hit sounds
// definitions, and Newest() turns the first source into a short text that names its number and
// kind of owner. A counting maker stands in for the drawn effects. The last two tests call the
// services directly for the random value and the view's answers. The sounds, the view and the
// current services are global state, so TearDown has to undo what SetUp and the tests changed.
struct SHOWING_MAKERS final : EFFECT_MAKERS {
    int hitEffects = 0;
    bool Showing() override { return true; }
    OBJECT* MakeParticleSystem(int, int) override { return nullptr; }
    void PutHitEffect(OBJECT&, int, const VECTOR3&) override { ++hitEffects; }
};

class ProgramFilmEffects : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        GAME::Install<EFFECT_MAKERS>(makers_);
        EFFECT_SERVICES::SetCurrent(&services_);
        // The range covers the numbers the tests expect: 44, 46 to 53, 63 and 69. Every definition
        // has the same values, so only its identity tells one sound from another in Newest().
        for (int number = 44; number <= 69; ++number)
            S::DefineSound(number, S::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 0, 0, 1.0f},
                           S::WAVE{kBytes, 4});
    }
    void TearDown() override {
        // The sources go first: they refer to the definitions that ClearSounds removes, and their
        // owner may be the sounds of the plane that the base fixture takes down last.
        S::DeleteAllSources();
        S::ClearSounds();
        // The services are a member of this fixture, so the global pointer must not outlive the
        // test.
        EFFECT_SERVICES::SetCurrent(nullptr);
        GAME::Remove<EFFECT_MAKERS>();
        COCKPIT::ResetView();
        PLAYER_PLANE_FIXTURE::TearDown();
    }
    // The newest source's sound number and whether a plane's sounds own it.
    static std::string Newest() {
        const S::SOURCE* source = S::FirstSource();
        if (source == nullptr)
            return "none";
        // Has to span the same numbers as SetUp, or a defined sound would read "unknown". A source
        // with a null owner reads " static" too, since the cast of a null pointer gives null.
        for (int number = 44; number <= 69; ++number)
            if (source->definition == S::Definition(number))
                return std::to_string(number) + (dynamic_cast<const PLANES::PLANE_SOUNDS*>(source->owner)
                                                     ? " on the plane"
                                                     : " static");
        return "unknown";
    }
    // Static storage keeps the bytes in place for as long as any definition may point at them. The
    // length 4 passed in SetUp must follow the array's size.
    static constexpr unsigned char kBytes[4] = {1, 2, 3, 4};
    SOUND_TESTING::COUNTING_CHANNELS channels_;
    SHOWING_MAKERS makers_;
    SORTIE::PROGRAM_FILM_EFFECTS services_;
};

TEST_F(ProgramFilmEffects, APlanesHitSoundsOnItsOwnSoundsByHitKind) {
    COCKPIT::View().mode = COCKPIT::VIEW_EXTERNAL_GROUND;  // own rounds' hits drawn from outside
    ASSERT_TRUE(services_.HasSoundOwner(*plane_));
    EXPECT_TRUE(services_.IsPlayerPlane(*plane_));
    struct CASE {
        int hitKind, ownSide;
        const char* heard;
    };
    // Both hits use effect 8 and differ in kind and side: kind 1 with side 1 gives sound 63, kind
    // 30 with side 0 gives 69. The same effect on the ownerless building below gives one of 46 to
    // 53 instead.
    for (const CASE& c : {CASE{1, 1, "63 on the plane"}, CASE{30, 0, "69 on the plane"}}) {
        SCOPED_TRACE(c.hitKind);
        OXLIN_INTERFACE::StartHitEffect(*plane_, 8, c.hitKind, VECTOR3{1, 2, 0}, c.ownSide);
        EXPECT_EQ(Newest(), c.heard);
        // The offset keeps the y of the point {1, 2, 0} as it was passed in, while the building's
        // static sound is checked by its world position.
        EXPECT_EQ(S::FirstSource()->offsetCopy.y, 2.0f) << "at the hit's point in the plane";
    }
    // One drawn effect for each of the loop's two hits.
    EXPECT_EQ(makers_.hitEffects, 2) << "the plane model's parts do not hold its hit effect off";

    // A second plane of the same type that is not the player's: having a sound owner does not
    // depend on being the player's plane.
    PLANES::PLANE computer(types_, types_.ByIndex(0)->record.typeId, false, false, 0);
    EXPECT_FALSE(services_.IsPlayerPlane(computer));
    EXPECT_TRUE(services_.HasSoundOwner(computer));
}

// An object without a sound owner: 44 for a blast's hit, a random one of
// 46..53 for a round's, both static at the hit's world point.
TEST_F(ProgramFilmEffects, AnOwnerlessObjectsHitIsAStaticSoundAtItsPoint) {
    INTERFACE_OBJECT building(new OBJECT(), "house.o6", nullptr, 0, false);
    // Row 3 of the matrix holds the translation, so the model stands at x = 500. The hit at x = 1
    // in the model must then be heard at 500 + 1 = 501.
    building.Model()->localMatrix.m[3][0] = 500.0f;
    EXPECT_FALSE(services_.HasSoundOwner(building));
    EXPECT_FALSE(services_.IsPlayerPlane(building));
    OXLIN_INTERFACE::StartHitEffect(building, 5, 0, VECTOR3{1, 0, 0}, -1);
    EXPECT_EQ(Newest(), "44 static");
    EXPECT_EQ(S::FirstSource()->owner->Position()->x, 501.0f);
    // The sound is drawn at random and no seed is set here, so only the range is checked, over
    // several hits. std::stoi reads the number before " static" and throws on "none" or "unknown",
    // which also fails the test.
    for (int i = 0; i < 8; ++i) {
        OXLIN_INTERFACE::StartHitEffect(building, 8, 0, VECTOR3{0, 0, 0}, 0);
        const int number = std::stoi(Newest());
        EXPECT_GE(number, 46);
        EXPECT_LE(number, 53);
    }
}

// The hit sounds draw the shared table generator's values (low 31 bits).
TEST_F(ProgramFilmEffects, TheRandomValueIsTheSharedTableGenerators) {
    GAME::TABLE_RANDOM::Seed(7);
    // Two draws are noted and the seed set again, so the services must give the same values in the
    // same order, with no extra draw between them. The mask clears the top bit, which keeps the
    // int from being negative.
    const std::uint32_t first = GAME::TABLE_RANDOM::Next(), second = GAME::TABLE_RANDOM::Next();
    GAME::TABLE_RANDOM::Seed(7);
    EXPECT_EQ(services_.RandomValue(), static_cast<int>(first & 0x7FFFFFFFu));
    EXPECT_EQ(services_.RandomValue(), static_cast<int>(second & 0x7FFFFFFFu));
}

TEST_F(ProgramFilmEffects, ViewAnswersByViewMode) {
    struct CASE {
        int mode;
        bool outside, cockpit;
    };
    // No mode answers yes to both questions, and three answer no to both. VIEW_EXTERNAL_PLANE is
    // one of those three, although VIEW_EXTERNAL_GROUND counts as outside.
    const CASE cases[] = {
        {COCKPIT::VIEW_UNSET, false, false},          {COCKPIT::VIEW_FULLSCREEN, true, false},
        {COCKPIT::VIEW_COCKPIT, false, true},         {COCKPIT::VIEW_EXTERNAL_PLANE, false, false},
        {COCKPIT::VIEW_EXTERNAL_GROUND, true, false}, {COCKPIT::VIEW_BOMBSIGHT, false, false}};
    for (const CASE& c : cases) {
        COCKPIT::View().mode = c.mode;
        EXPECT_EQ(services_.OutsideView(), c.outside) << c.mode;
        EXPECT_EQ(services_.CockpitView(), c.cockpit) << c.mode;
    }
    EXPECT_EQ(services_.CockpitModel(), nullptr) << "no view host installed";
}

}  // namespace
