#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/interfaces.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_film.h"
#include "world/craters/crater_registry.h"
#include "world/testing/fake_world_queries.h"
#include "world_object_test_support.h"

namespace {

// A received batch's words become drawn craters on the ground, their weight
// by kind, not to be sent again; the world's crater list holds each while
// the registry does.
TEST(Crater3d, BatchWordsBecomeDrawnCratersOfTheWorld) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    struct QUERIES : GAME_TESTING::FAKE_WORLD_QUERIES {  // no world: flat ground at 0
        QUERIES() { GAME::Install<WORLD_QUERIES>(*this); }
        ~QUERIES() override { GAME::Remove<WORLD_QUERIES>(); }
    } queries;
    const int before = CRATER3D::Count();
    {
        CRATER_REGISTRY registry(0, 60000, 100, &CreateCraterFromBatch);
        const int sector = GetCraterSector(100.5f, 200.25f);
        ASSERT_GE(sector, 0);
        const std::uint32_t words[] = {PackCraterPosition(100.5f, 200.25f, 3), PackCraterPosition(50, 60, 0)};
        ASSERT_TRUE(registry.AddBatch(sector, 0, 2, words));
        EXPECT_EQ(CRATER3D::Count(), before + 2);
        const auto craters = registry.Craters(sector);
        ASSERT_EQ(craters.size(), 2u);
        // Lightest first.
        const auto* light = dynamic_cast<const CRATER3D*>(craters[0]);
        const auto* heavy = dynamic_cast<const CRATER3D*>(craters[1]);
        ASSERT_NE(light, nullptr);
        ASSERT_NE(heavy, nullptr);
        EXPECT_EQ(light->weight, 1);
        EXPECT_EQ(heavy->weight, 8);
        EXPECT_TRUE(heavy->NoSend());
        EXPECT_FALSE(heavy->IsLocal());
        EXPECT_EQ(heavy->Sector(), sector);
        EXPECT_NEAR(heavy->x, 100.5f, 0.125f);
        EXPECT_NEAR(heavy->y, 200.25f, 0.125f);
        // The world's list holds what the registry holds, through later
        // batches and the wearing away.
        ASSERT_TRUE(registry.AddBatch(sector, 0, 1, words));
        EXPECT_EQ(CRATER3D::Count(), before + registry.CraterCount(sector));
        registry.Expire(60000);
        EXPECT_EQ(CRATER3D::Count(), before + registry.CraterCount(sector));
    }
    EXPECT_EQ(CRATER3D::Count(), before);
}

struct FILMED {
    bool made;
    int kind;
    float x, y;
};

struct RECORDING_FILM : CRATER_FILM {
    bool mission = true;
    std::vector<FILMED> records;
    RECORDING_FILM() { GAME::Install<CRATER_FILM>(*this); }
    ~RECORDING_FILM() override { GAME::Remove<CRATER_FILM>(); }
    bool MissionExists() override { return mission; }
    void WriteCrater(bool made, int kind, const float position[3]) override {
        records.push_back({made, kind, position[0], position[1]});
    }
};

// The film takes a batch crater as it is made and as it goes, with its
// kind + 1 and place; one that goes while no mission exists is not filmed.
TEST(Crater3d, TheFilmTakesEachBatchCraterMadeAndGoneDuringAMission) {
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    struct QUERIES : GAME_TESTING::FAKE_WORLD_QUERIES {
        QUERIES() { GAME::Install<WORLD_QUERIES>(*this); }
        ~QUERIES() override { GAME::Remove<WORLD_QUERIES>(); }
    } queries;
    RECORDING_FILM film;
    const int sector = GetCraterSector(100.5f, 200.25f);
    std::unique_ptr<REGISTERED_CRATER> heavy =
        CreateCraterFromBatch(PackCraterPosition(100.5f, 200.25f, 3), sector, 0);
    std::unique_ptr<REGISTERED_CRATER> light =
        CreateCraterFromBatch(PackCraterPosition(50, 60, 0), sector, 0);
    ASSERT_EQ(film.records.size(), 2u);
    EXPECT_TRUE(film.records[0].made);
    EXPECT_EQ(film.records[0].kind, 4);
    EXPECT_NEAR(film.records[0].x, 100.5f, 0.125f);
    EXPECT_NEAR(film.records[0].y, 200.25f, 0.125f);
    EXPECT_EQ(film.records[1].kind, 1);

    heavy.reset();
    ASSERT_EQ(film.records.size(), 3u);
    EXPECT_FALSE(film.records[2].made);
    EXPECT_EQ(film.records[2].kind, 4);
    EXPECT_NEAR(film.records[2].x, 100.5f, 0.125f);
    const int listed = CRATER3D::Count();
    film.mission = false;
    light.reset();
    EXPECT_EQ(film.records.size(), 3u) << "no mission: not filmed";
    EXPECT_EQ(CRATER3D::Count(), listed - 1) << "but gone from the world's list";
}

}  // namespace
