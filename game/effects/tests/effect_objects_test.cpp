// Effects as scene objects on a fake clock and the recording renderer: the
// carriers' and hosts' controllers, the transparency rule and the scene's
// draws that follow it, the draws a system hands to the renderer, and the
// smoke sources of game objects in a fake world's scene list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/effect_table.h"
#include "effects/particle_effects.h"
#include "effects/particle_objects.h"
#include "effects/smoke_sources.h"
#include "effects/stream_drawing.h"
#include "effects_test_support.h"
#include "render/shaders/render_pass.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "world/objects/interface_object.h"

namespace {

using EFFECTS_TESTING::FakeNow;

// Describe stores under this id unless a test passes another. Describing the same id again
// replaces the earlier description, which the hit-effect test relies on when it loops over two
// texts.
constexpr int kFixtureId = 40;

using EFFECTS_TESTING::FAKE_OBJECT_WORLD;

// Gives a test the recording renderer, the fake clock at 100000 and a fake world that is current
// for as long as the test runs. The world is a member, so it outlives TearDown, and the pointer to
// it is withdrawn before it is destroyed.
class EffectObjects : public EFFECTS_TESTING::RENDERED {
protected:
    void SetUp() override {
        RENDERED::SetUp();
        OBJECT_WORLD::SetCurrent(&world);
    }
    void TearDown() override {
        OBJECT_WORLD::SetCurrent(nullptr);
        // The descriptions go while the renderer still exists, because the base TearDown drops the
        // effect textures and shuts the renderer down.
        EFFECTS::FreeParticleEffects();
        RENDERED::TearDown();
    }
    // The effect of the description text under the fixture's id.
    void Describe(const std::string& text, int id = kFixtureId) {
        EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
        // A failed ASSERT in a helper leaves only the helper. The test itself would carry on with
        // nothing stored under the id, so a bad fixture text shows up as this failure followed by
        // later ones.
        ASSERT_EQ(EFFECTS_TESTING::Read(text, d), "");
        EFFECTS::SetParticleDescription(id, std::move(d));
    }
    FAKE_OBJECT_WORLD world;
};

// Runs the object's first controller by hand, which must exist. The tests read 1 as "keep the
// object" and 0 as "this effect is over".
int Process(OBJECT& object) {
    return object.controllers.First()->value->Process(object);
}

// The scene's draw of the render object at its world matrix.
void Draw(OBJECT& object) {
    auto* render = dynamic_cast<EFFECTS::VEX_R_PARTICLE_SYSTEM*>(object.robject);
    ASSERT_NE(render, nullptr);
    object.GetWorldMatrix(render->worldMatrix);
    render->secondCacheFlag = 0;
    render->Render();
}

// Draws every 40 ms for the time.
void DrawFor(OBJECT& object, int ms) {
    // The clock moves before each draw, so a system drawn just before the call gets a full 40 ms
    // step on the first pass. Times that are no multiple of 40 round up: 200 gives five draws, 50
    // gives two.
    for (int t = 0; t < ms; t += 40) {
        FakeNow() += 40;
        Draw(object);
    }
}

TEST_F(EffectObjects, AnEffectWithoutStreamsGoesAtItsControllersFirstRun) {
    Describe("");
    OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(kFixtureId, 0));
    ASSERT_NE(carrier, nullptr);
    EXPECT_STREQ(carrier->robject->GetTypeName().c_str(), "VEX_R_PS");
    EXPECT_STREQ(carrier->controllers.First()->value->GetTypeName().c_str(), "C_VEX_PS");
    // With no stream there is nothing to wait for, so the very first run already answers 0,
    // without the clock having moved or anything having been drawn.
    EXPECT_EQ(Process(*carrier), 0);
    // An id without a description makes nothing.
    EXPECT_EQ(EFFECTS::CreateParticleSystemObject(3, 0), nullptr);
    // The spawn reports failure as 0 and must leave the parent untouched, which the child count
    // below confirms.
    EXPECT_EQ(EFFECTS::SpawnParticleEffect(3, carrier.get(), VECTOR3{0, 0, 0}, 0), 0);
    EXPECT_EQ(carrier->GetChildCount(), 0);
}

TEST_F(EffectObjects, ACarrierLastsItsDurationOrWhileEndlessWhileAlive) {
    Describe(EFFECTS_TESTING::OneStream(""));  // life 1 + period 1: 2000 ms
    OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(kFixtureId, 0));
    EXPECT_EQ(Process(*carrier), 1);
    // The limit is inclusive: at exactly 2000 ms the carrier is still kept, and it goes at 2001.
    // Nothing is drawn in this test, so the controller judges by the clock and not by steps the
    // streams have taken.
    FakeNow() += 2000;
    EXPECT_EQ(Process(*carrier), 1);
    FakeNow() += 1;
    EXPECT_EQ(Process(*carrier), 0);
}

TEST_F(EffectObjects, TwoSpawnsShareOneHostAndRewindingRemovesTheEffects) {
    Describe(EFFECTS_TESTING::OneStream(""));
    OBJECT_HOLDER parent(NewSceneObject(OBJECT()));
    EFFECTS::SpawnParticleEffect(kFixtureId, parent.get(), VECTOR3{1, 2, 3}, 0);
    EFFECTS::SpawnParticleEffect(kFixtureId, parent.get(), VECTOR3{0, 0, 0}, 0);
    // The second spawn has to find the host that the first one put on the parent. A host for each
    // spawn would give two controllers here, while records and children count two either way.
    ASSERT_EQ(parent->controllers.Count(), 1);
    auto* host = dynamic_cast<EFFECTS::VEX_PS_HOST_CONTROLLER*>(parent->controllers.First()->value);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetTypeId(), 444222);
    EXPECT_EQ(host->Records().size(), 2u);
    EXPECT_EQ(parent->GetChildCount(), 2);
    // The makers count the running effects, not a model's own parts.
    EFFECTS::GAME_SMOKE_SOURCES smoke;
    EFFECTS::PARTICLE_EFFECTS makers(smoke);
    EXPECT_EQ(makers.RunningHitEffects(*parent), 2);
    OBJECT_HOLDER withParts(NewSceneObject(OBJECT()));
    // A plain child was not spawned as an effect and has no host watching it, so a count taken
    // from the number of children would wrongly give 1 here.
    withParts->AdoptChild(new OBJECT());
    EXPECT_EQ(makers.RunningHitEffects(*withParts), 0);
    // Row 3 of a matrix holds the translation, so this is the y of the first spawn's point {1, 2,
    // 3}. It also shows that the children keep the order of spawning.
    EXPECT_EQ(parent->children.First()->value->localMatrix.m[3][1], 2.0f);
    // A clone watches nothing.
    std::unique_ptr<OBJECT_CONTROLLER> clone(host->Clone());
    EXPECT_TRUE(static_cast<EFFECTS::VEX_PS_HOST_CONTROLLER&>(*clone).Records().empty());
    EXPECT_EQ(host->Process(*parent), 1);
    FakeNow() -= 100;  // a film rewound
    // Time running backwards removes both effects and their records, yet the host still answers 1
    // and so stays on the parent with an empty list.
    EXPECT_EQ(host->Process(*parent), 1);
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_TRUE(host->Records().empty());
    EXPECT_EQ(makers.RunningHitEffects(*parent), 0);
}

// A hit's effect goes on the model at the hit point, made with size 30:
// its smoke stream generates for 30 s in place of the description's
// period (life 1 + 30 s), its other streams keep theirs.
TEST_F(EffectObjects, AHitEffectRunsAtTheHitPointWithSizeThirty) {
    struct CASE {
        const char* extra;
        int duration;
    };
    // Each pass replaces the description and builds a new model, so the counts of one child and
    // one running effect are not raised by the pass before. The durations are 1 + 30 s for the
    // smoke stream and 1 + 1 s for the plain one.
    for (const CASE& c : {CASE{"IsSmoke YES\n", 31000}, CASE{"", 2000}}) {
        SCOPED_TRACE(c.extra);
        Describe(EFFECTS_TESTING::OneStream(c.extra));
        OBJECT_HOLDER model(NewSceneObject(OBJECT()));
        EFFECTS::GAME_SMOKE_SOURCES smoke;
        EFFECTS::PARTICLE_EFFECTS makers(smoke);
        makers.PutHitEffect(*model, kFixtureId, VECTOR3{1.5f, -2, 3});
        ASSERT_EQ(model->GetChildCount(), 1);
        const OBJECT& effect = *model->children.First()->value;
        EXPECT_EQ(effect.localMatrix.m[3][0], 1.5f);
        EXPECT_EQ(effect.localMatrix.m[3][1], -2.0f);
        EXPECT_EQ(effect.localMatrix.m[3][2], 3.0f);
        const auto* render = dynamic_cast<const EFFECTS::VEX_R_PARTICLE_SYSTEM*>(effect.robject);
        ASSERT_NE(render, nullptr);
        ASSERT_NE(render->Instance(), nullptr);
        EXPECT_EQ(render->Instance()->GetDuration(), c.duration);
        EXPECT_EQ(makers.RunningHitEffects(*model), 1);
    }
}

TEST_F(EffectObjects, NearerThanTheSquareRootOfOneAndAHalfFarDistancesIsTransparent) {
    EFFECTS::VEX_R_PARTICLE_SYSTEM render;
    // The limit is sqrt(1.5) x 1000, about 1224.7. In squares, 1200 gives 1.44 million, below 1.5
    // million, and is transparent; 1300 gives 1.69 million and is not.
    render.worldMatrix.m[3][0] = 1200;
    EXPECT_EQ(render.GetTransparency(VECTOR3{0, 0, 0}, 1000), 1);
    render.worldMatrix.m[3][0] = 1300;
    EXPECT_EQ(render.GetTransparency(VECTOR3{0, 0, 0}, 1000), 0);
}

// In a scene a system is drawn, and so advances, only while it lies within
// sqrt(1.5) far distances of the camera: one 500 ahead of a camera with a
// far distance of 1000 runs, one 5000 ahead keeps its particles' time until
// the camera comes back within range.
TEST_F(EffectObjects, ASystemBeyondOneAndAHalfFarDistancesSquaredNeitherAdvancesNorDraws) {
    Describe(EFFECTS_TESTING::OneStream(""));  // 2000 ms
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 1.0f;
    parameters->farDistance = 1000.0f;
    parameters->ownSettings = 1;
    OBJECT_HOLDER camera(new OBJECT(MATRIX4::Identity));
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    // Puts a carrier on the z axis. The camera starts at the origin with an identity matrix and
    // looks along negative z, so -500 is 500 ahead of it.
    const auto placed = [](float z) {
        OBJECT* carrier = EFFECTS::CreateParticleSystemObject(kFixtureId, 0);
        MATRIX4 m = MATRIX4::Identity;
        m.m[3][2] = z;
        carrier->SetLocalMatrix(m);
        return carrier;
    };
    OBJECT_HOLDER nearSystem(placed(-500.0f)), farSystem(placed(-5000.0f));
    // The time of a stream's last step stands still when its system is not drawn, so it tells a
    // waiting system from a running one. The cast holds because the fixture text describes a
    // PARTICLES stream.
    const auto stepTime = [](const OBJECT& carrier) {
        return static_cast<const EFFECTS::PARTICLES_STREAM&>(*EFFECTS::SystemOf(carrier)->Streams()[0])
            .LastStepTime();
    };
    SCENE scene;
    for (OBJECT* o : {camera.get(), nearSystem.get(), farSystem.get()}) scene.AddObject(o);
    const auto frames = [&](int count) {
        // The log is cleared first, so the result counts only the draws of these frames. Each
        // frame moves the clock by one 40 ms step.
        RENDER_TESTING::CallLog().Clear();
        for (int i = 0; i < count; ++i) {
            FakeNow() += 40;
            scene.Render(0);
        }
        return RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size();
    };
    // A stream's first update only sets its times and emits nothing. These frames get the near
    // system past that, so that each of the next five has a particle to draw.
    frames(2);
    const std::int32_t farBefore = stepTime(*farSystem);
    EXPECT_EQ(frames(5), 5u);  // the near system's one stream a frame
    EXPECT_EQ(stepTime(*nearSystem), static_cast<std::int32_t>(FakeNow()));
    EXPECT_EQ(stepTime(*farSystem), farBefore);
    // The camera 4500 on: the far system runs on again, the near one waits.
    MATRIX4 on = MATRIX4::Identity;
    // From z = -4500 the far system at -5000 is 500 away and the near one at -500 is 4000 away, so
    // the two change roles against the limit of about 1224.7.
    on.m[3][2] = -4500.0f;
    camera->SetLocalMatrix(on);
    // One frame goes uncounted, for the same reason as the first two: the far system has to get
    // its times set before every frame can be expected to draw.
    frames(1);
    const std::int32_t nearBefore = stepTime(*nearSystem);
    EXPECT_EQ(frames(5), 5u);
    EXPECT_EQ(stepTime(*farSystem), static_cast<std::int32_t>(FakeNow()));
    EXPECT_EQ(stepTime(*nearSystem), nearBefore);
    // The holders keep these objects beyond the scene, which is declared after them and so
    // destroyed first. They are taken out before that happens.
    for (OBJECT* o : {camera.get(), nearSystem.get(), farSystem.get()}) scene.RemoveObject(o);
}

TEST_F(EffectObjects, EachLiveStreamDrawsSixVerticesAParticleWithItsBlending) {
    Describe(EFFECTS_TESTING::OneStream("") +
             "[Stream pattern]\nNumber 2\nStreamType PARTICLES\nBeginGenerate 0 0\n"
             "GenerationPeriod 0.04\nBirthRate 50\nParticleLife 0.04 0.04\nSizeOriginal 1 1\n"
             "SizeModifier {0 1}\nDiffuseSteps {0 1 1 1 1}\nTextureName fx_puff.tga\nIsAddOperation NO\n"
             "[Stream]\nEmitter 1\nStreamPattern 2\n");
    OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(kFixtureId, 0));
    EFFECTS::PARTICLE_SYSTEM_INSTANCE& system = *EFFECTS::SystemOf(*carrier);
    ASSERT_EQ(system.Streams().size(), 2u);
    // Reads the blend factors from the first pass of a stream's shader. IsAddOperation changes
    // only the destination factor, 2 for YES and 6 for NO, while the source factor is 5 for both.
    const auto blend = [&](int i) {
        const RENDER::PASS& pass =
            *system.Streams()[static_cast<std::size_t>(i)]->Drawing()->shader->passes[0];
        return std::pair<int, int>(pass.sourceBlend, pass.destinationBlend);
    };
    EXPECT_EQ(blend(0), (std::pair<int, int>(5, 2)));  // additive
    EXPECT_EQ(blend(1), (std::pair<int, int>(5, 6)));
    Draw(*carrier);  // times only
    FakeNow() += 40;
    RENDER_TESTING::CallLog().Clear();
    Draw(*carrier);
    // In 40 ms the first stream emits 25 x 0.04 = 1 particle and the second 50 x 0.04 = 2. At six
    // vertices a particle that makes 6 and 12.
    EXPECT_EQ(system.Streams()[0]->LastVertexCount(), 6);
    EXPECT_EQ(system.Streams()[1]->LastVertexCount(), 12);
    EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size(), 2u);
    // The second stream has gone (life and period 40 ms): one draw.
    DrawFor(*carrier, 200);
    RENDER_TESTING::CallLog().Clear();
    // Exactly one frame, so the number of draws equals the number of streams still alive. The
    // first stream, with a period and a life of 1 s each, is far from its end.
    DrawFor(*carrier, 40);
    EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size(), 1u);
    EXPECT_EQ(system.Streams()[1]->IsAlive(), 0);
}

TEST_F(EffectObjects, ADeadSystemIsNeitherSteppedNorDrawn) {
    Describe(EFFECTS_TESTING::OneStream(""));
    OBJECT_HOLDER carrier(EFFECTS::CreateParticleSystemObject(kFixtureId, 0));
    // 5000 ms is well past the 2000 ms that the stream lasts. The log is cleared only afterwards,
    // so the draws from its lifetime do not count below.
    DrawFor(*carrier, 5000);
    ASSERT_EQ(EFFECTS::SystemOf(*carrier)->IsAlive(), 0);
    RENDER_TESTING::CallLog().Clear();
    FakeNow() += 40;
    Draw(*carrier);
    EXPECT_TRUE(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").empty());
}

TEST_F(EffectObjects, ATextureNameOutsideTheDataTreeIsRefused) {
    // A name is refused when it starts at a root, a drive or a "!" prefix, or when ".." stands as
    // a whole part of the path, be it at the front or further in.
    for (const char* name : {"/etc/passwd", "\\\\host\\x.tga", "..\\x.tga", "a/../../x.tga", "!UNC\\x",
                             "!MEM\\x", "C:\\x.tga", ""})
        EXPECT_FALSE(EFFECTS::IsDataTreeName(name)) << name;
    // Both kinds of slash separate folders, and two dots inside a longer name, as in a..b.tga, are
    // no step upwards.
    for (const char* name : {"fx_puff.tga", "objects\\effects\\a..b.tga", "x/fx.tga"})
        EXPECT_TRUE(EFFECTS::IsDataTreeName(name)) << name;
}

// ---- smoke sources ----

VECTOR3 Carry(const MATRIX4& m, const VECTOR3& v) {
    return VECTOR3{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

TEST(SmokeKinds, KindsSelectTheirEffects) {
    // Kinds 0, 1 and 15 give kind + 45, but 16 and 23 give kind + 46, because id 61 in between
    // belongs to kind 24. Numbers just outside, -1 and 25, give -1.
    const int ids[][2] = {{0, 45}, {1, 46}, {15, 60}, {16, 62}, {23, 69}, {24, 61}, {25, -1}, {-1, -1}};
    for (const auto& k : ids) EXPECT_EQ(EFFECTS::SmokeEffectId(k[0]), k[1]) << k[0];
}

TEST(SmokeKinds, TheEmissionRotationCarriesZOntoTheDirection) {
    const VECTOR3 directions[] = {{0, 0, 1},  {0, 0, -1},       {0, 1, 0},         {1, 0, 0},
                                  {-1, 0, 0}, {0, -0.6f, 0.8f}, {0.3f, 0.3f, 0.2f}};
    for (const VECTOR3& d : directions) {
        MATRIX4 r;
        ASSERT_TRUE(EFFECTS::EmissionRotation(d, r));
        const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const VECTOR3 z = Carry(r, VECTOR3{0, 0, 1});
        // The directions need not have unit length, hence the division by l. Those within about 18
        // degrees of the z axis, either way, are only required to give a rotation, and the exact
        // turn is not compared for them here.
        if (std::fabs(d.z / l) < 0.95f) {
            EXPECT_NEAR(z.x, d.x / l, 1e-5f);
            EXPECT_NEAR(z.y, d.y / l, 1e-5f);
            EXPECT_NEAR(z.z, d.z / l, 1e-5f);
        }
    }
    MATRIX4 r;
    ASSERT_TRUE(EFFECTS::EmissionRotation(VECTOR3{0, 1, 0}, r));  // -pi/2 about x
    EXPECT_NEAR(r.m[1][2], -1.0f, 1e-6f);
    EXPECT_NEAR(r.m[2][1], 1.0f, 1e-6f);
    ASSERT_TRUE(EFFECTS::EmissionRotation(VECTOR3{0, 0, -1}, r));  // the half turn
    EXPECT_NEAR(r.m[1][1], -1.0f, 1e-6f);
    EXPECT_NEAR(r.m[2][2], -1.0f, 1e-6f);
    EXPECT_NEAR(r.m[0][0], 1.0f, 1e-6f);
    // A direction this short cannot be normalised reliably, so the function answers false, and a
    // caller has to check that before using the matrix.
    EXPECT_FALSE(EFFECTS::EmissionRotation(VECTOR3{0, 0, 1e-6f}, r));
}

// Describes the effects of the smoke kinds its tests create: 45 for kind 0, 46 for kind 1 and 61
// for kind 24. Their streams use world coordinates, which the hiding test depends on. Each test
// releases its own sources.
class SmokeSources : public EffectObjects {
protected:
    void SetUp() override {
        EffectObjects::SetUp();
        for (int id : {45, 46, 61}) Describe(EFFECTS_TESTING::OneStream("LocalCoordinateSystem NO\n"), id);
    }
    EFFECTS::GAME_SMOKE_SOURCES sources;
};

TEST_F(SmokeSources, ASourceSitsAtItsPointOfTheModelAndTurnsToItsDirection) {
    OBJECT_HOLDER model(NewSceneObject(OBJECT()));
    MATRIX4 placed = MATRIX4::Identity;
    placed.m[3][0] = 100;
    model->SetLocalMatrix(placed);
    auto* source = static_cast<EFFECTS::SMOKE_SOURCE*>(sources.AddSmoke(model.get(), 0, VECTOR3{0, -5, 0}));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(EFFECTS::SystemOf(*source->Object())->Streams().size(), 1u);
    source->AddToScene();
    EXPECT_TRUE(world.Lists(source->Object()));
    EXPECT_EQ(source->Object()->localMatrix.m[3][0], 100.0f);
    EXPECT_EQ(source->Object()->localMatrix.m[3][1], -5.0f);
    source->SetDirection(VECTOR3{0, 0, 0});  // too short: kept
    // The length 2 does not matter. The emission axis z must come out along y, so element [2][1]
    // of the object's matrix becomes 1 after the update.
    source->SetDirection(VECTOR3{0, 2, 0});
    source->Update(source->OwnerMatrix());
    EXPECT_NEAR(source->Object()->localMatrix.m[2][1], 1.0f, 1e-6f);
    // The object's controller keeps it with the model.
    placed.m[3][0] = 200;
    model->SetLocalMatrix(placed);
    // No Update is called after the model moved: the controller's run alone brings the object from
    // x = 100 to 200.
    EXPECT_EQ(Process(*source->Object()), 1);
    EXPECT_EQ(source->Object()->localMatrix.m[3][0], 200.0f);
    // A world point moves the source there.
    source->SetPosition(VECTOR3{210, 0, 7});
    source->Update(source->OwnerMatrix());
    EXPECT_EQ(source->WorldPosition().x, 210.0f);
    EXPECT_EQ(source->WorldPosition().z, 7.0f);
    EXPECT_EQ(sources.AddSmoke(model.get(), 25, VECTOR3{0, 0, 0}), nullptr);
    // Leaving the scene comes before the release. A source released while still in the scene
    // leaves its object behind on the released list.
    source->RemoveFromScene();
    source->Release();
}

TEST_F(SmokeSources, AReleasedSourceInTheSceneKeepsItsObjectUntilTheReleasedListIsProcessed) {
    auto* inScene = static_cast<EFFECTS::SMOKE_SOURCE*>(sources.AddSmoke(nullptr, 24, VECTOR3{0, 0, 0}));
    auto* outside = static_cast<EFFECTS::SMOKE_SOURCE*>(sources.AddSmoke(nullptr, 1, VECTOR3{0, 0, 0}));
    inScene->AddToScene();
    OBJECT* kept = inScene->Object();
    inScene->Release();
    outside->Release();
    EXPECT_TRUE(world.Lists(kept));
    // Only the object that was in the scene is listed. The source released outside it needs no
    // later clean-up, so the list holds one entry, not two.
    EXPECT_EQ(sources.ReleasedObjects(), std::vector<OBJECT*>{kept});
    // Its controller leaves the object to the list.
    EXPECT_EQ(Process(*kept), 1);
    // This takes the object out of the world's list and deletes it, so the local pointer must not
    // be used from here on.
    sources.DeleteReleasedSmokeObjects();
    EXPECT_TRUE(world.listed.empty());
    EXPECT_TRUE(sources.ReleasedObjects().empty());
    EXPECT_EQ(sources.Live(), 0);
}

TEST_F(SmokeSources, ASourceStaysActiveAfterItsSystemDiedUntilItsEmissionStops) {
    auto* source = static_cast<EFFECTS::SMOKE_SOURCE*>(sources.AddSmoke(nullptr, 0, VECTOR3{0, 0, 0}));
    source->AddToScene();
    OBJECT* object = source->Object();
    Draw(*object);
    // 32000 ms passes the 31000 ms that the smoke lasts, so every particle has died before the
    // system is asked whether it is alive.
    DrawFor(*object, 32000);  // smoke period 30 s, life 1 s: over
    EXPECT_EQ(EFFECTS::SystemOf(*object)->IsAlive(), 0);
    EXPECT_EQ(source->IsActive(), 1);
    EXPECT_EQ(Process(*object), 0);  // the dead system's object goes
    SCENE::FlushPendingChanges(*std::make_unique<SCENE>());
    // The source notices that its object has gone and answers null, while the local pointer
    // dangles from here on. The source itself remains and still counts as active until its
    // emission is stopped.
    EXPECT_EQ(source->Object(), nullptr);
    EXPECT_EQ(source->IsActive(), 1);
    source->StopEmission();
    EXPECT_EQ(source->IsActive(), 0);
    source->RemoveFromScene();
    source->Release();
}

TEST_F(SmokeSources, HidingAWorldSmokeEmptiesItsStreamsAndHidesItsObject) {
    auto* source = static_cast<EFFECTS::SMOKE_SOURCE*>(sources.AddSmoke(nullptr, 0, VECTOR3{0, 0, 0}));
    OBJECT* object = source->Object();
    Draw(*object);
    FakeNow() += 80;
    Draw(*object);
    auto& stream = static_cast<EFFECTS::PARTICLES_STREAM&>(*EFFECTS::SystemOf(*object)->Streams()[0]);
    ASSERT_GT(stream.Count(), 0);
    // The argument works against the name: 1 hides the smoke and 0 shows it again. Hiding empties
    // the stream because its particles live in world coordinates.
    source->SetVisible(1);
    EXPECT_EQ(stream.Count(), 0);
    EXPECT_TRUE(object->IsHidden());
    source->SetVisible(0);
    EXPECT_FALSE(object->IsHidden());
    source->Release();
}

}  // namespace

namespace {

// The world's load and unload through the program's effect makers: the
// table comes and goes with the world, and smoke objects go with it while
// their sources stay with their owners.
TEST_F(EffectObjects, TheTableAndTheSmokeObjectsLiveAsLongAsTheWorld) {
    // The makers keep working with this object, so it is declared first and destroyed last.
    EFFECTS::GAME_SMOKE_SOURCES smoke;
    EFFECTS::PARTICLE_EFFECTS effects{smoke};
    EXPECT_FALSE(effects.Showing());
    effects.WorldLoaded();
    EXPECT_TRUE(effects.Showing());
    // No description is set by this test, so both this system and the smoke below can only come
    // from the table that WorldLoaded brought in.
    OBJECT_HOLDER made(effects.MakeParticleSystem(18, 0));
    EXPECT_NE(made, nullptr);
    auto* source =
        static_cast<EFFECTS::SMOKE_SOURCE*>(effects.SmokeSources().AddSmoke(nullptr, 3, VECTOR3{0, 0, 0}));
    ASSERT_NE(source, nullptr);
    source->AddToScene();
    // Only the smoke source's object is in the world's list. The carrier above was made but never
    // added to a scene.
    EXPECT_EQ(world.listed.size(), 1u);
    effects.WorldUnloading();
    EXPECT_TRUE(world.listed.empty());
    EXPECT_EQ(source->Object(), nullptr);
    // Unlike a source whose system merely ran out, one whose world has gone is inactive at once,
    // without StopEmission.
    EXPECT_EQ(source->IsActive(), 0);
    EXPECT_FALSE(effects.Showing());
    // The source has no object any more, and both calls must cope with that, since an owner may
    // let go of its smoke only after the unload.
    source->RemoveFromScene();
    source->Release();  // the owner's release after the world went
    EXPECT_EQ(effects.SmokeSources().Live(), 0);
}

}  // namespace
