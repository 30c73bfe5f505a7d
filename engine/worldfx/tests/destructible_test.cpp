// Keyword files of the destruction controllers, the armour and the
// explosion shell.

#include <gtest/gtest.h>

#include <cmath>

#include "destruction_test_support.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/keyword_file.h"
#include "worldfx/destructible.h"
#include "worldfx/explosion_controller.h"
#include "worldfx/lightning.h"
#include "worldfx/zw_destruction.h"

using namespace DESTRUCTION_TEST;

namespace {

// The cast to a reference throws on a wrong type, so a reader that makes another class fails the
// test at once.
ARMOR& AsArmor(const std::unique_ptr<OBJECT_CONTROLLER>& made) {
    return dynamic_cast<ARMOR&>(*made);
}

DESTRUCTIBLE::HIT Hit(float damage) {
    DESTRUCTIBLE::HIT hit;
    hit.damage = damage;
    return hit;
}

}  // namespace

// Covers keys in any letter case, an optional equals sign and percent sign, text after a
// semicolon, two keys on one line, both line endings, and a repeated key, whose last value counts.
// The cases without Var must be exact too, so the spread is 0 by default.
TEST(DestructionKeywordTest, ArmourFilesReadTheirKeysInEveryForm) {
    struct CASE {
        const char* text;
        float amount;
    };
    // Var 0 keeps the amount exact whatever the generator draws.
    const CASE cases[] = {
        {"amount 100 ; front plate\r\n", 100.0f}, {"Amount = 250\r\nVar 0%\r\n", 250.0f},
        {"Amount 100 Var 0\r\n", 100.0f},         {"Amount 100 Var 0\n", 100.0f},
        {"Amount 1\r\nAMOUNT 7\r\n", 7.0f},
    };
    for (const CASE& c : cases) {
        auto made = ReadKeywordFile("C_ARMOR", c.text);
        EXPECT_EQ(AsArmor(made).Amount(), c.amount) << c.text;
        // The name that is read and the name the object reports differ, and the type id is that of
        // the base class, under which armour is found as a destructible.
        EXPECT_EQ(made->GetTypeName(), "C_DESTRUCTIBLE_ARMOR");
        EXPECT_EQ(made->GetTypeId(), DESTRUCTIBLE::TYPE_REGISTER());
    }
}

TEST(DestructionKeywordTest, ArmourVarIsAPercentageSpread) {
    // A fixed seed gives the same 200 draws in every run.
    SeedRandom15(3);
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 200; ++i) {
        auto made = ReadKeywordFile("C_ARMOR", "Amount 100 Var 20%\r\n");
        lowest = std::min(lowest, AsArmor(made).Amount());
        highest = std::max(highest, AsArmor(made).Amount());
        // The drawn amount is also the upper limit for later repairs.
        EXPECT_EQ(AsArmor(made).Amount(), AsArmor(made).Maximum());
    }
    // 20 percent of 100 allows 80 to 120. The two narrower limits that follow prove that the draws
    // do spread: an amount fixed at 100 would pass the first pair and fail the second.
    EXPECT_GE(lowest, 80.0f);
    EXPECT_LE(highest, 120.0f);
    EXPECT_LT(lowest, 90.0f);
    EXPECT_GT(highest, 110.0f);
}

TEST(DestructionKeywordTest, MissingValuesAndRequiredKeysRaise) {
    // A key that is absent is reported with the file alone; a key without its value is reported
    // with its line as well. Lines count from 1 and blank ones are included, hence string #2 for
    // the path.
    const struct {
        const char* className;
        const char* text;
        const char* message;
    } cases[] = {
        {"C_ARMOR", "", "There is not Amount, file: bytes"},
        {"C_ARMOR", "Var 5\r\n", "There is not Amount, file: bytes"},
        {"C_ARMOR", "Amount\r\n", "There is not Amount, file: bytes string #1"},
        {"C_EXPLOSION", "Speed 5\r\n", "There is not Destroy, file: bytes"},
        {"C_EXPLOSION", "Destroy 5\r\n", "There is not Speed, file: bytes"},
        {"C_LIGHTNING", "LiEnvAmbient 1 2\r\n",
         "There is not z LiEnvAmbient component, file: bytes string #1"},
        {"C_ZW_PATH", "\r\npath\r\n", "There is not path, file: bytes string #2"},
    };
    for (const auto& c : cases) {
        try {
            ReadKeywordFile(c.className, c.text);
            // Reached only when nothing was thrown; an exception of another type leaves the test
            // and fails it there.
            ADD_FAILURE() << c.text;
        } catch (const FARSH_LOAD::FL_EXCEPTION& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DestructionKeywordTest, LongLinesAreErrorsNamingFileAndLine) {
    // The second line holds nothing but blanks, yet its length alone is an error. The first line
    // is valid, so the number in the message must be 2.
    const std::string text = "Amount 1\r\n" + std::string(700, ' ') + "\r\n";
    try {
        ReadKeywordFile("C_ARMOR", text);
        ADD_FAILURE();
    } catch (const FARSH_LOAD::FL_EXCEPTION& e) {
        EXPECT_NE(std::string(e.what()).find("file: bytes string #2"), std::string::npos) << e.what();
    }
}

// Unlike a missing value, which throws, an unknown key ends the process with code 3, so each case
// needs a child process of its own.
TEST(DestructionKeywordDeathTest, UnknownKeysAreFatal) {
    EXPECT_EXIT(ReadKeywordFile("C_ARMOR", "Armour 100\r\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word, file: bytes, string 1");
    EXPECT_EXIT(ReadKeywordFile("C_EXPLOSION", "Destroy 1\r\nBoom 2\r\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word, file: bytes, string 2");
    // The blank first line is counted, and the valid pair before the bad word is accepted.
    EXPECT_EXIT(ReadKeywordFile("C_LIGHTNING", "\r\nSkyHeight 5 Thunder\r\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word \"Thunder\", file: bytes, string 2");
    // What follows a text value is read as keys too.
    EXPECT_EXIT(ReadKeywordFile("C_ZW_PATH", "path = 'a\\' junk\r\n"), ::testing::ExitedWithCode(3),
                "Unrecognized key word, file: bytes, string 1");
}

// With a single blank before the quote, or with a quote that is never closed, the default path
// stays and no error is raised. A value may hold blanks and commas, and a backslash before the
// closing quote does not escape it.
TEST(DestructionKeywordTest, TextValuesNeedMoreThanOneBlankBeforeTheQuote) {
    auto path = [](const char* text) {
        auto made = ReadKeywordFile("C_ZW_PATH", text);
        // Copied into a string of its own, because the controller is destroyed when the lambda
        // returns.
        return std::string(dynamic_cast<ZW_PATH_CONTROLLER&>(*made).path.c_str());
    };
    EXPECT_EQ(path(""), "OBJECTS\\ZW\\");
    EXPECT_EQ(path("path 'X\\'\r\n"), "OBJECTS\\ZW\\");
    EXPECT_EQ(path("path = 'X\\'\r\n"), "X\\");
    EXPECT_EQ(path("PATH = \"a b, c\\\"\n"), "a b, c\\");
    EXPECT_EQ(path("path = 'unclosed\r\n"), "OBJECTS\\ZW\\");
}

TEST(DestructionKeywordTest, LightningFilesKeepTheirDefaultsAndReadEveryKey) {
    auto settings = [](const char* text) {
        auto made = ReadKeywordFile("C_LIGHTNING", text);
        // Returned by value, since the controller that holds the settings ends with this call.
        return dynamic_cast<LIGHTNING_INSTALLER&>(*made).settings;
    };
    // An empty file is valid here, unlike for armour, and shows every default.
    const LIGHTNING_SETTINGS empty = settings("");
    EXPECT_EQ(empty.boltFile, "");
    EXPECT_EQ(empty.soundTimeout, 2.0f);
    EXPECT_EQ(empty.probability, 0.996f);
    EXPECT_EQ(empty.minDistance, 500.0f);
    EXPECT_EQ(empty.maxDistance, 1500.0f);
    EXPECT_EQ(empty.skyHeight, 500.0f);
    // The sun and fog settings are kept as text, not as numbers.
    EXPECT_EQ(empty.flashSun, "0");
    EXPECT_EQ(empty.flashFogMinDist, "0.999");
    EXPECT_EQ(empty.rainDistance, 20.0f);
    EXPECT_EQ(empty.rainOnGlassDistance, 9.0f);
    EXPECT_FLOAT_EQ(empty.flashAmbient.y, 20.0f / 255.0f);

    // Mixes the forms on purpose: several keys on a line, with and without the equals sign, and a
    // vector in brackets with commas. LiMaxRight only has to be accepted; its value is not
    // compared.
    const LIGHTNING_SETTINGS s = settings(
        "Object = \"bolt.o6\" SoundTimeout 3\r\nProbability 0.5 LiMinDist 10 LiMaxDist 20 LiMaxRight 1\r\n"
        "SkyHeight 700 LiEnvAmbient = (0.1, 0.2, 0.3)\r\nLiSun = '1' LiFogMinDist = '0.5'\r\n"
        "RainOnGlass = 'glass.o6' RainOnGlassDistance 4 Rain = 'rain.o6' RainDistance 6\r\n");
    EXPECT_EQ(s.boltFile, "bolt.o6");
    EXPECT_EQ(s.soundTimeout, 3.0f);
    EXPECT_EQ(s.probability, 0.5f);
    EXPECT_EQ(s.minDistance, 10.0f);
    EXPECT_EQ(s.maxDistance, 20.0f);
    EXPECT_EQ(s.skyHeight, 700.0f);
    EXPECT_FLOAT_EQ(s.flashAmbient.z, 0.3f);
    EXPECT_EQ(s.flashSun, "1");
    EXPECT_EQ(s.flashFogMinDist, "0.5");
    EXPECT_EQ(s.rainOnGlassFile, "glass.o6");
    EXPECT_EQ(s.rainOnGlassDistance, 4.0f);
    EXPECT_EQ(s.rainFile, "rain.o6");
    EXPECT_EQ(s.rainDistance, 6.0f);
}

TEST(ArmorTest, QueuedHitsAreSubtractedOnceAFrameWithinZeroAndMaximum) {
    OBJECT owner;
    struct CASE {
        float amount;
        float before;  // damage taken in an earlier frame
        float hits[2];
        float left;
    };
    const CASE cases[] = {
        {20, 0, {30, 0}, 0},        // not -10
        {40, 30, {-50, 0}, 40},     // repaired up to the maximum
        {100, 0, {5, 5}, 90},       // two hits of one frame
        {1, 0, {0.999999f, 0}, 0},  // 0.000001 is nothing
    };
    for (const CASE& c : cases) {
        ARMOR armor(c.amount, 0);
        // The earlier damage gets a frame of its own. In the second case 40 falls to 10, and the
        // repair of 50 would then give 60 but stops at 40.
        armor.AddHit(Hit(c.before));
        armor.Process(owner);
        // A 0 in the table means that there is no hit, so nothing is queued for it.
        for (float damage : c.hits)
            if (damage != 0)
                armor.AddHit(Hit(damage));
        EXPECT_EQ(armor.Amount(), c.amount - c.before);
        // Answers 1 even when nothing is left, so used-up armour stays on its object.
        EXPECT_EQ(armor.Process(owner), 1);
        EXPECT_EQ(armor.Amount(), c.left) << c.amount;
        EXPECT_EQ(armor.QueuedHits(), 0);
    }
    // A copy keeps the queue and both amounts.
    ARMOR armor(50, 0);
    armor.AddHit(Hit(10));
    // The copy is made while the hit of 10 is still waiting; processing the copy alone must bring
    // it from 50 to 40.
    std::unique_ptr<OBJECT_CONTROLLER> copy(armor.Clone());
    copy->Process(owner);
    EXPECT_EQ(dynamic_cast<ARMOR&>(*copy).Amount(), 40.0f);
}

TEST(ArmorTest, APlainDestructibleIgnoresHits) {
    OBJECT owner;
    DESTRUCTIBLE plain;
    // The hit comes back with its damage unchanged, as nothing has absorbed it.
    EXPECT_EQ(plain.AddHit(Hit(30)).damage, 30.0f);
    EXPECT_EQ(plain.Process(owner), 1);
    EXPECT_EQ(plain.GetTypeName(), "C_DESTRUCTIBLE");
}

// Puts one armoured target at a chosen distance along x. The armour has to be the target's first
// controller, because TargetArmor looks only there. The world gets a plain pointer, while the
// fixture owns the target.
class ExplosionTest : public DestructionTest {
protected:
    // An explosion object at the origin and a target with an armour of 1000.
    void Place(float distance) {
        target.reset(MakeObject("target"));
        target->SetLocalMatrix(At(distance, 0, 0));
        target->controllers.AddAttached(ARMOR(1000, 0), false, *target);
        world->objects.Add(target.get());
    }
    ARMOR& TargetArmor() { return *dynamic_cast<ARMOR*>(target->controllers.First()->value); }

    OBJECT_HOLDER target;
    OBJECT owner;
};

// Speed 50 for 2 s gives a largest radius of 100. At distance 25 the share left is 1 - 25 / 100,
// so 75 of the 100 damage must arrive.
TEST_F(ExplosionTest, TheShellHitsAnObjectOnceWithLinearFalloff) {
    Place(25);
    auto made = ReadKeywordFile("C_EXPLOSION", "Destroy 100 Speed 50 LifeTime 2\r\n");
    auto* node = owner.controllers.AddAttached(*made, false, owner);
    auto* explosion = dynamic_cast<EXPLOSION_CONTROLLER*>(node->value);
    double hits = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        SetTime(100.0 + frame * 0.1);
        const int alive = explosion->Process(owner);
        if (TargetArmor().QueuedHits() > 0) {
            hits += TargetArmor().QueuedHits();
            // Empties the queue, so that the hit is not counted again in the next frame; a total
            // above 1 would mean that the shell struck twice.
            TargetArmor().Process(*target);
            EXPECT_FLOAT_EQ(TargetArmor().Amount(), 1000.0f - 75.0f);
        }
        if (!alive) {
            // Frame 20 is time 102, the end of the 2 s.
            EXPECT_EQ(frame, 20);
            break;
        }
    }
    EXPECT_EQ(hits, 1);
}

TEST_F(ExplosionTest, ALongFrameReachesTheLargestRadiusAndEnds) {
    Place(99);
    EXPLOSION_CONTROLLER explosion(100, 50, 2);
    explosion.Attach(owner);
    // One step of 3 s, longer than the whole lifetime. The radius goes straight to its limit of
    // 100, which still takes in the target at 99, and the hit must be dealt in the same step that
    // ends the explosion.
    SetTime(103.0);
    EXPECT_EQ(explosion.Process(owner), 0);
    EXPECT_EQ(TargetArmor().QueuedHits(), 1);
    // The owner now waits for its particles.
    EXPECT_EQ(owner.controllers.Last()->value->GetTypeName(), "C_WAIT_END_PARTICLES");
}

TEST_F(ExplosionTest, AZeroLifetimeBecomesOneHundredthOfASecond) {
    auto made = ReadKeywordFile("C_EXPLOSION", "Destroy 1 Speed 1 LifeTime 0\r\n");
    auto& explosion = dynamic_cast<EXPLOSION_CONTROLLER&>(*made);
    // The two steps below lie on either side of this limit: 0.005 s is still alive and 0.0101 s is
    // over.
    EXPECT_EQ(explosion.lifeTime, 0.01f);
    explosion.Attach(owner);
    SetTime(100.005);
    EXPECT_EQ(explosion.Process(owner), 1);
    SetTime(100.0101);
    EXPECT_EQ(explosion.Process(owner), 0);
}

TEST_F(ExplosionTest, AnActivationWithANegativeDelayFiresAtItsFirstStep) {
    // The wreck's activation as the ZW controllers make it: nothing matches
    // here, so it ends without effect.
    ACTIVATE_PARTICLES_CONTROLLER activation;
    activation.pattern = "nothing*";
    // Already due at the start time, so the first step acts without the clock having moved.
    activation.delay = -0.00001;
    activation.startTime = g_EngineClock.time;
    EXPECT_EQ(activation.Process(owner), 0);
    // With 5 s to wait and the clock unchanged, the same controller must answer 1 and stay.
    activation.delay = 5;
    EXPECT_EQ(activation.Process(owner), 1);
}
