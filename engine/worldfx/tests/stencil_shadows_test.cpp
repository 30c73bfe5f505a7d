// The stencil-shadow casters and the world's stencil pass over the
// recording renderer.

#include "worldfx/stencil_shadows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/debug_log.h"
#include "render/frontend/render_frontend.h"
#include "scene/controllers/farsh_factory.h"
#include "scene/controllers/info_panel.h"
#include "shadow_test_support.h"
#include "worldfx/stencil_shadow_object.h"

namespace {

using SHADOW_TEST::TEST_WORLD;

OBJECT_HOLDER CubeModel() {
    return OBJECT_HOLDER(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube()));
}

// Walks the global list, so an entry left by an earlier test would be counted too; the tests rely
// on each caster taking its entry out when it goes.
int CountEntries() {
    int n = 0;
    for (SHADOW_OBJECT* e = GetShadowObjects(); e != nullptr; e = e->next) ++n;
    return n;
}

// An owner at the position carrying an attached caster.
struct CASTER {
    // The prototype is a local that ends with the constructor. The controller the tests look at is
    // the one in the owner's list, reached through the node AddAttached returns.
    explicit CASTER(const VECTOR3& at, OBJECT_HOLDER model = CubeModel()) {
        MATRIX4 place = MATRIX4::Identity;
        place.m[3][0] = at.x, place.m[3][1] = at.y, place.m[3][2] = at.z;
        owner = std::make_unique<OBJECT>(place);
        STENCIL_SHADOW_OBJECT prototype(std::move(model), 1.0f);
        controller = static_cast<STENCIL_SHADOW_OBJECT*>(
            owner->controllers.AddAttached(prototype, false, *owner)->value);
    }
    ~CASTER() { owner->RemoveControllers("*"); }
    std::unique_ptr<OBJECT> owner;
    STENCIL_SHADOW_OBJECT* controller = nullptr;
};

TEST(StencilShadowObjectTest, RebuildKeepsOneEntryOfTheCurrentMeshes) {
    SHADOW_TEST::RENDERER_HOLDER renderer;
    CASTER caster({0, 0, 0});
    ASSERT_EQ(CountEntries(), 1);
    EXPECT_EQ(GetShadowObjects()->model, caster.controller->GetModel());
    // The second cube goes in after the volumes were built, so it takes RebuildVolumes to bring it
    // into the entry. It then shows up as one child below the root's volume, and the list still
    // holds one entry.
    caster.controller->GetModel()->AdoptChild(SHADOW_TEST::MakeObject(SHADOW_TEST::MakeCube(2, 3)));
    caster.controller->RebuildVolumes();
    ASSERT_EQ(CountEntries(), 1);
    EXPECT_EQ(GetShadowObjects(), caster.controller->GetEntry());
    EXPECT_EQ(GetShadowObjects()->volumes.children.Count(), 1);
    // Every frame the model follows the owner and takes the coefficient.
    caster.owner->localMatrix.m[3][0] = 50;
    caster.controller->radiusCoef = 2.5f;
    caster.controller->Process(*caster.owner);
    EXPECT_FLOAT_EQ(caster.controller->GetModel()->localMatrix.m[3][0], 50.0f);
    EXPECT_FLOAT_EQ(GetShadowObjects()->radiusCoef, 2.5f);
}

TEST(StencilShadowObjectTest, DetachingOneCloneKeepsTheOther) {
    SHADOW_TEST::RENDERER_HOLDER renderer;
    auto first = std::make_unique<CASTER>(VECTOR3{0, 0, 0});
    // Copying the owner copies its controller too, and the copy brings an entry of its own: two
    // owners, two entries.
    std::unique_ptr<OBJECT> copy(new OBJECT(*first->owner));
    ASSERT_EQ(CountEntries(), 2);
    first.reset();
    ASSERT_EQ(CountEntries(), 1);
    auto* kept = static_cast<STENCIL_SHADOW_OBJECT*>(copy->controllers.First()->value);
    EXPECT_EQ(GetShadowObjects(), kept->GetEntry());
    EXPECT_NE(kept->GetModel(), nullptr);
    copy->RemoveControllers("*");
    EXPECT_EQ(CountEntries(), 0);
}

TEST(StencilShadowObjectTest, ModelThatDidNotLoadDoesNothing) {
    SHADOW_TEST::RENDERER_HOLDER renderer;
    REGISTRY::FARSH_CONTROLLER_FACTORY* factory =
        REGISTRY::FARSH_CONTROLLER_FACTORY::Find("C_STENCIL_SHADOW_OBJECT");
    ASSERT_NE(factory, nullptr);
    ASSERT_EQ(factory->GetParameters().Count(), 2);
    // The shadow is left out with a warning naming it, without a source place.
    struct LINES : DEBUG_LOG {
        void Write(const char* text) override { written += text; }
        std::string written;
    } log;
    // The log is a local object, so the previous one is put back right after the constructor that
    // warns; a later message would otherwise be written into an object that has ended.
    DEBUG_LOG* previous = GetDebugLog();
    SetDebugLog(&log);
    STENCIL_SHADOW_OBJECT missing("!MEM\\no_such_shadow_model.o6", 1.0f);
    SetDebugLog(previous);
    EXPECT_EQ(missing.GetModel(), nullptr);
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // text begins with this warning.
    EXPECT_EQ(log.written.rfind("Warning: the shadow !MEM\\no_such_shadow_model.o6 is left out: ", 0), 0u)
        << log.written;
    EXPECT_EQ(log.written.find(".cpp"), std::string::npos) << log.written;
    OBJECT owner;
    // A caster without a model can still be attached, processed and rebuilt: Process returns 1,
    // and no entry appears at any of these steps.
    owner.controllers.AddAttached(missing, false, owner);
    EXPECT_EQ(CountEntries(), 0);
    auto* attached = static_cast<STENCIL_SHADOW_OBJECT*>(owner.controllers.First()->value);
    EXPECT_EQ(attached->Process(owner), 1);
    attached->RebuildVolumes();
    EXPECT_EQ(CountEntries(), 0);
    owner.RemoveControllers("*");
}

class StencilShadowsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(RENDER_TESTING::FAKE_RENDERER_CONFIG()); }
    void TearDown() override {
        // The world goes first, while the renderer its pass was built on still exists. The
        // variables, the frame counter and the info lines are global and would carry over into the
        // next test.
        world_.reset();
        GetStencilShadowsVariables() = STENCIL_SHADOWS_VARIABLES();
        STENCIL_SHADOWS::FrameCounter() = 0;
        GetInfoLines().Clear();
    }
    // Also called from inside a test to begin again with other settings. The old world and then
    // the old renderer are dropped before the new renderer is made, so two renderers are not alive
    // at once.
    void Start(const RENDER_TESTING::FAKE_RENDERER_CONFIG& config) {
        world_.reset();
        renderer_.reset();
        renderer_ = std::make_unique<SHADOW_TEST::RENDERER_HOLDER>(config);
        RENDER::EnableSunLight(1);
        RENDER::SUN_LIGHT sun;
        sun.direction = {0.1f, 0.0f, -1.0f};
        RENDER::SetSunLight(sun);
        STENCIL_SHADOWS::FrameCounter() = 0;
        world_ = std::make_unique<TEST_WORLD>();
        world_->AddController(STENCIL_SHADOWS());
        pass_ = static_cast<STENCIL_SHADOWS*>(world_->controllers.First()->value);
    }
    // One frame after the world was drawn: the draws it made.
    int Frame() {
        // Clearing the log first makes the count cover this frame alone: 3 draws with volumes in
        // the buffer, 0 without.
        RENDER_TESTING::CallLog().Clear();
        pass_->ProcessEx(*world_, WORLD_AFTER_RENDER);
        return static_cast<int>(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size());
    }
    bool HasStatisticsLine() const {
        for (const CORE::STRING& line : GetInfoLines())
            if (std::string(line.c_str()).find("stencil volume vb:") != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<SHADOW_TEST::RENDERER_HOLDER> renderer_;
    std::unique_ptr<TEST_WORLD> world_;
    STENCIL_SHADOWS* pass_ = nullptr;
};

// With skipFrames at 3 the rebuild falls on frames 3 and 6. Frames 1 and 2 have nothing built yet
// and draw nothing; frames 4 and 5 repeat what frame 3 built; frame 6 rebuilds from an empty
// caster list and draws nothing.
TEST_F(StencilShadowsTest, SkippedFramesRebuildEveryThirdAndDrawEvery) {
    GetStencilShadowsVariables().skipFrames = 3;
    auto caster = std::make_unique<CASTER>(VECTOR3{10, 0, 0});
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 3);  // rebuilt: back faces, front faces, the quad
    const int built = pass_->Volumes().DrawCount();
    EXPECT_GT(built, 0);
    // The caster goes between two rebuilds. Its volume is already in the pass's buffer, so the
    // next two frames still draw it with the same count.
    caster.reset();
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(pass_->Volumes().DrawCount(), built);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(pass_->Volumes().DrawCount(), 0);
}

TEST_F(StencilShadowsTest, VolumesStayWhileRebuildingIsOff) {
    CASTER caster({10, 0, 0});
    EXPECT_EQ(Frame(), 3);
    const int built = pass_->Volumes().DrawCount();
    GetStencilShadowsVariables().enableVolumes = 0;
    CASTER second({20, 0, 0});
    EXPECT_EQ(Frame(), 3);
    EXPECT_EQ(pass_->Volumes().DrawCount(), built);
    GetStencilShadowsVariables().enableVolumes = 1;
    Frame();
    EXPECT_EQ(pass_->Volumes().DrawCount(), 2 * built);
}

TEST_F(StencilShadowsTest, CastersAtTheLimitsAreSkipped) {
    // The cases come in pairs one unit apart around each limit. With the camera at height 0 a
    // caster at x 999 is skipped and one at 998 drawn; with the camera at 1100 a caster at height
    // 1200 is skipped and one at 1199 drawn.
    struct CASE {
        VECTOR3 at;
        float cameraHeight;
        bool drawn;
    } cases[] = {{{999, 0, 0}, 0, false},
                 {{998, 0, 0}, 0, true},
                 {{0, 0, 1200}, 1100, false},
                 {{0, 0, 1199}, 1100, true}};
    for (const CASE& c : cases) {
        world_->camera.m[3][2] = c.cameraHeight;
        CASTER caster(c.at);
        // Lines stay in the global list until cleared, so one left by a drawn case would make a
        // skipped case look drawn.
        GetInfoLines().Clear();
        EXPECT_EQ(Frame() != 0, c.drawn) << c.at.x << " " << c.at.z;
        EXPECT_EQ(HasStatisticsLine(), c.drawn);
    }
}

TEST_F(StencilShadowsTest, ShowingVolumesSwitchesBlendsWithoutNewShaders) {
    CASTER caster({10, 0, 0});
    RENDER::SHADER_UNIVERSAL* front = pass_->FrontShader();
    EXPECT_EQ(front->passes[0]->destinationBlend, 2);
    EXPECT_EQ(front->passes[0]->sourceBlend, 1);
    EXPECT_EQ(pass_->DarkenShader()->passes[0]->destinationBlend, 6);
    EXPECT_EQ(front->options.stencilDepthFail, 5);
    EXPECT_EQ(pass_->BackShader()->options.stencilDepthFail, 4);
    EXPECT_EQ(front->options.stencilPass, 1);
    EXPECT_EQ(front->options.cull, 1);
    EXPECT_EQ(pass_->BackShader()->options.cull, 2);
    EXPECT_EQ(pass_->DarkenShader()->options.stencilCompare, 6);
    GetStencilShadowsVariables().showVolume = 1;
    Frame();
    EXPECT_EQ(pass_->FrontShader(), front);
    // Frame cleared the log before drawing, so this covers the very frame that switched the
    // blends; the unchanged front pointer shows that the shader was altered in place.
    EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("CreateShader").size(), 0u);
    EXPECT_EQ(front->passes[0]->destinationBlend, 6);
    EXPECT_EQ(pass_->BackShader()->passes[0]->sourceBlend, 5);
    GetStencilShadowsVariables().showVolume = 0;
    Frame();
    EXPECT_EQ(front->passes[0]->destinationBlend, 2);
}

TEST_F(StencilShadowsTest, OneStencilBitRemovesThePass) {
    EXPECT_EQ(pass_->Process(*world_), 1);
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    // SetUp used the default config; Start rebuilds both renderer and pass with the single stencil
    // bit. Process then returns 0, and ProcessEx draws nothing even with a caster in range.
    config.pixelFormat.stencilBits = 1;
    Start(config);
    EXPECT_EQ(pass_->Process(*world_), 0);
    CASTER caster({10, 0, 0});
    EXPECT_EQ(Frame(), 0);
}

TEST_F(StencilShadowsTest, BufferGrowsByTheStepAndNeverShrinks) {
    // The step is set before Start because the pass takes its first capacity when it is built: 100
    // gives 300. Two cubes do not fit into that, and the buffer grows by another 300 to 600.
    GetStencilShadowsVariables().vbGrowBy = 100;
    Start(RENDER_TESTING::FAKE_RENDERER_CONFIG());
    EXPECT_EQ(pass_->Volumes().Capacity(), 300);
    {
        CASTER a({10, 0, 0}), b({20, 0, 0});
        Frame();
        EXPECT_EQ(pass_->Volumes().Capacity(), 600);
    }
    Frame();
    EXPECT_EQ(pass_->Volumes().Capacity(), 600);
    EXPECT_EQ(pass_->Volumes().DrawCount(), 0);
}

}  // namespace
