// The Windows-font test controller and its console items, on a small world
// and a fake font table.

#include <gtest/gtest.h>

#include <vector>

#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "scene/view/world.h"
#include "screen2d/fonts/wf_controller.h"

namespace {

// Gives the controllers a world to live in while drawing nothing itself.
class FLAT_WORLD : public WORLD {
public:
    float GetGroundHeight(const VECTOR3&) override { return 0; }
    float GetGroundHeightNormal(const VECTOR3&, VECTOR3&, int&) override { return 0; }
    bool IntersectSegment(const VECTOR3&, const VECTOR3&, VECTOR3&, VECTOR3&, int&) override { return false; }
    void RenderFrame() override {}
};

class OTHER_CONTROLLER : public CONTROLLERQ<OTHER_CONTROLLER, WORLD, WORLDPROCESSEXID> {
public:
    static constexpr const char kClassName[] = "OTHER_CONTROLLER";
    // Starts with the test controller's own type name, so a removal that compared just the
    // beginning would take this one too.
    static constexpr const char kTypeName[] = "WF_CONTROLLER_NOT";
    int Process(WORLD&) override { return 1; }
};

struct DRAWN {
    std::vector<WF_DRAW_REQUEST> requests;
    // Fonts alive now, not fonts ever made: the constructor adds one and the destructor takes it
    // away.
    int fonts = 0;
};

class FAKE_FONT : public WF_FONT {
public:
    explicit FAKE_FONT(DRAWN& drawn) : drawn_(drawn) { ++drawn_.fonts; }
    ~FAKE_FONT() override { --drawn_.fonts; }
    float GetHeight(float scale) const override { return 16.0f * scale; }
    void DrawWide(const CORE::WSTRING& text, const WF_DRAW_REQUEST& request) override {
        EXPECT_EQ(text.Length(), 19);
        drawn_.requests.push_back(request);
    }

private:
    // Refers to the table's record, so the table must outlive its fonts.
    DRAWN& drawn_;
};

class FAKE_TABLE : public WF_FONT_TABLE {
public:
    // Makes a new font on each call, so a caller that keeps its pointer shows up in the count of
    // live fonts.
    GCPTR<WF_FONT> GetFont(const CORE::STRING& name) override {
        return name == CORE::STRING("WFont") ? new FAKE_FONT(drawn) : nullptr;
    }
    DRAWN drawn;
};

class WfController : public ::testing::Test {
protected:
    // The shown flag, the size and the font table are global, so they are set to known values
    // before each test and again after it.
    void SetUp() override {
        WORLD::SetCurrent(new FLAT_WORLD);
        SetWindowsFontTable(&table);
        RegisterWfConsoleItems();  // an earlier test may have shut the console down
        WfSetShow(0);
        WfFontSize() = 1.0f;
    }
    void TearDown() override {
        WORLD::DestroyCurrent();
        // The table is a member of the fixture, so the global pointer must be cleared before the
        // fixture goes.
        SetWindowsFontTable(nullptr);
        WfSetShow(0);
        WfFontSize() = 1.0f;
    }
    // Needs a current world, as it walks that world's controller list.
    static int CountType(const char* name) {
        int n = 0;
        for (auto* node = WORLD::GetCurrent()->controllers.First(); node != nullptr; node = node->Next())
            n += node->value->GetTypeName() == CORE::STRING(name) ? 1 : 0;
        return n;
    }
    FAKE_TABLE table;
};

TEST_F(WfController, RemoveTakesEveryTestControllerAndKeepsTheOthers) {
    WORLD::GetCurrent()->AddController(OTHER_CONTROLLER());
    CONSOLE::Execute("wf_add", 1);
    CONSOLE::Execute("wf_add", 1);
    EXPECT_EQ(CountType("WF_CONTROLLER"), 2);
    // Of the three controllers the other one was added first, so the middle node is a test
    // controller whichever end new ones join.
    EXPECT_EQ(WORLD::GetCurrent()->controllers.First()->Next()->value->attached, 1);
    CONSOLE::Execute("wf_remove", 1);
    EXPECT_EQ(CountType("WF_CONTROLLER"), 0);
    EXPECT_EQ(CountType("WF_CONTROLLER_NOT"), 1);
}

TEST_F(WfController, TheSampleIsDrawnOnlyWhenShownAndScalesWithTheSize) {
    WfAdd();
    WORLD::RenderCurrentFrame();
    EXPECT_TRUE(table.drawn.requests.empty());
    EXPECT_EQ(table.drawn.fonts, 0);  // fetched and released

    CONSOLE::Execute("wf_show 1", 1);
    EXPECT_EQ(WfGetShow(), 1);
    WORLD::RenderCurrentFrame();
    ASSERT_EQ(table.drawn.requests.size(), 1u);
    // Refers into the vector, so it is read before the next frame can add a request and move the
    // elements.
    const WF_DRAW_REQUEST& first = table.drawn.requests[0];
    EXPECT_FLOAT_EQ(first.x, -0.3f);
    EXPECT_FLOAT_EQ(first.y, 0.4f);
    EXPECT_EQ(first.sourceBlend, 5);
    EXPECT_EQ(first.destinationBlend, 6);
    EXPECT_TRUE(first.batch && first.clip);
    // Saved now because the next frame replaces the value.
    const float advance = WfLastLineAdvance();

    CONSOLE::Execute("wf_font_size 2", 1);
    WORLD::RenderCurrentFrame();
    ASSERT_EQ(table.drawn.requests.size(), 2u);
    EXPECT_FLOAT_EQ(table.drawn.requests[1].scale, 2.0f);
    // The fake height goes from 16 to 32 and is multiplied by the size once more, so the advance
    // grows by 2 x 2.
    EXPECT_FLOAT_EQ(WfLastLineAdvance(), 4.0f * advance);  // twice the height, twice the size

    SetWindowsFontTable(nullptr);  // no font: nothing drawn, no harm
    WORLD::RenderCurrentFrame();
    EXPECT_EQ(table.drawn.requests.size(), 2u);
}

TEST_F(WfController, TheItemsStayWhileAHelperLives) {
    const char* const names[] = {"wf_add", "wf_remove", "wf_show", "wf_font_size"};
    { WF_CONTROLLER_CONSOLE_HELPER another; }  // not the last one
    // The inner helper has been destroyed by now, and the items must still be registered because
    // another helper remains.
    for (const char* name : names) EXPECT_NE(CONSOLE::FindVariable(name), nullptr) << name;
    CONSOLE::Execute("wf_remove", 1);  // nothing to remove: no harm
    // TearDown destroys the current world again, so that call must also work when there is none.
    WORLD::DestroyCurrent();
    CONSOLE::Execute("wf_add", 1);  // no world: nothing happens
    EXPECT_EQ(WORLD::GetCurrent(), nullptr);
}

}  // namespace
