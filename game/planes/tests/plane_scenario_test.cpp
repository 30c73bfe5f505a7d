// A fixed 10,000-step scenario of the full plane step: two sides' planes with
// gunners flying in and across one another's reach, one leaving the world
// and coming back, one breaking up over its model and shadow meshes and its
// pieces falling. The digest of every plane's flight state, guns and aim,
// the rounds fired and the meshes left matches the value this scenario gave
// when it was written: a faster target search or mesh cut changes no bit.

#include <gtest/gtest.h>

#include "plane_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/guns/gun_scatter.h"
#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "core/maths/random15.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight/testing/state_digest.h"
#include "planes/core/plane.h"
#include "planes/damage/plane_part.h"
#include "planes/testing/recording_plane_rounds.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

using PLANES::PLANE;

struct DIGEST {
    std::uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// A grid of quads in one of the model's planes: axis u across, v along,
// the third coordinate fixed.
void Sheet(std::vector<VECTOR3>& out, int n, float u0, float u1, float v0, float v1, float w, int axes) {
    const float du = (u1 - u0) / n, dv = (v1 - v0) / n;
    const auto point = [&](float u, float v) {
        return axes == 0 ? VECTOR3{u, v, w} : VECTOR3{w, u, v};  // 0: wing plane, 1: fin plane
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float u = u0 + i * du, v = v0 + j * dv;
            const VECTOR3 a = point(u, v), b = point(u + du, v), c = point(u + du, v + dv),
                          d = point(u, v + dv);
            for (const VECTOR3& p : {a, b, c, a, c, d}) out.push_back(p);
        }
}

// A plane-like model: a wing and body sheet across the span and a fin
// sheet upright along the tail, about 2,600 triangles in all.
OBJECT* SheetModel(int n) {
    std::vector<VECTOR3> corners;
    Sheet(corners, n, -5.5f, 5.5f, -5.0f, 3.0f, 0.05f, 0);
    Sheet(corners, n / 2, -5.0f, -2.5f, -0.2f, 2.5f, 0.03f, 1);
    auto* root = new OBJECT;
    auto* child = new OBJECT;
    child->SetRenderObject(SCENE_TESTING::MakeTriangleMesh(corners));
    root->AdoptChild(child);
    return root;
}

struct SHEET_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return SheetModel(32); }
};

void DigestMeshes(DIGEST& d, const OBJECT& object) {
    if (const auto* mesh = dynamic_cast<const RMESH*>(object.robject); mesh != nullptr && mesh->groups) {
        for (const RMESH::MATERIAL_GEOM& group : mesh->groups->groups) {
            const RMESH::GEOMDATA* g = group.geometry.Get();
            if (g == nullptr)
                continue;
            d.Value(g->vertexCount);
            d.Bytes(g->vertices.begin(), static_cast<std::size_t>(g->vertices.Count()));
            for (const RENDER::MESH_TRIANGLE& t : g->triangles) d.Bytes(t.v, sizeof t.v);
        }
    }
    for (const OBJECT* child : object.children) DigestMeshes(d, *child);
}

// The gun's state and aim, and the target its gunner would search out now
// (by its place in the list of planes made).
void DigestGun(DIGEST& d, const PLANES::PLNGUN& gun, const std::vector<std::unique_ptr<PLANE>>& planes) {
    const PLANE* target = PLANES::PLNGUNNER::FindTarget(gun);
    int index = -1;
    for (std::size_t i = 0; i < planes.size(); ++i)
        if (planes[i].get() == target)
            index = static_cast<int>(i);
    d.Value(index);
    d.Value(gun.flags);
    d.Value(gun.sinYaw), d.Value(gun.cosYaw);
    d.Value(gun.sinPitch), d.Value(gun.cosPitch);
    d.Value(gun.RoundsFired());
    d.Value(gun.Element().ammo);
}

void DigestPlane(DIGEST& d, const PLANE& plane, const std::vector<std::unique_ptr<PLANE>>& planes) {
    d.Value(FLIGHT_TESTING::StateDigest(plane));
    const VECTOR3 p = plane.GetPosition();
    d.Value(p.x), d.Value(p.y), d.Value(p.z);
    const PLANES::PLANE_GUNNERS& gunners = plane.Gunners();
    for (int i = 0; i < gunners.Count(); ++i) DigestGun(d, gunners.Gun(i), planes);
    if (gunners.PilotGun() != nullptr)
        DigestGun(d, *gunners.PilotGun(), planes);
    d.Value(plane.Guns().firedGunMask);
}

class PlaneScenarioTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        table_.LoadWeaponTable(GUN_TABLE::kPath);
        OBJECT_MODELS::SetCurrent(&sheets_);
        // Both random sources the planes draw from, whatever ran before.
        SeedRandom15(113);
        GAME::TABLE_RANDOM::Seed(113);
        AI::GUN_SCATTER::Reset();  // the gunners' wakes, aim and scatter
    }
    void TearDown() override {
        planes_.clear();
        PLANES::DeleteAllPlaneParts();
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
    // A computer plane at the point, heading along the direction; all but
    // its first two fixed guns go to gunners, the two left to its pilot.
    PLANE& Add(int side, const VECTOR3& at, const VECTOR3& heading) {
        planes_.push_back(std::make_unique<PLANE>(table_, typeId_, false, false, side));
        PLANE& plane = *planes_.back();
        for (int i = 2; i < plane.Guns().FixedCount(); ++i) plane.Guns().FixedGun(i).triggerGroup = 0;
        plane.Guns().Build();
        plane.BuildGunners();
        plane.PlaceForStart(false, &at, &heading);
        return plane;
    }
    // Every gun's belt filled again, so the gunners keep searching and firing.
    void Rearm() {
        for (const auto& plane : planes_) {
            for (int i = 0; i < plane->Guns().FixedCount(); ++i) plane->Guns().FixedGun(i).ammo = 300;
            for (int i = 0; i < plane->Gunners().Count(); ++i) plane->Gunners().Gun(i).Element().ammo = 300;
        }
    }
    // One tick as the program runs it: the timer queue (the gunners'
    // wakes), every plane in the world in the world's order (a copy, as
    // planes may leave), their state checks (filing them as air targets),
    // then the broken parts.
    void Tick() {
        AI::ALARMSYSTEM::Run();
        for (PLANE* plane : PLANE::InWorldPlanes()) plane->Step();
        for (PLANE* plane : PLANE::InWorldPlanes()) plane->CheckState();
        PLANES::StepPlaneParts();
        world_.now += 20;
    }

    SHEET_MODELS sheets_;
    GAME_TESTING::RECORDING_PLANE_ROUNDS rounds_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_ROUNDS> roundsInstalled_{rounds_};
    // Its state checks file the flying planes as the gunners' air targets.
    GAME_TESTING::RECORDING_PLANE_STATE_HOST stateHost_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> stateHostInstalled_{stateHost_};
    std::vector<std::unique_ptr<PLANE>> planes_;
};

TEST_F(PlaneScenarioTest, TenThousandStepsGiveTheRecordedDigest) {
    const VECTOR3 north{0, 1, 0}, east{1, 0, 0}, west{-1, 0, 0};
    // Two sides in one formation, within reach of each other throughout.
    for (int i = 0; i < 6; ++i)
        Add(i % 2, VECTOR3{(i % 3) * 220.0f - 220.0f, (i / 3) * 260.0f, 2000.0f + i * 15.0f}, north);
    // Two crossing the formation's path from either side.
    PLANE& crossing = Add(1, VECTOR3{-2600.0f, 2400.0f, 2050.0f}, east);
    Add(0, VECTOR3{2600.0f, 3000.0f, 1980.0f}, west);
    PLANE& broken = *planes_[3];
    PLANE& returning = *planes_[4];
    broken.AttachShadow(STENCIL_SHADOW_OBJECT(OBJECT_HOLDER(SheetModel(12)), 1.0f));

    DIGEST digest;
    std::size_t rounds = 0;
    for (int step = 0; step < 10000; ++step) {
        if (step == 2500)
            returning.LeaveWorld();
        if (step == 3000) {
            const VECTOR3 back = crossing.GetPosition();
            const VECTOR3 at{back.x + 300.0f, back.y - 200.0f, back.z + 40.0f};
            returning.PlaceForStart(false, &at, &north);
        }
        if (step % 400 == 0)
            Rearm();
        if (step == 4000)
            broken.BreakUp(0.0f, 0);
        Tick();
        if (step % 50 == 49) {
            for (const PLANE* plane : PLANE::InWorldPlanes()) DigestPlane(digest, *plane, planes_);
            digest.Value(rounds_.rounds.size());
            rounds += rounds_.rounds.size();
            for (const auto& round : rounds_.rounds)
                digest.Value(round.kindFlags), digest.Value(round.shooterKind), digest.Value(round.source);
            rounds_.rounds.clear();
        }
    }
    for (const auto& plane : planes_)
        if (plane->Model() != nullptr)
            DigestMeshes(digest, *plane->Model());
    digest.Value(PLANES::PlaneParts().size());
    for (const PLANES::PLN_PART* part : PLANES::PlaneParts())
        if (part->Object() != nullptr) {
            digest.Value(part->Object()->localMatrix);
            DigestMeshes(digest, *part->Object());
        }

    EXPECT_GT(rounds, 0u) << "the gunners fought";
    EXPECT_FALSE(PLANES::PlaneParts().empty()) << "the break-up flung its pieces";
    // Re-pinned when the gunner positions took the framework's gunner (its
    // wakes, waits, aiming error and bursts) and the planes their air filing,
    // with the fighter's retuned engine and ground data, and with its ground
    // force scale lowered to 19,000 N (it also scales the propeller's
    // gyroscopic moments in flight).
    EXPECT_EQ(digest.value, 3499363098681283967ull);
}

// More planes than the step fetches ahead from (each plane's memory queued
// and fetched a few lines at a time while the one before it steps), one
// leaving the world and one coming back into it: two runs from the same
// start agree step for step.
TEST_F(PlaneScenarioTest, AWorldOfManyPlanesStepsAlikeTwice) {
    const VECTOR3 north{0, 1, 0};
    const std::uint32_t start = world_.now;
    const auto run = [&] {
        world_.now = start;
        SeedRandom15(113);
        GAME::TABLE_RANDOM::Seed(113);
        AI::GUN_SCATTER::Reset();
        for (int i = 0; i < 24; ++i)
            Add(i % 2, VECTOR3{(i % 6) * 300.0f, (i / 6) * 300.0f, 2000.0f + i * 10.0f}, north);
        EXPECT_GE(PLANE::InWorldPlanes().size(), PLANE::kFetchAheadFrom);
        DIGEST digest;
        for (int step = 0; step < 400; ++step) {
            if (step == 100)
                planes_[5]->LeaveWorld();
            if (step == 200) {
                const VECTOR3 at{900.0f, -600.0f, 2100.0f};
                planes_[5]->PlaceForStart(false, &at, &north);
            }
            Tick();
            if (step % 20 == 19)
                for (const PLANE* plane : PLANE::InWorldPlanes()) DigestPlane(digest, *plane, planes_);
        }
        digest.Value(rounds_.rounds.size());
        rounds_.rounds.clear();
        planes_.clear();
        AI::ALARMSYSTEM::ClearAll();
        return digest.value;
    };
    const std::uint64_t first = run();
    EXPECT_EQ(run(), first);
}

}  // namespace
