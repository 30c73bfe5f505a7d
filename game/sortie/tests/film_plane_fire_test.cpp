// A film plane's gunners' muzzle fire: hung under each gunner position's
// turret muzzles the type record names (its barrels the ids after the
// first present in the model, up to an id of another turret part; ids
// 170-172 standing for 173-175), switched off, and shown gunner by gunner.

#include "sortie/film/film_plane_fire.h"

#include <gtest/gtest.h>

#include <vector>

#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"
#include "sortie/tests/gunner_type_record.h"

namespace {

using SORTIE_TEST::TypeRecord;

// A model whose nodes carry the ids, each under the root.
OBJECT Model(const std::vector<int>& ids) {
    OBJECT model;
    for (const int id : ids) {
        OBJECT node;
        node.id = id;
        model.AddChild(node);
    }
    return model;
}

int FireUnder(const OBJECT& model, int id) {
    for (const OBJECT* node : model.children)
        if (node->id == id)
            return node->GetChildCount();
    return -1;
}

// Whether the fire under the node of the id is hidden.
bool FireHidden(const OBJECT& model, int id) {
    for (const OBJECT* node : model.children)
        if (node->id == id)
            for (const OBJECT* fire : node->children) return fire->IsHidden();
    ADD_FAILURE() << "no fire under node " << id;
    return false;
}

TEST(FilmPlaneFire, EachGunnersTurretMuzzlesCarryItsFireShownWhileItFires) {
    const OBJECT fire;
    // Nose turret: barrels 142 and 143 (144 is the next turret's
    // traversing part); the second turret's muzzle 146 alone; the third
    // names 171, node 174; node 150 is no gunner's.
    OBJECT model = Model({141, 142, 143, 144, 145, 146, 149, 150, 174});
    SORTIE::FILM_PLANE_FIRE planeFire;
    ASSERT_EQ(
        planeFire.Hang(model, TypeRecord({{1, 141, 0, 142}, {2, 145, 144, 146}, {3, 149, 0, 171}}), &fire),
        4);
    EXPECT_EQ(planeFire.Gunners(), 3);
    const struct {
        int id, fires;
    } kCases[] = {{141, 0}, {142, 1}, {143, 1}, {144, 0}, {145, 0}, {146, 1}, {150, 0}, {174, 1}};
    for (const auto& c : kCases) EXPECT_EQ(FireUnder(model, c.id), c.fires) << "node " << c.id;

    EXPECT_FALSE(planeFire.Shown(0));
    EXPECT_TRUE(FireHidden(model, 142)) << "hung switched off";
    planeFire.Show(0, true);
    EXPECT_TRUE(planeFire.Shown(0));
    EXPECT_FALSE(FireHidden(model, 142));
    EXPECT_FALSE(FireHidden(model, 143)) << "both barrels";
    EXPECT_TRUE(FireHidden(model, 146)) << "the other gunner's stays off";
    planeFire.Show(0, false);
    EXPECT_TRUE(FireHidden(model, 142));
    planeFire.Show(7, true);  // no such gunner
    EXPECT_FALSE(planeFire.Shown(7));
}

TEST(FilmPlaneFire, NoFireWithoutGunnerRecordsOrAFireModel) {
    const OBJECT fire;
    OBJECT model = Model({142});
    SORTIE::FILM_PLANE_FIRE planeFire;
    EXPECT_EQ(planeFire.Hang(model, {1, 2, 3}, &fire), 0) << "a record too short";
    EXPECT_EQ(planeFire.Hang(model, TypeRecord({{1, 141, 0, 142}}), nullptr), 0) << "no fire model";
    EXPECT_EQ(planeFire.Hang(model, TypeRecord({{0, 141, 0, 142}}), &fire), 0) << "a position without a gun";
    EXPECT_EQ(FireUnder(model, 142), 0);
}

}  // namespace
