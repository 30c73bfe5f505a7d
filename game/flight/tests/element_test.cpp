/*
 * Builds small element trees by hand under a flight model and checks how damage, searches, scaling
 * and copying run through them. Damage put on one element also shows on the model that owns it, as
 * a lower condition and a damaged flag, and it can spread to the children. Elements are found by
 * type and id together. A tree owns the elements in its child lists, while one taken out of a list
 * belongs to the test, which deletes it. Where a blast picks a child by chance, scripted draws
 * stand in for the random source so that the choice is fixed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flight/elements/element.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::SCRIPTED_DRAWS;

// Makes an element of the given type and hangs it under the parent, with the model as its owner.
// The result is AddChild's answer, which is null once the parent's list is full.
PLN_ELEM* Child(PLN_PHYS& model, PLN_ELEM& parent, std::int32_t type, std::uint16_t id) {
    auto* child = new PLN_ELEM(&parent, &model, type);
    child->id = id;
    return parent.AddChild(child);
}

TEST(ElementHits, StrengthAndConditionByTheRule) {
    struct CASE {
        const char* what;
        // The inputs run from here to planeClass. The strength expected below is the element's
        // own, the condition the whole model's.
        float damage;
        std::uint16_t hitPoints;
        std::uint8_t damageWeight;
        int planeClass;
        bool result;
        float strength;
        float condition;
    };
    // At 100 hit points damage comes off the strength one for one, so 10 leaves 90. Plane class 5
    // takes only 7.5 of the same 10, leaving 92.5, and its condition falls by 4.375 instead of 5.
    // The three smallest counted hits all cost the condition the same 1.1. The weight limits the
    // fall in condition: at weight 1 even a hit that empties the strength leaves 94.
    const CASE cases[] = {
        {"0.1 or less changes nothing", 0.1f, 100, 25, 0, false, 100.0f, 100.0f},
        {"0.2 on 100 hit points", 0.2f, 100, 25, 0, true, 99.8f, 98.9f},
        {"0.5 on 1000: the minimum 0.1", 0.5f, 1000, 25, 0, true, 99.9f, 98.9f},
        {"0.4 on 100, weight 25", 0.4f, 100, 25, 0, true, 99.6f, 98.9f},
        {"a fighter's loss", 10.0f, 100, 25, 0, true, 90.0f, 95.0f},
        {"a transport loses 75 percent of it", 10.0f, 100, 25, 5, true, 92.5f, 95.625f},
        {"a heavy weight caps the condition", 50.0f, 100, 100, 0, true, 50.0f, 0.0f},
        {"strength stops at 0", 500.0f, 100, 1, 0, true, 0.0f, 94.0f},
    };
    for (const CASE& c : cases) {
        // A new model for each case, because condition and the damaged flags would carry over from
        // one hit to the next.
        PLN_PHYS model(nullptr);
        model.planeClass = c.planeClass;
        PLN_ELEM* e = Child(model, model, kElemWing, 1);
        e->hitPoints = c.hitPoints;
        e->damageWeight = c.damageWeight;
        EXPECT_EQ(e->ApplyHit(c.damage, 0, nullptr), c.result) << c.what;
        EXPECT_NEAR(e->strength, c.strength, 1e-4f) << c.what;
        EXPECT_NEAR(model.condition, c.condition, 1e-4f) << c.what;
        EXPECT_EQ(e->damaged, c.result ? 1 : 0) << c.what;
        EXPECT_EQ(model.damaged, c.result ? 1 : 0) << c.what;
    }
}

TEST(ElementHits, AnInvulnerablePlaneTakesNothing) {
    PLN_PHYS model(nullptr);
    // The flag sits on the model, yet it shields the child too: hits and blasts answer false, and
    // Destroy leaves the strength at 100.
    model.invulnerable = true;
    PLN_ELEM* e = Child(model, model, kElemWing, 1);
    EXPECT_FALSE(e->ApplyHit(50.0f, 0, nullptr));
    EXPECT_FALSE(e->ApplyBlast(50.0f, 0, nullptr));
    e->Destroy();
    EXPECT_EQ(e->strength, 100.0f);
    EXPECT_FALSE(model.IsDamaged());
}

TEST(ElementHits, AHitOnADestroyedElementDestroysItsChildren) {
    for (const float condition : {95.0f, 90.0f}) {
        PLN_PHYS model(nullptr);
        PLN_ELEM* wing = Child(model, model, kElemWing, 1);
        PLN_ELEM* gun = Child(model, *wing, kElemGun, 1);
        // Not quite 0, but already low enough to count as destroyed, so the next hit takes the
        // path that brings down the children as well.
        wing->strength = 0.0005f;
        model.condition = condition;
        EXPECT_TRUE(wing->ApplyHit(0.5f, 0, nullptr));
        EXPECT_EQ(wing->strength, 0.0f);
        EXPECT_EQ(gun->strength, 0.0f);
        EXPECT_EQ(gun->damaged, 1);
        EXPECT_TRUE(gun->IsDestroyed());
        // Only a condition above 90 drops, by 0.1.
        EXPECT_FLOAT_EQ(model.condition, condition > 90.0f ? condition - 0.1f : condition);
    }
}

// The children's chances are added up in list order, and the first child whose running sum reaches
// the threshold takes the blast.
TEST(ElementBlasts, OneChildByWeightedChanceOrNearness) {
    struct CASE {
        const char* what;
        std::uint8_t chances[2];
        std::uint32_t draw;  // the threshold is the draw modulo 100
        bool withPoint;
        int chosen;  // -1 none
    };
    // A draw of 170 gives threshold 70: the first child's 60 falls short, the sum of 120 reaches
    // it. Two chances of 30 sum to 60 and never reach 80. A draw of 300 wraps to threshold 0,
    // which the first child meets at once.
    const CASE cases[] = {
        {"60 and 60 with threshold 70: the second", {60, 60}, 170, false, 1},
        {"30 and 30 with threshold 80: none", {30, 30}, 80, false, -1},
        {"threshold 0: the first", {30, 30}, 300, false, 0},
        {"all at chance 0 without a point: none", {0, 0}, 0, false, -1},
        {"chance 0, the point on the second", {0, 0}, 0, true, 1},
    };
    for (const CASE& c : cases) {
        PLN_PHYS model(nullptr);
        PLN_ELEM* parent = Child(model, model, kElemFuselage, 0);
        PLN_ELEM* kids[2];
        for (int i = 0; i < 2; ++i) {
            kids[i] = Child(model, *parent, kElemGun, static_cast<std::uint16_t>(i));
            kids[i]->hitChance = c.chances[i];
            kids[i]->position = VECTOR3{static_cast<float>(i) * 5.0f, 0.0f, 0.0f};
        }
        // 0.05 from the second child at x = 5 and 5.05 from the first at x = 0. It is passed only
        // in the last case, where both chances are 0 and nearness has to decide.
        const VECTOR3 point{5.05f, 0.0f, 0.0f};
        SCRIPTED_DRAWS draws({c.draw});
        EXPECT_TRUE(parent->ApplyBlast(10.0f, 0, c.withPoint ? &point : nullptr)) << c.what;
        // One draw is taken in every case, even when no child is chosen or the point decides.
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 1u) << c.what;
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(kids[i]->strength, i == c.chosen ? 90.0f : 100.0f) << c.what << " child " << i;
        // After a child's hit the element takes half.
        EXPECT_FLOAT_EQ(parent->strength, c.chosen >= 0 ? 95.0f : 90.0f) << c.what;
    }
    PLN_PHYS model(nullptr);
    EXPECT_FALSE(model.ApplyBlast(0.0f, 0, nullptr));
}

TEST(ElementTree, TheChildList) {
    PLN_PHYS model(nullptr);
    PLN_ELEM* a = Child(model, model, kElemWing, 1);
    PLN_ELEM* b = Child(model, model, kElemWing, 2);
    PLN_ELEM* c = Child(model, model, kElemFuselage, 0);
    PLN_ELEM* d = Child(model, model, kElemFuelTank, 0);
    // Positions given to RemoveChildAt and GetChild count from 1, so 0 and 5 are both out of range
    // for four children, and 2 means the second. The children array itself counts from 0.
    EXPECT_EQ(model.RemoveChildAt(0), nullptr);
    EXPECT_EQ(model.RemoveChildAt(5), nullptr);
    EXPECT_EQ(model.RemoveChildAt(2), b);
    EXPECT_EQ(model.GetChildCount(), 3);
    EXPECT_EQ(model.children[0], a);
    // The later entries move up to close the gap, and the freed last entry becomes null.
    EXPECT_EQ(model.children[1], c);
    EXPECT_EQ(model.children[2], d);
    EXPECT_EQ(model.children[3], nullptr);
    EXPECT_EQ(model.NextChild(a), c);
    EXPECT_EQ(model.NextChild(d), nullptr);  // the last
    EXPECT_EQ(model.NextChild(b), nullptr);  // not a child
    EXPECT_EQ(model.NextChild(nullptr), nullptr);
    EXPECT_EQ(model.FirstChild(), a);
    EXPECT_EQ(model.GetChild(3), d);
    EXPECT_EQ(model.GetChild(4), nullptr);
    EXPECT_EQ(model.FindChild(kElemFuselage, 0), c);
    EXPECT_EQ(model.FindChild(kElemWing, 2), nullptr);
    // Detach answers true when nothing went.
    EXPECT_TRUE(model.DetachChild(b));
    EXPECT_TRUE(model.DetachChildByKey(kElemWing, 7));
    EXPECT_FALSE(model.DetachChildByKey(kElemFuelTank, 0));
    EXPECT_EQ(model.RemoveChild(nullptr), nullptr);
    EXPECT_EQ(model.RemoveChildByKey(kElemWing, 1), a);
    EXPECT_EQ(model.GetChildCount(), 1);
    // These three were taken out of the list, so the model no longer deletes them. The fuselage is
    // still in it and stays the model's.
    delete a;
    delete b;
    delete d;
    // One child is left, so 15 guns fill the list to its limit of 16.
    for (int i = model.GetChildCount(); i < PLN_ELEM::kMaxChildren; ++i)
        ASSERT_NE(Child(model, model, kElemGun, static_cast<std::uint16_t>(i)), nullptr);
    auto extra = std::make_unique<PLN_ELEM>(&model, &model, kElemGun);
    // A refused element is not taken over, so the unique_ptr still owns and deletes it.
    EXPECT_EQ(model.AddChild(extra.get()), nullptr);  // the 17th
    EXPECT_EQ(model.GetChildCount(), 16);
    EXPECT_EQ(model.AddChild(nullptr), nullptr);
}

TEST(ElementTree, SearchesFindTheElementItselfFirst) {
    PLN_PHYS model(nullptr);
    PLN_ELEM* wing = Child(model, model, kElemWing, 1);
    // Same type and id as its parent, so a search that looked at the children first would return
    // this one.
    PLN_ELEM* inner = Child(model, *wing, kElemWing, 1);
    PLN_ELEM* gun = Child(model, *inner, kElemGun, 3);
    EXPECT_EQ(wing->FindDescendant(kElemWing, 1), wing);
    EXPECT_EQ(model.FindDescendant(kElemGun, 3), gun);
    EXPECT_EQ(model.FindDescendant(kElemFlightModel, 0), &model);
    EXPECT_EQ(model.FindDescendant(kElemGun, 4), nullptr);
}

TEST(ElementTree, HitPointsScaleWithinTheirLimits) {
    // Factor and expected result, starting from 100 hit points. The result is held between 5 and
    // 1000: 0.01 gives 1, raised to 5, and 20 gives 2000, cut to 1000. Zero and negative factors
    // also end at 5. Children are scaled along with their parent.
    const float cases[][2] = {{0.01f, 5}, {20.0f, 1000}, {0.025f, 5}, {1.5f, 150},
                              {0.5f, 50}, {0.0f, 5},     {-2.0f, 5}};
    for (const auto& c : cases) {
        PLN_PHYS model(nullptr);
        PLN_ELEM* wing = Child(model, model, kElemWing, 1);
        PLN_ELEM* gun = Child(model, *wing, kElemGun, 1);
        wing->ScaleHitPoints(c[0]);
        EXPECT_EQ(wing->hitPoints, c[1]) << c[0];
        EXPECT_EQ(gun->hitPoints, c[1]) << c[0];
    }
    PLN_PHYS model(nullptr);
    model.hitPoints = 101;
    model.ScaleHitPoints(0.5f);  // 50.5 rounds to the even 50
    EXPECT_EQ(model.hitPoints, 50);
}

// An element that makes no copy of itself, as bays and racks.
class NO_COPY : public PLN_ELEM {
public:
    using PLN_ELEM::PLN_ELEM;
    // A null answer leaves an empty entry in the copied parent's child list.
    PLN_ELEM* Clone(PLN_ELEM*, PLN_ELEM_OWNER*) const override { return nullptr; }
};

TEST(ElementTree, CopiesAreUndamagedAndPassOverEmptyEntries) {
    PLN_PHYS model(nullptr);
    PLN_ELEM* wing = Child(model, model, kElemWing, 1);
    wing->AddChild(new NO_COPY(wing, &model, kElemBayOrRack));
    PLN_ELEM* gun = Child(model, *wing, kElemGun, 4);
    PLN_ELEM* engine = Child(model, model, kElemEngine, 0);
    // The engine slots are kept apart from the child list, so the copy has to fill its own slot
    // with its own engine.
    model.EnterEngine(engine);
    gun->ApplyHit(30.0f, 0, nullptr);
    ASSERT_TRUE(model.IsDamaged());

    std::unique_ptr<PLN_ELEM> copy(model.Clone(nullptr, nullptr));
    auto& copied = static_cast<PLN_PHYS&>(*copy);
    // Cloned without an owner, the model becomes its own owner, and the copied elements point to
    // it.
    EXPECT_EQ(copied.owner, &copied);
    EXPECT_FALSE(copied.IsDamaged());
    PLN_ELEM* copiedWing = copied.FindChild(kElemWing, 1);
    ASSERT_NE(copiedWing, nullptr);
    EXPECT_NE(copiedWing, wing);
    EXPECT_EQ(copiedWing->owner, &copied);
    // The empty entry still counts, so code walking the children up to the count must test each
    // for null.
    EXPECT_EQ(copiedWing->GetChildCount(), 2);
    EXPECT_EQ(copiedWing->children[0], nullptr);  // the entry of the element without copy
    PLN_ELEM* copiedGun = copied.FindDescendant(kElemGun, 4);
    ASSERT_NE(copiedGun, nullptr);
    EXPECT_EQ(copiedGun->strength, 100.0f);
    EXPECT_EQ(copiedGun->parent, copiedWing);
    // Its engine slot holds its own engine.
    EXPECT_EQ(copied.engines[0], copied.FindChild(kElemEngine, 0));
    EXPECT_NE(copied.engines[0], engine);
    EXPECT_EQ(copied.engines[1], nullptr);
    // Every walk passes over the empty entry.
    copied.FindDescendant(kElemGearLeg, 9);
    copied.Repair(1);
    copied.UpdateDamageState();
    copied.Update();
    copied.ApplyLoads();
    copied.ScaleHitPoints(2.0f);
    EXPECT_TRUE(copiedGun->ApplyHit(20.0f, 0, nullptr));
    // The blast needs a draw to pick a child, so one is supplied.
    SCRIPTED_DRAWS draws({0});
    copiedWing->ApplyBlast(5.0f, 0, nullptr);
    copiedWing->Destroy();
    EXPECT_TRUE(copied.IsDamaged());
    EXPECT_EQ(copiedWing->RemoveChildByKey(kElemGun, 4), copiedGun);
    delete copiedGun;
}

TEST(ElementTree, CopyFromTakesAnotherElementsShape) {
    PLN_PHYS model(nullptr);
    PLN_ELEM* wing = Child(model, model, kElemWing, 1);
    Child(model, *wing, kElemGun, 2);
    Child(model, *wing, kElemFlap, 3);
    wing->hitPoints = 77;
    wing->position = VECTOR3{1.0f, 2.0f, 3.0f};
    PLN_ELEM* other = Child(model, model, kElemFuselage, 0);
    other->position = VECTOR3{9.0f, 9.0f, 9.0f};
    // Damaged beforehand, to show that the copy resets strength and the damaged flag instead of
    // keeping them or taking them over.
    other->strength = 20.0f;
    other->damaged = 1;
    EXPECT_FALSE(other->CopyFrom(nullptr));
    ASSERT_TRUE(other->CopyFrom(wing));
    EXPECT_EQ(other->type, kElemWing);
    EXPECT_EQ(other->hitPoints, 77);
    EXPECT_EQ(other->position.x, 9.0f);  // its own place stays
    EXPECT_EQ(other->strength, 100.0f);
    EXPECT_EQ(other->damaged, 0);
    ASSERT_EQ(other->GetChildCount(), 2);
    EXPECT_EQ(other->children[1]->type, kElemFlap);
    EXPECT_EQ(other->children[1]->parent, other);
    // From its own child: the child's shape, the child itself deleted with the rest.
    ASSERT_TRUE(wing->CopyFrom(wing->children[1]));
    // The source was one of the children being replaced, so its data has to be read before the old
    // children are deleted. The flap had no children, so none remain.
    EXPECT_EQ(wing->type, kElemFlap);
    EXPECT_EQ(wing->GetChildCount(), 0);
}

}  // namespace
