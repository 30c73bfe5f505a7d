/*
 * Checks which models, lights, sounds and film records the engine's effects and hits produce. One
 * recording object stands in for both the effect services and the effect makers and writes each
 * request into a single list of strings, so the tests compare the order of calls as well as their
 * content. Film records of effects go to a separate list of byte vectors. Running effects are
 * class-wide state, so the fixture stops them after each test while the recorder is still
 * installed. Later tests pick the model that a hit effect goes on and the effect that a game
 * object's hit starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"
#include "world/effect_makers.h"
#include "world/engine_effects.h"
#include "world/objects/game_object.h"
#include "world/objects/interface_object.h"
#include "world_object_test_support.h"

namespace {

// Records the effect makers', the sound's and the film's calls.
class RECORDING_EFFECTS : public EFFECT_SERVICES, public EFFECT_MAKERS {
public:
    bool showing = true;
    bool recording = true;
    bool soundOwner = false;
    // A fixed value in place of chance, so that the sound numbers can be predicted.
    int random = 0;
    std::vector<std::vector<std::uint8_t>> film;
    std::vector<std::string> calls;

    bool Showing() override { return showing; }
    bool Recording() override { return recording; }
    void RecordFilm(const std::vector<std::uint8_t>& record) override { film.push_back(record); }
    OBJECT* MakeSprite(int type) override {
        calls.push_back("sprite " + std::to_string(type));
        return new OBJECT();
    }
    OBJECT* MakeParticleSystem(int type, int parameter) override {
        calls.push_back("particles " + std::to_string(type) + " " + std::to_string(parameter));
        auto* object = new OBJECT();
        // With the flag set, each new particle object gets a controller that ends at its first
        // step, which lets a test finish an effect on demand.
        if (finishing)
            object->controllers.AddAttached(FINISHING(), false, *object);
        // Plain pointers for the tests to reach the objects by; the list does not own them.
        made.push_back(object);
        return object;
    }
    // The effect's controller: done at its first step.
    struct FINISHING : OBJECTCONTROLLERQ<FINISHING> {
        static constexpr const char kClassName[] = "FINISHING";
        static constexpr const char kTypeName[] = "C_FINISHING";
        // Returning 0 reports the controller as finished.
        int Process(OBJECT&) override { return 0; }
    };
    bool finishing = false;
    std::vector<OBJECT*> made;
    void AddPointLight(OBJECT&) override { calls.push_back("point light"); }
    void AddGroundLight(OBJECT&, const VECTOR3&, float size, int time) override {
        calls.push_back("ground light " + std::to_string(static_cast<int>(size)) + " " +
                        std::to_string(time));
    }
    void PlayStaticSound(int number, const VECTOR3&) override {
        calls.push_back("sound " + std::to_string(number));
    }
    void PlayOwnerSound(INTERFACE_OBJECT&, int number, const VECTOR3&, int volume) override {
        calls.push_back("owner sound " + std::to_string(number) + " " + std::to_string(volume));
    }
    bool HasSoundOwner(INTERFACE_OBJECT&) override { return soundOwner; }
    void PutHitEffect(OBJECT& model, int kind, const VECTOR3& point) override {
        std::string at;
        // The place is written just for a point other than the origin, so tests that hit at (0, 0,
        // 0) get the short form "hit 5".
        if (point.x != 0 || point.y != 0 || point.z != 0)
            at = " at " + std::to_string(static_cast<int>(point.x)) + "," +
                 std::to_string(static_cast<int>(point.y)) + "," + std::to_string(static_cast<int>(point.z));
        calls.push_back("hit " + std::to_string(kind) + (&model == cockpit ? " cockpit" : "") + at);
    }
    int RunningHitEffects(const OBJECT& model) override {
        // A model listed twice counts as two running effects.
        return static_cast<int>(std::count(runningOn.begin(), runningOn.end(), &model));
    }
    std::vector<const OBJECT*> runningOn;  // models with a hit effect still running
    int RandomValue() override { return random; }
    // Compared by address, so a test makes an object the player's plane by storing its pointer.
    bool IsPlayerPlane(INTERFACE_OBJECT& object) override { return &object == player; }
    bool OutsideView() override { return outside; }
    bool CockpitView() override { return inCockpit; }
    OBJECT* CockpitModel() override { return cockpit; }
    void RecordHit(INTERFACE_OBJECT&, int kind, int sound, const VECTOR3&) override {
        calls.push_back("film hit " + std::to_string(kind) + " " + std::to_string(sound));
    }
    INTERFACE_OBJECT* player = nullptr;
    bool outside = true;
    bool inCockpit = false;
    OBJECT* cockpit = nullptr;
};

class EngineEffects : public testing::Test {
protected:
    void SetUp() override {
        // The same recorder is installed in two places, since services and makers are looked up
        // separately.
        EFFECT_SERVICES::SetCurrent(&effects);
        GAME::Install<EFFECT_MAKERS>(effects);
    }
    void TearDown() override {
        // Effects are stopped before the makers and services are taken away, and nothing stays
        // running for the next test.
        OXLIN_INTERFACE::StopAllEffects();
        GAME::Remove<EFFECT_MAKERS>();
        EFFECT_SERVICES::SetCurrent(nullptr);
    }
    RECORDING_EFFECTS effects;
};

TEST_F(EngineEffects, LightsByType) {
    OXLIN_INTERFACE::StartEffect(5, VECTOR3{1, 2, 3}, -1);
    OXLIN_INTERFACE::StartEffect(4, VECTOR3{1, 2, 3}, 7);
    // The parameter comes before the type here: 9 is the parameter and 25 the type, recorded as
    // "particles 25 9".
    OXLIN_INTERFACE::StartEffectWithParameter(VECTOR3{1, 2, 3}, 9, 25);
    OXLIN_INTERFACE::StartEffect(2, VECTOR3{1, 2, 3}, -1);
    // Type 5 gets a point light, type 25 a ground light and type 4 both, while type 2 is a sprite
    // without light. The sound comes after the lights, and -1 means no sound.
    EXPECT_EQ(effects.calls,
              (std::vector<std::string>{"particles 5 0", "point light", "particles 4 0", "point light",
                                        "ground light 30 2000", "sound 7", "particles 25 9",
                                        "ground light 65 1250", "sprite 2"}));
    EXPECT_EQ(OXLIN_INTERFACE::RunningCount(), 4);
    ASSERT_EQ(effects.film.size(), 4u);
    EXPECT_EQ(effects.film[1], OXLIN_INTERFACE::EffectRecord(4, VECTOR3{1, 2, 3}, 7));
    // Effects with a parameter are filmed under the type byte 27, the others under 26.
    EXPECT_EQ(effects.film[2][0], 27);
    OXLIN_INTERFACE::StopAllEffects();
    EXPECT_EQ(OXLIN_INTERFACE::RunningCount(), 0);
}

// The scene deletes an effect whose controller finished: the effect is no
// longer running, so stopping all effects leaves that object alone.
TEST_F(EngineEffects, AnEffectWhoseControllerFinishedIsNoLongerRunning) {
    effects.finishing = true;
    OXLIN_INTERFACE::StartEffect(18, VECTOR3{0, 0, 0}, -1);
    OXLIN_INTERFACE::StartEffect(19, VECTOR3{0, 0, 0}, -1);
    ASSERT_EQ(OXLIN_INTERFACE::RunningCount(), 2);
    // The first one's controller leaves it; the scene would delete it.
    std::unique_ptr<OBJECT> finished(effects.made[0]);
    // The controller ends here and the running count drops at once, although the object is still
    // alive in the unique_ptr. If the effect still counted as running, StopAllEffects would treat
    // as its own an object that the pointer will delete.
    finished->ProcessControllers();
    EXPECT_EQ(OXLIN_INTERFACE::RunningCount(), 1);
    OXLIN_INTERFACE::StopAllEffects();
    EXPECT_EQ(OXLIN_INTERFACE::RunningCount(), 0);
}

TEST_F(EngineEffects, FilmRecordsCarryBytesAndTheFinePosition) {
    // (0, 0, -500) is the fine position's zero: nine zero bytes.
    const VECTOR3 origin{0, 0, -500};
    using BYTES = std::vector<std::uint8_t>;
    // The record is 12 bytes: 26, the type, the sound and nine bytes of position. Type and sound
    // keep their low byte, so 0x0102 becomes 2 and -1 becomes 255.
    EXPECT_EQ(OXLIN_INTERFACE::EffectRecord(0x0102, origin, -1),
              (BYTES{26, 2, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(OXLIN_INTERFACE::EffectRecord(7, origin, 44), (BYTES{26, 7, 44, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(OXLIN_INTERFACE::EffectWithParameterRecord(origin, 3, 4),
              (BYTES{27, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const BYTES moved = OXLIN_INTERFACE::EffectRecord(1, VECTOR3{-0.016f, 0, -500}, 0);
    ASSERT_EQ(moved.size(), 12u);
    // The OR is nonzero as soon as one of the four bytes is, so the test asks that the small step
    // in x shows without fixing the exact bits.
    EXPECT_NE(moved[3] | moved[4] | moved[5] | moved[6], 0);  // bits 0-24 set
}

TEST_F(EngineEffects, MinimisedMakesNothingButTheFilmRecord) {
    effects.showing = false;
    OXLIN_INTERFACE::StartEffect(4, VECTOR3{0, 0, 0}, 3);
    EXPECT_TRUE(effects.calls.empty());
    EXPECT_EQ(OXLIN_INTERFACE::RunningCount(), 0);
    // The film record is written even when nothing is shown, so an effect started while minimised
    // is still on the film.
    ASSERT_EQ(effects.film.size(), 1u);
    EXPECT_EQ(effects.film[0][0], 26);
    // Replays record nothing.
    effects.showing = true;
    // An effect played back from film must not be filmed again, so the count stays at 1 although
    // recording is on.
    OXLIN_INTERFACE::ReplayEffect(4, VECTOR3{0, 0, 0}, -1);
    EXPECT_EQ(effects.film.size(), 1u);
}

TEST_F(EngineEffects, HitSounds) {
    struct CASE {
        int hitKind, ownSide, random, sound;
    };
    // The first eight kinds listed have sounds of their own. The others take 46 plus the low three
    // bits of the random value: 5 gives 51, -3 also gives 51 because its low bits are 5, and 15
    // gives 53.
    const CASE cases[] = {{1, 1, 0, 63},  {10, 0, 0, 67},  {21, 1, 0, 65}, {40, 0, 0, 69},
                          {41, 1, 0, 64}, {50, 0, 0, 68},  {51, 1, 0, 62}, {60, 0, 0, 66},
                          {15, 1, 5, 51}, {15, 0, -3, 51}, {0, 0, 15, 53}};
    for (const CASE& c : cases)
        EXPECT_EQ(OXLIN_INTERFACE::HitSound(c.hitKind, c.ownSide, c.random), c.sound) << c.hitKind;
    INTERFACE_OBJECT object(new OBJECT(), "m.o6", nullptr, 0, false);
    effects.random = 2;
    // The last argument is the side flag. With 0 the sound is 46 + 2 = 48, while -1 gives the
    // fixed sound 44.
    OXLIN_INTERFACE::StartHitEffect(object, 5, 15, VECTOR3{0, 0, 0}, 0);
    OXLIN_INTERFACE::StartHitEffect(object, 5, 15, VECTOR3{0, 0, 0}, -1);
    effects.soundOwner = true;
    // With a sound owner the sound is played through the object at volume 128, and the film's hit
    // record carries its number. For the static sounds before, that record carries -1.
    OXLIN_INTERFACE::StartHitEffect(object, 9, 15, VECTOR3{0, 0, 0}, 1);
    EXPECT_EQ(effects.calls,
              (std::vector<std::string>{"hit 5", "sound 48", "film hit 5 -1", "hit 5", "sound 44",
                                        "film hit 5 -1", "hit 9", "owner sound 48 128", "film hit 9 48"}));
}

TEST_F(EngineEffects, HitEffectModelByChildrenViewAndCockpit) {
    OBJECT cockpit;
    effects.cockpit = &cockpit;
    // Without recording there are no "film hit" entries, which keeps the expected lists to models
    // and sounds.
    effects.recording = false;
    effects.soundOwner = true;
    INTERFACE_OBJECT plane(new OBJECT(), "p.o6", nullptr, 0, false);
    effects.player = &plane;
    struct CASE {
        bool outside, inCockpit;
        int kind;
        std::vector<std::string> calls;
    };
    // For the player's plane the view decides the model: from outside the plane's own, in the
    // cockpit view the cockpit for kind 9 and both models for kind 5. In the second case neither
    // view is on and kind 8 draws nothing. The sound is played in all four.
    const CASE cases[] = {
        {true, false, 8, {"hit 8 at 1,2,3", "owner sound 46 128"}},
        {false, false, 8, {"owner sound 46 128"}},  // own bullets not drawn from inside
        {false, true, 9, {"hit 9 cockpit at 1,2,3", "owner sound 46 128"}},
        {false, true, 5, {"hit 5 at 1,2,3", "hit 5 cockpit at 1,2,3", "owner sound 46 128"}},
    };
    for (const CASE& c : cases) {
        effects.calls.clear();
        effects.outside = c.outside;
        effects.inCockpit = c.inCockpit;
        OXLIN_INTERFACE::StartHitEffect(plane, c.kind, 0, VECTOR3{1, 2, 3}, 0);  // both at the hit point
        EXPECT_EQ(effects.calls, c.calls) << c.kind;
    }
    // The model's own parts do not hold a hit effect off (a plane's model
    // has parts); one still running on it does: the second model first,
    // then the main one, else none.
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    effects.outside = true;
    plane.Model()->AdoptChild(new OBJECT());
    plane.Model()->AdoptChild(new OBJECT());
    EXPECT_EQ(OXLIN_INTERFACE::HitEffectModel(plane, 8), plane.Model());
    OBJECT* second = plane.LoadAttachedModel("wreck.o6", nullptr);
    second->AdoptChild(new OBJECT());
    EXPECT_EQ(OXLIN_INTERFACE::HitEffectModel(plane, 8), second);
    // One effect running on the second model makes the choice fall back to the main one; with both
    // busy the result is null.
    effects.runningOn = {second};
    EXPECT_EQ(OXLIN_INTERFACE::HitEffectModel(plane, 8), plane.Model());
    effects.runningOn = {second, plane.Model()};
    EXPECT_EQ(OXLIN_INTERFACE::HitEffectModel(plane, 8), nullptr);
}

using WORLD_OBJECT_TEST::UNIT;

TEST_F(EngineEffects, GameObjectHitsChooseTheirEffect) {
    // Film entries are left out, so the list below holds just the models, lights and sounds.
    effects.recording = false;
    UNIT ship(GAME_OBJECT::kShipType), tank(3);
    ship.OnHit(7, 1, 1, VECTOR3{0, 0, 1});  // above the waterline
    ship.OnHit(7, 1, 1, VECTOR3{0, 0, 0});  // below
    ship.OnHit(8, 1, 1, VECTOR3{0, 0, 0});
    ship.OnHit(10, 1, 1, VECTOR3{0, 0, 0});
    ship.OnHit(3, 1, 1, VECTOR3{0, 0, 0});
    ship.OnHit(3, 0, 1, VECTOR3{0, 0, 0});  // no hit value: nothing
    ship.OnHit(5, 2, 1, VECTOR3{0, 0, 0});  // kind 5: hit effect 9, flag the value
    tank.OnHit(5, 0, 1, VECTOR3{0, 0, 0});  // kind 5 without value: 8
    tank.OnHit(3, 1, 1, VECTOR3{0, 0, 0});  // other kinds: 5, flag -1 (static sound 44)
    tank.OnHit(3, 0, 1, VECTOR3{0, 0, 0});
    // The list is compared as a whole, so the two hits of kind 3 with a value of 0 are checked by
    // leaving no entry. On the ship, kind 7 gives particles 31 above the waterline and 34 at
    // height 0, kind 8 gives particles 5 with its point light, and kinds 10 and 3 give 32 and 6.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{
                                 "particles 31 0", "sound 44", "particles 34 0", "sound 44", "particles 5 0",
                                 "point light", "sound 44", "particles 32 0", "sound 44", "particles 6 0",
                                 "sound 44", "hit 9", "sound 46", "hit 8", "sound 46", "hit 5", "sound 44"}));
    EXPECT_EQ(GAME_OBJECT::RankTextNumber(3, true), 776);
    EXPECT_EQ(GAME_OBJECT::RankTextNumber(20, false), 795);
    // A rank of -1 still gets a text number of its own.
    EXPECT_EQ(GAME_OBJECT::RankTextNumber(-1, false), 771);
}

}  // namespace
