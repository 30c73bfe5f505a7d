/*
 * Draws a small geometry through the universal shader and checks which device calls and cached
 * states result. A fixture opens the interface, MakeShader builds passes with chosen blend
 * factors, and Render sends them to a device whose calls are kept as text in a log. Tests then
 * search that log or read the cached render states. The table test needs no device, and the last
 * test covers creation of the shader by class name through an event.
 */
#include <cstring>

#include "core/runtime/exception.h"
#include "d8_test_support.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_universal_shader.h"

namespace {

using namespace D8;

// Fixture for shader tests. A test that changes the configuration has to call Reopen afterwards,
// because SetUp has already opened an interface with the earlier one.
class UniversalTest : public D8GeometricTest {
protected:
    void SetUp() override { Reopen(); }
    // Opens a new interface with the configuration and gives the geometric
    // one six-vertex triangle list of it.
    void Reopen() {
        D8GeometricTest::Reopen();
        // The frame counters outlive a single interface, so they are zeroed here to let a test
        // compare them with exact totals.
        RENDER::GetFrameCounters()[0] = RENDER::GetFrameCounters()[1] = 0;
    }
    // Builds a shader whose passes share the same blend factors and have one default stage each.
    // Tests adjust the passes or options before calling Render.
    GCPTR<RENDER::D8_SHADER_UNIVERSAL> MakeShader(int passCount, int source, int destination) {
        GCPTR<RENDER::D8_SHADER_UNIVERSAL> shader(new RENDER::D8_SHADER_UNIVERSAL(*d8));
        for (int i = 0; i < passCount; ++i) {
            GCPTR<RENDER::PASS> pass(new RENDER::PASS);
            pass->sourceBlend = source;
            pass->destinationBlend = destination;
            pass->stages.Add(RENDER::PASS::STAGE());
            shader->passes.Add(pass);
        }
        return shader;
    }
    // Spells the call as the log does, with the enumerators as decimal numbers, so that a whole
    // line can be compared.
    std::string StageState(int stage, TEXTURESTAGESTATE type, std::uint32_t value) {
        return "SetTextureStageState(" + std::to_string(stage) + ", " + std::to_string(type) + ", " +
               std::to_string(value) + ")";
    }
    std::string RenderState(RENDERSTATE state, std::uint32_t value) {
        return "SetRenderState(" + std::to_string(state) + ", " + std::to_string(value) + ")";
    }
};

TEST(UniversalTables, MapValuesToDeviceStates) {
    EXPECT_EQ(RENDER::UniversalOperation(12), TOP_BLENDFACTORALPHA);
    EXPECT_EQ(RENDER::UniversalOperation(0), TOP_SELECTARG2);
    EXPECT_EQ(RENDER::UniversalOperation(1), TOP_SELECTARG1);
    EXPECT_EQ(RENDER::UniversalOperation(19), TOP_MODULATEINVCOLOR_ADDALPHA);
    EXPECT_EQ(RENDER::UniversalOperation(20), TOP_DISABLE);
    EXPECT_EQ(RENDER::UniversalArgument(3), INVALID_VALUE);
    EXPECT_EQ(RENDER::UniversalBlend(12), BLEND_ZERO);
    EXPECT_EQ(RENDER::UniversalCompare(0), CMP_NEVER);
    // Operation 4 depends on the device: plain increment without capability bits, saturating
    // increment with all of them. Operation 7 gives the saturating form even with no bits.
    EXPECT_EQ(RENDER::UniversalStencilOp(4, 0), STENCILOP_INCR);
    EXPECT_EQ(RENDER::UniversalStencilOp(4, STENCILCAPS_ALL), STENCILOP_INCRSAT);
    EXPECT_EQ(RENDER::UniversalStencilOp(7, 0), STENCILOP_INCRSAT);
    EXPECT_EQ(RENDER::UniversalStencilOp(2, STENCILCAPS_ALL), STENCILOP_ZERO);
    // The coordinate set stays in the low bits and the generation mode is combined into the high
    // ones, so set 1 survives beside the reflection vector flag.
    EXPECT_EQ(RENDER::UniversalCoordinateIndex(1, -96), 1u | TSS_TCI_CAMERASPACEREFLECTIONVECTOR);
    EXPECT_EQ(RENDER::UniversalCoordinateIndex(2, 5), INVALID_VALUE);
}

TEST_F(UniversalTest, SecondArgumentCurrentFollowsTheColourSourceOnStageZeroOnly) {
    GCPTR<RENDER::D8_SHADER_UNIVERSAL> shader = MakeShader(1, 5, 6);
    // The second stage is there to show that the stage 0 setting does not spread to it.
    shader->passes[0]->stages.Add(RENDER::PASS::STAGE());
    shader->passes[0]->stage0CurrentSource = 1;
    shader->Render(geometric);
    EXPECT_TRUE(Log().Contains(StageState(0, TSS_COLORARG2, TA_TFACTOR)));
    EXPECT_EQ(d8->GetRenderStateCached(RS_ALPHABLENDENABLE), 1u);
    // Without clearing, lines from the first render would also satisfy or spoil the checks on the
    // second.
    Log().Clear();
    shader->passes[0]->stage0CurrentSource = 0;
    shader->Render(geometric);
    EXPECT_TRUE(Log().Contains(StageState(0, TSS_COLORARG2, TA_CURRENT)));
    EXPECT_FALSE(Log().Contains(StageState(1, TSS_COLORARG2, TA_TFACTOR)));
}

// Factors 1 and 2 are zero for the source and one for the destination: 0 * source + 1 *
// destination leaves the colour as it was. The shader therefore masks colour writes around the
// draw and restores them afterwards.
TEST_F(UniversalTest, LonePassOfDestinationOneSourceZeroWritesNoColour) {
    GCPTR<RENDER::D8_SHADER_UNIVERSAL> shader = MakeShader(1, 1, 2);
    shader->Render(geometric);
    const auto& lines = Log().Lines();
    const auto find = [&](const std::string& line) {
        // A missing line gives lines.size(). Asserting that the restoring line was found, then off
        // < draw < on, proves that all three are present.
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto off = find(RenderState(RS_COLORWRITEENABLE, 0));
    const auto draw = find("DrawPrimitive(4, 0, 2, 24, 0x142)");
    // Mask 15 is 1 + 2 + 4 + 8, the red, green, blue and alpha bits together.
    const auto on = find(RenderState(RS_COLORWRITEENABLE, 15));
    ASSERT_LT(on, static_cast<long>(lines.size()));
    EXPECT_LT(off, draw);
    EXPECT_LT(draw, on);

    Log().Clear();
    // With a second pass the mask must stay on, even though both passes use the same factors as
    // before.
    GCPTR<RENDER::D8_SHADER_UNIVERSAL> twoPasses = MakeShader(2, 1, 2);
    twoPasses->Render(geometric);
    EXPECT_FALSE(Log().Contains(RenderState(RS_COLORWRITEENABLE, 0)));
    EXPECT_EQ(Log().Count("DrawPrimitive(4, 0, 2, 24, 0x142)"), 2);
}

TEST_F(UniversalTest, SourceOneDestinationZeroSwitchesBlendingOff) {
    MakeShader(1, 2, 1)->Render(geometric);
    EXPECT_EQ(d8->GetRenderStateCached(RS_ALPHABLENDENABLE), 0u);
    // A zero destination alone is not enough: with source factor 5 the result still depends on
    // blending.
    MakeShader(1, 5, 1)->Render(geometric);
    EXPECT_EQ(d8->GetRenderStateCached(RS_ALPHABLENDENABLE), 1u);
}

TEST_F(UniversalTest, ThreePassesDrawThreeTimesCountedOnce) {
    MakeShader(3, 5, 6)->Render(geometric);
    EXPECT_EQ(Log().Count("DrawPrimitive(4, 0, 2, 24, 0x142)"), 3);
    // The geometry's two triangles enter the first counter once, while the second counts them for
    // each pass: 2 * 3 = 6.
    EXPECT_EQ(RENDER::GetFrameCounters()[0], 2);
    EXPECT_EQ(RENDER::GetFrameCounters()[1], 6);
}

TEST_F(UniversalTest, StencilIncrementWithoutSaturationCapsIsIncr) {
    config.caps.stencilCaps = STENCILCAPS_INCR | STENCILCAPS_DECR;
    // The capabilities are changed in the configuration, so a new interface must be opened to pick
    // them up.
    Reopen();
    GCPTR<RENDER::D8_SHADER_UNIVERSAL> shader = MakeShader(1, 5, 6);
    shader->options.stencilPass = 4;
    shader->Render(geometric);
    EXPECT_EQ(d8->GetRenderStateCached(RS_STENCILPASS), STENCILOP_INCR);
}

TEST_F(UniversalTest, CreatorAnswersOnceAndRefusesADuplicate) {
    RENDER::SHADER* shader = d8->CreateShader("UNIVERSAL", nullptr);
    ASSERT_NE(dynamic_cast<RENDER::D8_SHADER_UNIVERSAL*>(shader), nullptr);
    EXPECT_EQ(static_cast<RENDER::SHADER_UNIVERSAL*>(shader)->options.lighting, 0);
    // Takes a reference to the raw pointer that CreateShader returned, so the shader is released
    // when the test ends.
    GCPTR<RENDER::SHADER> hold(shader);

    RENDER::D8_SHADER_CREATION_EVENT event;
    event.className = "UNIVERSAL";
    event.renderer = d8.get();
    // A result already filled in makes the event look answered, so the registered creator has to
    // raise instead of replacing it.
    event.result = shader;
    try {
        subscriber2<RENDER::D8_SHADER_CREATION_EVENT>::Send(event);
        FAIL() << "a second answer must raise";
    } catch (const CORE::DuplicateClassDefinitionException& e) {
        EXPECT_NE(std::string(e.what()).find("D8_RENDER/UNIVERSAL: duplicate shader class definition"),
                  std::string::npos);
    }
}

}  // namespace
