// The first plane type's models as the build drew them into the run folder,
// loaded by their names from that folder as the program loads them:
// the model tree carries the node ids the plane's draw controller moves and
// its far level of detail, the shadow model loads, and the collision file in
// the game archive reads with the parts and its contact points. On
// OpenGL (headless, skipped without a context) the model seen from ahead
// shows its fuselage's colour in the middle of the screen. The
// parachutists' models carry the open canopy ("Up") and the collapsed one
// ("Down") for their draw controller; seen from the side on OpenGL the
// canopy shows above the figure once it opens and not in free fall. The
// light anti-aircraft site's model turns and raises its barrels with its
// gun, and the muzzle fire hung at their ends is a particle system that
// runs only while the gun fires.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/runtime/settings.h"
#include "core/text/path.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/crew/parachute_draw_controller.h"
#include "planes/crew/parachutist.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/weapons/gun_model_parts.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/testing/fake_renderer.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/meshes/texture_frames.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/camera.h"
#include "scene/view/lod.h"
#include "scene/view/scene.h"
#include "testing/scratch_folder.h"
#include "world/collision/collision_defs.h"
#include "worldfx/mesh_cut.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

void CollectIds(const OBJECT& object, std::multiset<int>& ids) {
    if (object.id != -1)
        ids.insert(object.id);
    for (const OBJECT* child : object.children) CollectIds(*child, ids);
}

using SERVICES_TESTING::IN_RUN_FOLDER;

class BuiltPlaneModels : public IN_RUN_FOLDER {
protected:
    void SetUp() override {
        IN_RUN_FOLDER::SetUp();
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Plane models' renderer";
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    void TearDown() override {
        RENDER::Shutdown();
        factory_.reset();
        IN_RUN_FOLDER::TearDown();
    }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

TEST_F(BuiltPlaneModels, TheModelCarriesThePartsNodeIdsAndItsFarLevel) {
    OBJECT_HOLDER model(LoadCorpus("FIGHTER1", OBJECT::RootName(), OBJECT::RootIntentionName()));
    ASSERT_NE(model.get(), nullptr);
    std::multiset<int> ids;
    CollectIds(*model, ids);
    // Canopy; blades and disc of the one engine; the elevator halves,
    // rudder, ailerons and outer flaps; the two main legs and the tail leg
    // with their wheels; the four guns' muzzles; two bomb stations and four
    // rocket rails under each wing and the centre line's drop-tank station.
    // Each once.
    EXPECT_EQ(ids, (std::multiset<int>{1,   10,  15,  31,  32,  40,  50,  51,  70,  80,  100,
                                       109, 110, 119, 120, 129, 130, 131, 132, 133, 177, 180,
                                       181, 190, 191, 210, 211, 212, 213, 220, 221, 222, 223}));
    // The level-of-detail controller sits on the root with the far level
    // loaded as its child.
    const LODC* lod = nullptr;
    for (OBJECT_CONTROLLER* controller : model->controllers)
        if (auto* found = dynamic_cast<const LODC*>(controller))
            lod = found;
    ASSERT_NE(lod, nullptr);
    const auto& levels = lod->levels;
    ASSERT_EQ(levels.Count(), 1);
    EXPECT_STREQ(levels[0].name.c_str(), "FIGHTER1_LO");
    EXPECT_NE(levels[0].child, nullptr);
}

// The draw controller on the built fighter, fed a state the test sets.
class FIXED_DRAW_SOURCE : public PLANES::PLANE_DRAW_SOURCE {
public:
    void ReadDrawState(PLANES::PLANE_DRAW_STATE& state) const override { state = value; }
    PLANES::PLANE_DRAW_STATE value;
};

class BuiltPlaneDraw : public BuiltPlaneModels {
protected:
    void SetUp() override {
        BuiltPlaneModels::SetUp();
        model_.reset(LoadCorpus("FIGHTER1", OBJECT::RootName(), OBJECT::RootIntentionName()));
        ASSERT_NE(model_.get(), nullptr);
        auto* node = model_->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source_), false, *model_);
        ASSERT_NE(node, nullptr);
        draw_ = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
    }
    void TearDown() override {
        model_.reset();
        BuiltPlaneModels::TearDown();
    }
    OBJECT& Node(int id) const { return *draw_->Nodes(id)[0]; }
    void Frame(float seconds = 0.02f) {
        source_.value.time += seconds;
        draw_->Process(*model_);
    }

    FIXED_DRAW_SOURCE source_;
    OBJECT_HOLDER model_;
    PLANES::PLANE_DRAW_CNTRL* draw_ = nullptr;
};

// The bomber's two turrets as its type record gives them: the nose gun
// turning in one part (elevating 141, muzzles 142 and 143), the dorsal gun
// on its ring (ring 144, gun 145, muzzles 146 and 147) resting astern.
class TURRET_DRAW_SOURCE : public FIXED_DRAW_SOURCE {
public:
    void ReadDrawSetup(PLANES::PLANE_DRAW_SETUP& setup) const override {
        setup = PLANES::PLANE_DRAW_SETUP();
        setup.turretCount = 2;
        setup.turrets[0] = {1, 141, 142, 2, 0.0077f, 0, {0.0f, 1.0f, 0.0f}};
        setup.turrets[1] = {2, 145, 146, 2, 0.0127f, 144, {0.0f, -1.0f, 0.0f}};
    }
};

VECTOR3 WorldPoint(const OBJECT& node) {
    MATRIX4 world;
    node.GetWorldMatrix(world);
    return {world.m[3][0], world.m[3][1], world.m[3][2]};
}

// The built bomber's turrets follow their guns' aim: from the gun's pivot
// each barrel's muzzle lies along the aimed direction, for the dorsal
// ring's gun swung to the right and up and for the nose gun to the left
// and down.
TEST_F(BuiltPlaneModels, TheBombersTurretsTurnTheirBarrelsAlongTheGunnersAim) {
    OBJECT_HOLDER model(LoadCorpus("BOMBER1", OBJECT::RootName(), OBJECT::RootIntentionName()));
    ASSERT_NE(model.get(), nullptr);
    TURRET_DRAW_SOURCE source;
    auto* node = model->controllers.AddAttached(PLANES::PLANE_DRAW_CNTRL(&source), false, *model);
    ASSERT_NE(node, nullptr);
    auto* draw = static_cast<PLANES::PLANE_DRAW_CNTRL*>(node->value);
    ASSERT_EQ(draw->TurretCount(), 2);
    struct AIM {
        int turret, gun, muzzle;
        VECTOR3 direction;
    };
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    for (const AIM& aim : {AIM{1, 145, 146, {c, 0.0f, s}}, AIM{0, 141, 142, {-s * c, c * c, -s}}}) {
        SCOPED_TRACE(aim.gun);
        for (int k = 0; k < 3; ++k) source.value.turretAim[aim.turret][k] = (&aim.direction.x)[k];
        source.value.time += 0.02f;
        draw->Process(*model);
        ASSERT_FALSE(draw->Nodes(aim.gun).IsEmpty());
        ASSERT_FALSE(draw->Nodes(aim.muzzle).IsEmpty());
        const VECTOR3 pivot = WorldPoint(*draw->Nodes(aim.gun)[0]);
        const VECTOR3 muzzle = WorldPoint(*draw->Nodes(aim.muzzle)[0]);
        VECTOR3 along{muzzle.x - pivot.x, muzzle.y - pivot.y, muzzle.z - pivot.z};
        const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
        ASSERT_GT(length, 0.5f);
        const float d =
            (along.x * aim.direction.x + along.y * aim.direction.y + along.z * aim.direction.z) / length;
        // The barrels stand a little apart across the gun: within a few degrees.
        EXPECT_GT(d, 0.98f);
    }
}

TEST_F(BuiltPlaneDraw, RegistersUnderItsTypeNameAndFindsTheFightersParts) {
    EXPECT_STREQ(draw_->GetTypeName().c_str(), "C_PLN_DRAW");
    for (int id : {1, 10, 15, 31, 32, 40, 50, 51, 70, 80, 100, 109, 110, 119, 120, 129})
        EXPECT_EQ(draw_->Nodes(id).Count(), 1) << id;
    // The one engine's disc starts switched off; the blades show.
    EXPECT_TRUE(Node(15).IsHidden());
    EXPECT_FALSE(Node(10).IsHidden());
}

TEST_F(BuiltPlaneDraw, ControlSurfacesTurnByTheirDeflections) {
    source_.value.rudder = 1.0f;
    source_.value.elevator = 0.5f;
    source_.value.aileron = -1.0f;
    Frame();
    MATRIX4 expected;
    expected.SetRotationZ(0.41887902f);
    EXPECT_NEAR(Node(40).localMatrix.m[0][1], expected.m[0][1], 1e-5f);
    expected.SetRotationX(0.5f * -0.43633232f);
    EXPECT_NEAR(Node(31).localMatrix.m[1][2], expected.m[1][2], 1e-5f);
    EXPECT_NEAR(Node(32).localMatrix.m[1][2], expected.m[1][2], 1e-5f);
    expected.SetRotationX(-0.43633232f);
    EXPECT_NEAR(Node(50).localMatrix.m[1][2], expected.m[1][2], 1e-5f);
    EXPECT_NEAR(Node(51).localMatrix.m[1][2], -expected.m[1][2], 1e-5f);
}

TEST_F(BuiltPlaneDraw, PropellerSwitchesBetweenBladesAndDiscWithHysteresis) {
    struct STEP {
        float power;
        bool disc;
    };
    // Threshold 0.26: above 0.27 the disc, below 0.25 the blades, between
    // them (and exactly at it) the view stays.
    const STEP steps[] = {{0.1f, false}, {0.26f, false}, {0.269f, false}, {0.28f, true},
                          {0.26f, true}, {0.251f, true}, {0.24f, false}};
    for (const STEP& step : steps) {
        source_.value.enginePower[0] = step.power;
        Frame();
        EXPECT_EQ(!Node(15).IsHidden(), step.disc) << step.power;
        EXPECT_EQ(!Node(10).IsHidden(), !step.disc) << step.power;
    }
}

TEST_F(BuiltPlaneDraw, NetworkCopyTurnsItsPropellerByAFixedStep) {
    source_.value.networkCopy = true;
    source_.value.enginePower[0] = 0.2f;
    Frame(5.0f);  // the frame time plays no part
    MATRIX4 expected;
    expected.SetRotationY(0.02f * 1.5707964f * 0.2f);
    EXPECT_NEAR(Node(10).localMatrix.m[0][2], expected.m[0][2], 1e-6f);
}

TEST_F(BuiltPlaneDraw, GearLegsHideWhenUpAndShowWhenDown) {
    Frame();
    for (int id : {100, 110, 120}) EXPECT_FALSE(Node(id).IsHidden()) << id;
    for (float& extension : source_.value.gearExtension) extension = 0.5f;
    for (int& motion : source_.value.gearMotion) motion = -1;
    Frame();
    EXPECT_EQ(draw_->GearState(0), 3);
    for (float& extension : source_.value.gearExtension) extension = 0.0f;
    Frame();
    for (int id : {100, 110, 120}) EXPECT_TRUE(Node(id).IsHidden()) << id;
    for (float& extension : source_.value.gearExtension) extension = 1.0f;
    Frame();
    for (int id : {100, 110, 120}) EXPECT_FALSE(Node(id).IsHidden()) << id;
}

// A torn-off canopy takes its parts with it, but only on a type whose
// canopy can be lost.
TEST_F(BuiltPlaneDraw, ALostCanopyGoesFromTheModelWhereTheTypeLosesIt) {
    source_.value.canopyState = 1;
    Frame();
    source_.value.canopyState = 4;
    Frame();
    EXPECT_EQ(draw_->Nodes(1).Count(), 1) << "kept by a type whose canopy stays";
    source_.value.canopyState = 0;
    Frame();
    source_.value.canopyCanBeLost = true;
    source_.value.canopyState = 4;
    Frame();
    EXPECT_EQ(draw_->Nodes(1).Count(), 0);
}

// The canopy and the legs carry keyed motions: the canopy slides back as it
// opens, continuing from where a closing canopy stood (from the frame after
// the one that saw it set moving); a leg folds as the
// gear goes up and stands straight when down. The model's controllers run
// as a frame runs them: the draw controller first, the parts' after it.
TEST_F(BuiltPlaneDraw, TheCanopyAndTheGearMoveTheirKeyedParts) {
    for (int id : {1, 100, 110, 120}) EXPECT_EQ(draw_->Animations(id).Count(), 1) << id;
    const auto frame = [this] {
        source_.value.time += 0.02f;
        model_->ProcessControllers();
    };
    const float rest = 0.2f, slide = 0.7f;  // the canopy's place and its travel back
    struct DOOR {
        int state, counter;
        float y;
    };
    const DOOR doors[] = {{1, 0, rest},
                          {0, 50, rest - slide},
                          {3, 30, rest - 0.6f * slide},
                          {2, 30, rest - 0.6f * slide},
                          {2, 40, rest - 0.8f * slide}};
    for (const DOOR& door : doors) {
        source_.value.canopyState = door.state, source_.value.canopyCounter = door.counter;
        frame();  // a door set moving moves from the next frame on
        frame();
        EXPECT_NEAR(Node(1).localMatrix.m[3][1], door.y, 1e-4f) << door.state << " at " << door.counter;
    }
    frame();
    for (int id : {100, 110, 120}) EXPECT_NEAR(Node(id).localMatrix.m[2][2], 1.0f, 1e-5f) << "down " << id;
    for (float& extension : source_.value.gearExtension) extension = 0.5f;
    for (int& motion : source_.value.gearMotion) motion = -1;
    frame();
    // Half way up: a quarter turn's half.
    for (int id : {100, 110, 120})
        EXPECT_NEAR(Node(id).localMatrix.m[2][2], 0.70710678f, 1e-4f) << "half " << id;
    EXPECT_NEAR(Node(100).localMatrix.m[3][0], -1.1f, 1e-4f) << "the leg keeps its place under the wing";
    for (float& extension : source_.value.gearExtension) extension = 1.0f;
    for (int& motion : source_.value.gearMotion) motion = 1;
    frame();
    for (int id : {100, 110, 120})
        EXPECT_NEAR(Node(id).localMatrix.m[2][2], 1.0f, 1e-5f) << "down again " << id;
}

// A left wing broken off at 3.0: the fighter's empty rails outboard of it
// go from the model, the one inside and the right wing's stay; the lost
// left leg goes with it.
TEST_F(BuiltPlaneDraw, AWingCutTakesTheFightersPartsOutboardOfIt) {
    source_.value.stateFlags = 0x20000000u;
    draw_->CutLeftWing(-3.0f, false);
    for (const auto& [id, count] :
         {std::pair{210, 1}, {211, 0}, {212, 0}, {213, 0}, {223, 1}, {100, 0}, {110, 1}}) {
        OBJECT::OBJECTS found;
        model_->CollectById(id, found);
        EXPECT_EQ(found.Count(), count) << id;
    }
}

TEST_F(BuiltPlaneDraw, AFarPlaneIsSwitchedOffAndKeepsItsPose) {
    source_.value.rudder = 0.5f;
    Frame();
    const MATRIX4 pose = Node(40).localMatrix;
    source_.value.viewDistance = 3001.0f;
    source_.value.rudder = -1.0f;
    Frame();
    EXPECT_TRUE(model_->IsHidden());
    EXPECT_EQ(Node(40).localMatrix.m[0][1], pose.m[0][1]);
    source_.value.viewDistance = 100.0f;
    Frame();
    EXPECT_FALSE(model_->IsHidden());
    EXPECT_NE(Node(40).localMatrix.m[0][1], pose.m[0][1]);
    // Too small on screen switches it off as well.
    source_.value.minViewScale = 0.00625f;
    source_.value.viewScale = 0.005f;
    Frame();
    EXPECT_TRUE(model_->IsHidden());
}

// A mesh's hit geometry over all its groups: whether every edge is met once
// in each direction (a closed surface, its faces turned alike), and the
// volume it encloses (positive when they turn outwards).
struct SURFACE_CHECK {
    bool closed = true;
    double volume = 0.0;
    int triangles = 0;
};

SURFACE_CHECK CheckSurface(RMESH& mesh) {
    using KEY = std::array<std::int64_t, 3>;
    const auto key = [](const VECTOR3& p) {
        return KEY{std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
    };
    std::map<std::pair<KEY, KEY>, int> edges;
    SURFACE_CHECK check;
    for (int g = 0; g < mesh.GetGroupCount(); ++g) {
        const RMESH::GEOMDATA& geometry = *mesh.Group(g).geometry;
        for (const RENDER::MESH_TRIANGLE& t : geometry.triangles) {
            const VECTOR3 a = geometry.Position(t.v[0]), b = geometry.Position(t.v[1]),
                          c = geometry.Position(t.v[2]);
            check.volume += (a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) +
                             a.z * (b.x * c.y - b.y * c.x)) /
                            6.0;
            ++check.triangles;
            const KEY k[3] = {key(a), key(b), key(c)};
            for (int e = 0; e < 3; ++e)
                if (k[e] != k[(e + 1) % 3])
                    ++edges[{k[e], k[(e + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count)
            check.closed = false;
    }
    return check;
}

// The maps of the tree's meshes that show a paint ("*_skin.ifl").
void CollectPaints(OBJECT& object, std::vector<const TEXTURE_ANIMATION*>& out) {
    if (auto* mesh = dynamic_cast<RMESH*>(object.robject))
        for (const RMESH::MATERIAL_GEOM& group : mesh->groups->groups)
            if (auto* shader = dynamic_cast<RENDER::SHADER_STANDARD*>(group.shader.Get())) {
                CORE::ARRAY<TEXTURE_ANIMATION*> maps;
                shader->FindTextures(maps, "*_skin.ifl*");
                for (TEXTURE_ANIMATION* map : maps) out.push_back(map);
            }
    for (OBJECT* child : object.children) CollectPaints(*child, out);
}

// Every mesh of the tree, with its node's name.
void CollectMeshes(OBJECT& object, std::vector<std::pair<std::string, RMESH*>>& out) {
    if (auto* mesh = dynamic_cast<RMESH*>(object.robject))
        out.emplace_back(mesh->name.c_str(), mesh);
    for (OBJECT* child : object.children) CollectMeshes(*child, out);
}

// The lofted, extruded and boxed parts of the fighter, near and far, are
// closed surfaces turned outwards (so that section cuts close them with caps
// and the stencil shadow has an inside), each enclosing some volume; the
// near model keeps to a few thousand triangles and the far one to a few
// hundred.
TEST_F(BuiltPlaneModels, EveryPartIsAClosedSurfaceWithinItsTriangleBudget) {
    struct LEVEL {
        const char* name;
        int fewest, most;
    };
    for (const LEVEL& level :
         {LEVEL{"FIGHTER1", 1500, 4000}, LEVEL{"FIGHTER1_LO", 50, 500}, LEVEL{"BOMBER1", 1500, 4000},
          LEVEL{"BOMBER1_LO", 50, 500}, LEVEL{"TORPEDO1", 1500, 4000}, LEVEL{"TORPEDO1_LO", 50, 500},
          LEVEL{"TRANSPORT1", 1500, 4000}, LEVEL{"TRANSPORT1_LO", 50, 500}}) {
        SCOPED_TRACE(level.name);
        // Read from a copy: the loader keeps a file's prototypes for the run,
        // and these are read with the levels of detail off.
        const TESTING::SCRATCH_FOLDER copy{"closed-surfaces"};
        std::filesystem::copy(level.name, copy.Path() + "/" + level.name,
                              std::filesystem::copy_options::recursive);
        CORE::SetBoolSetting("xlods", 1);
        OBJECT_HOLDER model(LoadCorpus(VFS::FromWin32Path((copy.Path() + "/" + level.name).c_str()),
                                       OBJECT::RootName(), OBJECT::RootIntentionName()));
        CORE::SetBoolSetting("xlods", 0);
        ASSERT_NE(model.get(), nullptr);
        std::vector<std::pair<std::string, RMESH*>> meshes;
        CollectMeshes(*model, meshes);
        ASSERT_FALSE(meshes.empty());
        int triangles = 0;
        for (const auto& [name, mesh] : meshes) {
            const SURFACE_CHECK check = CheckSurface(*mesh);
            EXPECT_TRUE(check.closed) << name;
            EXPECT_GT(check.volume, 1e-7) << name;
            triangles += check.triangles;
        }
        EXPECT_GE(triangles, level.fewest);
        EXPECT_LE(triangles, level.most);
    }
}

TEST_F(BuiltPlaneModels, TheShadowAndTheCollisionFileLoad) {
    const STENCIL_SHADOW_OBJECT shadow(CORE::STRING("FIGHTER1_SH"), 1.0f);
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    COLLISION_OBJECT::OBJECT_DEF definition;
    COLLISION_OBJECT::ReadFromFileSystem("FIGHTER1.fab", definition);
    // Fuselage, two wings, tailplane and fin; the three wheels touch down,
    // and the nose, the wing tips and leading edges, the fuselage's sides,
    // the canopy, the tailplane's tips, the fin and the tail meet others.
    EXPECT_EQ(definition.BoxCount(), 5);
    EXPECT_EQ(definition.points.Count(), 15);
    EXPECT_NEAR(definition.minimum[0], -5.0f, 0.01f);
    EXPECT_NEAR(definition.maximum[0], 5.0f, 0.01f);
    // The later types: five boxes each, thirteen points, their spans.
    for (const auto& [type, halfSpan] :
         {std::pair<const char*, float>{"BOMBER1", 11.0f}, {"TORPEDO1", 7.75f}, {"TRANSPORT1", 14.5f}}) {
        SCOPED_TRACE(type);
        const STENCIL_SHADOW_OBJECT typeShadow(CORE::STRING((std::string(type) + "_SH").c_str()), 1.0f);
        COLLISION_OBJECT::OBJECT_DEF typeDefinition;
        COLLISION_OBJECT::ReadFromFileSystem((std::string(type) + ".fab").c_str(), typeDefinition);
        EXPECT_EQ(typeDefinition.BoxCount(), 5);
        EXPECT_EQ(typeDefinition.points.Count(), 13);
        EXPECT_NEAR(typeDefinition.minimum[0], -halfSpan, 0.01f);
        EXPECT_NEAR(typeDefinition.maximum[0], halfSpan, 0.01f);
    }
}

class SITE_GUN : public AI::GUNBASE {
public:
    VECTOR3 LocalPointToWorld(const VECTOR3& point) const override { return point; }
    VECTOR3 GetCarrierVelocity() const override { return {0, 0, 0}; }
    void CreateRound(const VECTOR3&, const VECTOR3&, const VECTOR3&, float) override {}
};

// The particle systems of the subtree, and how many meshes it holds.
void CollectParticles(OBJECT& object, std::vector<RPARTICLE_SYSTEM*>& out, int& meshes) {
    if (auto* particles = dynamic_cast<RPARTICLE_SYSTEM*>(object.robject))
        out.push_back(particles);
    meshes += dynamic_cast<RMESH*>(object.robject) != nullptr ? 1 : 0;
    for (OBJECT* child : object.children) CollectParticles(*child, out, meshes);
}

// The light site's parts as its gunner drives them, the light kind's muzzle
// fire loaded from its model file: aimed 90 degrees round and 30 up, the
// fire at the barrels' end lies along the aim from the trunnions; the fire
// holds only particle systems, which emit while the gun fires and stop
// between shots.
TEST_F(BuiltPlaneModels, TheLightSitesBarrelsFollowItsGunAndItsMuzzleFireRunsWhileItFires) {
    OBJECT_HOLDER model(LoadCorpus("LightAA.o6", OBJECT::RootName(), OBJECT::RootIntentionName()));
    ASSERT_NE(model.get(), nullptr);
    SITE_GUN gun;
    const PLANES::GUN_MODEL_PARTS parts =
        PLANES::AttachGunParts(*model, gun, PLANES::SiteGunPartNames(false), [] {
            return LoadCorpus("PLANES\\WPN\\FIRE\\FIRE2.O6", OBJECT::RootName(), OBJECT::RootIntentionName());
        });
    EXPECT_EQ(parts.turning, 1);
    EXPECT_EQ(parts.tilting, 1);
    ASSERT_EQ(parts.fires, 1);
    OBJECT::OBJECTS found;
    model->CollectRenderObjects("tangag", found);
    model->CollectRenderObjects("fire", found);
    ASSERT_EQ(found.Count(), 2);
    OBJECT& trunnions = *found[0];
    OBJECT& muzzle = *found[1];
    gun.sinYaw = 1.0f, gun.cosYaw = 0.0f, gun.sinPitch = 0.5f, gun.cosPitch = std::sqrt(0.75f);
    model->ProcessControllers();
    const VECTOR3 from = WorldPoint(trunnions), to = WorldPoint(muzzle);
    const VECTOR3 along{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    ASSERT_GT(length, 1.0f);
    EXPECT_NEAR(along.x / length, gun.cosPitch, 0.01f);
    EXPECT_NEAR(along.y / length, 0.0f, 0.01f);
    EXPECT_NEAR(along.z / length, 0.5f, 0.01f);

    ASSERT_EQ(muzzle.GetChildCount(), 1);
    std::vector<RPARTICLE_SYSTEM*> flames;
    int meshes = 0;
    CollectParticles(**muzzle.children.begin(), flames, meshes);
    ASSERT_FALSE(flames.empty());
    EXPECT_EQ(meshes, 0) << "nothing of the fire shows between shots";
    const auto emitting = [&flames] {
        int on = 0;
        for (RPARTICLE_SYSTEM* flame : flames)
            on += flame->system != nullptr && flame->system->particles.emitting;
        return on;
    };
    EXPECT_EQ(emitting(), 0);
    gun.flags = AI::GUNBASE::kFired;
    model->ProcessControllers();
    EXPECT_EQ(emitting(), static_cast<int>(flames.size()));
    gun.flags = 0;
    model->ProcessControllers();
    EXPECT_EQ(emitting(), 0);
    PLANES::DetachGunParts(*model);
}

// A network copy of a parachutist driven to a state by its owner's records.
class PARA_COPY {
public:
    PARA_COPY() {
        const std::uint8_t creation[PLANES::PARACHUTER::kCreationRecordSize] = {0x02, 0, 0xFF, 0xFF, 0,
                                                                                0,    0, 0,    0,    0};
        copy = PLANES::PARACHUTER::FromCreationRecord(creation, sizeof creation, 0);
        record = copy->StateRecord();
    }
    bool Set(int state) {
        record[18] = static_cast<std::uint8_t>(state);
        return copy->ApplyState(record.data(), record.size(), 0);
    }
    std::unique_ptr<PLANES::PARACHUTER> copy;
    PLANES::PARACHUTER::STATE_RECORD record{};
};

constexpr const char* kParachuteModels[] = {"PLANES\\PARA\\ParaTrooperlod0.O6",
                                            "PLANES\\PARA\\ParaCargoLod0.O6",
                                            "PLANES\\PARA\\ParaTrooperShadow.O6"};

TEST_F(BuiltPlaneModels, TheParachutistsModelsCarryBothCanopiesAndTheirCollisionFileReads) {
    for (const char* name : kParachuteModels) {
        SCOPED_TRACE(name);
        OBJECT_HOLDER model(LoadCorpus(name, OBJECT::RootName(), OBJECT::RootIntentionName()));
        ASSERT_NE(model.get(), nullptr);
        PARA_COPY para;
        auto* node = model->controllers.AddAttached(PLANES::PARA_DRAW_CNTRL(para.copy.get()), false, *model);
        ASSERT_NE(node, nullptr);
        const auto* draw = static_cast<PLANES::PARA_DRAW_CNTRL*>(node->value);
        EXPECT_EQ(draw->UpObjects(), 1);
        EXPECT_EQ(draw->DownObjects(), 1);
        // The canopy unfolds from a narrow bundle as it opens to its full
        // spread once open.
        OBJECT::OBJECTS up;
        model->CollectRenderObjects("Up", up);
        ASSERT_EQ(up.Count(), 1);
        for (const auto& [state, spread] : {std::pair{1, 0.15f}, {2, 1.0f}}) {
            ASSERT_TRUE(para.Set(state));
            model->ProcessControllers();
            EXPECT_NEAR(up[0]->localMatrix.m[0][0], spread, 1e-4f) << state;
        }
        model->controllers.RemoveAll(*model);
    }
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    COLLISION_OBJECT::OBJECT_DEF definition;
    COLLISION_OBJECT::ReadFromFileSystem("PLANES\\PARA\\PARATR.FAB", definition);
    EXPECT_EQ(definition.BoxCount(), 1);
    EXPECT_NEAR(definition.minimum[2], -0.9f, 0.01f);
    EXPECT_NEAR(definition.maximum[2], 0.9f, 0.01f);
    // Its points lie in its box, the middle one at the figure's middle.
    ASSERT_EQ(definition.points.Count(), 5);
    for (const COLLISION_POINT& point : definition.points) {
        const std::int32_t at[3] = {static_cast<std::int32_t>(point.position[0] * 100),
                                    static_cast<std::int32_t>(point.position[1] * 100),
                                    static_cast<std::int32_t>(point.position[2] * 100)};
        EXPECT_NE(definition.FindBoxAt(at), nullptr) << point.id;
    }
    EXPECT_EQ(definition.points[2].position[2], 0.0f);
}

// The OpenGL renderer set up headless for a test (skipped without a
// context), ambient light full and the sun off, shut down after it.
class BuiltPlaneModelOnGl : public IN_RUN_FOLDER {
protected:
    void SetUp() override {
        IN_RUN_FOLDER::SetUp();
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        d8_ = D8_TESTING::SetUpRenderer();
        ASSERT_NE(d8_, nullptr);
        RENDER::EnableSunLight(0);
        RENDER::SetAmbientColor(0xFFFFFFFFu);
        // Pictures loaded for an earlier test's renderer are not this one's.
        TEXTURE_ANIMATION::ClearPrototypes();
    }
    void TearDown() override {
        if (d8_ != nullptr)
            RENDER::Shutdown();
        IN_RUN_FOLDER::TearDown();
    }
    RENDER::D8_INTERFACE* d8_ = nullptr;
};

constexpr std::uint32_t kClearColour = 0xFF2040C0u;

// A camera at the place (it looks along its -z) with the near and far
// distances of the model tests.
OBJECT* Camera(const MATRIX4& place) {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    parameters->nearDistance = 0.5f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    auto* camera = new OBJECT(place);
    camera->SetRenderObject(new RCAMERA("camera", parameters));
    return camera;
}

// Whether each channel of the pixel lies within 4 of the colour's.
bool Near(std::uint32_t pixel, const unsigned char rgb[3]) {
    for (int c = 0; c < 3; ++c) {
        const int channel = static_cast<int>((pixel >> (16 - 8 * c)) & 0xFFu);
        if (std::abs(channel - rgb[c]) > 4)
            return false;
    }
    return true;
}

bool Cleared(std::uint32_t pixel) {
    const unsigned char clear[3] = {0x20, 0x40, 0xC0};
    return Near(pixel, clear);
}

// One frame of the scene on the cleared screen, read back.
void DrawAndRead(SCENE& scene, RENDER::D8_INTERFACE& d8, int& width, int& height,
                 CORE::ARRAY<std::uint32_t>& pixels) {
    RENDER::BeginScene();
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = clear.clearDepth = 1;
    clear.color = kClearColour;
    clear.depth = 1.0f;
    RENDER::Clear(&clear);
    scene.Render(0);
    RENDER::EndScene();
    d8.ReadFrameBuffer(width, height, pixels);
}

// The fighter at full detail (levels of detail off), from a copy of the
// file of its own: the loader keeps the prototypes of a file, with the
// shaders of the renderer that read them, for the rest of the run.
OBJECT_HOLDER FighterCopy(const TESTING::SCRATCH_FOLDER& copy) {
    std::filesystem::copy("FIGHTER1", copy.Path() + "/FIGHTER1", std::filesystem::copy_options::recursive);
    CORE::SetBoolSetting("xlods", 1);
    OBJECT_HOLDER model(LoadCorpus(VFS::FromWin32Path((copy.Path() + "/FIGHTER1").c_str()),
                                   OBJECT::RootName(), OBJECT::RootIntentionName()));
    CORE::SetBoolSetting("xlods", 0);
    return model;
}

// The fighter's copy and a camera in a scene of their own, and the last
// frame read back.
struct FIGHTER_SCENE {
    FIGHTER_SCENE(const char* folder, OBJECT* eye) : copy(folder), model(FighterCopy(copy)), camera(eye) {
        scene.AddObject(camera.get());
        if (model != nullptr)
            scene.AddObject(model.get());
    }
    ~FIGHTER_SCENE() {
        scene.RemoveObject(camera.get());
        if (model != nullptr)
            scene.RemoveObject(model.get());
    }
    FIGHTER_SCENE(const FIGHTER_SCENE&) = delete;
    FIGHTER_SCENE& operator=(const FIGHTER_SCENE&) = delete;
    void Draw(RENDER::D8_INTERFACE& d8) {
        DrawAndRead(scene, d8, width, height, pixels);
        ASSERT_EQ(pixels.Count(), width * height);
        ASSERT_GT(width, 0);
    }
    TESTING::SCRATCH_FOLDER copy;
    OBJECT_HOLDER model, camera;
    SCENE scene;
    int width = 0, height = 0;
    CORE::ARRAY<std::uint32_t> pixels;
};

// A camera 10 units ahead of the nose looking back along the plane, the
// plane's up the screen's up.
OBJECT* CameraAhead() {
    MATRIX4 place = MATRIX4::Identity;
    place.m[0][0] = -1;                    // the camera's x: the plane's left
    place.m[1][1] = 0, place.m[1][2] = 1;  // its y: up
    place.m[2][2] = 0, place.m[2][1] = 1;  // it looks along -z: backwards
    place.m[3][1] = 10;
    return Camera(place);
}

TEST_F(BuiltPlaneModelOnGl, SeenFromAheadTheFuselageFillsTheMiddleOfTheScreen) {
    FIGHTER_SCENE f("fighter-gl", CameraAhead());
    ASSERT_NE(f.model.get(), nullptr);
    f.Draw(*d8_);
    const int width = f.width, height = f.height;
    // The spinner, painted like the fuselage, under full ambient light.
    const unsigned char fuselage[3] = {84, 104, 56};
    const std::uint32_t centre = f.pixels[(height / 2) * width + width / 2];
    EXPECT_TRUE(Near(centre, fuselage)) << std::hex << centre;
    for (int at : {0, width - 1, (height - 1) * width, height * width - 1})
        EXPECT_TRUE(Cleared(f.pixels[at])) << std::hex << f.pixels[at];
}

// A camera at the eye looking at the target, the world's z up the screen's.
OBJECT* CameraLookingAt(const VECTOR3& eye, const VECTOR3& target) {
    const auto unit = [](VECTOR3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return VECTOR3{v.x / l, v.y / l, v.z / l};
    };
    const auto cross = [](const VECTOR3& a, const VECTOR3& b) {
        return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const VECTOR3 forward = unit({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const VECTOR3 right = unit(cross(forward, {0, 0, 1})), up = cross(right, forward);
    MATRIX4 place = MATRIX4::Identity;
    const VECTOR3 rows[4] = {right, up, {-forward.x, -forward.y, -forward.z}, eye};
    for (int r = 0; r < 4; ++r)
        place.m[r][0] = rows[r].x, place.m[r][1] = rows[r].y, place.m[r][2] = rows[r].z;
    return Camera(place);
}

// With OXLIN_PICTURE_FOLDER set, the frame as a PPM picture there (to look
// at the models drawn); nothing otherwise.
void KeepPicture(const char* name, int width, int height, const CORE::ARRAY<std::uint32_t>& pixels) {
    const char* folder = std::getenv("OXLIN_PICTURE_FOLDER");
    if (folder == nullptr)
        return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            out.put(static_cast<char>((p >> 16) & 0xFF)).put(static_cast<char>((p >> 8) & 0xFF));
            out.put(static_cast<char>(p & 0xFF));
        }
}

// How many of the frame's pixels lie near the colour.
int CountNear(const CORE::ARRAY<std::uint32_t>& pixels, const unsigned char rgb[3]) {
    int count = 0;
    for (const std::uint32_t p : pixels) count += Near(p, rgb) ? 1 : 0;
    return count;
}

// Under full ambient light, seen from above and ahead the camouflage's two
// colours fill much of the picture and the light under-sides show less;
// from below, the under-sides fill it and little camouflage shows. A plane
// painted in one colour, its paint's picture missing, or its faces turned
// the wrong way, fails.
TEST_F(BuiltPlaneModelOnGl, FromAboveItShowsItsCamouflageAndFromBelowItsLightUnderSides) {
    const unsigned char green[3] = {84, 104, 56}, brown[3] = {104, 92, 60}, under[3] = {158, 170, 176};
    struct VIEW {
        const char* name;
        VECTOR3 eye;
        bool fromAbove;
    };
    for (const VIEW& view :
         {VIEW{"fighter-above", {-5, 5, 4}, true}, VIEW{"fighter-below", {-5, 5, -4}, false}}) {
        SCOPED_TRACE(view.name);
        FIGHTER_SCENE f(view.name, CameraLookingAt(view.eye, {0, -1, 0}));
        ASSERT_NE(f.model.get(), nullptr);
        f.Draw(*d8_);
        KeepPicture(view.name, f.width, f.height, f.pixels);
        const int area = f.width * f.height, light = CountNear(f.pixels, under);
        const int greens = CountNear(f.pixels, green), browns = CountNear(f.pixels, brown);
        if (view.fromAbove) {
            EXPECT_GT(greens, area / 80);
            EXPECT_GT(browns, area / 200);
            EXPECT_LT(light, greens + browns);
        } else {
            EXPECT_GT(light, area / 40);
            EXPECT_LT(greens + browns, light / 4);
        }
    }
}

// Each type's paint is the image list of the five camps' markings: its
// textures carry five frames and show the camp's frame asked for. Seen
// from above, the fighter of camp 2 shows its roundels' dark ring in that
// camp's colour where camp 0's is blue.
TEST_F(BuiltPlaneModelOnGl, EachTypesPaintHoldsAFrameForEachCampsMarkings) {
    for (const char* type : {"FIGHTER1", "BOMBER1", "TORPEDO1", "TRANSPORT1"}) {
        SCOPED_TRACE(type);
        OBJECT_HOLDER model(LoadCorpus(type, OBJECT::RootName(), OBJECT::RootIntentionName()));
        ASSERT_NE(model.get(), nullptr);
        // The switch copies the shaders the model shares with its file's
        // prototype: the model's own maps are read after it.
        EXPECT_GT(SCENE_TEXTURES::SetTextureFrames(*model, "*_skin.ifl*", 3), 0);
        std::vector<const TEXTURE_ANIMATION*> paints;
        CollectPaints(*model, paints);
        ASSERT_FALSE(paints.empty());
        for (const TEXTURE_ANIMATION* paint : paints) {
            EXPECT_EQ(paint->frameCount, 5);
            EXPECT_EQ(paint->frameIndex, 3);
        }
    }
    const unsigned char blue[3] = {48, 56, 88}, red[3] = {128, 40, 36};
    int rings[2][2] = {};
    for (int camp : {0, 1}) {
        const std::string name = "fighter-camp" + std::to_string(camp);
        FIGHTER_SCENE f(name.c_str(), CameraLookingAt({0, 0.5f, 9}, {0, 0, -1}));
        ASSERT_NE(f.model.get(), nullptr);
        SCENE_TEXTURES::SetTextureFrames(*f.model, "*_skin.ifl*", camp);
        f.Draw(*d8_);
        KeepPicture(name.c_str(), f.width, f.height, f.pixels);
        // The other camps' frames are JPEG pictures: their colours within a
        // few steps more.
        for (const std::uint32_t p : f.pixels) {
            const auto near = [p](const unsigned char rgb[3]) {
                for (int c = 0; c < 3; ++c)
                    if (std::abs(static_cast<int>((p >> (16 - 8 * c)) & 0xFFu) - rgb[c]) > 16)
                        return false;
                return true;
            };
            rings[camp][0] += near(blue) ? 1 : 0;
            rings[camp][1] += near(red) ? 1 : 0;
        }
    }
    EXPECT_GT(rings[0][0], 20);
    EXPECT_LT(rings[0][1], rings[0][0] / 4);
    EXPECT_GT(rings[1][1], 20);
    EXPECT_LT(rings[1][0], rings[1][1] / 4);
}

// Lit by the sun from above, the fuselage's smooth shading spreads its
// colour over many shades: a model of flat boxes shows a handful.
TEST_F(BuiltPlaneModelOnGl, LitByTheSunItsRoundFuselageShowsManyShades) {
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT sun;
    sun.direction = {0.4f, 0.3f, -0.866f};
    RENDER::SetSunLight(sun);
    RENDER::SetAmbientColor(0xFF606060u);
    FIGHTER_SCENE f("fighter-lit", CameraLookingAt({-8, 3, 2}, {0, -1, 0}));
    ASSERT_NE(f.model.get(), nullptr);
    f.Draw(*d8_);
    KeepPicture("fighter-lit", f.width, f.height, f.pixels);
    std::set<std::uint32_t> shades;
    for (const std::uint32_t p : f.pixels)
        if (!Cleared(p))
            shades.insert(p & 0xFFFFFFu);
    EXPECT_GT(shades.size(), 60u);
}

// A camera 15 units above the plane looking down, the nose up the screen
// and the right wing to the right.
OBJECT* CameraAbove() {
    MATRIX4 place = MATRIX4::Identity;
    place.m[3][2] = 15;
    return Camera(place);
}

// Seen from above, the fighter's left wing cut 2.5 out of the centre line:
// the pixel that showed the left wingtip now shows the clear colour, the
// right wingtip's still the wing's colour.
TEST_F(BuiltPlaneModelOnGl, FromAboveALeftWingCutOffLeavesTheClearColourAtItsTip) {
    FIGHTER_SCENE f("fighter-cut-gl", CameraAbove());
    ASSERT_NE(f.model.get(), nullptr);
    f.Draw(*d8_);
    const int width = f.width, height = f.height;
    // The wing's row: the widest row of the plane; its outermost columns are the tips.
    int row = -1, left = 0, right = 0;
    for (int y = 0; y < height; ++y) {
        int l = -1, r = -1;
        for (int x = 0; x < width; ++x)
            if (!Cleared(f.pixels[y * width + x])) {
                if (l < 0)
                    l = x;
                r = x;
            }
        if (l >= 0 && r - l > right - left)
            row = y, left = l, right = r;
    }
    ASSERT_GE(row, 0) << "the plane is seen";
    ASSERT_GT(right - left, width / 4) << "the span fills much of the screen";
    const int leftTip = row * width + left + 2, rightTip = row * width + right - 2;
    const std::uint32_t wing = f.pixels[rightTip];
    ASSERT_FALSE(Cleared(f.pixels[leftTip]));
    MESH_CUT::PLANE keep;
    keep.a = 1.0f, keep.d = 2.5f;  // keeps x >= -2.5
    const MESH_CUT::PLANES none;
    const float cap[4] = {0.22f, 0.24f, 0.20f, 1.0f};
    OBJECT* piece = CloneObjectPart(*f.model, keep, none, none, cap);
    ASSERT_NE(piece, nullptr);
    DeleteSceneObject(piece);
    f.Draw(*d8_);
    EXPECT_TRUE(Cleared(f.pixels[leftTip])) << std::hex << f.pixels[leftTip];
    EXPECT_EQ(f.pixels[rightTip], wing) << std::hex << f.pixels[rightTip];
}

// A camera 20 units to the side of the figure (at -y) looking at it, the
// world's up the screen's up.
OBJECT* CameraBeside() {
    MATRIX4 place = MATRIX4::Identity;
    place.m[1][1] = 0, place.m[1][2] = 1;   // the camera's y: up
    place.m[2][2] = 0, place.m[2][1] = -1;  // it looks along -z: towards +y
    place.m[3][1] = -20, place.m[3][2] = 2.5f;
    return Camera(place);
}

TEST_F(BuiltPlaneModelOnGl, AParachutistFromTheSideShowsItsCanopyAboveTheFigureOnceItOpens) {
    RENDER::D8_INTERFACE* d8 = d8_;
    {
        const TESTING::SCRATCH_FOLDER copy("parachute-gl");
        std::filesystem::copy("PLANES/PARA/ParaTrooperlod0.O6", copy.Path() + "/Para.O6",
                              std::filesystem::copy_options::recursive);
        OBJECT_HOLDER model(LoadCorpus(VFS::FromWin32Path((copy.Path() + "/Para.O6").c_str()),
                                       OBJECT::RootName(), OBJECT::RootIntentionName()));
        ASSERT_NE(model.get(), nullptr);
        PARA_COPY para;
        auto* node = model->controllers.AddAttached(PLANES::PARA_DRAW_CNTRL(para.copy.get()), false, *model);
        ASSERT_NE(node, nullptr);
        auto* draw = static_cast<PLANES::PARA_DRAW_CNTRL*>(node->value);
        OBJECT_HOLDER camera(CameraBeside());
        SCENE scene;
        scene.AddObject(camera.get());
        scene.AddObject(model.get());
        const unsigned char canopy[3] = {236, 232, 214};
        // The rows of the middle column, from the top, that show the canopy.
        const auto canopyRows = [&](int state, int& height) {
            EXPECT_TRUE(state == 0 || para.Set(state));
            draw->Process(*model);
            int width = 0;
            CORE::ARRAY<std::uint32_t> pixels;
            DrawAndRead(scene, *d8, width, height, pixels);
            std::vector<int> rows;
            for (int y = 0; y < height; ++y)
                if (Near(pixels[y * width + width / 2], canopy))
                    rows.push_back(y);
            return rows;
        };
        int height = 0;
        EXPECT_TRUE(canopyRows(0, height).empty()) << "no canopy in free fall";
        const std::vector<int> open = canopyRows(PLANES::PARACHUTER::kOpening, height);
        ASSERT_FALSE(open.empty()) << "the canopy shows once opening";
        // Rows from the top: the canopy is in the upper half, above the
        // figure at the camera's height.
        EXPECT_LT(open.back(), height / 2) << open.front();
        EXPECT_EQ(draw->ShownState(), PLANES::PARACHUTER::kOpening);
        scene.RemoveObject(camera.get());
        scene.RemoveObject(model.get());
    }
}

}  // namespace
