/*
 * Drives a gun's part controllers by hand and checks what they leave behind: film records byte for
 * byte, sound sources, hidden flags and part matrices. The sound tests share a fixture that puts
 * its own film writer, channels and clock into global services, so it must take them out again
 * after each test. There a test sets the gun's flags and aim, steps its regulators and compares
 * the writer's film. The other tests attach controllers to scene parts, directly or through the
 * model helper, and read the parts after processing them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/events/game_clock.h"
#include "planes/weapons/gun_model_parts.h"
#include "planes/weapons/gun_part_controllers.h"
#include "planes/weapons/gun_sound_film.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/particle_render_object.h"
#include "sound/sound_sources.h"
#include "world/engine_effects.h"
#include "world/testing/recording_effect_film.h"

namespace {

namespace SOUND = GAME::SOUND;
using Bytes = std::vector<std::uint8_t>;

// Only the film writer: the records appended while recording.
using FILM_WRITER = GAME_TESTING::RECORDING_EFFECT_FILM;

// A channel that plays from Start until Stop and never runs out by itself, so the end of a sound
// in these tests comes from the code that stops it and not from the wave's length.
class CHANNEL : public SOUND::CHANNEL_BASE {
public:
    int Start(const SOUND::WAVE&, int, int) override { return playing = 1; }
    void Stop() override { playing = 0; }
    int IsStopped() const override { return playing ? 0 : 1; }
    int HasBuffer() const override { return playing; }
    void SetVolume(float) override {}
    void SetPan(int) override {}
    void SetFrequency(int) override {}
    int playing = 0;
};

// The tests move this gun by writing its fields. Local points are shifted by the gun's place and
// not rotated, so the local origin comes out as exactly that place, whatever the aim. Rounds are
// swallowed.
class GUN : public AI::GUNBASE {
public:
    VECTOR3 LocalPointToWorld(const VECTOR3& point) const override {
        return VECTOR3{point.x + at.x, point.y + at.y, point.z + at.z};
    }
    VECTOR3 GetCarrierVelocity() const override { return velocity; }
    void CreateRound(const VECTOR3&, const VECTOR3&, const VECTOR3&, float) override {}
    // Takes sine and cosine of the yaw, then of the pitch, and stores them unchecked. Tests rely
    // on that to pass a sine of 3 or a pair that is not of unit length.
    void Aim(float a, float b, float s, float c) { sinYaw = a, cosYaw = b, sinPitch = s, cosPitch = c; }
    VECTOR3 at{100.0f, 200.0f, 30.0f};
    VECTOR3 velocity{5.0f, 0.0f, 0.0f};
};

// The gun count given here is the number of guns already on the unit, and so the index the next
// controller made for it receives.
class UNIT : public FILMED_OBJECT {
public:
    UNIT(int kind, int number, int guns = 0) : number_(number) { filmKind = kind, gunCount = guns; }
    int GetFilmNumber() const override { return number_; }

private:
    int number_;
};

constexpr int kLoopingSound = 7;
constexpr int kOneShotSound = 8;
// The clock function is a lambda without captures, so the time has to be a global. A test moves
// time by assigning it, and SetUp puts it back to 1000.
std::uint32_t g_now = 1000;

class GunSoundFilm : public testing::Test {
protected:
    void SetUp() override {
        EFFECT_SERVICES::SetCurrent(&writer);
        // The sound code gets pointers to channels that live in the fixture, so they must be
        // withdrawn before the fixture is destroyed.
        for (int i = 0; i < SOUND::kChannelCount; ++i) pointers_[i] = &channels_[i];
        SOUND::UseChannels(pointers_);
        static const unsigned char kWave[4] = {};
        // The two sounds differ in a single value, 1 against 0, which makes the first one loop.
        // The third number is the reciprocal of the distance between the first two: 1000 - 10 =
        // 990.
        SOUND::DefineSound(kLoopingSound, {10.0f, 1000.0f, 1.0f / 990.0f, 1, 0, 1.0f}, SOUND::WAVE{kWave, 4});
        SOUND::DefineSound(kOneShotSound, {10.0f, 1000.0f, 1.0f / 990.0f, 0, 0, 1.0f}, SOUND::WAVE{kWave, 4});
        g_now = 1000;
        GAME::GAME_TIME::SetSystemClock([] { return g_now; }, nullptr);
    }
    // The order matters: the controllers go first, while their channels and the film writer still
    // exist, then the sources, then the sounds they play, then the channels. The global hooks are
    // cleared last, so that nothing points into a destroyed fixture and no gun view leaks into the
    // next test.
    void TearDown() override {
        gun.StopRegulators();
        SOUND::DeleteAllSources();
        SOUND::ClearSounds();
        SOUND::UseChannels(nullptr);
        GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
        EFFECT_SERVICES::SetCurrent(nullptr);
        GunViewState() = nullptr;
    }
    // The gun is handed the controller and no test deletes it. The returned pointer is for looking
    // at its state and is not used after StopRegulators.
    GUNSOUNDFILMCTRL* Make(UNIT& unit, int continuous, int sound = kLoopingSound,
                           std::uint32_t minimum = 510) {
        auto* controller = new GUNSOUNDFILMCTRL(sound, minimum, &unit, continuous);
        gun.AttachStepped(*controller);
        return controller;
    }
    // Overwrites all the gun's flags, so a quiet tick leaves no flag from the tick before.
    void Tick(bool fires) {
        gun.flags = fires ? AI::GUNBASE::kFired : 0;
        gun.StepRegulators();
    }

    FILM_WRITER writer;
    GUN gun;

private:
    CHANNEL channels_[SOUND::kChannelCount];
    SOUND::CHANNEL_BASE* pointers_[SOUND::kChannelCount] = {};
};

TEST_F(GunSoundFilm, PackedDirection) {
    std::uint8_t e = 0, a = 0;
    gun.Aim(0.6f, -0.8f, -0.5f, 0.866f);
    GUNSOUNDFILMCTRL::PackDirection(gun, e, a);
    // Read as a signed byte 0xE0 is -32, the pitch sine of -0.5 in sixty-fourths.
    EXPECT_EQ(e, 0xE0);
    EXPECT_EQ(a, 24);
    gun.Aim(-1.0f, 0.0f, 1.0f, 0.0f);
    GUNSOUNDFILMCTRL::PackDirection(gun, e, a);
    // A full sine would be 64 in sixty-fourths, one more than fits, and is held at 63.
    EXPECT_EQ(e, 63);
    // The second byte is signed too, hence the cast before comparing with a negative number.
    EXPECT_EQ(static_cast<std::int8_t>(a), -40);
    gun.Aim(0.0f, 1.0f, 3.0f, 0.0f);  // a sine out of range keeps to its six bits
    GUNSOUNDFILMCTRL::PackDirection(gun, e, a);
    EXPECT_EQ(e, 63);
}

// One tick of fire, then quiet ticks: the records by owner kind, continuity
// and direction, byte for byte.
TEST_F(GunSoundFilm, OneTickOfFireWritesItsBeginAndEndRecords) {
    // In ship, tank and soldier records the second byte holds the gun index above three bits of
    // kind, and the number is cut to its low byte: gun 2 of kind 1 with number 0x1234 gives 17 and
    // 0x34. Site records carry no gun index but the whole number, low byte first. That is why gun
    // 31 of a site is still recorded while gun 31 of a ship is not. An aimed gun's begin record
    // has another code and two direction bytes at its end.
    struct CASE {
        const char* what;
        int kind;
        int number;
        int guns;
        int continuous;
        bool aimed;
        std::vector<Bytes> records;
    } cases[] = {
        {"ship, straight ahead", 1, 0x1234, 2, 1, false, {{167, 2 << 3 | 1, 0x34}, {168, 2 << 3 | 1, 0x34}}},
        {"ship, aimed", 1, 9, 0, 1, true, {{173, 1, 9, 0xE0, 24}, {168, 1, 9}}},
        {"site, straight ahead", 5, 0x1234, 0, 1, false, {{164, 0x34, 0x12}, {165, 0x34, 0x12}}},
        {"site, aimed", 5, 0x0102, 0, 1, true, {{170, 0x02, 0x01, 0xE0, 24}, {165, 0x02, 0x01}}},
        {"site, single shots", 5, 3, 0, 0, true, {{169, 3, 0, 0xE0, 24}}},
        {"tank, single shots", 0, 3, 4, 0, false, {{166, 4 << 3, 3}}},
        {"soldier", 3, 5, 0, 0, true, {{166, 3, 5}}},
        {"ship gun 31", 1, 5, 31, 1, true, {}},
        {"site gun 31", 5, 5, 31, 1, false, {{164, 5, 0}, {165, 5, 0}}},
        {"not filmed", 1, -1, 0, 1, true, {}},
    };
    for (const CASE& c : cases) {
        writer.film.clear();
        UNIT unit(c.kind, c.number, c.guns);
        // The pitch cosine stays 1 even for the aimed cases. The expected bytes are the same as
        // with 0.866 in the packing test, so it has no part in them here.
        gun.Aim(c.aimed ? 0.6f : 0.0f, c.aimed ? -0.8f : 1.0f, c.aimed ? -0.5f : 0.0f, 1.0f);
        GUNSOUNDFILMCTRL* controller = Make(unit, c.continuous);
        // A new controller takes the unit's current gun count as its index and raises the count by
        // one.
        EXPECT_EQ(unit.gunCount, c.guns + 1) << c.what;
        EXPECT_EQ(controller->GunIndex(), c.guns) << c.what;
        Tick(true);
        ASSERT_NE(controller->Source(), nullptr) << c.what;  // the sound plays whatever is recorded
        // The source points at the controller's own origin instead of holding a copy, so the sound
        // moves with the controller and must end before the controller goes.
        EXPECT_EQ(controller->Source()->position, &controller->origin);
        EXPECT_FLOAT_EQ(controller->origin.x, 100.0f);
        EXPECT_FLOAT_EQ(controller->GetVelocity().x, 5.0f);
        // Two quiet ticks, so that an end record written again on the second one would show up in
        // the comparison.
        Tick(false);
        Tick(false);
        EXPECT_EQ(writer.film, c.records) << c.what;
        // The controller was given the address of a unit that lives for one pass of the loop, so
        // it has to go before the pass ends.
        gun.StopRegulators();
        EXPECT_EQ(SOUND::ActiveSourceCount(), 0) << c.what;
    }
}

// A change of aim is recorded once, on the tick that sees it. When the aim changes on the same
// tick as the fire ends, a single end record with the new direction, 174, takes the place of the
// plain 168.
TEST_F(GunSoundFilm, AimChangesDuringFireAndANewAimAtTheEnd) {
    UNIT ship(1, 7);
    Make(ship, 1);
    Tick(true);
    gun.Aim(0.6f, -0.8f, -0.5f, 0.866f);
    Tick(true);
    Tick(true);  // unchanged: nothing
    gun.Aim(0.0f, 1.0f, 0.0f, 1.0f);
    Tick(false);
    EXPECT_EQ(writer.film, (std::vector<Bytes>{{167, 1, 7}, {176, 1, 7, 0xE0, 24}, {174, 1, 7, 0, 0}}));
}

TEST_F(GunSoundFilm, ALoopingSoundOutlivesTheLastShotByTheMinimumTime) {
    UNIT ship(1, 7);
    GUNSOUNDFILMCTRL* controller = Make(ship, 1);
    Tick(true);
    // The last shot was at 1000 and the minimum is 510, so at 1510 the time is just used up and
    // the sound still plays. One later it is gone.
    g_now = 1510;
    gun.at.x = 150.0f;
    Tick(false);
    ASSERT_NE(controller->Source(), nullptr);
    EXPECT_FLOAT_EQ(controller->origin.x, 150.0f);  // a playing sound follows the gun
    g_now = 1511;
    Tick(false);
    EXPECT_EQ(controller->Source(), nullptr);
    EXPECT_EQ(SOUND::ActiveSourceCount(), 0);
    // Running out of time ends the sound but does not turn the controller to single shots, as
    // happens with a sound that does not loop.
    EXPECT_TRUE(controller->Continuous());
}

// The first burst is still written as a begin and an end record, because the controller starts out
// continuous. Once it has given that up, the next burst is one single-shot record, 166, with no
// end.
TEST_F(GunSoundFilm, ASoundThatDoesNotLoopTurnsFireIntoSingleShots) {
    UNIT ship(1, 7);
    GUNSOUNDFILMCTRL* controller = Make(ship, 1, kOneShotSound);
    Tick(true);
    Tick(false);
    EXPECT_FALSE(controller->Continuous());
    Tick(true);
    Tick(false);
    EXPECT_EQ(writer.film, (std::vector<Bytes>{{167, 1, 7}, {168, 1, 7}, {166, 1, 7}}));
}

TEST_F(GunSoundFilm, NoSoundNoFilmAndTheWatchedGun) {
    UNIT plane(6, 12, 1);
    GUNSOUNDFILMCTRL* controller = Make(plane, 1, -1, 0);
    // This view matches the controller in both gun index 1 and unit number 12, so its gun is the
    // one being watched.
    GunViewState() = [] { return GUN_VIEW_STATE{GUN_VIEW_STATE::kGunView, 1, true, 12}; };
    gun.Aim(0.6f, -0.8f, -0.5f, 0.866f);
    Tick(true);
    EXPECT_EQ(controller->Source(), nullptr);
    Tick(false);
    // The view records its own direction: the gun's is not written.
    EXPECT_EQ(writer.film, (std::vector<Bytes>{{167, 1 << 3 | 6, 12}, {168, 1 << 3 | 6, 12}}));
    writer.film.clear();
    // The view now names gun 0 of the same unit. Gun 1 is no longer the watched one, and its begin
    // record carries the direction again.
    GunViewState() = [] { return GUN_VIEW_STATE{GUN_VIEW_STATE::kGunView, 0, true, 12}; };
    Tick(true);
    EXPECT_EQ(writer.film, (std::vector<Bytes>{{173, 1 << 3 | 6, 12, 0xE0, 24}}));
    // Recording stops in the middle of a burst: neither the end of that burst nor the start of the
    // next may reach the film.
    writer.recording = false;
    writer.film.clear();
    Tick(false);
    Tick(true);
    EXPECT_TRUE(writer.film.empty());
}

// Builds a part with one child, both with particle systems, so a test can see whether hiding
// reaches below the part itself. The caller takes over the returned object.
OBJECT* FirePart() {
    auto* part = new OBJECT();
    part->SetRenderObject(new RPARTICLE_SYSTEM("fire", nullptr));
    auto* flame = new OBJECT();
    flame->SetRenderObject(new RPARTICLE_SYSTEM("flame", nullptr));
    part->AdoptChild(flame);
    return part;
}

TEST(GunPartControllers, TheFirePartRunsOnlyWhileTheGunFires) {
    GUN gun;
    OBJECT_HOLDER part(FirePart());
    // Declared after the gun and the part, so it is destroyed before either of them.
    GUNHIDEFIRECTRL fire(&gun);
    fire.Attach(*part);
    OBJECT* flame = *part->children.begin();
    // Attaching alone already hides the part and its child, before any processing.
    EXPECT_TRUE(part->robject->IsHiddenItself());
    EXPECT_TRUE(flame->robject->IsHiddenItself());
    gun.flags = AI::GUNBASE::kFired;
    EXPECT_EQ(fire.Process(*part), 1);
    EXPECT_FALSE(flame->robject->IsHiddenItself());
    // A stunned gun shows no fire even with its fired flag set.
    gun.flags = AI::GUNBASE::kFired | AI::GUNBASE::kStunned;
    fire.Process(*part);
    EXPECT_TRUE(flame->robject->IsHiddenItself());
    EXPECT_FALSE(fire.Firing());
    // Rounds that went between two looks show the fire for a frame although
    // the gun, stepped again since, no longer fires.
    gun.flags = 0;
    // The controller compares the round counter with the value at its last look. The first call
    // sees it two higher and shows the fire, the second sees no change and hides it.
    gun.roundsEver += 2;
    fire.Process(*part);
    EXPECT_FALSE(flame->robject->IsHiddenItself());
    fire.Process(*part);
    EXPECT_TRUE(flame->robject->IsHiddenItself());
}

TEST(GunPartControllers, RotationsTurnTheBaseByTheGunsDirection) {
    GUN gun;
    MATRIX4 base = MATRIX4::Identity;
    base.m[3][0] = 4.0f;  // the part's place stays
    MATRIX4 local = MATRIX4::Identity;
    local.m[3][1] = 2.0f;
    OBJECT part(local);
    GUNROTATEHORZCTRL horizontal(&gun, base);
    horizontal.Attach(part);
    // The base combines the matrix given to the constructor with the part's own at the time of
    // attaching, so the 4 of one and the 2 of the other both end up in the translation row.
    EXPECT_FLOAT_EQ(horizontal.Base().m[3][0], 4.0f);
    EXPECT_FLOAT_EQ(horizontal.Base().m[3][1], 2.0f);
    gun.Aim(0.6f, 0.8f, 0.5f, 0.866f);
    EXPECT_EQ(horizontal.Process(part), 1);
    EXPECT_FLOAT_EQ(part.localMatrix.m[0][0], 0.8f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[0][1], -0.6f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[1][0], 0.6f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[1][1], 0.8f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[2][2], 1.0f);
    // Only the rotation rows are turned. Turning the translation row as well would give 4 * 0.8 +
    // 2 * 0.6 = 4.4 here.
    EXPECT_FLOAT_EQ(part.localMatrix.m[3][0], 4.0f);
    // Writing the local matrix must also drop the cached world matrix, or the part would keep
    // being placed by its old direction.
    EXPECT_EQ(part.worldCached, 0);

    GUNROTATEVERTCTRL vertical(&gun);
    // The clone is made before any attaching, so it has to carry the gun with it and find its own
    // base when attached.
    std::unique_ptr<OBJECT_CONTROLLER> copy(vertical.Clone());
    copy->Attach(part);  // the base takes the part's matrix as it stands
    copy->Process(part);
    EXPECT_FLOAT_EQ(part.localMatrix.m[1][1], 0.8f * 0.866f);
    // Shows the order of the product, base times tilt: 0.8 * 0.5 = 0.4. The other way round this
    // element would be 0.5.
    EXPECT_FLOAT_EQ(part.localMatrix.m[1][2], 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[2][1], -0.5f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[2][2], 0.866f);
    EXPECT_FLOAT_EQ(part.localMatrix.m[0][0], 0.8f);
    EXPECT_STREQ(copy->GetTypeName(), "GUNROTATEVERTCTRL");
}

}  // namespace

namespace {

// The name goes to the render object and not to the part, and it is all that tells the parts of
// these models apart.
OBJECT* NamedPart(const char* name) {
    auto* part = new OBJECT();
    part->SetRenderObject(new RPARTICLE_SYSTEM(name, nullptr));
    return part;
}

// A site model of a turning mount ("kurs") carrying a tilting barrel
// ("tangag") with its muzzle ("fire"): each part follows the gun, the
// muzzle gets a copy of the fire model shown only while the gun fires (the
// flak's four times as large), and the parts let go of the gun again.
TEST(GunModelParts, ASitesPartsFollowTheGunAndItsFire) {
    for (const bool flak : {false, true}) {
        SCOPED_TRACE(flak);
        // Declared before the model, so the gun outlives the controllers that follow it.
        GUN gun;
        OBJECT_HOLDER model(new OBJECT());
        OBJECT* mount = model->AdoptChild(NamedPart("kurs"));
        OBJECT* barrel = mount->AdoptChild(NamedPart("tangag"));
        OBJECT* muzzle = barrel->AdoptChild(NamedPart("fire"));
        int loads = 0;
        const PLANES::GUN_MODEL_PARTS parts =
            PLANES::AttachGunParts(*model, gun, PLANES::SiteGunPartNames(flak), [&loads] {
                ++loads;
                return FirePart();
            });
        EXPECT_EQ(parts.turning, 1);
        EXPECT_EQ(parts.tilting, 1);
        EXPECT_EQ(parts.fires, 1);
        // The fire model's own root is also named "fire", yet it is not taken for a second muzzle:
        // one load and one fire.
        EXPECT_EQ(loads, 1);
        ASSERT_EQ(muzzle->GetChildCount(), 1);
        OBJECT* fire = *muzzle->children.begin();
        EXPECT_FLOAT_EQ(fire->localMatrix.m[0][0], flak ? 4.0f : 1.0f);
        EXPECT_FLOAT_EQ(fire->localMatrix.m[3][0], 0.0f) << "only the rotation rows";

        gun.Aim(0.6f, 0.8f, 0.5f, 0.866f);
        // Processing the root reaches the parts at every depth below it.
        model->ProcessControllers();
        EXPECT_FLOAT_EQ(mount->localMatrix.m[0][1], -0.6f);
        EXPECT_FLOAT_EQ(mount->localMatrix.m[2][2], 1.0f) << "the mount only turns";
        // The barrel gets the pitch alone. It hangs under the mount, so the yaw comes to it
        // through its parent.
        EXPECT_FLOAT_EQ(barrel->localMatrix.m[1][2], 0.5f);
        EXPECT_FLOAT_EQ(barrel->localMatrix.m[0][0], 1.0f) << "the barrel only tilts";
        OBJECT* flame = *fire->children.begin();
        EXPECT_TRUE(flame->robject->IsHiddenItself());
        gun.flags = AI::GUNBASE::kFired;
        model->ProcessControllers();
        EXPECT_FALSE(flame->robject->IsHiddenItself());

        // One call on the root clears the whole tree, which the collected count of zero confirms.
        // A model that is to outlive its gun needs this.
        PLANES::DetachGunParts(*model);
        OBJECT::CONTROLLERS left;
        model->CollectControllers("*", left);
        EXPECT_EQ(left.Count(), 0);
    }
    // A model without a muzzle loads no fire.
    GUN gun;
    // Here the turning part is the root itself, so the search has to look at the object it is
    // given and not just at its children.
    OBJECT_HOLDER plain(NamedPart("kurs"));
    int loads = 0;
    const PLANES::GUN_MODEL_PARTS parts =
        PLANES::AttachGunParts(*plain, gun, PLANES::SiteGunPartNames(false), [&loads] {
            ++loads;
            return nullptr;
        });
    EXPECT_EQ(parts.turning, 1);
    EXPECT_EQ(parts.fires, 0);
    EXPECT_EQ(loads, 0);
}

}  // namespace
