// The "Audio" and "Core" pages as models.

#include <gtest/gtest.h>

#include <string>

#include "core/base/debug_output.h"
#include "core/runtime/version.h"
#include "setup/audio_page.h"
#include "setup/core_page.h"
#include "setup/sound_devices.h"
#include "setup/sound_manager.h"

namespace {

// The tests list devices and never start one, so a creator without a manager is enough.
class NO_CREATOR : public SOUND_DEVICE_CREATOR {
public:
    SOUND_MANAGER* CreateManager(WINDOW_HANDLE) override { return nullptr; }
};

// Speakers gets index 0 and Headset index 1, which the expected selections rely on. The
// descriptors point at the creator member, so the device list must not be used after the factory
// is gone.
class TWO_DEVICES : public SOUND_FACTORY {
public:
    void EnumerateDevices(SOUND_DEVICE_LIST& devices) override {
        devices.Add(SOUND_DEVICE_DESC{"Speakers", &creator});
        devices.Add(SOUND_DEVICE_DESC{"Headset", &creator});
    }
    NO_CREATOR creator;
};

class PagesTest : public ::testing::Test {
protected:
    // Pages, devices and factories are held globally, so they are emptied here for the next test,
    // while factory_ still exists. Unregistering does nothing in the test that registered no
    // factory.
    void TearDown() override {
        SETUP_DIALOG::RemoveAllPages();
        SOUND_LAYER::ClearDevices();
        UnregisterSoundFactory(&factory_);
    }
    TWO_DEVICES factory_;
};

TEST_F(PagesTest, AudioPageListsTheDevicesThenNoSound) {
    RegisterSoundFactory(&factory_);
    SOUND_MANAGER::EnumerateDevices();
    CORE::STRING device;
    // The page adds itself to the registry, whose counted reference keeps this plain pointer valid
    // until RemoveAllPages.
    auto* page = new SETUP_DIALOG::RENDER_SELECT3(device);
    EXPECT_EQ(page->GetTemplate(), 6112);
    EXPECT_EQ(SETUP_DIALOG::FindPage("Audio"), page);

    // "No Sound" follows the two devices at index 2; a stored name that is not listed selects
    // index 0.
    const struct {
        const char* stored;
        int selection;
    } cases[] = {{"Headset", 1}, {"No Sound", 2}, {"Unknown card", 0}, {"", 0}};
    for (const auto& c : cases) {
        // The page works on this variable itself, so assigning it and filling again acts as a
        // newly held setting.
        device = c.stored;
        page->Fill();
        ASSERT_EQ(page->devices.Count(), 3);
        EXPECT_EQ(std::string(page->devices.items[2]), "No Sound");
        EXPECT_EQ(page->devices.selection, c.selection) << c.stored;
    }

    // A selection only marks the page as changed; ApplyChanges carries it into device.
    page->SelectDevice(2);
    EXPECT_TRUE(page->IsChanged());
    page->ApplyChanges();
    EXPECT_EQ(std::string(device), "No Sound");
    page->SelectDevice(1);
    page->ApplyChanges();
    EXPECT_EQ(std::string(device), "Headset");
}

TEST_F(PagesTest, CorePageShowsTheLibrariesVersionsAndDebugger) {
    const CORE::ARRAY<CORE::STRING> names{"Generic", "Fast"};
    CORE::STRING library = "Fast";
    int debuggerFlag = 1;
    SETUP_DIALOG::SetEngineVersionText("Oxlin Engine 2.0");
    auto* page = new SETUP_DIALOG::CORE_SETUP_PAGE(names, library, debuggerFlag);
    EXPECT_EQ(page->GetOrder(), 666.0);
    page->Fill();

    EXPECT_EQ(page->systemLayers.Count(), 1);
    EXPECT_EQ(page->processors.Count(), 2);
    EXPECT_EQ(page->processors.selection, 1);
    EXPECT_EQ(std::string(page->coreVersion), CORE::GetBuildBanner());
    EXPECT_EQ(std::string(page->engineVersion), "Oxlin Engine 2.0");
    // The expected values follow the run: with the flag at 1, the box is enabled and checked
    // exactly when a debugger is attached, so the test holds in both cases.
    const int attached = CORE::IsDebuggerAttached();
    EXPECT_EQ(page->debugger.enabled, attached);
    EXPECT_EQ(page->debugger.checked, attached);

    page->SelectProcessor(0);
    page->SetDebugger(0);
    page->ApplyChanges();
    EXPECT_EQ(std::string(library), "Generic");
    EXPECT_EQ(debuggerFlag, 0);

    // A held library that is not among the names falls back to the first entry.
    library = "Unlisted";
    page->Fill();
    EXPECT_EQ(page->processors.selection, 0);
    // The version text is set outside the page and TearDown does not touch it, so the test resets
    // it itself.
    SETUP_DIALOG::SetEngineVersionText("");
}

}  // namespace
