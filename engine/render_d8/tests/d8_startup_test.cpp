#include "console/console_registry.h"
#include "core/maths/color.h"
#include "core/maths/vector.h"
#include "d8_test_support.h"
#include "render_d8/d8_creator.h"
#include "render_d8/d8_variables.h"
#include "scene/render_frontend.h"

namespace {

int RegisteredD8Variables() {
    return CONSOLE::FindVariables("d8_*").Count() + CONSOLE::FindVariables("kludge_*").Count();
}

TEST_F(D8Test, SwitchedOffRendererIsNotOffered) {
    SCOPED_RECORDING_SOURCE recording(config);
    const int before = RENDER::GetInterfaceList().Count();
    {
        SCOPED_SETTING off("xd8render", "1");
        RENDER::D8CreateInterface();
        EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
    }
    RENDER::D8CreateInterface();
    ASSERT_EQ(RENDER::GetInterfaceList().Count(), before + 1);
    delete RENDER::GetInterfaceList()[before];
    EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
}

TEST_F(D8Test, AdapterWithoutModesStaysOfferedWhenItRendersWindowed) {
    SCOPED_RECORDING_SOURCE recording(config);
    config.modes.clear();
    const int before = RENDER::GetInterfaceList().Count();
    RENDER::D8CreateInterface();
    ASSERT_EQ(RENDER::GetInterfaceList().Count(), before + 1);
    delete RENDER::GetInterfaceList()[before];
    config.caps.caps2 = 0;
    RENDER::D8CreateInterface();
    EXPECT_EQ(RENDER::GetInterfaceList().Count(), before);
}

TEST_F(D8Test, VariablesLiveWhileAnInterfaceDoes) {
    SCOPED_RECORDING_SOURCE recording(config);
    ASSERT_EQ(RENDER::GetD8InterfaceCount(), 0);
    EXPECT_EQ(RegisteredD8Variables(), 0);
    auto first = std::make_unique<RENDER::D8_INTERFACE>();
    const int registered = RegisteredD8Variables();
    EXPECT_EQ(registered, 22 + 4);
    EXPECT_EQ(CONSOLE::FindVariables("r_phong_enabled").Count(), 1);
    auto second = std::make_unique<RENDER::D8_INTERFACE>();
    EXPECT_EQ(RegisteredD8Variables(), registered);
    second.reset();
    EXPECT_EQ(RegisteredD8Variables(), registered);
    first.reset();
    EXPECT_EQ(RegisteredD8Variables(), 0);
    EXPECT_EQ(CONSOLE::FindVariables("r_phong_enabled").Count(), 0);
}

TEST_F(D8Test, UnknownShaderAndLightClassesRaise) {
    Open();
    try {
        d8->CreateShader("NOSUCH", nullptr);
        FAIL();
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_STREQ(e.Message().c_str(), "D8_RENDER/NOSUCH: unknown shader class");
    }
    RENDER::LIGHT_DESC desc;
    desc.lightClass = "DARK";
    try {
        d8->CreateLight(desc);
        FAIL();
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_STREQ(e.Message().c_str(), "D8_RENDER/DARK: unknown magic light class");
    }
}

TEST(D8Helpers, ColorToARGBAndVector3Lerp) {
    EXPECT_EQ(ColorToARGB(1.2f, -0.1f, 0.5f, 1.0f), 0xFFFF0080u);
    EXPECT_EQ(ColorToARGB(0.0f, 0.0f, 0.0f, 0.33f), 84u << 24);
    VECTOR3 out;
    Vector3Lerp(out, 0.25f, VECTOR3{0, 4, -8}, VECTOR3{4, 0, 8});
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 3.0f);
    EXPECT_FLOAT_EQ(out.z, -4.0f);
}

}  // namespace
