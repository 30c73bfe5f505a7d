/*
 * Checks that weapon, fire, cartridge and plane models are loaded once, shared by name and found
 * again by clamped indexes. The fixture gives PRELOADED_MODELS a loader that records each name and
 * makes a fresh object, so the list shows what was asked for and equal pointers show a shared
 * model. LoadPreloadedModels takes the bomb names from a global table, which must be filled first,
 * and FreePreloadedModels empties the sets. The FireLights tests take CreateLightObject through
 * both of its ways, with a renderer and with installed effect makers.
 */
#include "mission/weapons/preloaded_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/events/loading_progress.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "core/runtime/exception.h"
#include "flight/stores/store_tables.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/view/light.h"
#include "world/effect_makers.h"
#include "world/testing/fake_world_queries.h"

namespace {

struct BOMB_ROW {
    int kind;
    int country;
    const char* model;
};

// Builds a table in the layout that Load reads: two bytes of header with the row count in the
// first, then records of fixed size with kind, country and, from offset 13, the model name. The
// bytes start as zeros, so a shorter name is terminated by what follows it. The count is a single
// byte, which limits a table to 255 rows, and each name has to fit in the rest of its record.
std::vector<unsigned char> BombTable(const std::vector<BOMB_ROW>& rows) {
    std::vector<unsigned char> bytes(2 + rows.size() * BOMB_TABLE_RECORD::kBytes, 0);
    bytes[0] = static_cast<unsigned char>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        unsigned char* r = bytes.data() + 2 + i * BOMB_TABLE_RECORD::kBytes;
        r[0] = static_cast<unsigned char>(rows[i].kind);
        r[1] = static_cast<unsigned char>(rows[i].country);
        std::memcpy(r + 13, rows[i].model, std::strlen(rows[i].model));
    }
    return bytes;
}

class PreloadedModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAME::Install<WORLD_QUERIES>(queries);
        // The rows give kind 1 the same name twice in different case and a model of its own in the
        // last column, 15. Kind 2 has a single record.
        const auto bytes =
            BombTable({{1, 0, "BOMB1.O6"}, {1, 3, "bomb1.o6"}, {1, 15, "BOMB15.O6"}, {2, 0, "BOMB2.O6"}});
        ASSERT_TRUE(LoadedBombTable().Load(bytes.data(), bytes.size()));
    }
    void TearDown() override {
        // The models go first, while the table and the world queries they were loaded with are
        // still in place.
        models.FreePreloadedModels();
        LoadedBombTable().Free();
        GAME::Remove<WORLD_QUERIES>();
    }

    GAME_TESTING::FAKE_WORLD_QUERIES queries;

    // The loader below uses this list and missingFiles, so both are declared before models and
    // outlive it.
    std::vector<std::string> loaded;
    std::vector<std::string> missingFiles{PreloadedCartridgeModelName(2)};
    PRELOADED_MODELS models{[this](const char* name) -> OBJECT* {
        // The name is noted before the load can fail, so Loads counts failed attempts too.
        loaded.emplace_back(name);
        if (std::find(missingFiles.begin(), missingFiles.end(), name) != missingFiles.end())
            return nullptr;
        if (std::string(name) == PreloadedCartridgeModelName(3))
            throw CORE::Exception("unreadable");
        return new OBJECT();
    }};

    int Loads(const std::string& name) const {
        return static_cast<int>(std::count(loaded.begin(), loaded.end(), name));
    }
};

TEST_F(PreloadedModelsTest, StoreColumnsClampAndShareModels) {
    models.LoadPreloadedModels(true, {});
    OBJECT* first = models.GetPreloadedBombModel(1, 0);
    ASSERT_NE(first, nullptr);
    // Kinds are clamped from 1 up and countries to 0 through 15, so kind 0 with country 20 reads
    // the same slot as kind 1 with country 15.
    EXPECT_EQ(models.GetPreloadedBombModel(0, 20), models.GetPreloadedBombModel(1, 15));
    EXPECT_NE(models.GetPreloadedBombModel(1, 15), first);
    EXPECT_EQ(models.GetPreloadedBombModel(1, -3), first);
    // No record of its own: the row's first model.
    EXPECT_EQ(models.GetPreloadedBombModel(1, 5), first);
    // The same name in another case: one model, loaded once.
    EXPECT_EQ(models.GetPreloadedBombModel(1, 3), first);
    // Loads compares names exactly. One load of the first spelling and none of the second shows
    // that the sharing ignores case.
    EXPECT_EQ(Loads("BOMB1.O6"), 1);
    EXPECT_EQ(Loads("bomb1.o6"), 0);
    EXPECT_NE(models.GetPreloadedBombModel(2, 7), first);
    // Kinds beyond the last row read row 6.
    EXPECT_EQ(models.GetPreloadedBombModel(9, 0), models.GetPreloadedBombModel(6, 0));
    // Rows without a table stay empty.
    EXPECT_EQ(models.GetPreloadedTorpedoModel(1, 0), nullptr);
    EXPECT_EQ(models.GetPreloadedDropTankModel(2, 70), nullptr);
}

TEST_F(PreloadedModelsTest, FireAndCartridgeModels) {
    models.LoadPreloadedModels(true, {});
    for (int i = 0; i < PRELOADED_MODELS::kFireModels; ++i) EXPECT_EQ(Loads(PreloadedFireModelName(i)), 1);
    // Indexes count from 0 but the file names from 1, so index 0 is FIRE1 and index 4 is g5.
    EXPECT_EQ(PreloadedFireModelName(0), "PLANES\\WPN\\FIRE\\FIRE1.O6");
    EXPECT_EQ(PreloadedCartridgeModelName(4), "PLANES/WPN/CART/g5.O6");
    // There are four fire models, so 7 is clamped to the last index, 3, and -1 to 0.
    EXPECT_EQ(models.GetPreloadedFireModel(7), models.GetPreloadedFireModel(3));
    EXPECT_NE(models.GetPreloadedFireModel(3), models.GetPreloadedFireModel(2));
    EXPECT_EQ(models.GetPreloadedFireModel(-1), models.GetPreloadedFireModel(0));
    // Each fire model carries its light 0.1 above its origin.
    OBJECT* fire = models.GetPreloadedFireModel(0);
    ASSERT_EQ(fire->GetChildCount(), 1);
    EXPECT_FLOAT_EQ(fire->children.First()->value->localMatrix.m[3][1], 0.1f);
    // A missing case is skipped, the others are kept.
    EXPECT_EQ(models.GetPreloadedCartridgeModel(2), nullptr);
    EXPECT_EQ(models.GetPreloadedCartridgeModel(3), nullptr) << "a file that fails to read is skipped too";
    EXPECT_NE(models.GetPreloadedCartridgeModel(9), nullptr);
    EXPECT_EQ(models.GetPreloadedCartridgeModel(9), models.GetPreloadedCartridgeModel(4));
    // The null for cartridge 2 and the exception for cartridge 3 both count as missing, and
    // neither keeps cartridge 4 from loading.
    EXPECT_EQ(models.MissingCount(), 2);
}

// Every flash's light fades with distance over its size, whatever its kind,
// and keeps the point light's cone angles.
TEST(FireLights, EveryKindFadesOverItsSize) {
    // The fake factory has to exist before Setup, which picks the renderer by the fake's name.
    // Only then is there a device light whose description can be read.
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    // Size and kind both change from row to row, yet only the size may show in the description;
    // the other values are the same for the four kinds.
    const std::pair<float, int> lights[] = {{0.8f, 0}, {1.0f, 1}, {1.25f, 2}, {2.0f, 3}};
    for (const auto& [size, kind] : lights) {
        OBJECT* light = CreateLightObject(size, kind);
        const auto* rlight = dynamic_cast<const RLIGHT*>(light->robject);
        ASSERT_NE(rlight, nullptr);
        ASSERT_NE(rlight->GetDeviceLight(), nullptr);
        const RENDER::LIGHT_DESC& desc = rlight->GetDeviceLight()->desc;
        EXPECT_EQ(desc.type, 0) << kind;
        EXPECT_EQ(desc.attenuation, 1) << kind;
        EXPECT_FLOAT_EQ(desc.size, size);
        EXPECT_FLOAT_EQ(desc.coneAngle1, 0.666f) << kind;
        EXPECT_FLOAT_EQ(desc.coneAngle2, 0.999f) << kind;
        EXPECT_FLOAT_EQ(desc.color.x, 50.0f);
        EXPECT_STREQ(desc.lightClass.c_str(), "VERTEX");
        // Each light is deleted while the renderer is still set up, since Shutdown comes after the
        // loop.
        DeleteSceneObject(light);
    }
    RENDER::Shutdown();
}

TEST_F(PreloadedModelsTest, PlaneWarmUpIsTheOnlyPartThatCanBeSkipped) {
    const std::vector<std::string> planes{"PLANES\\FIGHTER1"};
    for (bool warmUp : {false, true}) {
        SCOPED_TRACE(warmUp);
        // Filled sets are not loaded again, so without this the second round would check models
        // left over from the first.
        models.FreePreloadedModels();
        loaded.clear();
        models.LoadPreloadedModels(warmUp, planes);
        EXPECT_NE(models.GetPreloadedFireModel(0), nullptr);
        EXPECT_NE(models.GetPreloadedBombModel(1, 0), nullptr);
        // The paratrooper is loaded with the warm-up on or off; only the planes in the list depend
        // on the flag.
        EXPECT_EQ(Loads("PLANES\\PARA\\PARATROOPERLod0.O6"), 1);
        EXPECT_EQ(Loads("PLANES\\FIGHTER1"), warmUp ? 1 : 0);
    }
}

// The loading bar moves by 1 for each fire model, case and weapon row and by
// 3 for each plane type warmed up.
TEST_F(PreloadedModelsTest, TheLoadingBarAdvancesWithTheModels) {
    struct BAR : GAME::RECEIVER<PROGRESS_BAR_IDLE> {
        int total = 0;
        // Only the sum is kept, so the test does not depend on how the steps are split over
        // events.
        void Receive(PROGRESS_BAR_IDLE& event) override { total += event.value; }
    } bar;
    models.LoadPreloadedModels(true, {"PLANES\\A", "PLANES\\B"});
    // Rows count even when no table fills them, since only bombs of two kinds are loaded here, and
    // the two cartridges that fail count as well: 4 + 5 + 18 + 6 = 33.
    const int rows = 6 + 4 + 4 + 2 + 2;
    EXPECT_EQ(bar.total, 4 + 5 + rows + 2 * 3);
}

TEST_F(PreloadedModelsTest, FilledSetsAreNotLoadedAgainAndFreeEmptiesAll) {
    models.LoadPreloadedModels(false, {});
    const int kept = models.KeptCount();
    OBJECT* fire = models.GetPreloadedFireModel(1);
    models.LoadPreloadedModels(false, {});
    EXPECT_EQ(Loads(PreloadedFireModelName(1)), 1);
    EXPECT_EQ(Loads("BOMB2.O6"), 1);
    // The same pointer after the second load means that a model handed out earlier was not
    // replaced.
    EXPECT_EQ(models.GetPreloadedFireModel(1), fire);
    EXPECT_EQ(models.KeptCount(), kept);
    models.FreePreloadedModels();
    EXPECT_EQ(models.KeptCount(), 0);
    EXPECT_EQ(models.GetPreloadedFireModel(1), nullptr);
    EXPECT_EQ(models.GetPreloadedBombModel(1, 0), nullptr);
}

// With the effect makers installed the flash's light is their lamp of the
// kind's class, seen within 100, of brightness 50, lifted 0.1.
TEST(FireLights, TheEffectMakersMakeTheLampOfTheKindsClass) {
    // Records what is asked for and returns a plain object, so the lift of 0.1 checked below comes
    // from CreateLightObject and not from the maker.
    struct MAKERS final : EFFECT_MAKERS {
        bool Showing() override { return true; }
        OBJECT* MakeParticleSystem(int, int) override { return nullptr; }
        void PutHitEffect(OBJECT&, int, const VECTOR3&) override {}
        OBJECT* MakeLamp(float range, int sizeClass, float visibleDistance, float brightness) override {
            // The cast is needed because a braced list of floats does not accept an int variable,
            // which would be a narrowing conversion.
            asked.push_back({range, static_cast<float>(sizeClass), visibleDistance, brightness});
            return NewSceneObject(OBJECT());
        }
        std::vector<std::vector<float>> asked;
    } makers;
    GAME::Install<EFFECT_MAKERS>(makers);
    OBJECT* lamp = CreateLightObject(1.25f, 2);
    // Removed before the ASSERT, which leaves the test at once on failure and would otherwise keep
    // the local makers installed after their end.
    GAME::Remove<EFFECT_MAKERS>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(makers.asked, (std::vector<std::vector<float>>{{1.25f, 2.0f, 100.0f, 50.0f}}));
    EXPECT_FLOAT_EQ(lamp->localMatrix.m[3][1], 0.1f);
    DeleteSceneObject(lamp);
}

}  // namespace
