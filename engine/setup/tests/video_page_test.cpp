// The "Video" page as a model: its mode lists, option lists, check boxes and
// what it stores when the sheet applies.

#include "setup/video_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_test_support.h"

namespace {

using SETUP_DIALOG::COMBO;
using SETUP_DIALOG::RENDER_SELECT2;
using Texts = std::vector<std::string>;

// Copies the entries into standard strings so that a whole list can be compared, and printed on
// failure, in one expectation.
Texts ItemsOf(const COMBO& list) {
    Texts texts;
    for (const CORE::STRING& item : list.items) texts.emplace_back(item.c_str());
    return texts;
}

// The page writes its results into name_, mode_ and settings_ through references, so pages are
// removed in TearDown, before these members are destroyed.
class VideoPageTest : public ::testing::Test {
protected:
    void TearDown() override { SETUP_DIALOG::RemoveAllPages(); }

    // The constructor adds the page to the sheet's pages, so the test neither adds nor deletes it.
    // The renders and stored values have to be set before this call, because Fill reads them.
    RENDER_SELECT2& MakePage() {
        auto* page = new RENDER_SELECT2(name_, mode_, settings_);
        EXPECT_EQ(SETUP_DIALOG::FindPage("Video"), page);
        page->Fill();
        return *page;
    }

    FAKE_RENDERS renders_;
    CORE::STRING name_;
    // -1 stands for window mode, so a test that leaves it alone starts with that box checked.
    int mode_ = -1;
    RENDER::SETTINGS settings_;
};

TEST_F(VideoPageTest, ModeListsAreDistinctLargestFirstAndFollowTheSelection) {
    renders_
        .Add("R8", {{800, 600, 16, 60},
                    {1024, 768, 32, 60},
                    {1024, 768, 32, 85},
                    {1024, 768, 16, 75},
                    {640, 480, 32, 60},
                    {1024, 600, 32, 60}})
        .caps = FAKE_RENDERS::FullCaps();
    name_ = "R8";
    // Mode 2 is 1024x768 with 32 bits at 85 Hz; mode numbers count the entries in the order they
    // were added, not in the order the lists show them.
    mode_ = 2;
    RENDER_SELECT2& page = MakePage();

    // Modes 1, 2 and 3 share one size and collapse into one entry. Equal widths are ordered by
    // height, so 1024x768 stands before 1024x600.
    EXPECT_EQ(ItemsOf(page.resolutions), (Texts{"1024x768", "1024x600", "800x600", "640x480"}));
    EXPECT_EQ(page.resolutions.selection, 0);
    EXPECT_EQ(ItemsOf(page.depths), (Texts{"32", "16"}));
    EXPECT_EQ(page.depths.selection, 0);
    EXPECT_EQ(ItemsOf(page.refreshRates), (Texts{"85", "60"}));
    EXPECT_EQ(page.refreshRates.selection, 0);
    EXPECT_EQ(page.GetCurrentMode(), 2);
    EXPECT_FALSE(page.windowMode.checked);
    EXPECT_TRUE(page.resolutions.enabled && page.depths.enabled && page.refreshRates.enabled);

    // Depth entry 1 at 1024x768 matches mode 3 alone, so the rate list shrinks to one entry and is
    // disabled.
    page.SelectDepth(1);  // 16 bits: only 75 Hz
    EXPECT_EQ(ItemsOf(page.refreshRates), (Texts{"75"}));
    EXPECT_FALSE(page.refreshRates.enabled);
    EXPECT_EQ(page.GetCurrentMode(), 3);

    // A new resolution refills the depths and then the rates, which leads to mode 0 without
    // further selections.
    page.SelectResolution(2);  // 800x600: one depth, one rate
    EXPECT_EQ(ItemsOf(page.depths), (Texts{"16"}));
    EXPECT_EQ(ItemsOf(page.refreshRates), (Texts{"60"}));
    EXPECT_FALSE(page.depths.enabled);
    EXPECT_EQ(page.GetCurrentMode(), 0);
    EXPECT_TRUE(page.IsChanged());

    // Applying writes through the references into the fixture and clears the changed mark.
    page.ApplyChanges();
    EXPECT_EQ(mode_, 0);
    EXPECT_EQ(std::string(name_), "R8");
    EXPECT_FALSE(page.IsChanged());
}

TEST_F(VideoPageTest, ASingleDisplayModeDisablesTheThreeModeLists) {
    renders_.Add("Solo", {{1024, 768, 32, 60}});
    name_ = "Solo";
    mode_ = 0;
    RENDER_SELECT2& page = MakePage();
    // A list with one entry offers no choice, so it is disabled even though window mode is off.
    for (const COMBO* list : {&page.resolutions, &page.depths, &page.refreshRates}) {
        EXPECT_EQ(list->Count(), 1);
        EXPECT_FALSE(list->enabled);
    }
}

TEST_F(VideoPageTest, WindowModeStoresModeIndexMinusOneWhateverTheListsShow) {
    renders_.Add("R8", {{800, 600, 32, 60}, {1024, 768, 32, 60}});
    name_ = "R8";
    mode_ = 1;
    RENDER_SELECT2& page = MakePage();
    // Window mode disables the lists but leaves their entries and selections in place.
    page.SetWindowMode(1);
    EXPECT_FALSE(page.resolutions.enabled);
    page.ApplyChanges();
    EXPECT_EQ(mode_, -1);
    // Filled again from the stored -1: window mode on, the lists still show a mode.
    EXPECT_TRUE(page.windowMode.checked);
    EXPECT_EQ(page.resolutions.Count(), 2);

    page.SetWindowMode(0);
    EXPECT_TRUE(page.resolutions.enabled);
    page.SelectResolution(1);
    page.ApplyChanges();
    EXPECT_EQ(mode_, 0);  // 800x600 is the second entry, mode 0
}

TEST_F(VideoPageTest, ChoosingAnotherRenderRefillsThePageForIt) {
    renders_.Add("First", {{640, 480, 16, 60}});
    renders_.Add("Second", {{1280, 1024, 32, 75}, {800, 600, 32, 60}}).caps = FAKE_RENDERS::FullCaps();
    name_ = "Missing";  // not listed: the first render is shown
    RENDER_SELECT2& page = MakePage();
    EXPECT_EQ(ItemsOf(page.renderNames), (Texts{"First", "Second"}));
    EXPECT_EQ(page.renderNames.selection, 0);
    EXPECT_TRUE(page.windowMode.checked);  // the stored index is -1

    // Another render starts at its mode 0 with window mode off, whatever was stored for the one
    // before. Here mode 0 is 1280x1024, also the largest size.
    page.SelectRender(1);
    EXPECT_FALSE(page.windowMode.checked);
    EXPECT_EQ(ItemsOf(page.resolutions), (Texts{"1280x1024", "800x600"}));
    EXPECT_EQ(page.GetCurrentMode(), 0);
    page.ApplyChanges();
    EXPECT_EQ(std::string(name_), "Second");
    EXPECT_EQ(mode_, 0);
}

TEST_F(VideoPageTest, OptionListsFollowTheCapabilitiesAndApplyFillsTheRecord) {
    renders_.Add("R8", {{1024, 768, 32, 60}}).caps = FAKE_RENDERS::FullCaps();
    name_ = "R8";
    mode_ = 0;
    RENDER_SELECT2& page = MakePage();
    // The sizes halve from the capability's 2048 down to 4, which makes ten entries.
    EXPECT_EQ(ItemsOf(page.textureSizes),
              (Texts{"2048 x 2048", "1024 x 1024", "512 x 512", "256 x 256", "128 x 128", "64 x 64",
                     "32 x 32", "16 x 16", "8 x 8", "4 x 4"}));
    EXPECT_EQ(page.textureSizes.selection, 0);  // the defaults were limited to the maximum
    EXPECT_EQ(ItemsOf(page.anisotropies),
              (Texts{"8.00", "7.00", "6.00", "5.00", "4.00", "3.00", "2.00", "1.00"}));
    EXPECT_EQ(page.anisotropies.selection, 7);  // the stored 1.0
    EXPECT_EQ(ItemsOf(page.filters), (Texts{"LINEAR_MIPMAP_LINEAR", "LINEAR"}));
    EXPECT_EQ(ItemsOf(page.textureUnits), (Texts{"4", "3", "2", "1"}));
    EXPECT_EQ(page.vertexLights.Count(), 8);
    EXPECT_FALSE(page.noVSync.checked);
    EXPECT_TRUE(page.noVSync.enabled);

    // The lists count down, so an entry number is not a value: entry 3 of the sizes is 256, entry
    // 6 of the anisotropies is 2.00, entry 2 of the units is 2 and entry 5 of the lights is 3.
    page.SelectItem(page.textureSizes, 3);
    page.SelectItem(page.anisotropies, 6);
    page.SelectItem(page.filters, 1);
    page.SelectItem(page.textureUnits, 2);
    page.SelectItem(page.vertexLights, 5);
    page.SetCheck(page.noVSync, 1);
    page.SetCheck(page.tripleBuffering, 0);
    page.SetCheck(page.force16Bit, 1);
    page.ApplyChanges();

    EXPECT_EQ(settings_.maxTextureSize, 256);
    EXPECT_FLOAT_EQ(settings_.maxAnisotropy, 2.0f);
    EXPECT_EQ(settings_.textureFilter, RENDER::TEXTUREFILTER_LINEAR);
    EXPECT_EQ(settings_.maxTextureUnits, 2);
    EXPECT_EQ(settings_.maxVertexLights, 3);
    // The box says "no", so a checked noVSync is stored as vsync 0.
    EXPECT_EQ(settings_.vsync, 0);
    EXPECT_EQ(settings_.tripleBuffering, 0);
    EXPECT_EQ(settings_.force16BitTextures, 1);
    EXPECT_EQ(settings_.reflectionsAndPhong, 1);
    EXPECT_EQ(RENDER::GlossMapsOff(), 0);
    EXPECT_EQ(RENDER::PhongOff(), 0);
    // Stages count from 0, so two texture units give 1 as the highest stage.
    EXPECT_EQ(RENDER::HighestTextureStage(), 1);
    // Filled again from the stored values.
    EXPECT_EQ(page.textureSizes.Selected(), CORE::STRING("256 x 256"));
    EXPECT_TRUE(page.noVSync.checked);
}

TEST_F(VideoPageTest, CancelDropsTheEdits) {
    renders_.Add("R8", {{1024, 768, 32, 60}}).caps = FAKE_RENDERS::FullCaps();
    name_ = "R8";
    mode_ = 0;
    RENDER_SELECT2& page = MakePage();
    page.SetCheck(page.noStencil, 1);
    page.SetWindowMode(1);
    // Cancelling shows the stored values again. The edits had only reached the controls, so
    // settings_ and mode_ still hold what they held before.
    page.QueryCancel();
    EXPECT_FALSE(page.noStencil.checked);
    EXPECT_FALSE(page.windowMode.checked);
    EXPECT_EQ(settings_.stencilBuffer, 1);
    EXPECT_EQ(mode_, 0);
}

TEST_F(VideoPageTest, GlossinessFollowsReflections) {
    renders_.Add("Full", {{1024, 768, 32, 60}}).caps = FAKE_RENDERS::FullCaps();
    RENDER::CAPS plain = FAKE_RENDERS::FullCaps();
    // Only this capability is taken away and glossiness itself stays supported, so the disabled
    // glossiness box below results from the missing reflections alone.
    plain.reflectionsAndPhong = 0;
    renders_.Add("Plain", {{1024, 768, 32, 60}}).caps = plain;
    name_ = "Full";
    mode_ = 0;
    RENDER_SELECT2& page = MakePage();
    page.SetDisableReflections(1);
    EXPECT_TRUE(page.noGlossiness.checked);
    EXPECT_FALSE(page.noGlossiness.enabled);
    // Allowing reflections again also unchecks the glossiness box and frees it, since the two
    // boxes move together.
    page.SetDisableReflections(0);
    EXPECT_FALSE(page.noGlossiness.checked);
    EXPECT_TRUE(page.noGlossiness.enabled);

    // Without reflections: both boxes show "disabled" and glossiness cannot be had.
    page.SelectRender(1);
    EXPECT_TRUE(page.noReflections.checked);
    EXPECT_FALSE(page.noReflections.enabled);
    EXPECT_TRUE(page.noGlossiness.checked);
    page.SetDisableReflections(0);
    EXPECT_TRUE(page.noGlossiness.checked);
    EXPECT_FALSE(page.noGlossiness.enabled);
    // Store copies the box as it stands, enabled or not, so it is checked again for the
    // expectation on PhongOff.
    page.SetDisableReflections(1);
    page.ApplyChanges();
    EXPECT_EQ(settings_.glossiness, 0);
    EXPECT_EQ(RENDER::GlossMapsOff(), 1);
    EXPECT_EQ(RENDER::PhongOff(), 1);
}

TEST_F(VideoPageTest, WithoutRenderersTheListsStayEmpty) {
    // With no render the name list has selection -1, every mode list stays empty and the current
    // mode is -1, which is also what applying stores.
    RENDER_SELECT2& page = MakePage();
    EXPECT_EQ(page.renderNames.Count(), 0);
    EXPECT_EQ(page.resolutions.Count(), 0);
    EXPECT_FALSE(page.resolutions.enabled);
    page.ApplyChanges();
    EXPECT_EQ(mode_, -1);
    EXPECT_TRUE(name_.IsEmpty());
}

}  // namespace
