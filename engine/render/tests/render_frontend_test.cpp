// The render front-end over the recording renderer: choosing a renderer,
// clamping the settings, the state it sends and keeps, the frame, colours,
// texture limits and its life-cycle events.

#include "render/frontend/render_frontend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/output/render_reports.h"
#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "render/frontend/device_caps.h"
#include "render/frontend/render_variables.h"
#include "render/testing/fake_renderer.h"
#include "render_test_support.h"

namespace {

using RENDER_TESTING::FAKE_RENDERER;
using RENDER_TESTING::FAKE_RENDERER_CONFIG;

// Drives the front-end through setup, frames, state changes and shutdown, and checks it from two
// sides: the values its getters keep and the call lines the recording renderer writes to Log(). A
// test offers renderer configurations, lets Setup choose and open one, and then reads the results.
// Settings, console variables and flags are shared between tests, so those that change them put
// them back. Current casts the running interface without a check, so it may be used only while a
// FAKE_RENDERER is running.
const FAKE_RENDERER& Current() {
    return *static_cast<const FAKE_RENDERER*>(RENDER::GetInterface());
}

// Two modes make 0 and 1 the valid mode indices; 2 is already out of range.
FAKE_RENDERER_CONFIG WithModes(const char* name) {
    FAKE_RENDERER_CONFIG config;
    config.name = name;
    config.modes.Add(RENDER::DISPLAY_MODE{800, 600, 32, 60, 0});
    config.modes.Add(RENDER::DISPLAY_MODE{1024, 768, 32, 75, 0});
    return config;
}

TEST_F(RenderTest, OfTwoRenderersWithTheSameNameTheFrontOneIsChosenAndTheOtherDeleted) {
    FAKE_RENDERER_CONFIG front = Named("X");
    front.caps.maxTextureSize = 1024;
    FAKE_RENDERER_CONFIG back = Named("X");
    back.caps.maxTextureSize = 512;
    // Y shares no name with the request, so the test covers both a losing duplicate and an
    // unrelated renderer.
    Offer({front, back, Named("Y")});
    RENDER::Setup("X", -1, nullptr, RENDER::SETTINGS());

    ASSERT_EQ(RENDER::GetInterfaceList().Count(), 1);
    EXPECT_EQ(RENDER::GetInterfaceList()[0], RENDER::GetInterface());
    // The two share a name, so the texture size tells which one was kept.
    EXPECT_EQ(Current().Config().caps.maxTextureSize, 1024);
    EXPECT_EQ(Log().StartingWith("Delete"), (std::vector<std::string>{"Delete(X)", "Delete(Y)"}));
    EXPECT_TRUE(Current().IsOpen());
}

TEST_F(RenderTest, AnUnknownNameTakesTheFirstRendererInWindowMode) {
    Offer({WithModes("A"), WithModes("B")});
    // Mode 1 exists in both renderers, so the -1 below comes from the unknown name and not from a
    // range check.
    RENDER::Setup("Z", 1, nullptr, RENDER::SETTINGS());
    EXPECT_EQ(RENDER::GetInterface()->name, "A");
    EXPECT_EQ(RENDER::GetModeIndex(), -1);
    EXPECT_TRUE(RENDER::IsWindowMode());
    EXPECT_TRUE(Log().Contains("Open(-1, null, 2048)"));
}

// The chosen device's name sets the three flags by substring.
TEST_F(RenderTest, TheChosenDevicesNameGivesItsFlags) {
    struct CASE {
        const char* name;
        bool openGL, gpu, pure;
    };
    // The last name has the right words in lower case and sets no flag: the match is
    // case-sensitive.
    const CASE cases[] = {{"OpenGL 3.3 (HAL) PURE GPU", true, true, true},
                          {"Adapter PURE", false, false, true},
                          {"Adapter GPU", false, true, false},
                          {"opengl gpu", false, false, false}};
    for (const CASE& c : cases) {
        Offer({Named(c.name)});
        RENDER::Setup(c.name, -1, nullptr, RENDER::SETTINGS());
        const RENDER::DEVICE_NAME_FLAGS& flags = RENDER::GetDeviceNameFlags();
        EXPECT_EQ(flags.openGL, c.openGL) << c.name;
        EXPECT_EQ(flags.gpu, c.gpu) << c.name;
        EXPECT_EQ(flags.pure, c.pure) << c.name;
        // Each case offers a renderer of its own, so the previous one has to go first.
        RENDER::Shutdown();
    }
    // A null name is accepted and leaves the flag off.
    RENDER::ParseDeviceCaps(nullptr);
    EXPECT_FALSE(RENDER::GetDeviceNameFlags().gpu);
}

// EXPECT_EXIT runs the call in a child process, so the fatal exit with code 3 does not end the
// test program. The expected text is a regular expression, hence the escaped brackets, parentheses
// and dot. No fixture is used and nothing is offered, which keeps the interface list empty.
TEST(RenderSetupDeathTest, AnEmptyInterfaceListIsFatal) {
    EXPECT_EXIT(
        RENDER::Setup("Nope", -1, nullptr, RENDER::SETTINGS()), ::testing::ExitedWithCode(3),
        "Render setup failed:\nNo such interface: \\[Nope\\]\n\nGetInterfaces\\(\\)\\.Size\\(\\)==0\n");
}

TEST_F(RenderTest, ModeIndexOutOfRangeMeansWindowModeAndTheFullScreenFlagFollows) {
    const struct {
        int requested;
        int expected;
    } cases[] = {{-2, -1}, {2, -1}, {-1, -1}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        SetUpRenderer(WithModes("M"), c.requested);
        EXPECT_EQ(RENDER::GetModeIndex(), c.expected);
        // The flag is 1 for a real display mode and 0 in window mode, so it follows the corrected
        // index and not the requested one: a request for 2 ends as -1 and gives 0.
        EXPECT_EQ(*CORE::GetNoMessageBoxFlag(), c.expected != -1 ? 1 : 0);
        if (c.expected == 1) {
            // Mode 1 is the 1024 by 768 entry of WithModes, and the screen rectangle takes its
            // size.
            const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
            EXPECT_EQ(screen.right - screen.left, 1024);
            EXPECT_EQ(screen.bottom - screen.top, 768);
        }
        RENDER::Shutdown();
    }
    *CORE::GetNoMessageBoxFlag() = 0;
}

TEST_F(RenderTest, SetupClampsTheSettingsToTheRenderersCapabilities) {
    FAKE_RENDERER_CONFIG config = Named("C");
    // The list is replaced so that the mipmap filter asked for below is not in it; the stored
    // setting then becomes LINEAR.
    config.caps.filters.Clear();
    config.caps.filters.Add(RENDER::TEXTUREFILTER_LINEAR);
    config.caps.filters.Add(RENDER::TEXTUREFILTER_NEAREST);
    config.caps.glossiness = 0;
    RENDER::SETTINGS asked;
    asked.textureFilter = RENDER::TEXTUREFILTER_NEAREST_MIPMAP_LINEAR;
    // The size is also held from below: 2 is raised to 4.
    asked.maxTextureSize = 2;
    SetUpRenderer(config, -1, asked);

    const RENDER::SETTINGS& stored = RENDER::GetSettings();
    EXPECT_EQ(stored.textureFilter, RENDER::TEXTUREFILTER_LINEAR);
    EXPECT_EQ(stored.maxTextureSize, 4);
    EXPECT_EQ(stored.glossiness, 0);
    // The clamping changes the settings, while the capabilities keep both filters as the renderer
    // gave them.
    EXPECT_EQ(RENDER::GetCaps().filters.Count(), 2);
}

TEST_F(RenderTest, BeginSceneTakesTheVertexLightsFromTheConsoleWithinTheDevice) {
    FAKE_RENDERER_CONFIG config = Named("L");
    config.caps.maxVertexLights = 3;
    SetUpRenderer(config);
    // A reference to the console variable itself. BeginScene reads it, so a new value counts from
    // the next scene on.
    int& asked = RENDER::GetRenderVariables().maxVertexLights;
    const struct {
        int variable;
        // The count is the variable plus one, held between 1 and the device's 3: 5 gives 6 and is
        // cut to 3, -4 gives -3 and is raised to 1, and 1 gives 2.
        int active;
    } cases[] = {{5, 3}, {-4, 1}, {0, 1}, {1, 2}};
    for (const auto& c : cases) {
        asked = c.variable;
        RENDER::BeginScene();
        EXPECT_EQ(RENDER::GetSettings().maxVertexLights, c.active) << c.variable;
        RENDER::EndScene();
    }
    // The variable outlives the test, and 0 is the value other tests count on for one active
    // light.
    asked = 0;
    EXPECT_EQ(Current().GetSceneDepth(), 0);
    EXPECT_EQ(RENDER::GetBeginCount(), RENDER::GetEndCount());
}

TEST_F(RenderTest, BeginSceneSwitchesPhongAndGlossOffFromTheConsole) {
    SetUpRenderer();
    RENDER::RENDER_VARIABLES& v = RENDER::GetRenderVariables();
    // This variable turns off reflections and Phong only; glossiness stays at 1.
    v.noRefl = 1;
    RENDER::BeginScene();
    EXPECT_EQ(RENDER::GetSettings().reflectionsAndPhong, 0);
    EXPECT_EQ(RENDER::GetSettings().glossiness, 1);
    RENDER::EndScene();
    // Put back because the variables are shared with the other tests.
    v.noRefl = 0;
}

TEST_F(RenderTest, SetupSendsTheResetStateToTheRendererAndKeepsACopy) {
    SetUpRenderer();
    // Each line only has to be somewhere in the log; the order of the calls is not checked.
    for (const char* sent :
         {"EnableFog(0)", "SetWireframe(0)", "EnableZBuffer(1)", "EnableSunLight(0)", "SetClipPlanes(0)",
          "SetViewport(-1, -1, 0, 1, 1, 1)", "SetFog(0xFFFFFFFF, 6666, 66666, 1, 0)",
          "SetSunLight(666, 666, -666, 1, 1, 1)", "SetAmbientColor(0xFF666666)", "SetRenderTarget(null)"})
        EXPECT_TRUE(Log().Contains(sent)) << sent;
    EXPECT_EQ(Log().StartingWith("SetWorldMatrix").size(), 1u);

    // From here the getters are read, which shows that the front-end holds the same values it
    // sent.
    EXPECT_EQ(RENDER::IsZBufferEnabled(), 1);
    EXPECT_EQ(RENDER::GetFog().end, 66666.0f);
    EXPECT_EQ(RENDER::GetSunLight().direction.z, -666.0f);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF666666u);
    EXPECT_EQ(RENDER::GetViewport().x1, -1.0f);
    EXPECT_EQ(RENDER::GetViewport().z1, 0.0f);

    // A later change has to reach both places too, the kept copy and the renderer.
    RENDER::SetAmbientColor(0xFF102030u);
    EXPECT_EQ(RENDER::GetAmbientColor(), 0xFF102030u);
    EXPECT_TRUE(Log().Contains("SetAmbientColor(0xFF102030)"));
}

TEST_F(RenderTest, SetupAnnouncesTheFrameBufferOfALockableBackBuffer) {
    // The listener has to exist before SetUpRenderer because the event is sent during setup. It
    // copies the info, so the values can be checked once the event is over.
    struct LISTENER : subscriber2<RENDER::FRAMEBUFFERFORMAT_CHANGED> {
        RENDER::FRAMEBUFFER_INFO seen{0, 0, 0, 0};
        void OnEvent(RENDER::FRAMEBUFFERFORMAT_CHANGED* event) override { seen = *event->info; }
    } listener;
    SetUpRenderer();
    EXPECT_TRUE(Log().Contains("GetFrameBufferInfo(-666, -666, -666, 0x08283848)"));
    EXPECT_EQ(listener.seen.width, 640);
    // 640 pixels of 4 bytes make a row of 2560 bytes.
    EXPECT_EQ(listener.seen.pitch, 2560);
}

TEST_F(RenderTest, ARaisingOpenReachesTheCallerAndTheNextSetupStartsAfresh) {
    FAKE_RENDERER_CONFIG failing = Named("F");
    failing.openRaises = true;
    Offer({failing, Named("G")});
    // The exception leaves Setup with F already chosen. No Shutdown follows, so the next Setup has
    // to cope with whatever the failed one left.
    EXPECT_THROW(RENDER::Setup("F", -1, nullptr, RENDER::SETTINGS()), CORE::Exception);
    RENDER::Setup("G", -1, nullptr, RENDER::SETTINGS());
    EXPECT_EQ(RENDER::GetInterface()->name, "G");
    EXPECT_TRUE(Current().IsOpen());
}

TEST_F(RenderTest, LimitTextureSizeRunsTheCallbackThenHalvesBothSides) {
    // Static, so the lambda can use it without a capture. It keeps its content when the test is
    // repeated in one process, which is why it is cleared.
    static std::vector<std::string> calls;
    calls.clear();
    RENDER::SetTextureSizeCallback([](int* width, int* height, int maximum) {
        calls.push_back(std::to_string(*width) + "x" + std::to_string(*height) + "/" +
                        std::to_string(maximum));
    });
    int width = 1024, height = 1;
    // The callback sees the sizes before any halving. The width then goes 1024, 512, 256, while
    // the height stays at 1 and never reaches 0.
    RENDER::LimitTextureSize(&width, &height, 256);
    EXPECT_EQ(calls, (std::vector<std::string>{"1024x1/256"}));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 1);
    // The callback is shared state and would otherwise go on recording the calls that follow.
    RENDER::SetTextureSizeCallback(nullptr);

    // A maximum below 1 ends at 1 x 1 instead of halving forever.
    width = 64, height = 8;
    RENDER::LimitTextureSize(&width, &height, 0);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
}

TEST_F(RenderTest, ColoursAreSwappedOnlyForADeviceWithTheOtherOrder) {
    const struct {
        ITF format;
        std::uint32_t swapped;
        std::uint32_t made;
    } cases[] = {{ITF_A8R8G8B8, 0x80112233u, 0x80112233u}, {ITF_A8B8G8R8, 0x80332211u, 0x80332211u}};
    for (const auto& c : cases) {
        FAKE_RENDERER_CONFIG config = Named("S");
        config.vertexColorFormat = c.format;
        SetUpRenderer(config);
        EXPECT_EQ(RENDER::GetVertexColorFormat(), c.format);
        // In spite of its name the function depends on the device: for ITF_A8R8G8B8 the colour
        // comes back unchanged.
        EXPECT_EQ(RENDER::SwapRedBlue(0x80112233u), c.swapped);
        EXPECT_EQ(RENDER::ToDeviceColor(0x80112233u), c.swapped);
        // The arguments are alpha, red, green and blue, and the result is already in the device's
        // order. Passing it to ToDeviceColor would exchange red and blue a second time.
        EXPECT_EQ(RENDER::MakeColor(0x80, 0x11, 0x22, 0x33), c.made);
        RENDER::Shutdown();
    }
}

TEST_F(RenderTest, ShutdownFlushesTextSendsItsEventsInOrderAndCountsResourcesLast) {
    // The listeners are local structs, whose methods cannot use the function's automatic
    // variables, so the list is static.
    static std::vector<std::string> heard;
    heard.clear();
    struct FLUSH : subscriber2<RENDER_TEXT::FLUSH_BUFFERS> {
        void OnEvent(RENDER_TEXT::FLUSH_BUFFERS*) override { heard.push_back("flush"); }
    } flush;
    struct PREPARE : subscriber2<RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT> {
        void OnEvent(RENDER::ENGINE_PREPARE_TO_FINALIZATION_EVENT*) override { heard.push_back("prepare"); }
    } prepare;
    struct FINAL : subscriber2<RENDER::RENDER_FINALIZATION_EVENT> {
        void OnEvent(RENDER::RENDER_FINALIZATION_EVENT*) override {
            // Notes whether the renderer still exists, since listeners of this event may need it
            // to release their resources.
            heard.push_back(RENDER::GetInterface() != nullptr ? "finalize" : "finalize without renderer");
        }
    } finalize;
    struct ENUMERATE : subscriber2<RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT> {
        void OnEvent(RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT* e) override {
            // The census has to come after the interface list is emptied; otherwise the entry ends
            // in " early" and the comparison fails.
            heard.push_back("enumerate " + std::to_string(e->excludeShared) + " " + std::to_string(e->count) +
                            " " + std::to_string(e->bytes) +
                            (RENDER::GetInterfaceList().IsEmpty() ? "" : " early"));
        }
    } enumerate;

    SetUpRenderer();
    // Drops whatever setup caused, so that only the events of Shutdown are compared.
    heard.clear();
    RENDER::Shutdown();
    // The last entry reads excludeShared 1, then no resources and no bytes left.
    EXPECT_EQ(heard, (std::vector<std::string>{"flush", "prepare", "finalize", "enumerate 1 0 0"}));
    EXPECT_EQ(RENDER::GetInterface(), nullptr);
    EXPECT_TRUE(Log().Contains("Delete(Fake renderer)"));
}

TEST_F(RenderTest, EndSceneFlushesTextAndAnnouncesTheFlipBeforeTheRenderersEnd) {
    static std::vector<std::string> heard;
    heard.clear();
    struct FLUSH : subscriber2<RENDER_TEXT::FLUSH_BUFFERS> {
        void OnEvent(RENDER_TEXT::FLUSH_BUFFERS*) override { heard.push_back("flush"); }
    } flush;
    struct FLIP : subscriber2<RENDER::ENGINE_FLIP_EVENT> {
        void OnEvent(RENDER::ENGINE_FLIP_EVENT*) override {
            // A scene depth of 1 means that the renderer's own EndScene has not run yet.
            heard.push_back(Current().GetSceneDepth() == 1 ? "flip in scene" : "flip");
        }
    } flip;
    SetUpRenderer();
    heard.clear();
    RENDER::BeginScene();
    RENDER::CLEAR_PARAMS clear{1, 1, 0, 0xFF000000u, 1.0f, 0};
    EXPECT_EQ(RENDER::Clear(&clear), 1);
    RENDER::EndScene();
    RENDER::Present();
    // One entry each shows that Present repeats neither the flush nor the flip.
    EXPECT_EQ(heard, (std::vector<std::string>{"flush", "flip in scene"}));
    const int begin = Log().Find("BeginScene()");
    // Each search starts at the line found before it, so the hits prove the order of the calls and
    // not just their presence. Setup writes to the log first, so BeginScene cannot be at index 0.
    const int clearAt = Log().Find("Clear(1, 1, 0, 0xFF000000, 1, 0)", begin);
    const int end = Log().Find("EndScene()", clearAt);
    ASSERT_GT(begin, 0);
    ASSERT_GT(clearAt, begin);
    EXPECT_GT(Log().Find("Present()", end), end);
}

TEST_F(RenderTest, AResizeWithoutAreaIsIgnoredAndAnotherSetsThePixelScale) {
    SetUpRenderer();
    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 800, 400});
    VECTOR3 scale;
    RENDER::GetPixelScale(scale);
    // The screen spans 2 units from -1 to 1, so one of 800 pixels is 2 / 800 wide.
    EXPECT_FLOAT_EQ(scale.x, 2.0f / 800);
    EXPECT_FLOAT_EQ(scale.y, 2.0f / 400);

    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 0, 0});
    // 290 pixels wide but without height: one empty side is enough for the call to be ignored.
    RENDER::Resize(RENDER::SCREEN_RECT{10, 10, 300, 10});
    // The single line belongs to the 800 by 400 call; the empty rectangles never reach the
    // renderer.
    EXPECT_EQ(Log().StartingWith("Resize").size(), 1u);
    RENDER::GetPixelScale(scale);
    EXPECT_FLOAT_EQ(scale.x, 2.0f / 800);
    EXPECT_EQ(RENDER::GetScreenRect().right, 800);
}

TEST_F(RenderTest, ScreenToPixelSnapsToThePixelCentre) {
    SetUpRenderer();
    RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 800, 600});
    VECTOR3 out;
    RENDER::ScreenToPixel(out, VECTOR3{0.0f, 0.0f, 0.5f});
    // The results fit the pixel position rounded down, minus a half. x = 0 lies at 400 on an
    // 800-pixel screen and gives 399.5, the centre of pixel 399; y = 0 gives 299.5 in the same
    // way, measured from the top.
    EXPECT_FLOAT_EQ(out.x, 2.0f / 800 * 399.5f - 1);
    EXPECT_FLOAT_EQ(out.y, 1 - 2.0f / 600 * 299.5f);
    EXPECT_EQ(out.z, 0.5f);
    // Left of the screen the pixel index goes below zero, one step further.
    RENDER::ScreenToPixel(out, VECTOR3{-1.001f, 0.0f, 0.0f});
    // -1.001 lies at -0.4, which rounds down to -1 and gives -1.5. Cutting towards zero would give
    // -0.5 instead.
    EXPECT_FLOAT_EQ(out.x, 2.0f / 800 * -1.5f - 1);
}

TEST_F(RenderTest, StatesSetBeforeARendererAreKeptAndNotForwarded) {
    // No Setup has run in this test, so there is no renderer to send to: the value is stored and
    // the log stays empty.
    RENDER::EnableFog(1);
    EXPECT_EQ(RENDER::IsFogEnabled(), 1);
    EXPECT_TRUE(Log().Lines().empty());
    // The stored state does not belong to a renderer, so it is put back for the next test.
    RENDER::EnableFog(0);
}

}  // namespace

namespace {

TEST_F(RenderTest, TheSetupPagesSeeTheCandidatesAndStartTheChosenOne) {
    FAKE_RENDERER_CONFIG config = WithModes("Page");
    config.caps.reflectionsAndPhong = 0;
    Offer({config, Named("Other")});
    // Fills the entries without starting a renderer, which lets a page list them before anything
    // is chosen.
    RENDER::EnumerateInterfaces();
    const RENDER::INTERFACE_LIST& entries = RENDER::GetInterfaceEntries();
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries[0]->name, "Page");
    EXPECT_EQ(entries[0]->modes.Count(), 2);
    // The entry's field follows the capability reflectionsAndPhong, which is set to 0 above.
    EXPECT_EQ(entries[0]->supportsReflectionsAndLightmaps, 0);
    EXPECT_EQ(entries[1]->caps.maxTextureSize, 2048);

    // The second entry is chosen, so a success cannot come from simply taking the first.
    EXPECT_EQ(RENDER::SelectRenderMode("Other", -1, nullptr, RENDER::SETTINGS()), 1);
    EXPECT_EQ(RENDER::GetInterface()->name, "Other");
    RENDER::ShutdownRenderSetup();
    EXPECT_EQ(RENDER::GetInterface(), nullptr);
    *CORE::GetNoMessageBoxFlag() = 0;
}

}  // namespace

namespace {

TEST_F(RenderTest, TheConsoleReportsReadTheRunningRenderer) {
    // With no renderer running the name is empty; the same must hold again after Shutdown.
    EXPECT_EQ(CONSOLE::GetRenderName(), "");
    FAKE_RENDERER_CONFIG config = WithModes("Reported");
    config.vertexColorFormat = ITF_A8B8G8R8;
    SetUpRenderer(config, 1);
    EXPECT_EQ(CONSOLE::GetRenderName(), "Reported");

    // The setter returns the source it replaces, so the test takes it out to get the pointer and
    // puts it straight back.
    CONSOLE::RENDER_INFO_SOURCE* source = CONSOLE::SetRenderInfoSource(nullptr);
    CONSOLE::SetRenderInfoSource(source);
    ASSERT_NE(source, nullptr);
    CONSOLE::RENDER_CAPS_REPORT report;
    source->GetCapsReport(report);
    EXPECT_EQ(report.displayMode, 1);
    EXPECT_EQ(report.depthBits, 24);
    EXPECT_EQ(report.device.maxTextureSize, 2048);
    EXPECT_EQ(report.requested.maxTextureSize, 2048);
    EXPECT_EQ(report.vertexColorFormat, "ITF_A8B8G8R8");

    GCPTR<RENDER::TEXTURE> texture = RENDER::GetInterface()->CreateTexture();
    // 16 * 16 pixels of 4 bytes are the 1024 bytes that the enumeration has to report for this one
    // texture.
    texture->LoadEmpty(16, 16);
    int count = 0, bytes = 0;
    source->EnumerateResources(count, bytes);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(bytes, 16 * 16 * 4);

    RENDER::Shutdown();
    EXPECT_EQ(CONSOLE::GetRenderName(), "");
    *CORE::GetNoMessageBoxFlag() = 0;
}

}  // namespace
