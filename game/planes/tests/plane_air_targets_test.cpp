// The gunners' target search through the air-target index: the grid finds
// what a look at every plane in the world finds, ties going to the plane
// listed first, through planes entering, moving (noted or not) and leaving,
// at cell edges, box edges and places off the grid; an index put in the
// grid's place is the one searched.

#include <gtest/gtest.h>

#include "plane_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/maths/random15.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "planes/weapons/plane_air_targets.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"

namespace {

using PLANES::PLANE;
using PLANES::PLNGUNNER;

class PlaneAirTargetsTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void TearDown() override {
        planes_.clear();
        PLANE_FIXTURE::TearDown();
    }
    PLANE& Add(int side, const VECTOR3& at) {
        planes_.push_back(std::make_unique<PLANE>(table_, typeId_, false, false, side));
        const VECTOR3 heading{0, 1, 0};
        planes_.back()->PlaceForStart(false, &at, &heading);
        return *planes_.back();
    }
    // The nearest flying plane of the other side (the fake world's
    // hostility) in the box, found by looking at every plane in the
    // world's order, the first of equals kept.
    static PLANE* Everyone(const PLANES::PLNGUN& gun) {
        const PLANE& own = gun.Plane();
        const VECTOR3 c = gun.LocalPointToWorld(VECTOR3{0.0f, 100.0f, 0.0f});
        PLANE* best = nullptr;
        float bestDistance = 0.0f;
        for (PLANE* other : PLANE::InWorldPlanes()) {
            if (other == &own || other->flightState >= 3 || own.Side() == other->Side())
                continue;
            const VECTOR3 p = other->GetPosition();
            const VECTOR3 d{p.x - c.x, p.y - c.y, p.z - c.z};
            const float box = PLNGUNNER::kSearchBox;
            if (std::fabs(d.x) > box || std::fabs(d.y) > box || std::fabs(d.z) > box)
                continue;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (best == nullptr || distance < bestDistance)
                best = other, bestDistance = distance;
        }
        return best;
    }
    // Every plane's search against the look at every plane; the number of
    // searches that found a plane.
    int ExpectSameTargets(const char* when) {
        int found = 0;
        for (const auto& plane : planes_) {
            const PLANES::PLNGUN* gun = plane->Gunners().PilotGun();
            if (gun == nullptr || !plane->InWorld())
                continue;
            const PLANE* target = PLNGUNNER::FindTarget(*gun);
            EXPECT_EQ(target, Everyone(*gun))
                << when << ", plane at " << plane->GetPosition().x << " " << plane->GetPosition().y;
            found += target != nullptr ? 1 : 0;
        }
        return found;
    }
    static float Spread() { return static_cast<float>(Random15() % 4001) - 2000.0f; }

    std::vector<std::unique_ptr<PLANE>> planes_;
};

TEST_F(PlaneAirTargetsTest, TheGridFindsWhatALookAtEveryPlaneFinds) {
    SeedRandom15(21);
    // A crowd of both sides, some on cell edges and on one another's box
    // edges, one stack of three at one point (a tie), one very far out.
    for (int i = 0; i < 40; ++i) Add(i % 2, VECTOR3{Spread(), Spread(), 2000.0f + Spread() * 0.2f});
    for (const float x : {-1000.0f, 0.0f, 1000.0f, 1000.0f + PLNGUNNER::kSearchBox})
        Add(x > 1500.0f ? 0 : 1, VECTOR3{x, 1000.0f, 2000.0f});
    for (int i = 0; i < 3; ++i) Add(1, VECTOR3{150.0f, -350.0f, 2010.0f});
    Add(1, VECTOR3{3.0e9f, 0.0f, 2000.0f});
    Add(0, VECTOR3{3.0e9f, 50.0f, 2000.0f});
    EXPECT_GT(ExpectSameTargets("placed"), 20);

    // Moves told to the plane, moves straight into its model seen from
    // the next tick on, planes leaving and coming back at the list's end.
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < planes_.size(); i += 3)
            planes_[i]->SetPosition(VECTOR3{Spread(), Spread(), 2000.0f});
        ExpectSameTargets("moved by the plane, in the same tick");
        for (std::size_t i = 1; i < planes_.size(); i += 5) {
            MATRIX4& m = planes_[i]->Model()->localMatrix;
            m.m[3][0] = Spread(), m.m[3][1] = Spread();
        }
        world_.now += 20;
        ExpectSameTargets("moved in the model, at the next tick");
        PLANE& leaving = *planes_[static_cast<std::size_t>(round * 7) % planes_.size()];
        leaving.LeaveWorld();
        ExpectSameTargets("one left");
        const VECTOR3 back{Spread(), Spread(), 2000.0f}, heading{0, 1, 0};
        leaving.PlaceForStart(false, &back, &heading);
        ExpectSameTargets("back in the world");
    }
}

// The world's list changed without a note: the grid takes it afresh, and a
// plane's note of its old entry no longer counts for its moves or leaving.
TEST_F(PlaneAirTargetsTest, AListChangedWithoutNotesIsTakenAfresh) {
    SeedRandom15(5);
    for (int i = 0; i < 24; ++i) Add(i % 2, VECTOR3{Spread(), Spread(), 2000.0f});
    EXPECT_GT(ExpectSameTargets("placed"), 5);
    std::vector<PLANE*>& list = PLANES::InWorldList();
    PLANE* const unlisted = planes_[3].get();
    list.erase(std::find(list.begin(), list.end(), unlisted));
    ExpectSameTargets("one taken out of the list");
    for (std::size_t i = 0; i < planes_.size(); i += 2)
        planes_[i]->SetPosition(VECTOR3{Spread() * 3.0f, Spread() * 3.0f, 2000.0f});
    ExpectSameTargets("moved after the list was taken afresh");
    unlisted->LeaveWorld();
    ExpectSameTargets("the unlisted one left");
    // The one coming back takes the entry another left: the one gone,
    // moved out of the world, moves nothing in the grid.
    planes_[5]->LeaveWorld();
    // It comes back where the first plane's gunner looks.
    const PLANES::PLNGUN& gun = *planes_[0]->Gunners().PilotGun();
    const VECTOR3 back = gun.LocalPointToWorld(VECTOR3{0.0f, 100.0f, 0.0f}), heading{0, 1, 0};
    unlisted->PlaceForStart(false, &back, &heading);
    unlisted->SetPosition(back);
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), unlisted);
    planes_[5]->SetPosition(VECTOR3{5.0e5f, 5.0e5f, 2000.0f});
    ExpectSameTargets("back in the world, another gone and moved");
}

// The grid's answer itself: every plane inside the box, none well outside
// it but those off the grid, each once, in the world list's order, through
// planes crossing cells, leaving and coming back, and boxes over one cell
// to many.
TEST_F(PlaneAirTargetsTest, TheGridAnswersThePlanesInTheBoxInTheListsOrder) {
    SeedRandom15(77);
    for (int i = 0; i < 60; ++i)
        Add(i % 2, VECTOR3{Spread() * 2.0f, Spread() * 2.0f, 2000.0f + Spread() * 0.1f});
    Add(0, VECTOR3{3.0e9f, 0.0f, 2000.0f});
    Add(1, VECTOR3{-3.0e9f, 7.0f, 2000.0f});
    std::vector<PLANE*> around;
    const auto check = [&](const char* when) {
        for (const float half : {50.0f, 400.0f, PLNGUNNER::kSearchBox, 2500.0f}) {
            const VECTOR3 c{Spread() * 2.0f, Spread() * 2.0f, 2000.0f};
            PLANES::AirTargetIndex().PlanesAround(c, half, around);
            const std::vector<PLANE*>& list = PLANE::InWorldPlanes();
            std::size_t next = 0;
            for (PLANE* plane : list) {
                const VECTOR3 p = plane->GetPosition();
                const float d = std::max({std::fabs(p.x - c.x), std::fabs(p.y - c.y), std::fabs(p.z - c.z)});
                const bool answered = next < around.size() && around[next] == plane;
                next += answered ? 1 : 0;
                const bool onGrid = std::fabs(p.x) < 1.0e9f && std::fabs(p.y) < 1.0e9f;
                if (d <= half || (d > half + 2.0f && onGrid)) {
                    EXPECT_EQ(answered, d <= half)
                        << when << ", box " << half << ", plane at " << p.x << " " << p.y;
                }
            }
            EXPECT_EQ(next, around.size()) << when << ": not all answers in the list's order, or twice";
        }
    };
    check("placed");
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = static_cast<std::size_t>(round) % 3; i < planes_.size() - 2; i += 3)
            planes_[i]->SetPosition(VECTOR3{Spread() * 2.0f, Spread() * 2.0f, 2000.0f});
        // One goes off the grid for a while, ahead of the two there.
        if (round % 5 == 1)
            planes_[static_cast<std::size_t>(round)]->SetPosition(VECTOR3{0.0f, 5.0e9f, 2000.0f});
        check("moved");
        PLANE& leaving = *planes_[static_cast<std::size_t>(round * 11) % (planes_.size() - 2)];
        leaving.LeaveWorld();
        check("one left");
        const VECTOR3 back{Spread(), Spread(), 2000.0f}, heading{0, 1, 0};
        leaving.PlaceForStart(false, &back, &heading);
        check("back at the list's end");
    }
}

TEST_F(PlaneAirTargetsTest, OfEquallyNearPlanesTheOneListedFirstIsFound) {
    PLANE& gunner = Add(0, VECTOR3{0, 0, 2000});
    PLANE& first = Add(1, VECTOR3{200, 300, 2000});
    PLANE& second = Add(1, VECTOR3{200, 300, 2000});
    const PLANES::PLNGUN& gun = *gunner.Gunners().PilotGun();
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &first);
    // Leaving and coming back puts the first at the list's end.
    first.LeaveWorld();
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &second);
    const VECTOR3 at{200, 300, 2000}, heading{0, 1, 0};
    first.PlaceForStart(false, &at, &heading);
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &second);
    // Out of flight, a plane is no target.
    second.flightState = 3;
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &first);
}

// A plane's move within its square across a gun's box edge counts at once,
// in the tick it moved, for the next gunner of the same plane too.
TEST_F(PlaneAirTargetsTest, AMoveAcrossTheBoxEdgeCountsAtOnce) {
    PLANE& gunner = Add(0, VECTOR3{300, 0, 2000});
    const PLANES::PLNGUN& gun = *gunner.Gunners().PilotGun();
    const VECTOR3 c = gun.LocalPointToWorld(VECTOR3{0.0f, 100.0f, 0.0f});
    const float edge = PLNGUNNER::kSearchBox;
    PLANE& enemy = Add(1, VECTOR3{c.x, c.y + edge + 15.0f, c.z});
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), nullptr);
    enemy.SetPosition(VECTOR3{c.x, c.y + edge - 15.0f, c.z});
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &enemy);
    enemy.SetPosition(VECTOR3{c.x, c.y + edge + 15.0f, c.z});
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), nullptr);
    enemy.SetPosition(VECTOR3{c.x, c.y, c.z + edge - 5.0f});
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &enemy) << "heights too";
}

TEST_F(PlaneAirTargetsTest, AnIndexPutInTheGridsPlaceIsTheOneSearched) {
    struct ONE_PLANE : PLANES::AIR_TARGET_INDEX {
        void PlanesAround(const VECTOR3&, float, std::vector<PLANE*>& out) override { out = {answer}; }
        PLANE* answer = nullptr;
    } index;
    PLANE& gunner = Add(0, VECTOR3{0, 0, 2000});
    PLANE& near = Add(1, VECTOR3{0, 200, 2000});
    PLANE& far = Add(1, VECTOR3{0, 600, 2000});
    PLANE& outside = Add(1, VECTOR3{5000, 0, 2000});
    const PLANES::PLNGUN& gun = *gunner.Gunners().PilotGun();
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &near);
    PLANES::SetAirTargetIndex(&index);
    index.answer = &far;
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &far);
    index.answer = &outside;
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), nullptr) << "the box still holds";
    PLANES::SetAirTargetIndex(nullptr);
    EXPECT_EQ(PLNGUNNER::FindTarget(gun), &near);
}

}  // namespace
