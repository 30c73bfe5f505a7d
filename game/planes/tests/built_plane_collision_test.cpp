// The first plane type's collision definition as the build made it, opened
// by the name the type record gives it: two fighters in contact (the other
// fighter's contact points inside this one's boxes, as the collision check
// between planes tests them) and near misses.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane_type_list.h"
#include "world/collision/collision_defs.h"

namespace {

// A fighter's collision part; the other fighter stands in this one's frame
// turned by its heading about the up axis (0 flies the same way, pi
// towards this one) and moved by its offset.
class POSED_FIGHTER : public COLLISION_OBJECT {
public:
    POSED_FIGHTER(const char* name, float headingTurn, const float offset[3]) : turn_(headingTurn) {
        definition_ = AcquireCollisionDef(name);
        for (int k = 0; k < 3; ++k) offset_[k] = offset[k];
    }

    void MoveContactPoint(const COLLISION_OBJECT& other, const COLLISION_POINT& point,
                          std::int32_t out[3]) const override {
        const auto& posed = static_cast<const POSED_FIGHTER&>(other);
        const float c = std::cos(posed.turn_), s = std::sin(posed.turn_);
        const float* p = point.position;
        const float moved[3] = {p[0] * c - p[1] * s + posed.offset_[0],
                                p[0] * s + p[1] * c + posed.offset_[1], p[2] + posed.offset_[2]};
        for (int k = 0; k < 3; ++k) out[k] = static_cast<std::int32_t>(std::lround(moved[k] * 100.0f));
    }

private:
    float turn_ = 0.0f;
    float offset_[3] = {};
};

class BuiltPlaneCollision : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        types_.LoadPlanesList();
        ASSERT_TRUE(types_.Loaded());
        const PLANES::PLN_INFO* info = types_.ByIndex(0);
        ASSERT_NE(info, nullptr);
        name_ = info->record.secondModelName;
    }
    void TearDown() override {
        types_.UnloadPlanesList();
        SERVICES_TESTING::ARCHIVES::TearDown();
    }

    PLANES::PLANE_TYPE_TABLE types_;
    std::string name_;
};

TEST_F(BuiltPlaneCollision, TheTypesCollisionNameOpensTheBuiltDefinition) {
    const float here[3] = {};
    const POSED_FIGHTER fighter(name_.c_str(), 0.0f, here);
    const COLLISION_OBJECT::OBJECT_DEF* definition = fighter.ActiveDef();
    ASSERT_NE(definition, nullptr);
    // Fuselage, two wings, tailplane and fin; the wheels and the
    // extremities' contact points.
    EXPECT_EQ(definition->BoxCount(), 5) << name_;
    EXPECT_GT(definition->points.Count(), 3) << name_;
}

TEST_F(BuiltPlaneCollision, TwoFightersInContactTouchAndNearMissesDoNot) {
    constexpr float kTowards = std::numbers::pi_v<float>;
    constexpr float kFromTheLeft = -std::numbers::pi_v<float> / 2.0f;
    const struct {
        const char* what;
        float turn;
        float offset[3];
        bool touches;
        int part;     // of this fighter's box holding the point
        int pointId;  // the other's contact point
    } cases[] = {
        {"head-on, the noses 0.4 into each other", kTowards, {0.0f, 7.3f, 0.0f}, true, 0, 3},
        {"head-on, the noses 0.5 apart", kTowards, {0.0f, 8.2f, 0.0f}, false, 0, 0},
        {"the other's nose into the fuselage's side", kFromTheLeft, {-4.2f, 0.0f, 0.2f}, true, 0, 3},
        {"wing tip 1.0 into the right wing", 0.0f, {9.0f, 0.0f, 0.0f}, true, 2, 4},
        {"wing tips 0.5 apart", 0.0f, {10.5f, 0.0f, 0.0f}, false, 0, 0},
        {"from behind, the nose into the tail", 0.0f, {0.0f, -9.65f, 0.2f}, true, 0, 3},
        {"the other's tailplane into the left wing from below", 0.0f, {-3.0f, 5.5f, -0.8f}, true, 1, 11},
        {"the other's canopy into the fuselage from below", 0.0f, {0.0f, 0.0f, -1.7f}, true, 0, 10},
        {"the other 3.2 above", 0.0f, {0.0f, 0.0f, 3.2f}, false, 0, 0},
    };
    const float here[3] = {};
    POSED_FIGHTER self(name_.c_str(), 0.0f, here);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const POSED_FIGHTER other(name_.c_str(), c.turn, c.offset);
        const int touched = self.TouchedBy(other, nullptr);
        EXPECT_EQ(touched, c.touches ? 1 : 0);
        if (touched == 0 || !c.touches)
            continue;
        const COLLISION_QUERY& query = COLLISION_OBJECT::Query();
        EXPECT_EQ(query.hitPart, c.part);
        EXPECT_EQ(query.hitPointId, c.pointId);
    }
}

}  // namespace
