// The models the plane's draw controller hangs on a plane model: the
// muzzle fire under each fixed gun's muzzles, sized by calibre and shown
// while the gun fires, and the stores on the ordnance stations, in step
// with the plane's loads. On a model built in code with the ids.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "base/testing/scoped_interface.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/testing/fake_plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace {

using GAME_TESTING::FAKE_PLANE_KEPT_MODELS;
using PLANES::PLOAD::kBomb;
using PLANES::PLOAD::kDropTank;
using PLANES::PLOAD::kRocket;

class FIXED_SOURCE : public PLANES::PLANE_DRAW_SOURCE {
public:
    void ReadDrawState(PLANES::PLANE_DRAW_STATE& state) const override { state = value; }
    void ReadDrawSetup(PLANES::PLANE_DRAW_SETUP& out) const override { out = setup; }
    PLANES::PLANE_DRAW_STATE value;
    PLANES::PLANE_DRAW_SETUP setup;
};

// One node under the root for each id.
OBJECT* ModelWith(std::initializer_list<int> ids) {
    OBJECT* root = NewSceneObject(OBJECT());
    for (int id : ids) {
        OBJECT node;
        node.id = id;
        root->AddChild(node);
    }
    return root;
}

class HungModels : public testing::Test {
protected:
    void Attach(std::initializer_list<int> ids) {
        model_.reset(ModelWith(ids));
        auto* node = model_->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source_), false, *model_);
        ASSERT_NE(node, nullptr);
        draw_ = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
        source_.value.payload = &payload_;
    }
    void SetGuns(std::initializer_list<PLANES::PLANE_DRAW_GUN> guns) {
        source_.setup.fixedGuns = 0;
        for (const PLANES::PLANE_DRAW_GUN& gun : guns) source_.setup.guns[source_.setup.fixedGuns++] = gun;
    }
    void Frame() {
        source_.value.time += 0.02f;
        draw_->Process(*model_);
    }
    OBJECT& Station(int id) const {
        OBJECT::OBJECTS found;
        model_->CollectById(id, found);
        return *found[0];
    }
    // The id of the store hanging on the station, -1 for none.
    int Hanging(int id) const {
        for (OBJECT* child : Station(id).children) return child->id;
        return -1;
    }

    FAKE_PLANE_KEPT_MODELS kept_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_KEPT_MODELS> keptInstalled_{kept_};
    FIXED_SOURCE source_;
    PLANES::PLANE_PAYLOAD payload_;
    OBJECT_HOLDER model_;
    PLANES::PLANE_DRAW_CNTRL* draw_ = nullptr;
};

TEST_F(HungModels, EachFixedGunsMuzzleCarriesFireSizedByItsCalibre) {
    SetGuns({{1, 0.03f}, {2, 0.02f}, {3, 0.015f}, {4, 0.01f}});
    Attach({130, 131, 131, 132, 133});
    const int sizes[] = {3, 2, 1, 0};
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        const auto& fire = draw_->GunFire(g);
        ASSERT_EQ(fire.Count(), g == 2 ? 2 : 1) << "one model under each muzzle node";
        EXPECT_EQ(fire[0]->id, FAKE_PLANE_KEPT_MODELS::kFireId + sizes[g - 1]);
        EXPECT_TRUE(fire[0]->IsHidden());
        EXPECT_TRUE(draw_->Nodes(129 + g).IsEmpty()) << "the muzzles are not moved otherwise";
    }
}

TEST_F(HungModels, AGunsFireShowsWhileItsBitIsSetAndNotOnceThePlaneIsDown) {
    SetGuns({{1, 0.0127f}, {2, 0.02f}, {3, 0.0127f}, {4, 0.02f}});
    Attach({130, 131, 132, 133});
    struct STEP {
        std::uint32_t fired;
        int flightState;
        bool shown[4];
    };
    const STEP steps[] = {
        {0x5, 1, {true, false, true, false}},
        {0x6, 1, {false, true, true, false}},
        {0x0, 1, {false, false, false, false}},
        {0xf, 3, {false, false, false, false}},  // crashed: no fire at all
    };
    for (const STEP& step : steps) {
        source_.value.firedGuns = step.fired;
        source_.value.flightState = step.flightState;
        Frame();
        for (int g = 1; g <= 4; ++g)
            EXPECT_EQ(!draw_->GunFire(g)[0]->IsHidden(), step.shown[g - 1]) << step.fired << " gun " << g;
    }
    EXPECT_EQ(draw_->FireFrames(), 2);
    // A dead pilot's guns show none either.
    source_.value.flightState = 1;
    source_.value.stateFlags = 0x01;
    Frame();
    EXPECT_TRUE(draw_->GunFire(1)[0]->IsHidden());
}

// A turret's barrels carry fire under the muzzle ids from its first one
// (170 to 172 become 173 to 175), shown while its gun fires; a description
// without an elevating part hangs none.
TEST_F(HungModels, TurretBarrelsCarryFireShownWhileTheirGunFires) {
    source_.setup.turretCount = 3;
    source_.setup.turrets[0] = {5, 160, 170, 2, 0.0127f};
    source_.setup.turrets[1] = {6, 161, 150, 1, 0.02f};
    source_.setup.turrets[2] = {7, 0, 151, 1, 0.02f};
    Attach({160, 161, 170, 171, 173, 174, 150, 151});
    ASSERT_EQ(draw_->TurretFire(0).Count(), 2);
    EXPECT_EQ(draw_->TurretFire(0)[0]->parent->id, 173);
    EXPECT_EQ(draw_->TurretFire(0)[1]->parent->id, 174);
    ASSERT_EQ(draw_->TurretFire(1).Count(), 1);
    EXPECT_EQ(draw_->TurretFire(1)[0]->id, FAKE_PLANE_KEPT_MODELS::kFireId + 2);
    EXPECT_TRUE(draw_->TurretFire(2).IsEmpty());
    source_.value.turretsFiring = 0x2;
    Frame();
    EXPECT_TRUE(draw_->TurretFire(0)[0]->IsHidden());
    EXPECT_FALSE(draw_->TurretFire(1)[0]->IsHidden());
    source_.value.turretsFiring = 0x1;
    Frame();
    EXPECT_FALSE(draw_->TurretFire(0)[1]->IsHidden());
    EXPECT_TRUE(draw_->TurretFire(1)[0]->IsHidden());
    source_.value.flightState = 3;
    Frame();
    EXPECT_TRUE(draw_->TurretFire(0)[0]->IsHidden());
}

// A two-part turret turns its gun in elevation and its ring in azimuth
// from the rest direction; a one-part turret takes both turns on its gun;
// an aim that gives no finite angle leaves that angle at 0.
TEST_F(HungModels, TurretsTurnFromTheirRestDirectionToTheGunsAim) {
    source_.setup.turretCount = 2;
    source_.setup.turrets[0] = {5, 160, 150, 1, 0.0127f, 161, {0.0f, -1.0f, 0.0f}};
    source_.setup.turrets[1] = {6, 162, 151, 1, 0.0127f, 0, {0.0f, 1.0f, 0.0f}};
    Attach({160, 161, 162, 150, 151});
    ASSERT_NE(draw_->FindTurret(5), nullptr);
    EXPECT_TRUE(draw_->FindTurret(5)->twoParts);
    EXPECT_FALSE(draw_->FindTurret(6)->twoParts);
    EXPECT_EQ(draw_->FindTurret(7), nullptr);
    EXPECT_EQ(draw_->FindTurret(6), draw_->FindTurret(6)) << "the cached answer";
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // The two-part turret rests backwards: its gun rises about -x, so its
    // turn about x is the elevation's opposite.
    struct AIM {
        float d[3];
        float elevation, azimuth;  // expected about x and z for the two-part turret
    };
    const AIM aims[] = {
        {{0.0f, -c, s}, -0.5f, 0.0f},       // up, straight back
        {{c, 0.0f, s}, -0.5f, 1.5707964f},  // up, to the right
        {{0.0f, -1.0f, 2.0f}, 0.0f, 0.0f},  // no elevation angle
        {{NAN, NAN, 0.0f}, 0.0f, 0.0f},     // no angle at all
    };
    for (const AIM& aim : aims) {
        SCOPED_TRACE(aim.d[0]);
        for (int k = 0; k < 3; ++k) source_.value.turretAim[0][k] = aim.d[k];
        Frame();
        MATRIX4 expected;
        expected.SetRotationX(aim.elevation);
        const OBJECT& gun = *draw_->FindTurret(5)->elevating[0];
        const OBJECT& ring = *draw_->FindTurret(5)->traversing[0];
        EXPECT_NEAR(gun.localMatrix.m[1][2], expected.m[1][2], 1e-5f);
        EXPECT_NEAR(gun.localMatrix.m[1][1], expected.m[1][1], 1e-5f);
        expected.SetRotationZ(aim.azimuth);
        EXPECT_NEAR(ring.localMatrix.m[0][1], expected.m[0][1], 1e-5f);
        EXPECT_NEAR(ring.localMatrix.m[0][0], expected.m[0][0], 1e-5f);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(gun.localMatrix.m[r][k]));
        // A barrel along the rest direction, turned by the gun and then the
        // ring, points along a finite aim.
        if (std::isfinite(aim.d[0]) && aim.d[2] < 1.0f) {
            const float barrel[3] = {0.0f, -1.0f, 0.0f};
            float g[3], w[3];
            for (int k = 0; k < 3; ++k) g[k] = barrel[1] * gun.localMatrix.m[1][k];
            for (int k = 0; k < 3; ++k)
                w[k] = g[0] * ring.localMatrix.m[0][k] + g[1] * ring.localMatrix.m[1][k] +
                       g[2] * ring.localMatrix.m[2][k];
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], aim.d[k], 1e-5f) << k;
        }
    }
    // A one-part turret resting backwards rises as well: aimed up and back,
    // its gun's backward axis follows the aim.
    source_.setup.turrets[1].rest[1] = -1.0f;
    Attach({160, 161, 162, 150, 151});
    const float back[3] = {0.0f, -c, s};
    for (int k = 0; k < 3; ++k) source_.value.turretAim[1][k] = back[k];
    Frame();
    const MATRIX4& b = draw_->FindTurret(6)->elevating[0]->localMatrix;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(-b.m[1][k], back[k], 1e-5f) << k;
    source_.setup.turrets[1].rest[1] = 1.0f;
    Attach({160, 161, 162, 150, 151});
    // One part: its forward axis follows the aim (up and to the left).
    const float aim[3] = {-c, 0.0f, s};
    for (int k = 0; k < 3; ++k) source_.value.turretAim[1][k] = aim[k];
    Frame();
    const MATRIX4& m = draw_->FindTurret(6)->elevating[0]->localMatrix;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[1][k], aim[k], 1e-5f) << k;
}

// A cloned controller keeps its turrets' copies; the attach that follows
// binds them to the copy's nodes.
TEST_F(HungModels, AClonedControllerAimsTheCopysTurret) {
    source_.setup.turretCount = 1;
    source_.setup.turrets[0] = {5, 160, 150, 1, 0.0127f, 0, {0.0f, 1.0f, 0.0f}};
    Attach({160, 150});
    std::unique_ptr<OBJECT_CONTROLLER> clone(draw_->Clone());
    auto* copied = static_cast<PLANES::PLANE_DRAW_CNTRL*>(clone.get());
    ASSERT_NE(copied->FindTurret(5), nullptr);
    EXPECT_EQ(copied->Process(*model_), 0) << "no model before its attach";
    OBJECT_HOLDER copy(NewSceneObject(*model_));
    OBJECT::CONTROLLERS found;
    copy->CollectControllers(PLANES::PLANE_DRAW_CNTRL::kTypeName, found);
    ASSERT_EQ(found.Count(), 1);
    auto* attached = static_cast<PLANES::PLANE_DRAW_CNTRL*>(found[0]);
    OBJECT::OBJECTS gun;
    copy->CollectById(160, gun);
    ASSERT_EQ(attached->FindTurret(5)->elevating.Count(), 1);
    EXPECT_EQ(attached->FindTurret(5)->elevating[0], gun[0]);
    source_.value.turretAim[0][0] = 1.0f;
    attached->Process(*copy);
    EXPECT_NEAR(gun[0]->localMatrix.m[1][0], 1.0f, 1e-5f);
    copy->controllers.RemoveAll(*copy);
}

TEST_F(HungModels, AGunNumberBeyondTheFixedGunsHangsNoFire) {
    SetGuns({{1, 0.0127f}, {4, 0.0127f}});
    Attach({130, 133});
    EXPECT_EQ(draw_->GunFire(1).Count(), 1);
    EXPECT_TRUE(draw_->GunFire(4).IsEmpty());
    EXPECT_EQ(draw_->Nodes(133).Count(), 1) << "left as it is";
}

TEST_F(HungModels, FireThatWentWithARemovedPartIsForgotten) {
    SetGuns({{1, 0.0127f}, {2, 0.0127f}});
    model_.reset(ModelWith({8, 131}));
    OBJECT::OBJECTS part;
    model_->CollectById(8, part);
    OBJECT muzzle;
    muzzle.id = 130;
    part[0]->AddChild(muzzle);  // gun 1's muzzle on the bail-out parts
    auto* node = model_->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source_), false, *model_);
    draw_ = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
    ASSERT_EQ(draw_->GunFire(1).Count(), 1);
    draw_->RemoveNodes(8, 2);
    EXPECT_TRUE(draw_->GunFire(1).IsEmpty());
    EXPECT_EQ(draw_->GunFire(2).Count(), 1);
    source_.value.firedGuns = 0x3;
    Frame();
    EXPECT_FALSE(draw_->GunFire(2)[0]->IsHidden());
}

TEST_F(HungModels, NoKeptFireModelsHangNothing) {
    kept_.fire = false;
    SetGuns({{1, 0.0127f}});
    Attach({130});
    EXPECT_TRUE(draw_->GunFire(1).IsEmpty());
    source_.value.firedGuns = 1;
    Frame();
    EXPECT_EQ(draw_->FireFrames(), 0);
}

TEST_F(HungModels, StoresHangOnTheirStationsAndGoWhenReleased) {
    Attach({180, 181, 177, 220, 221, 222, 223});
    for (int id : {180, 181, 177, 220}) EXPECT_TRUE(Station(id).IsHidden()) << "empty stations start off";
    payload_.groups[0].bombs[0] = payload_.groups[0].bombs[1] = PLANES::PLOAD::Set(kBomb, 1, 1);
    payload_.groups[1].dropTank = PLANES::PLOAD::Set(kDropTank, 2, 5);
    for (int k = 0; k < 2; ++k) payload_.groups[2].rockets[k] = PLANES::PLOAD::Set(kRocket, 1, 1);
    Frame();
    EXPECT_EQ(Hanging(180), FAKE_PLANE_KEPT_MODELS::StoreId(kBomb, 1, 1));
    EXPECT_EQ(Hanging(181), FAKE_PLANE_KEPT_MODELS::StoreId(kBomb, 1, 1));
    EXPECT_EQ(Hanging(177), FAKE_PLANE_KEPT_MODELS::StoreId(kDropTank, 2, 5));
    EXPECT_EQ(Hanging(220), FAKE_PLANE_KEPT_MODELS::StoreId(kRocket, 1, 1));
    EXPECT_EQ(Hanging(222), -1);
    // A rack with a rocket shows all its rails.
    for (int id : {180, 181, 177, 220, 221, 222, 223}) EXPECT_FALSE(Station(id).IsHidden()) << id;
    EXPECT_EQ(draw_->StoresHanging(), 5);
    // Released: the model goes, the station stays.
    payload_.groups[0].bombs[1] = PLANES::PLOAD::kEmpty;
    payload_.groups[2].rockets[1] = PLANES::PLOAD::kEmpty;
    Frame();
    EXPECT_EQ(Hanging(181), -1);
    EXPECT_EQ(Hanging(221), -1);
    EXPECT_FALSE(Station(181).IsHidden());
    EXPECT_FALSE(Station(221).IsHidden());
    EXPECT_EQ(draw_->StoresHanging(), 3);
    EXPECT_EQ(draw_->StoresHung(), 5);
}

TEST_F(HungModels, InTheArmingPreviewAnEmptiedStationIsHidden) {
    Attach({180});
    source_.value.armingPreview = true;
    payload_.groups[0].bombs[0] = PLANES::PLOAD::Set(kBomb, 2, 0);
    Frame();
    EXPECT_FALSE(Station(180).IsHidden());
    payload_.groups[0].bombs[0] = PLANES::PLOAD::kEmpty;
    Frame();
    EXPECT_TRUE(Station(180).IsHidden());
}

TEST_F(HungModels, OnSharedStationsBombsHideTheTankStationAndATankTheBombStations) {
    Attach({175, 180, 181, 182});
    source_.value.sharedStations = true;
    payload_.groups[0].dropTank = PLANES::PLOAD::Set(kDropTank, 1, 0);
    Frame();
    EXPECT_FALSE(Station(175).IsHidden());
    for (int id : {180, 181, 182}) EXPECT_TRUE(Station(id).IsHidden()) << id;
    // Rearmed with bombs: the tank goes with its station, the bombs show.
    payload_.groups[0].dropTank = PLANES::PLOAD::kEmpty;
    payload_.groups[0].bombs[0] = payload_.groups[0].bombs[1] = PLANES::PLOAD::Set(kBomb, 1, 0);
    Frame();
    EXPECT_TRUE(Station(175).IsHidden());
    EXPECT_EQ(Hanging(175), -1);
    EXPECT_FALSE(Station(180).IsHidden());
    EXPECT_FALSE(Station(181).IsHidden());
    EXPECT_TRUE(Station(182).IsHidden()) << "no bomb on it";
}

TEST_F(HungModels, AFarPlaneHangsNoStoresUntilItComesNear) {
    Attach({180});
    payload_.groups[0].bombs[0] = PLANES::PLOAD::Set(kBomb, 1, 0);
    source_.value.viewDistance = 800.0f;
    Frame();
    EXPECT_EQ(Hanging(180), -1);
    source_.value.viewDistance = 100.0f;
    Frame();
    EXPECT_NE(Hanging(180), -1);
}

// A muzzle's or a station's own parts (a barrel, a pylon) are not taken
// for hung copies: the fire hangs beside the barrel, and a released store
// leaves the pylon.
TEST_F(HungModels, AMuzzlesAndAStationsOwnPartsStay) {
    SetGuns({{1, 0.0127f}});
    model_.reset(ModelWith({130, 180}));
    for (int id : {130, 180}) {
        OBJECT part;
        part.id = -1;
        Station(id).AddChild(part);
    }
    auto* node = model_->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source_), false, *model_);
    draw_ = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
    source_.value.payload = &payload_;
    ASSERT_EQ(draw_->GunFire(1).Count(), 1);
    EXPECT_EQ(draw_->GunFire(1)[0]->id, FAKE_PLANE_KEPT_MODELS::kFireId + 1);
    EXPECT_EQ(Station(130).GetChildCount(), 2);
    EXPECT_EQ(Station(180).GetChildCount(), 1);
    payload_.groups[0].bombs[0] = PLANES::PLOAD::Set(kBomb, 1, 0);
    Frame();
    EXPECT_EQ(Station(180).GetChildCount(), 2);
    payload_.groups[0].bombs[0] = PLANES::PLOAD::kEmpty;
    Frame();
    EXPECT_EQ(Station(180).GetChildCount(), 1);
}

TEST_F(HungModels, ARefreshHangsTheStoresOfAFarPlane) {
    Attach({180});
    payload_.groups[0].bombs[0] = PLANES::PLOAD::Set(kBomb, 1, 0);
    source_.value.viewDistance = 2000.0f;
    draw_->RefreshAll();
    EXPECT_NE(Hanging(180), -1);
}

TEST_F(HungModels, ACopiedModelKeepsOneFireAndOneStoreAtEachPlace) {
    SetGuns({{1, 0.0127f}});
    Attach({130, 180});
    payload_.groups[0].bombs[0] = PLANES::PLOAD::Set(kBomb, 1, 0);
    Frame();
    OBJECT_HOLDER copy(NewSceneObject(*model_));
    OBJECT::CONTROLLERS found;
    copy->CollectControllers(PLANES::PLANE_DRAW_CNTRL::kTypeName, found);
    ASSERT_EQ(found.Count(), 1);
    auto* copied = static_cast<PLANES::PLANE_DRAW_CNTRL*>(found[0]);
    copied->Process(*copy);
    OBJECT::OBJECTS muzzle, station;
    copy->CollectById(130, muzzle);
    copy->CollectById(180, station);
    EXPECT_EQ(muzzle[0]->GetChildCount(), 1);
    EXPECT_EQ(copied->GunFire(1).Count(), 1);
    EXPECT_EQ(station[0]->GetChildCount(), 1);
    copy->controllers.RemoveAll(*copy);
}

}  // namespace
