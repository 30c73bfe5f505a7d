/*
 * Ties the podlo shader's console variables to the life of the shader objects. The variables can
 * be found while at least one shader exists and go with the last one, whereas the noise matrix
 * they write to stays.
 */
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "d8_test_support.h"
#include "render/shaders/podlo_settings.h"
#include "render_d8/shaders/d8_podlo_shader.h"

namespace {

TEST_F(D8Test, PodloVariablesLiveWhileAShaderDoesAndNothingIsDrawn) {
    Open();
    GCPTR<RENDER::SHADER> first(d8->CreateShader("PODLO", nullptr));
    // The clone counts as a shader of its own, so releasing the first must leave the variables in
    // place.
    GCPTR<RENDER::SHADER> second(first->Clone());
    EXPECT_NE(CONSOLE::FindVariable("podloshader_scale"), nullptr);
    first = nullptr;
    EXPECT_NE(CONSOLE::FindVariable("podloshader_noisetexname"), nullptr);

    TEST_GEOMETRIC geometric;
    d8->BeginScene();
    EXPECT_EQ(d8->RenderGeometric(&geometric, second.Get()), 0);
    d8->EndScene();
    EXPECT_TRUE(Log().StartingWith("DrawPrimitive(").empty());

    second = nullptr;
    EXPECT_EQ(CONSOLE::FindVariable("podloshader_translate"), nullptr);
    EXPECT_EQ(RENDER::GetPodloShaderCount(), 0);
}

// The entries are the shared settings': the translation and scale are
// vectors of the noise matrix (the texture: texture_frame_test).
TEST_F(D8Test, PodloEntriesSetTheSharedNoiseMatrix) {
    Open();
    // A copy by value, since the matrix is shared and would carry this test's numbers into others.
    const MATRIX4 saved = *GetPodloShaderMatrix();
    GCPTR<RENDER::SHADER> shader(d8->CreateShader("PODLO", nullptr));
    // Through the console's line, a vector being one word.
    CONSOLE::Execute("podloshader_translate (1,2,3); podloshader_scale (4,5,6)", 1);
    const MATRIX4& m = *GetPodloShaderMatrix();
    // The translation fills the fourth row and the scale the diagonal, so the 5 lands in [1][1].
    EXPECT_EQ(m.m[3][0], 1.0f);
    EXPECT_EQ(m.m[3][1], 2.0f);
    EXPECT_EQ(m.m[3][2], 3.0f);
    EXPECT_EQ(m.m[1][1], 5.0f);
    EXPECT_EQ(CONSOLE::FindVariable("podloshader_translate")->GetValue(), "(1,2,3)");
    shader = nullptr;
    EXPECT_EQ(m.m[3][1], 2.0f) << "the matrix outlives the shaders";
    *GetPodloShaderMatrix() = saved;
}

}  // namespace
