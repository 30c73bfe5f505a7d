// A film plane's turrets from its type record's gunner positions: each
// position's parts found in the model by their ids (a ring making a
// two-part turret), its rest direction and eye; the parts turned by the
// gunner's film gun as a live turret's; a record cut short or listing more
// than ten positions describes none.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "film/replay/film_gun.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_plane_turrets.h"
#include "sortie/tests/gunner_type_record.h"

namespace {

using SORTIE_TEST::TypeRecord;

struct FIXED_OWNER : FILM::FILM_GUN_OWNER {
    FILM::VEC3 PointToWorld(const FILM::VEC3& p) const override { return p; }
    FILM::VEC3 DirectionToWorld(const FILM::VEC3& d) const override { return d; }
    bool StartGunSound(int, int, const FILM::VEC3&) override { return false; }
    void MoveGunSound(int, const FILM::VEC3&) override {}
    void StopGunSound(int) override {}
};

TEST(FilmPlaneTurrets, TheTypesGunnerPositionsOnTheModel) {
    OBJECT model, part;
    part.id = 141;
    OBJECT* nose = model.AddChild(part);
    part.id = 144;
    OBJECT* ring = model.AddChild(part);
    part.id = 145;
    OBJECT* guns = ring->AddChild(part);
    const std::vector<unsigned char> record = TypeRecord({
        {1, 141, 0, 142, {0, 1, 0}, {0, 7.3f, 0.1f}},
        {2, 145, 144, 146, {0, -1, 0}, {0, -1.2f, 1.5f}},
        {3, 150, 0, 151},  // parts the model lacks
    });
    SORTIE::FILM_PLANE_TURRETS turrets;
    turrets.Describe(model, record);
    ASSERT_EQ(turrets.Count(), 3);
    const PLANES::PLN_3D_TURRET_DESCR* one = turrets.Turret(0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->gunNumber, 1);
    ASSERT_EQ(one->elevating.Count(), 1);
    EXPECT_EQ(one->elevating[0], nose);
    EXPECT_FALSE(one->twoParts);
    EXPECT_FLOAT_EQ(turrets.Eye(0)[1], 7.3f);
    const PLANES::PLN_3D_TURRET_DESCR* dorsal = turrets.Turret(1);
    ASSERT_NE(dorsal, nullptr);
    EXPECT_TRUE(dorsal->twoParts);
    ASSERT_EQ(dorsal->traversing.Count(), 1);
    EXPECT_EQ(dorsal->traversing[0], ring);
    ASSERT_EQ(dorsal->elevating.Count(), 1);
    EXPECT_EQ(dorsal->elevating[0], guns);
    EXPECT_FLOAT_EQ(dorsal->rest[1], -1.0f);
    EXPECT_FLOAT_EQ(turrets.Eye(1)[2], 1.5f);
    EXPECT_TRUE(turrets.Turret(2)->elevating.IsEmpty());
    EXPECT_EQ(turrets.Turret(3), nullptr);
    EXPECT_EQ(turrets.Turret(-1), nullptr);
    EXPECT_EQ(turrets.Eye(3), nullptr);

    // The dorsal gun, resting astern, turned to the right: its ring turns,
    // the nose turret stays.
    FIXED_OWNER owner;
    FILM::ACTIVE_GUNS active;
    FILM::FILM_GUN gun(owner, active, FILM::GUN_DESCRIPTION{});
    gun.SetAimVector({1.0f, 0.0f, 0.0f});
    turrets.Aim(1, gun);
    EXPECT_NEAR(std::abs(ring->localMatrix.m[0][1]), 1.0f, 1e-4f) << "a quarter turn about the ring";
    EXPECT_FLOAT_EQ(nose->localMatrix.m[0][0], 1.0f);
    turrets.Aim(5, gun);  // no such turret: nothing
}

TEST(FilmPlaneTurrets, ARecordCutShortOrListingTooManyDescribesNone) {
    OBJECT model;
    SORTIE::FILM_PLANE_TURRETS turrets;
    std::vector<unsigned char> record = TypeRecord({{1, 141, 0, 142}});
    record[PLANES::kGunnerCountOffset] = 11;
    turrets.Describe(model, record);
    EXPECT_EQ(turrets.Count(), 0);
    turrets.Describe(model, std::vector<unsigned char>(PLANES::kGunnerCountOffset, 0));
    EXPECT_EQ(turrets.Count(), 0);
    turrets.Describe(model, {});
    EXPECT_EQ(turrets.Count(), 0);
}

}  // namespace
