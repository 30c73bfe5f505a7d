#include "mission/weapons/local_craters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/interfaces.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_film.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/fake_world_queries.h"

namespace {

struct RECORDING_FILM : CRATER_FILM {
    std::vector<int> made;
    RECORDING_FILM() { GAME::Install<CRATER_FILM>(*this); }
    ~RECORDING_FILM() override { GAME::Remove<CRATER_FILM>(); }
    bool MissionExists() override { return false; }
    void WriteCrater(bool isMade, int kind, const float*) override {
        if (isMade)
            made.push_back(kind);
    }
};

// A world of 8192 units (4096 each way), flat at height 0.
class LocalCraters : public ::testing::Test {
protected:
    void SetUp() override {
        GAME::Install<WORLD_QUERIES>(queries_);
        TERRAIN_WORLD::WorldTables().sizeExponent = 13;
        SetCurrentCraterRegistry(std::make_unique<CRATER_REGISTRY>(0, 600000, 100));
    }
    void TearDown() override {
        SetCurrentCraterRegistry(nullptr);
        TERRAIN_WORLD::WorldTables().sizeExponent = 0;
        GAME::Remove<WORLD_QUERIES>();
    }

    GAME_TESTING::FAKE_WORLD_QUERIES queries_;
    RECORDING_FILM film_;
    CRATER_REPORTS reports_;
    MISSION_LOOP::LOCAL_CRATERS craters_;
};

// A crater is made inside the world widened by 200 units, by size class
// the kind, filmed as made, and held until its report's time files it in
// the registry's sector.
TEST_F(LocalCraters, CratersInsideTheWorldAreFiledAtTheirReportTime) {
    const struct {
        float x, y;
        int sizeClass;
        bool made;
    } cases[] = {
        {100, 200, 4, true},  {-4290, 0, 1, true},    {4310, 0, 1, false},
        {0, -4400, 2, false}, {-3000, 3000, 2, true},
    };
    for (const auto& row : cases)
        EXPECT_EQ(craters_.Create(reports_, VECTOR3{row.x, row.y, 0}, row.sizeClass, false, 1000), row.made)
            << row.x << " " << row.y;
    EXPECT_EQ(film_.made, (std::vector<int>{4, 1, 2})) << "kinds 3, 0 and 1, each + 1";
    EXPECT_EQ(craters_.HeldCount(), 3);

    CRATER_REGISTRY& registry = *CurrentCraterRegistry();
    const int sector = GetCraterSector(100, 200);
    ASSERT_NE(sector, GetCraterSector(-3000, 3000));
    ASSERT_NE(sector, GetCraterSector(-4290, 0));
    craters_.Flush(reports_, 1999);
    EXPECT_EQ(registry.CraterCount(sector), 0) << "not yet reported";
    craters_.Flush(reports_, 2000);
    ASSERT_EQ(registry.CraterCount(sector), 1);
    const auto* filed = dynamic_cast<const CRATER3D*>(registry.Craters(sector)[0]);
    ASSERT_NE(filed, nullptr);
    EXPECT_TRUE(filed->IsLocal());
    EXPECT_FALSE(filed->NoSend());
    EXPECT_EQ(filed->weight, 8);
    EXPECT_EQ(craters_.HeldCount(), 0);
    EXPECT_EQ(reports_.PendingCount(), 0);
}

// A replica's crater is not to be sent again; without a registry a crater
// is still drawn but waits for no report.
TEST_F(LocalCraters, AReplicasCraterIsNotSentAndNoRegistryFilesNothing) {
    ASSERT_TRUE(craters_.Create(reports_, VECTOR3{100, 200, 0}, 1, true, 0));
    craters_.Flush(reports_, 1000);
    const auto craters = CurrentCraterRegistry()->Craters(GetCraterSector(100, 200));
    ASSERT_EQ(craters.size(), 1u);
    EXPECT_TRUE(dynamic_cast<const CRATER3D*>(craters[0])->NoSend());

    SetCurrentCraterRegistry(nullptr);
    ASSERT_TRUE(craters_.Create(reports_, VECTOR3{900, 900, 0}, 1, false, 0));
    EXPECT_EQ(reports_.PendingCount(), 0);
    EXPECT_EQ(craters_.HeldCount(), 1);
}

// Without a loaded world no crater is made.
TEST_F(LocalCraters, NoWorldNoCrater) {
    TERRAIN_WORLD::WorldTables().sizeExponent = 0;
    EXPECT_FALSE(craters_.Create(reports_, VECTOR3{0, 0, 0}, 1, false, 0));
    EXPECT_TRUE(film_.made.empty());
}

}  // namespace
