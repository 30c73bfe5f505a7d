// The first plane type's models as the build drew them into the run folder,
// loaded by their names from that folder as the program loads them:
// the model tree carries the node ids the plane's draw controller moves and
// its far level of detail, the shadow model loads, and the collision file in
// the game archive reads with the parts and the wheels' contact points.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <set>
#include <string>

#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/lod.h"
#include "world/collision_defs.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

void CollectIds(const OBJECT& object, std::multiset<int>& ids) {
    if (object.id != -1)
        ids.insert(object.id);
    for (const OBJECT* child : object.children) CollectIds(*child, ids);
}

class BuiltPlaneModels : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        // The file system's root is the working folder, the program's folder.
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(OXLIN_RUN_FOLDER), 0);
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
        EXPECT_EQ(chdir(previous_), 0);
        SERVICES_TESTING::ARCHIVES::TearDown();
    }

private:
    char previous_[PATH_MAX] = {};
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

TEST_F(BuiltPlaneModels, TheModelCarriesThePartsNodeIdsAndItsFarLevel) {
    OBJECT_HOLDER model(LoadCorpus("FIGHTER1", OBJECT::RootName(), OBJECT::RootIntentionName()));
    ASSERT_NE(model.get(), nullptr);
    std::multiset<int> ids;
    CollectIds(*model, ids);
    // Canopy; blades and disc of the one engine; the elevator halves,
    // rudder, ailerons and outer flaps; the two main legs and the tail leg
    // with their wheels. Each once.
    EXPECT_EQ(ids, (std::multiset<int>{1, 10, 15, 31, 32, 40, 50, 51, 70, 80, 100, 109, 110, 119, 120, 129}));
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

TEST_F(BuiltPlaneModels, TheShadowAndTheCollisionFileLoad) {
    const STENCIL_SHADOW_OBJECT shadow(CORE::STRING("FIGHTER1_SH"), 1.0f);
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    COLLISION_OBJECT::OBJECT_DEF definition;
    COLLISION_OBJECT::ReadFromFileSystem("FIGHTER1.fab", definition);
    // Fuselage, two wings, tailplane and fin; the three wheels touch down.
    EXPECT_EQ(definition.BoxCount(), 5);
    EXPECT_EQ(definition.points.Count(), 3);
    EXPECT_NEAR(definition.minimum[0], -5.0f, 0.01f);
    EXPECT_NEAR(definition.maximum[0], 5.0f, 0.01f);
}

}  // namespace
