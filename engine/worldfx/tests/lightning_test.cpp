// The thunderstorm: strike chance, flash, thunder delay, the bolt's strike
// and the installer; the sun-shadow installer.

#include "worldfx/lightning.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "destruction_test_support.h"
#include "render/frontend/render_frontend.h"
#include "worldfx/destructible.h"
#include "worldfx/shadow_installer.h"
#include "worldfx/stencil_shadows.h"

using namespace DESTRUCTION_TEST;

namespace {

// Adds a bolt model, a pure red flash and a known ambient colour to the shared stage. One look at
// the ambient colour then tells a full flash (0xFF0000) from none or an undone one (0x204060).
class LightningTest : public DestructionTest {
protected:
    void SetUp() override {
        DestructionTest::SetUp();
        Models()["bolt.o6"] = OBJECT_HOLDER(MakeObject("bolt"));
        settings.boltFile = "bolt.o6";
        settings.flashAmbient = VECTOR3{1.0f, 0.0f, 0.0f};
        RENDER::SetAmbientColor(0x00204060u);
    }
    void TearDown() override {
        // The console variables point at this fixture's sun and fog members, so they must be gone
        // before the fixture is. Tests that did not register them come through here as well.
        CONSOLE::UnregisterVariables("sun");
        CONSOLE::UnregisterVariables("fog_mindist");
        DestructionTest::TearDown();
    }
    // Kept out of SetUp because one test needs the flash to run while these variables are missing.
    void RegisterSunAndFog() {
        CONSOLE::RegisterVariable("sun", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&sun));
        CONSOLE::RegisterVariable("fog_mindist", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&fog));
    }
    // The bolts queued since the last call.
    int Bolts() {
        // A strike puts its bolt in a queue, so the scene has to take it in before the count.
        Flush();
        int count = 0;
        for (OBJECT* object : scene->GetCamDependedObjects()) count += object->robject->name == "bolt";
        return count;
    }
    static bool ConsoleHas(const char* text) {
        for (int i = 0; i < CONSOLE::GetLineCount(); ++i)
            if (CONSOLE::GetLine(i).text.FindText(text) >= 0)
                return true;
        return false;
    }

    LIGHTNING_SETTINGS settings;
    float sun = 0.7f;
    float fog = 0.25f;
};

}  // namespace

TEST_F(LightningTest, ProbabilityOneNeverStrikesAndZeroStrikesWhenNoFlashIsOn) {
    // The setting works as a threshold against a strike: 1 rules strikes out, and 0 lets one
    // happen in each frame that has no flash on.
    settings.probability = 1.0f;
    LIGHTNING calm(settings);
    for (int frame = 0; frame < 2000; ++frame) calm.Process(*world);
    EXPECT_EQ(Bolts(), 0);

    settings.probability = 0.0f;
    LIGHTNING storm(settings);
    storm.Process(*world);
    EXPECT_EQ(storm.lockCount, 1);
    // The clock stands still and the bolt's controller is not run, so the lock from the first
    // strike holds through all 100 frames.
    for (int frame = 0; frame < 100; ++frame) storm.Process(*world);
    EXPECT_EQ(Bolts(), 1);
}

TEST_F(LightningTest, TheFlashGoesFromTheFlashColourNearToNoChangeFar) {
    LIGHTNING lightning(settings);
    lightning.Flash(settings.minDistance);
    EXPECT_EQ(RENDER::GetAmbientColor() & 0x00FFFFFFu, 0x00FF0000u);
    // The near flash left the colour red, so the starting colour is put back before the far one is
    // tried.
    RENDER::SetAmbientColor(0x00204060u);
    lightning.Flash(settings.maxDistance);
    EXPECT_EQ(RENDER::GetAmbientColor() & 0x00FFFFFFu, 0x00204060u);
}

TEST_F(LightningTest, AStrikeHoldsItsFlashUntilTheBoltReleasesIt) {
    RegisterSunAndFog();
    // With probability 0 the later Process call would strike at once if the lock did not hold it
    // back.
    settings.probability = 0.0f;
    settings.flashSun = "0";
    settings.flashFogMinDist = "0.999";
    // Equal limits take chance out of the distance, which is then 1000. The flash has its full
    // colour there, although 1000 is the far limit too.
    settings.minDistance = settings.maxDistance = 1000.0f;
    LIGHTNING lightning(settings);
    lightning.Strike();
    EXPECT_FLOAT_EQ(sun, 0.0f);
    EXPECT_FLOAT_EQ(fog, 0.999f);
    EXPECT_EQ(RENDER::GetAmbientColor() & 0x00FFFFFFu, 0x00FF0000u);
    Flush();
    // Nothing else was queued in this test, so the first object in the scene is the bolt.
    OBJECT* bolt = scene->GetCamDependedObjects().First()->value;
    auto* controller = dynamic_cast<LIGHTNING_CONTROLLER*>(bolt->controllers.First()->value);
    ASSERT_NE(controller, nullptr);
    // 2 s - 1000 / 334 s is clamped to 0.
    EXPECT_EQ(controller->soundDelay, 0.0f);
    // Bolts fall where x and y both grow from the camera.
    EXPECT_GE(bolt->localMatrix.m[3][0], 0.0f);
    EXPECT_GE(bolt->localMatrix.m[3][1], 0.0f);

    // No second strike while the flash lasts.
    lightning.Process(*world);
    EXPECT_EQ(Bolts(), 1);
    // 0.3 s after the strike is still within the 0.4 s of the flash. Process answers 1 to go on
    // and 0 when it has ended.
    SetTime(100.3);
    EXPECT_EQ(controller->Process(*bolt), 1);
    EXPECT_EQ(lightning.lockCount, 1);
    // After 0.4 s the lock goes and the flash is undone; a bolt that met
    // nothing and has no sound ends.
    SetTime(100.5);
    EXPECT_EQ(controller->Process(*bolt), 0);
    EXPECT_EQ(lightning.lockCount, 0);
    EXPECT_FLOAT_EQ(sun, 0.7f);
    EXPECT_FLOAT_EQ(fog, 0.25f);
    EXPECT_EQ(RENDER::GetAmbientColor() & 0x00FFFFFFu, 0x00204060u);
}

TEST_F(LightningTest, WithoutASunVariableTheCountIsPrintedAndTheFlashStillWorks) {
    // Lines printed by earlier tests could otherwise match the texts looked for below.
    CONSOLE::ClearLines();
    LIGHTNING lightning(settings);
    lightning.Flash(settings.minDistance);
    EXPECT_TRUE(ConsoleHas("0 \"sun\" find"));
    EXPECT_TRUE(ConsoleHas("0 \"fog_mindist\" find"));
    EXPECT_EQ(RENDER::GetAmbientColor() & 0x00FFFFFFu, 0x00FF0000u);
    // Nothing is restored that was not saved.
    RegisterSunAndFog();
    lightning.Process(*world);
    EXPECT_FLOAT_EQ(sun, 0.7f);
}

TEST_F(LightningTest, TheBoltHitsTheDestructiblesOfWhatItStrikes) {
    OBJECT_HOLDER house(MakeObject("house"));
    house->controllers.AddAttached(ARMOR(5000, 0), false, *house);
    // Object queries in this world answer with struck whatever the segment, so the house is hit
    // wherever the bolt comes down.
    world->struck = house.get();
    settings.probability = 0.0f;
    LIGHTNING lightning(settings);
    lightning.Strike();
    Flush();
    OBJECT* bolt = scene->GetCamDependedObjects().First()->value;
    OBJECT_CONTROLLER* controller = bolt->controllers.First()->value;
    SetTime(100.5);
    controller->Process(*bolt);
    auto* armor = dynamic_cast<ARMOR*>(house->controllers.First()->value);
    // The bolt leaves its hit in the armour's queue. The amount drops from 5000 to 4000 when the
    // armour's own Process runs, which is why the queue is checked first.
    EXPECT_EQ(armor->QueuedHits(), 1);
    armor->Process(*house);
    EXPECT_EQ(armor->Amount(), 4000.0f);
}

TEST_F(LightningTest, TheInstallerAddsTheStormToTheWorldAndEnds) {
    auto made = ReadKeywordFile("C_LIGHTNING", "Object = 'bolt.o6'\r\nRain = 'rain.o6'\r\n");
    // The rain model enters the table after the keyword file is read, so reading may take in no
    // more than its name; the model has to be loaded during Process.
    Models()["rain.o6"] = OBJECT_HOLDER(MakeObject("rain"));
    OBJECT owner;
    // The camera is moved but not turned, so ahead of it is +z: from height 30 the rain comes to
    // stand at 50.
    world->camera = At(10, 20, 30);
    EXPECT_EQ(made->Process(owner), 0);
    ASSERT_EQ(world->controllers.Count(), 1);
    auto* storm = dynamic_cast<LIGHTNING*>(world->controllers.First()->value);
    ASSERT_NE(storm, nullptr);
    ASSERT_NE(storm->rainObject, nullptr);
    // The rain stands rainDistance ahead of the camera.
    EXPECT_FLOAT_EQ(storm->rainObject->localMatrix.m[3][2], 30.0f + 20.0f);
    // The keyword file names no object for rain on glass, and that leaves the pointer null.
    EXPECT_EQ(storm->rainOnGlassObject, nullptr);
}

TEST_F(LightningTest, EachShadowInstallerAddsAStencilPassAndEnds) {
    auto installer = ReadKeywordFile("C_SUN_SHADOW", "not read");
    // The name the factory is registered under and the type name of what it makes differ here.
    EXPECT_EQ(installer->GetTypeName(), "C_SHADOW_INSTALLER");
    OBJECT owner;
    EXPECT_EQ(installer->Process(owner), 0);
    // A clone has to work like the installer it came from, and a second pass is added beside the
    // first, not merged with it.
    std::unique_ptr<OBJECT_CONTROLLER> second(installer->Clone());
    EXPECT_EQ(second->Process(owner), 0);
    int passes = 0;
    for (WORLD_CONTROLLER* controller : world->controllers)
        passes += dynamic_cast<STENCIL_SHADOWS*>(controller) != nullptr;
    EXPECT_EQ(passes, 2);
}
