#include "console/language/console_registry.h"
#include "d8_test_support.h"
#include "render_d8/shaders/d8_podlo_shader.h"

namespace {

TEST_F(D8Test, PodloVariablesLiveWhileAShaderDoesAndNothingIsDrawn) {
    Open();
    GCPTR<RENDER::SHADER> first(d8->CreateShader("PODLO", nullptr));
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

}  // namespace
