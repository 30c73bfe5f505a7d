/*
 * Tests drawing the on-screen window as a textured quad, and the console items that enable, create
 * and close that window. PlanNoLock chooses the texture's size and the part of it in use;
 * ProcessNoLock paints the attached window and announces the quad in an event. PAINTED_WINDOW is
 * the source of that path and QUAD_RECORDER listens at its end. Window, switch and processor are
 * global, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/language/console_registry.h"
#include "screen2d/managers/lock_processor.h"
#include "screen2d/managers/no_lock_processor.h"
#include "screen2d/managers/screen_controller_console_items.h"
#include "screen_render_test_support.h"

namespace {

namespace SC = SCREEN_CONTROLLER;

// Alive and visible at any time, since Close does nothing. A test sees that the controller let go
// of it through GetScreenWindow.
class PAINTED_WINDOW : public ON_SCREEN_WINDOW {
public:
    explicit PAINTED_WINDOW(ON_SCREEN_RECT rect) : rect_(rect) {}
    bool IsAlive() const override { return true; }
    bool IsVisible() const override { return true; }
    ON_SCREEN_RECT GetRect() const override { return rect_; }
    bool Paint(BITMAP_SECTION& section) override {
        for (int y = 0; y < rect_.Height(); ++y) {
            // Rows are found through the pitch, which can be larger than the width's bytes. The
            // cast needs a section with four-byte pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(section.GetPixels() + y * section.GetPitch());
            for (int x = 0; x < rect_.Width(); ++x) row[x] = 0xFF336699u;
        }
        return true;
    }
    void Close() override {}

private:
    ON_SCREEN_RECT rect_;
};

// Copies the vertices during the event, which only points at them. plans grows by one for each
// event, so its size counts the quads, while quad holds the latest one.
class QUAD_RECORDER : public GAME::RECEIVER<SC::NO_LOCK_PROCESSOR_EVENT> {
public:
    void Receive(SC::NO_LOCK_PROCESSOR_EVENT& event) override {
        plans.push_back(event.plan);
        quad.assign(event.vertices, event.vertices + event.count);
    }
    std::vector<SC::NO_LOCK_PLAN> plans;
    std::vector<RENDER::VERTEX2D> quad;
};

TEST(NoLockPlan, PowerOfTwoTexturesUntilTheLargestSize) {
    // largest caps a texture side, and u and v are the used share of it. For 300 x 200 the next
    // powers of two are 512 and 256, so u is 300 / 512. With a cap of 256 the 512 is too wide, and
    // both sides fall back to the window's own size, although 256 alone would have fit.
    struct CASE {
        int w, h, largest;
        int tw, th;
        float u, v;
        bool filter;
    } cases[] = {
        {300, 200, 2048, 512, 256, 300.0f / 512, 200.0f / 256, false},
        {100, 64, 2048, 128, 64, 100.0f / 128, 1.0f, false},
        {300, 200, 256, 300, 200, 1.0f, 1.0f, true},  // wider than the largest: own size, filtered
        {200, 100, 256, 256, 128, 200.0f / 256, 100.0f / 128, false},
    };
    for (const CASE& c : cases) {
        const SC::NO_LOCK_PLAN plan = SC::PlanNoLock(c.w, c.h, c.largest);
        EXPECT_EQ(plan.textureWidth, c.tw) << c.w;
        EXPECT_EQ(plan.textureHeight, c.th) << c.w;
        EXPECT_FLOAT_EQ(plan.u, c.u) << c.w;
        EXPECT_FLOAT_EQ(plan.v, c.v) << c.w;
        EXPECT_EQ(plan.filter, c.filter) << c.w;
    }
}

class NoLockProcessor : public SCREEN_TEST::FAKE_SCREEN {
protected:
    // Runs before the base fixture's destructor, so the processor is released while the fake
    // screen still exists.
    ~NoLockProcessor() override {
        SC::CloseScreenWindow();
        SC::SetEnabled(0);
        SC::Release();
    }
};

TEST_F(NoLockProcessor, DrawsTheWindowAsOneQuadOnlyWhileShown) {
    SC::Init(SC::kNoLock);
    ASSERT_NE(SC::GetProcessor(), nullptr);
    EXPECT_STREQ(SC::GetProcessor()->GetName(), "NO_LOCK_PROCESSOR");
    // Listens before the first call, so a quad drawn without a window or while disabled would show
    // up.
    QUAD_RECORDER recorder;
    SC::ProcessNoLock();  // no window
    SC::AttachScreenWindow(std::make_shared<PAINTED_WINDOW>(ON_SCREEN_RECT{10, 20, 310, 220}));
    SC::ProcessNoLock();  // not enabled
    EXPECT_TRUE(recorder.plans.empty());
    SC::SetEnabled(1);
    const int before = Renders();
    // Switched on so that the last check can tell a restored state from fog that was off all
    // along.
    RENDER::EnableFog(1);
    SC::ProcessNoLock();
    ASSERT_EQ(recorder.plans.size(), 1u);
    EXPECT_EQ(Renders(), before + 1);
    const SC::NO_LOCK_PLAN& plan = recorder.plans[0];
    // Whether the plan fits depends on the largest texture size, so the power-of-two sizes are
    // checked only when it does.
    if (plan.fits) {
        EXPECT_EQ(plan.textureWidth, 512);
        EXPECT_EQ(plan.textureHeight, 256);
    }
    // Two triangles of three vertices each.
    ASSERT_EQ(recorder.quad.size(), 6u);
    // Back in pixels: the quad covers the window's rectangle.
    const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
    VECTOR3 centre;
    RENDER::GetPixelCenterOffset(centre);
    const float w = static_cast<float>(screen.right - screen.left),
                h = static_cast<float>(screen.bottom - screen.top);
    // Start values far outside the screen, so the first vertex replaces all four.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const RENDER::VERTEX2D& v : recorder.quad) {
        // Undoes the mapping to clip space, where x runs from -1 at the left to 1 at the right and
        // y from 1 at the top to -1 at the bottom, and then takes off the pixel centre offset. On
        // a screen 640 wide, x = 0 comes back as 320 - centre.x.
        const float x = (v.x + 1.0f) * w / 2.0f - centre.x, y = (1.0f - v.y) * h / 2.0f - centre.y;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
        EXPECT_FLOAT_EQ(v.z, 0.0f);
    }
    // The way to clip space and back rounds, so the edges are compared with a tolerance.
    EXPECT_NEAR(left, 10.0f, 1e-3f);
    EXPECT_NEAR(right, 310.0f, 1e-3f);
    EXPECT_NEAR(top, 20.0f, 1e-3f);
    EXPECT_NEAR(bottom, 220.0f, 1e-3f);
    EXPECT_EQ(RENDER::IsFogEnabled(), 1);  // put back after the quad
}

}  // namespace

namespace {

TEST_F(NoLockProcessor, ConsoleItemsSwitchCreateAndClose) {
    RegisterScreenControllerConsoleItems();  // an earlier test may have shut the console down
    const CONSOLE::REGISTER_VARIABLE* enable = CONSOLE::FindVariable("sc_enable");
    const CONSOLE::REGISTER_VARIABLE* create = CONSOLE::FindVariable("sc_create");
    const CONSOLE::REGISTER_VARIABLE* closeAll = CONSOLE::FindVariable("sc_close_all");
    ASSERT_TRUE(enable && create && closeAll);
    enable->Invoke("1");
    EXPECT_TRUE(SC::IsEnabled());
    create->Invoke("");  // no help viewer: no window
    EXPECT_EQ(SC::GetScreenWindow(), nullptr);
    std::string asked;
    ON_SCREEN_RECT at;
    const SC::HELP_WINDOW_MAKER program =
        SC::HelpWindowMaker();  // the help books' maker, kept for later tests
    // This maker refers to local variables, so it must not stay installed after the test. The kept
    // one goes back right after the single call that needs the replacement.
    SC::HelpWindowMaker() = [&](const char* file, const char* topic, const ON_SCREEN_RECT& rect) {
        asked = std::string(file) + "|" + topic;
        at = rect;
        return std::make_shared<PAINTED_WINDOW>(rect);
    };
    create->Invoke("");
    SC::HelpWindowMaker() = program;
    EXPECT_EQ(asked, "VEX.chm|The Scores Screen.htm");
    EXPECT_EQ(at, (ON_SCREEN_RECT{10, 10, 410, 310}));
    // The switch turned on through sc_enable still holds, so the new window counts as shown at
    // once.
    EXPECT_TRUE(SC::IsScreenWindowShown());
    closeAll->Invoke("");
    EXPECT_EQ(SC::GetScreenWindow(), nullptr);
}

}  // namespace
