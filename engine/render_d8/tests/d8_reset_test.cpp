/*
 * Tests what a device reset does to listeners, to backlogged resources and to the states held in
 * the caches. A reset is reached through Present, Resize or ResetDevice, and the log shows the
 * order of the calls. Direct3D 8 loses its states on Reset, so the cached ones have to be sent
 * again afterwards.
 */
#include <vector>

#include "d8_test_support.h"
#include "render/device/backlog.h"
#include "render_d8/d8_variables.h"
#include "render_d8/render_exception.h"

namespace {

using namespace D8;

// Hears the device-lost event.
class LOSS_LISTENER : public subscriber2<RENDER::D8DEVICELOST_EVENT> {
public:
    // Values are kept in order of arrival: the tests expect 0 for the loss first and 1 for the
    // restored device after it.
    void OnEvent(RENDER::D8DEVICELOST_EVENT* event) override { values.push_back(event->restored); }
    std::vector<int> values;
};

// A resource that counts its unloads and recreations.
class COUNTED_RESOURCE : public RENDER::BACKLOGGED_RESOURCE {
public:
    COUNTED_RESOURCE() : BACKLOGGED_RESOURCE(nullptr) {}
    void Unload() override {
        ++unloads;
        loaded = false;
    }
    bool Recreate() override {
        ++recreations;
        loaded = true;
        return true;
    }
    // The size follows the loaded flag, so an unloaded resource takes up no device memory.
    int GetDeviceSize() const override { return loaded ? 16 : 0; }
    int unloads = 0, recreations = 0;
    bool loaded = true;
};

TEST_F(D8Test, UserResetAtTheNextPresent) {
    Open();
    // The 9 is a marker: it must turn up again after the reset as render state 60.
    d8->SetRenderStateCached(RS_TEXTUREFACTOR, 9);
    LOSS_LISTENER listener;
    COUNTED_RESOURCE resource;
    RENDER::GetD8Variables().deviceLost = 1;
    // Drops the calls made by Open, which could otherwise satisfy the searches below.
    Log().Clear();
    d8->Present();

    EXPECT_EQ(listener.values, (std::vector<int>{0, 1}));
    EXPECT_EQ(resource.unloads, 1);
    EXPECT_EQ(resource.recreations, 1);
    EXPECT_EQ(RENDER::GetD8Variables().deviceLost, 0);
    const auto& lines = Log().Lines();
    const auto reset = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("Reset(", 0) == 0; });
    ASSERT_NE(reset, lines.end());
    // What was sent before Reset is lost with it, so only the calls from that line onward count.
    const std::vector<std::string> after(reset, lines.end());
    auto sentAfter = [&](const std::string& line) {
        return std::find(after.begin(), after.end(), line) != after.end();
    };
    EXPECT_TRUE(sentAfter("SetRenderState(60, 9)"));
    EXPECT_TRUE(sentAfter("SetRenderState(23, 4)"));
    EXPECT_TRUE(sentAfter("SetTextureStageState(3, 11, 3)"));
    EXPECT_TRUE(sentAfter("SetTexture(7, null)"));
    // Light 31 is the last of the 32 the cache holds, so the sending runs to the end of the range
    // and not just over lights in use.
    EXPECT_TRUE(sentAfter("LightEnable(31, 0)"));
    EXPECT_EQ(lines.back(), "Present()");
}

TEST_F(D8Test, LostDeviceIsResetWhenItMayBe) {
    Open();
    Adapter().Config().deviceLost = true;
    LOSS_LISTENER listener;
    d8->Present();
    EXPECT_EQ(listener.values, (std::vector<int>{0, 1}));
    // The first Present meets the loss, the device is reset, and the frame is presented a second
    // time.
    EXPECT_EQ(Log().Count("Present()"), 2);
}

TEST_F(D8Test, ResizeResetsOnlyOnANewSize) {
    Open();
    // The size equals the current one, so only the viewport is set.
    RENDER::SCREEN_RECT same{0, 0, 800, 600};
    d8->Resize(&same);
    EXPECT_TRUE(Log().StartingWith("Reset(").empty());
    EXPECT_EQ(Log().Lines().back(), "SetViewport(0, 0, 800, 600, 0, 1)");

    // The recorded window grows together with the rectangle, so both give the same new size.
    Adapter().Config().windowWidth = 1024;
    Adapter().Config().windowHeight = 768;
    RENDER::SCREEN_RECT larger{0, 0, 1024, 768};
    d8->Resize(&larger);
    EXPECT_EQ(Log().StartingWith("Reset(").size(), 1u);
    EXPECT_EQ(Log().Lines().back(), "SetViewport(0, 0, 1024, 768, 0, 1)");
}

TEST_F(D8Test, OpenClearsTheTerrainZBias) {
    RENDER::GetD8Variables().terrainZBias = 3;
    Open();
    EXPECT_EQ(RENDER::GetD8Variables().terrainZBias, 0);
    RENDER::GetD8Variables().terrainZBias = 4;
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    EXPECT_EQ(RENDER::GetD8Variables().terrainZBias, 0);
}

}  // namespace

namespace {

TEST_F(D8Test, FailedResetOfASixteenBitModeRetriesWithD16) {
    ASSERT_TRUE(Probe());
    RENDER::SETTINGS settings;
    d8->Open(ModeOf(640, 480, 16), nullptr, &settings);
    // One failure lets the retry succeed: the depth format goes from 75 to 80 and the stencil bits
    // are gone.
    Adapter().Config().resetFailures = 1;
    Log().Clear();
    d8->ResetDevice("USER_REQ_RESET");
    EXPECT_EQ(Log().StartingWith("Reset("),
              (std::vector<std::string>{"Reset(640x480 23 75)", "Reset(640x480 23 80)"}));
    EXPECT_EQ(d8->GetStencilBits(), 0);

    // A 32-bit mode raises the failure.
    d8->Open(ModeOf(800, 600, 32), nullptr, &settings);
    Adapter().Config().resetFailures = 1;
    EXPECT_THROW(d8->ResetDevice("USER_REQ_RESET"), RENDER::RenderException);
}

}  // namespace
