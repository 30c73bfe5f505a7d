// Break-up: break levels of the type's block, the damage commit cutting box
// models at the chosen levels, and the broken-off parts falling, settling
// and ending.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "core/maths/random15.h"
#include "files/read_file_system.h"
#include "flight/elements/effect_sources.h"
#include "flight/elements/element.h"
#include "flight/stores/gun_element.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/damage/plane_part.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/weapons/gun_manager.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/track_builder.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "scene/tracks/object_animation.h"
#include "world/objects/object_models.h"
#include "world/testing/recording_smoke_sources.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

using PLANES::PLANE;
using PLANES::PLN_BREAK_LEVEL;
using PLANES::PLN_PART;

// The twelve triangles of an axis box, wound outwards.
std::vector<VECTOR3> BoxCorners(const VECTOR3& lo, const VECTOR3& hi) {
    const auto P = [&](int i) {
        return VECTOR3{(i & 4) ? hi.x : lo.x, (i & 1) ? hi.y : lo.y, (i & 2) ? hi.z : lo.z};
    };
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                                     {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    std::vector<VECTOR3> out;
    for (const auto& f : kFaces)
        for (const int t : {0, 1, 2, 0, 2, 3}) out.push_back(P(f[t]));
    return out;
}

OBJECT* MakeBox(const VECTOR3& lo, const VECTOR3& hi) {
    auto* root = new OBJECT;
    auto* child = new OBJECT;
    child->SetRenderObject(SCENE_TESTING::MakeTriangleMesh(BoxCorners(lo, hi)));
    root->AdoptChild(child);
    return root;
}

MATRIX4 At(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

// Models made in code: a box wing across x -5..5 inside the chord bands of
// every wing level of the fighter (or another box).
// A box, with bare nodes of the given ids at their places after it.
struct BOX_MODELS : OBJECT_MODELS {
    struct PART {
        int id;
        VECTOR3 at;
    };
    OBJECT* Load(const char*, int) override {
        OBJECT* box = MakeBox(lo, hi);
        for (const PART& part : parts) {
            OBJECT node;
            node.id = part.id;
            MATRIX4 m = MATRIX4::Identity;
            m.m[3][0] = part.at.x, m.m[3][1] = part.at.y, m.m[3][2] = part.at.z;
            node.SetLocalMatrix(m);
            box->AddChild(node);
        }
        return box;
    }
    VECTOR3 lo{-5.0f, -0.8f, -0.2f}, hi{5.0f, 1.0f, 0.2f};
    std::vector<PART> parts;
};

// A 528-byte type record holding only a break-up block.
std::vector<unsigned char> Record(std::uint8_t wingCount, std::uint8_t cockpitFuselageCount) {
    std::vector<unsigned char> r(PLANES::kBreakTableEnd, 0);
    r[60] = wingCount;
    r[93] = cockpitFuselageCount;
    return r;
}

TEST(PlaneBreakLevelsTest, CountsAboveTheirRoomRefuseTheBlock) {
    PLANES::PLN_BREAK_TABLE table;
    std::string error;
    std::vector<unsigned char> r = Record(3, 2);
    EXPECT_TRUE(PLANES::ReadBreakTable(r.data(), static_cast<int>(r.size()), table, error)) << error;
    r = Record(4, 0);
    EXPECT_FALSE(PLANES::ReadBreakTable(r.data(), static_cast<int>(r.size()), table, error));
    EXPECT_NE(error.find("model"), std::string::npos) << error;
    r = Record(1, 3);
    EXPECT_FALSE(PLANES::ReadBreakTable(r.data(), static_cast<int>(r.size()), table, error));
    EXPECT_NE(error.find("cockpit"), std::string::npos) << error;
    EXPECT_FALSE(PLANES::ReadBreakTable(r.data(), 527, table, error));
}

TEST(PlaneBreakLevelsTest, FloatsAreReadInRecordOrder) {
    std::vector<unsigned char> r = Record(1, 0);
    const float values[6] = {5.2f, 3.8f, 0.5f, 0.25f, 1.2f, -0.8f};
    for (int i = 0; i < 6; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        CORE::StoreLE32(r.data() + 96 + 4 * i, bits);
    }
    PLANES::PLN_BREAK_TABLE table;
    std::string error;
    ASSERT_TRUE(PLANES::ReadBreakTable(r.data(), static_cast<int>(r.size()), table, error));
    const PLN_BREAK_LEVEL& l = table.model.wing[0];
    EXPECT_FLOAT_EQ(l.outer, 5.2f);
    EXPECT_FLOAT_EQ(l.inner, 3.8f);
    EXPECT_FLOAT_EQ(l.upper, 0.5f);
    EXPECT_FLOAT_EQ(l.lower, 0.25f);
    EXPECT_FLOAT_EQ(l.front, 1.2f);
    EXPECT_FLOAT_EQ(l.rear, -0.8f);
}

// Levels 5.2..4.0 and 3.5..2.0, a gap between them.
const PLN_BREAK_LEVEL kWing[2] = {{5.2f, 4.0f, 0, 0, 1.2f, -0.8f}, {3.5f, 2.0f, 0, 0, 1.4f, -0.9f}};

TEST(PlaneBreakLevelsTest, LateralBreaksSnapToTheLevels) {
    struct CASE {
        float pending, current;
        bool left;
        int level;
        float snapped;
    };
    const CASE cases[] = {
        {-3.0f, -5.5f, true, 1, -3.0f},  // inside level 1
        {-3.01f, -3.0f, true, -1, 0},    // less than 0.02 further in
        {-6.0f, -6.5f, true, 0, -5.2f},  // outboard: the outermost break
        {3.8f, 5.5f, false, 1, 3.5f},    // in the gap: the inner level's outer bound
        {-1.0f, -5.5f, true, 1, -2.0f},  // inboard of the last level: its inner bound
        {3.0f, -5.5f, true, 1, -3.0f},   // the wrong sign is turned
    };
    for (const CASE& c : cases) {
        float pending = c.pending;
        const int level = PLANES::SelectLateralLevel(kWing, 2, 5.2f, c.left, 5.0f, pending, c.current);
        EXPECT_EQ(level, c.level) << c.pending;
        if (level >= 0) {
            EXPECT_FLOAT_EQ(pending, c.snapped) << c.pending;
        }
    }
    float pending = -3.0f;
    EXPECT_EQ(PLANES::SelectLateralLevel(kWing, 0, 5.2f, true, 5.1f, pending, -6.0f), PLANES::kDropped);
    EXPECT_FLOAT_EQ(pending, -5.1f);
}

class PlaneBreakupTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        SeedRandom15(7);
    }
    void TearDown() override {
        PLANES::DeleteAllPlaneParts();
        OBJECT_MODELS::SetCurrent(nullptr);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        ARCHIVES::TearDown();
    }
    std::unique_ptr<PLANE> Make() {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, 0);
        plane->Model()->SetLocalMatrix(At(100.0f, 200.0f, 500.0f));
        return plane;
    }
    static float ModelMinX(OBJECT& model) {
        VECTOR3 corners[8], centre;
        float radius = 0;
        OBJECT& child = *model.children.First()->value;
        EXPECT_NE(child.UpdateBounds(corners, radius, centre), 0);
        return corners[0].x;
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    BOX_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> installed_{scene_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
};

TEST_F(PlaneBreakupTest, ANothingPendingCommitChangesNothing) {
    std::unique_ptr<PLANE> plane = Make();
    const int made = PLANES::PlanePartCounts().made;
    plane->sectionValues[0] = -5.5f;
    plane->CommitDamage(0.0f, 0);
    EXPECT_EQ(plane->brokenSectionMask, 0);
    EXPECT_EQ(PLANES::PlanePartCounts().made, made);
    EXPECT_FLOAT_EQ(ModelMinX(*plane->Model()), -5.0f);
}

TEST_F(PlaneBreakupTest, ALeftWingBreakCutsTheModelOnceAndFlingsThePiece) {
    std::unique_ptr<PLANE> plane = Make();
    const int made = PLANES::PlanePartCounts().made;
    plane->sectionValues[0] = -5.5f;
    plane->pendingSectionValues[0] = -3.0f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    EXPECT_EQ(plane->pendingSectionMask, 0);
    EXPECT_EQ(plane->brokenSectionMask & 0x1, 0x1);
    EXPECT_FLOAT_EQ(plane->sectionValues[0], -3.0f);
    EXPECT_NEAR(ModelMinX(*plane->Model()), -3.0f, 1e-4f);  // the centre's side stays
    ASSERT_EQ(PLANES::PlanePartCounts().made, made + 1);
    ASSERT_FALSE(PLANES::PlaneParts().empty());
    const PLN_PART& part = *PLANES::PlaneParts().back();
    EXPECT_FLOAT_EQ(part.Damping(), 1.0f - 0.15f * 0.02f);
    // A second break 0.01 further in is not cut again.
    plane->pendingSectionValues[0] = -2.99f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    EXPECT_EQ(PLANES::PlanePartCounts().made, made + 1);
    EXPECT_FLOAT_EQ(plane->sectionValues[0], -3.0f);
}

// The break-up's cut leaves switched-off parts whole; the draw controller
// takes those outboard of the break from the model.
TEST_F(PlaneBreakupTest, AWingBreakTakesTheSwitchedOffPartsOutboardOfIt) {
    models_.parts = {{211, {-4.0f, 0, 0}}, {210, {-2.0f, 0, 0}}, {221, {4.0f, 0, 0}}};
    std::unique_ptr<PLANE> plane = Make();
    ASSERT_NE(plane->DrawController(), nullptr);
    ASSERT_TRUE(plane->DrawController()->Nodes(211)[0]->IsHidden()) << "an empty rail";
    plane->sectionValues[0] = -5.5f;
    plane->pendingSectionValues[0] = -3.0f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    for (const auto& [id, count] : {std::pair{211, 0}, {210, 1}, {221, 1}}) {
        OBJECT::OBJECTS found;
        plane->Model()->CollectById(id, found);
        EXPECT_EQ(found.Count(), count) << id;
    }
}

// A left wing torn off at 100 in level flight: a quarter of the span gone
// (r 0.5) pushes it down by 0.25 and rolls it by 1.0; the airspeed adds
// 0.1 V along the plane's right axis, less the 0.05 k side push (the part
// keeps its velocities per 0.02 s step).
TEST_F(PlaneBreakupTest, AWingTornOffInFlightDropsAndRollsAway) {
    std::unique_ptr<PLANE> plane = Make();
    const float span = plane->TypeInfo().physData.Float(356);
    ASSERT_GT(span, 0.0f);
    plane->trueAirspeed = 100.0f;
    plane->loadFactor = 1.0f;
    plane->sectionValues[0] = -5.2f;
    plane->pendingSectionValues[0] = -5.2f + 0.25f * span;  // r = 0.5
    plane->pendingSectionMask = 0x1;
    const std::size_t listed = PLANES::PlaneParts().size();
    plane->CommitDamage(0.0f, 0);
    ASSERT_EQ(PLANES::PlaneParts().size(), listed + 1);
    const PLN_PART& wing = *PLANES::PlaneParts().back();
    const float cut = plane->sectionValues[0] + 5.2f;  // snapped to a level
    const float r = 2.0f * cut / span, k = r * 100.0f * 0.01f;
    constexpr float kStep = 0.02f;
    EXPECT_NEAR(wing.Velocity().z, -0.5f * k * kStep, 1e-5f);
    EXPECT_NEAR(wing.Velocity().x, (10.0f - 0.05f * k) * kStep, 1e-5f);
    EXPECT_NEAR(wing.Spin().y, 2.0f * 100.0f * r * 0.01f * kStep, 0.06f * kStep) << "with the random spin";
}

TEST_F(PlaneBreakupTest, AWingCutTakesTheEnginesAndTheGearLegItCarries) {
    std::unique_ptr<PLANE> plane = Make();
    // Four engines: the inner pair 1.5 out, the outer pair 3.0 out.
    PLN_ELEM* kept[PLN_PHYS_FIELDS::kEngineSlots];
    std::copy(std::begin(plane->engines), std::end(plane->engines), kept);
    const std::uint8_t keptCount = plane->engineCount;
    std::vector<std::unique_ptr<PLN_ELEM>> engines;
    for (const float x : {-1.5f, 1.5f, -3.0f, 3.0f}) {
        engines.push_back(std::make_unique<PLN_ELEM>(nullptr, plane.get(), kElemEngine));
        engines.back()->position.x = x;
        plane->engines[engines.size() - 1] = engines.back().get();
    }
    plane->engineCount = 4;
    plane->sectionValues[0] = -5.5f;
    plane->pendingSectionValues[0] = -2.0f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    EXPECT_TRUE(engines[2]->IsDestroyed()) << "2.0 - 0.05 <= 2 x 1.5 + 0.2";
    EXPECT_FALSE(engines[0]->IsDestroyed()) << "1.5 < 1.95";
    EXPECT_FALSE(engines[1]->IsDestroyed());
    EXPECT_EQ(plane->stateFlags & 0x20000000u, 0u) << "outside the wing gear root 1.6";
    // Further in, inside the gear root: the left leg goes with the wing.
    plane->pendingSectionValues[0] = -1.2f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    EXPECT_EQ(plane->stateFlags & 0x60000000u, 0x20000000u);
    EXPECT_TRUE(engines[0]->IsDestroyed());
    std::copy(std::begin(kept), std::end(kept), plane->engines);
    plane->engineCount = keptCount;
}

// The shadow's gear animations start with the shadow at gear down, follow
// the gear, and are dropped once a cut takes a gear leg or the plane breaks
// up (the shadow goes with it).
TEST_F(PlaneBreakupTest, TheShadowsGearAnimationsGoWithALostLeg) {
    struct CASE {
        int section;
        float pending;  // 0: a whole break-up
        bool kept;
    };
    const CASE cases[] = {{0, -2.0f, true}, {0, -1.2f, false}, {1, 1.2f, false}, {-1, 0.0f, false}};
    for (const CASE& c : cases) {
        std::unique_ptr<PLANE> plane = Make();
        OBJECT_ANIMATION leg;
        leg.position = std::make_unique<OBJECT_ANIMATION::POSITION_CONTROLLER>();
        leg.position->SetRange(0.0, 2.0);
        OBJECT_HOLDER model(MakeBox({-5.0f, -0.8f, -0.2f}, {5.0f, 1.0f, 0.2f}));
        auto* leftLeg = new OBJECT(At(-1.0f, 0.0f, -0.1f));
        leftLeg->controllers.PushBack(leg);
        model->AdoptChild(leftLeg);
        plane->AttachShadow(STENCIL_SHADOW_OBJECT(std::move(model), 1.0f));
        ASSERT_NE(plane->ShadowController(), nullptr);
        ASSERT_EQ(plane->ShadowAnimations().size(), 1u);
        OBJECT_ANIMATION& animation = *plane->ShadowAnimations()[0];
        EXPECT_DOUBLE_EQ(animation.GetTime(), 0.0) << "gear down";
        plane->gearPosition = 0;
        plane->PoseShadowGear();
        EXPECT_DOUBLE_EQ(animation.GetTime(), 2.0) << "gear up: the end";
        if (c.section < 0) {
            plane->BreakUp(0.0f, 0);
        } else {
            plane->sectionValues[c.section] = c.section == 0 ? -5.5f : 5.5f;
            plane->pendingSectionValues[c.section] = c.pending;
            plane->pendingSectionMask = static_cast<std::uint16_t>(1u << c.section);
            plane->CommitDamage(0.0f, 0);
        }
        EXPECT_EQ(!plane->ShadowAnimations().empty(), c.kept) << c.section << " at " << c.pending;
    }
}

// The left wing cut 3.0 out takes the fixed guns outside 2.95 and the
// trails hanging outside 2.75; the guns and trails further in stay.
TEST_F(PlaneBreakupTest, AWingCutTakesTheGunsAndTrailsOutsideTheBreak) {
    GAME_TESTING::RECORDING_PLANE_STATE_HOST host;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> hostInstalled{host};
    GAME_TESTING::RECORDING_SMOKE_SOURCES smoke;
    GAME_TESTING::SCOPED_INTERFACE<SMOKE_SOURCES> smokeInstalled{smoke};
    std::unique_ptr<PLANE> plane = Make();
    const VECTOR3 point{0, 0, 500.0f}, heading{0, 1, 0};
    plane->PlaceForStart(false, &point, &heading);  // in the world: the state checks follow it
    const PLANES::GUN_MANAGER& guns = plane->Guns();
    ASSERT_GE(guns.FixedCount(), 2) << "the fighter's wing guns";
    guns.FixedGun(0).position.x = -2.96f;
    guns.FixedGun(1).position.x = -2.9f;
    plane->effectPositions[FLIGHT::EffectIndex(FLIGHT::kLeftFire1)] = VECTOR3{-2.76f, 0.0f, 0.0f};
    plane->effectPositions[FLIGHT::EffectIndex(FLIGHT::kLeftLeak)] = VECTOR3{-2.74f, 0.0f, 0.0f};
    plane->stateFlags |= FLIGHT::kLeftFire1 | FLIGHT::kLeftLeak | FLIGHT::kRightFire1;
    plane->CheckState();
    ASSERT_EQ(smoke.Live().size(), 3u);
    plane->sectionValues[0] = -5.5f;
    plane->pendingSectionValues[0] = -3.0f;
    plane->pendingSectionMask = 0x1;
    plane->CommitDamage(0.0f, 0);
    EXPECT_TRUE(guns.FixedGun(0).IsDestroyed());
    EXPECT_FALSE(guns.FixedGun(1).IsDestroyed());
    EXPECT_EQ(plane->stateFlags & (FLIGHT::kLeftFire1 | FLIGHT::kLeftLeak | FLIGHT::kRightFire1),
              FLIGHT::kLeftLeak | FLIGHT::kRightFire1);
    plane->CheckState();
    EXPECT_EQ(smoke.Live().size(), 2u) << "the lost trail's source goes";
}

// The central fin marks itself in the second flag word; the fins-lost flag
// follows when no fin is left.
TEST_F(PlaneBreakupTest, TheCentralFinSetsItsSecondWordBitAndTheFinsLostFlagWhenNoneIsLeft) {
    struct CASE {
        int fins;
        std::uint32_t sideFinsGone;
        bool allLost;
    };
    for (const CASE c : {CASE{1, 0, true}, CASE{3, 0x1000, false}, CASE{3, 0x5000, true}}) {
        std::unique_ptr<PLANE> plane = Make();
        plane->HitGeometry().fins = c.fins;
        plane->lostPartsMask = c.sideFinsGone;
        plane->sectionValues[4] = 3.0f, plane->pendingSectionValues[4] = 1.6f;
        plane->pendingSectionMask = 0x10;
        plane->CommitDamage(0.0f, 0);
        EXPECT_EQ(plane->lostPartsMask & 0x2000u, 0x2000u) << c.fins;
        EXPECT_EQ((plane->stateFlags & 0x40000u) != 0, c.allLost) << c.fins << " " << c.sideFinsGone;
    }
}

// A twin-boom tail laid down comes off as two pieces, one boom each, the
// second 2 back and 2 aside, the first as far again.
TEST_F(PlaneBreakupTest, ATwinBoomTailLaidDownComesOffInTwoPieces) {
    models_.lo = {-5.0f, -4.4f, -0.2f};
    std::unique_ptr<PLANE> plane = Make();
    plane->HitGeometry().fuselages = 2;
    const std::size_t listed = PLANES::PlaneParts().size();
    plane->sectionValues[7] = -9.0f;
    plane->pendingSectionValues[7] = -2.0f;
    plane->pendingSectionMask = 0x80;
    plane->CommitDamage(0.0f, 1);
    ASSERT_EQ(PLANES::PlaneParts().size(), listed + 2);
    const PLN_PART& second = *PLANES::PlaneParts()[listed];
    const PLN_PART& first = *PLANES::PlaneParts()[listed + 1];
    EXPECT_FLOAT_EQ(second.Object()->localMatrix.m[3][0], 102.0f);
    EXPECT_FLOAT_EQ(second.Object()->localMatrix.m[3][1], 198.0f);
    EXPECT_FLOAT_EQ(first.Object()->localMatrix.m[3][0], 104.0f);
    EXPECT_FLOAT_EQ(first.Object()->localMatrix.m[3][1], 196.0f);
    EXPECT_NEAR(ModelMinX(*second.Object()), -5.0f, 1e-4f);
    EXPECT_NEAR(ModelMinX(*first.Object()), -0.1f, 1e-4f) << "the right boom's piece";
}

TEST_F(PlaneBreakupTest, FinSectionsFollowTheFinCount) {
    struct CASE {
        int fins;
        std::uint16_t cut;
    };
    for (const CASE c : {CASE{1, 0x10}, CASE{2, 0x60}, CASE{3, 0x70}}) {
        std::unique_ptr<PLANE> plane = Make();
        plane->HitGeometry().fins = c.fins;
        for (int s = 4; s <= 6; ++s) plane->sectionValues[s] = 3.0f, plane->pendingSectionValues[s] = 1.6f;
        plane->pendingSectionMask = 0x70;
        plane->CommitDamage(0.0f, 0);
        EXPECT_EQ(plane->brokenSectionMask & 0x70, c.cut) << c.fins;
    }
}

TEST_F(PlaneBreakupTest, AWholeBreakUpCutsEverySectionAtItsInnermostBreak) {
    std::unique_ptr<PLANE> plane = Make();
    plane->HitGeometry().fins = 1;
    for (int s = 0; s < 9; ++s) plane->sectionValues[s] = (s == 0 || s == 2 || s == 7) ? -9.0f : 9.0f;
    plane->BreakUp(0.0f, 0);
    EXPECT_EQ(plane->stateFlags & 0xE3B400E1u, 0xE3B400E1u);
    EXPECT_EQ(plane->ShadowController(), nullptr);
    EXPECT_EQ(plane->DrawController(), nullptr);
    // The fighter's last wing level starts 1.0 from the centre line.
    EXPECT_NEAR(plane->sectionValues[0], -1.0f, 1e-5f);
    EXPECT_NEAR(plane->sectionValues[1], 1.0f, 1e-5f);
    EXPECT_NEAR(ModelMinX(*plane->Model()), -1.0f, 1e-4f);
}

TEST_F(PlaneBreakupTest, ARestingBreakUpAtLowDetailLeavesTheModelWhole) {
    scene_.planeDetail = 1;
    std::unique_ptr<PLANE> plane = Make();
    const int made = PLANES::PlanePartCounts().made;
    plane->BreakUp(0.0f, 1);
    EXPECT_EQ(PLANES::PlanePartCounts().made, made);
    EXPECT_FLOAT_EQ(ModelMinX(*plane->Model()), -5.0f);
    EXPECT_EQ(plane->DrawController(), nullptr);
}

// The player's plane breaks up like any other; its repair for the next
// flight loads the model afresh, whole, where it stood, with its draw
// controller, and a second break-up cuts it again.
TEST_F(PlaneBreakupTest, ARepairLoadsABrokenUpPlayersModelAfresh) {
    auto plane = std::make_unique<PLANE>(table_, typeId_, true, false, 0);
    plane->Model()->SetLocalMatrix(At(100.0f, 200.0f, 500.0f));
    plane->BreakUp(0.0f, 0);
    ASSERT_NEAR(ModelMinX(*plane->Model()), -1.0f, 1e-4f);
    ASSERT_EQ(plane->DrawController(), nullptr);
    plane->Repair(1);
    EXPECT_FLOAT_EQ(ModelMinX(*plane->Model()), -5.0f);
    EXPECT_NE(plane->DrawController(), nullptr);
    EXPECT_FLOAT_EQ(plane->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(plane->GetPosition().z, 500.0f);
    EXPECT_EQ(plane->brokenSectionMask, 0);
    plane->BreakUp(0.0f, 0);
    EXPECT_NEAR(ModelMinX(*plane->Model()), -1.0f, 1e-4f);
    // An uncut plane's repair keeps the model it has.
    std::unique_ptr<PLANE> whole = Make();
    const OBJECT* model = whole->Model();
    whole->Repair(1);
    EXPECT_EQ(whole->Model(), model);
}

TEST_F(PlaneBreakupTest, AWreckTakesOverThePiecesOfItsPlane) {
    std::unique_ptr<PLANE> plane = Make();
    const std::size_t listed = PLANES::PlaneParts().size();
    PLANES::TRUP* wreck = PLANES::CreatePlaneWreck(*plane, false);
    ASSERT_NE(wreck, nullptr);
    EXPECT_GT(wreck->PartCount(), 0) << "the wings at least";
    // The wreck keeps what is left of the plane's model, resting on the ground.
    ASSERT_NE(wreck->Model(), nullptr);
    EXPECT_EQ(plane->Model(), nullptr);
    EXPECT_EQ(wreck->GetObjectType(), PLANES::TRUP::kObjectType);
    EXPECT_NEAR(ModelMinX(*wreck->Model()), -1.0f, 1e-4f) << "cut at the innermost wing break";
    EXPECT_FLOAT_EQ(wreck->Model()->localMatrix.m[3][2], wreck->Position().z);
    EXPECT_EQ(PLANES::PlaneParts().size(), listed) << "never in the mission's lists";
    PLANES::WreckRing().DeleteAllWrecks();
    PLANES::WreckRing().ClearWreckRing();
}

// A crashed plane coming apart is first set onto the ground by its model's
// lowest point (the box's underside, 0.2 below its centre).
TEST_F(PlaneBreakupTest, ACrashedPlaneComesApartSetOntoTheGroundByItsLowestPoint) {
    world_.ground = 30.0f;
    std::unique_ptr<PLANE> plane = Make();
    plane->worldPosition[1] = 500.0;
    ASSERT_NE(PLANES::CreatePlaneWreck(*plane, false), nullptr);
    EXPECT_NEAR(plane->worldPosition[1], 30.2, 1e-3);
    PLANES::WreckRing().DeleteAllWrecks();
    PLANES::WreckRing().ClearWreckRing();
}

// A wreck keeping its plane whole stands still: the plane's draw controller
// and key tracks leave the model, which the wreck still shows after the
// plane is gone.
TEST_F(PlaneBreakupTest, AWreckKeepingThePlaneWholeDropsThePlanesMotion) {
    std::unique_ptr<PLANE> plane = Make();
    OBJECT* model = plane->Model();
    // A moving key track (the position changes between its two keys).
    SCENE_TESTING::BYTES_ISTREAM keys(
        SCENE_TESTING::EncodeTrack('C', 'O', {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 1}}}) +
            SCENE_TESTING::EncodeTrack('C', 'C', {{0.0f, {0, 0, 0, 1}}}) +
            SCENE_TESTING::EncodeTrack('C', 'C', {{0.0f, {1, 1, 1, 0, 0, 0, 1}}}),
        {});
    OBJECT_ANIMATION track;
    track.Read(keys, false);
    model->children.First()->value->controllers.AddAttached(track, false, *model->children.First()->value);
    const auto count = [](OBJECT& root, const char* type) {
        OBJECT::CONTROLLERS found;
        root.CollectControllers(type, found);
        return found.Count();
    };
    ASSERT_EQ(count(*model, PLANES::PLANE_DRAW_CNTRL::kTypeName), 1);
    ASSERT_EQ(count(*model, OBJECT_ANIMATION::kTypeName), 1);
    PLANES::TRUP* wreck = PLANES::CreatePlaneWreck(*plane, true);
    ASSERT_NE(wreck, nullptr);
    ASSERT_EQ(wreck->Model(), model);
    EXPECT_EQ(count(*model, PLANES::PLANE_DRAW_CNTRL::kTypeName), 0);
    EXPECT_EQ(count(*model, OBJECT_ANIMATION::kTypeName), 0);
    plane.reset();
    model->ProcessControllers();
    EXPECT_TRUE(wreck->IsShown());
    PLANES::WreckRing().DeleteAllWrecks();
    PLANES::WreckRing().ClearWreckRing();
}

// ---- broken-off parts ----

class PlanePartTest : public ::testing::Test {
protected:
    void TearDown() override { PLANES::DeleteAllPlaneParts(); }
    static OBJECT* Box(const VECTOR3& lo, const VECTOR3& hi, const MATRIX4& at) {
        OBJECT* box = MakeBox(lo, hi);
        box->SetLocalMatrix(at);
        return box;
    }
    // Steps the part until it ends; answers the steps run (capped).
    static int RunToEnd(PLN_PART* part, int cap = 7000) {
        for (int i = 1; i <= cap; ++i)
            if (!part->Step()) {
                part->OnStepEnded();
                return i;
            }
        return -1;
    }
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> installed_{world_};
};

TEST_F(PlanePartTest, AFastImpactSettlesHalfBuriedAndEndsAMinuteLater) {
    world_.now = 1000;
    auto* part = new PLN_PART(Box({-1, -1, -0.2f}, {1, 1, 0.2f}, At(100, 200, 20)), {0, 0, -200}, {0, 0, 0},
                              0, 0.0f, 0.0f);
    int steps = 0;
    while (!part->Settled() && steps < 100) {
        ASSERT_TRUE(part->Step());
        ++steps;
    }
    ASSERT_TRUE(part->Settled());
    EXPECT_TRUE(part->OnGround());
    EXPECT_EQ(part->EndTime(), 61000u);
    // It stopped where it struck, its centre no higher than the ground.
    EXPECT_LE(part->Object()->localMatrix.m[3][2], 0.0f);
    EXPECT_GT(part->Object()->localMatrix.m[3][2], -4.0f);
    world_.now = 60999;
    EXPECT_TRUE(part->Step());
    world_.now = 61000;
    EXPECT_FALSE(part->Step());
    part->OnStepEnded();
}

TEST_F(PlanePartTest, APartOverWaterSplashesAndEnds) {
    world_.surface = 1;
    const int inWater = PLANES::PlanePartCounts().inWater;
    auto* part = new PLN_PART(Box({-1, -1, -0.2f}, {1, 1, 0.2f}, At(100, 200, 3)), {0, 0, -10}, {0, 0, 0}, 0,
                              0.1f, 0.1f);
    EXPECT_GT(RunToEnd(part), 0);
    EXPECT_EQ(PLANES::PlanePartCounts().inWater, inWater + 1);
}

TEST_F(PlanePartTest, LimitsEndAPart) {
    // A radius above 30 ends at the first step.
    auto* big =
        new PLN_PART(Box({-40, -1, -1}, {40, 1, 1}, At(100, 200, 300)), {0, 0, 0}, {0, 0, 0}, 0, 0.1f, 0.1f);
    EXPECT_EQ(RunToEnd(big), 1);
    // Still falling after 6000 steps.
    auto* falling = new PLN_PART(Box({-1, -1, -1}, {1, 1, 1}, At(100, 200, 300)), {0, 0, 0}, {0, 0, 0},
                                 -1.0e9f, 5.0f, 0.1f);
    EXPECT_EQ(RunToEnd(falling), PLN_PART::kMaxSteps + 1);
    // At the world origin: the object lost its place.
    auto* lost = new PLN_PART(Box({-1, -1, -1}, {1, 1, 1}, At(1, 1, 1)), {0, 0, 0}, {0, 0, 0}, 0, 0.1f, 0.1f);
    EXPECT_EQ(RunToEnd(lost), 1);
}

TEST_F(PlanePartTest, ASlowPieceOnItsSideTipsFlatAndSettles) {
    struct CASE {
        const char* name;
        VECTOR3 lo, hi;
        int flatRow;  // the row that ends along the ground normal
    };
    // Thin along y (face A), along z (face B) and along x (face C).
    const CASE cases[] = {{"A", {-1, -0.05f, -1}, {1, 0.05f, 1}, 1},
                          {"B", {-1, -1, -0.05f}, {1, 1, 0.05f}, 2},
                          {"C", {-0.05f, -1, -1}, {0.05f, 1, 1}, 0}};
    for (const CASE& c : cases) {
        // Tilted 50 degrees about the axis (1, 1, 0) so that no row is flat.
        MATRIX4 at;
        at.SetRotation(VECTOR3{0.70710678f, 0.70710678f, 0.0f}, 0.87f);
        at.m[3][0] = 100, at.m[3][1] = 200, at.m[3][2] = 1.0f;
        auto* part = new PLN_PART(Box(c.lo, c.hi, at), {0, 0, -1}, {0, 0, 0}, 0, 0.5f, 0.0f);
        int steps = 0;
        while (!part->Settled() && steps < 3000) {
            ASSERT_TRUE(part->Step()) << c.name << " at step " << steps;
            ++steps;
        }
        ASSERT_TRUE(part->Settled()) << c.name;
        const MATRIX4& m = part->Object()->localMatrix;
        const float s = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
        EXPECT_GT(std::fabs(m.m[c.flatRow][2]) / s, 0.99f) << c.name;
        part->OnStepEnded();
    }
}

}  // namespace
