// The "Input devices" subscriber and page: the settings stream, the page's
// lists and what initialise selects.

#include <gtest/gtest.h>

#include <string>

#include "console/output/console_output.h"
#include "console/window/application_window.h"
#include "input/peripherals.h"
#include "platform/devices/virtual_joysticks.h"
#include "setup/input_devices_page.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/setup_dialog.h"
#include "setup/setup_events.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using SUBSYSTEMS_SETUP::GetChoices;

// The round-trip and short-stream tests hold an open enumerator of this folder, because a memory
// folder that nobody holds is dropped when a save flushes the caches.
const char* const kFolder = "!MEM\\setup_tests\\input_devices";

// The choices and the force feedback flag are global to the whole run, so the fixture copies both
// before a test and puts them back after it.
class InputDevicesSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetChoices();
        savedForce_ = PERIPHERALS::g_ForceFeedbackEnabled;
    }
    void TearDown() override {
        // Runs even when an ASSERT ends a test early, so pages and selected devices do not reach
        // the next test. The window is cleared because one test registers the address of a local
        // variable, which is gone by now.
        SUBSYSTEMS_SETUP::RaiseDeinitialize();
        APPLICATION::SetApplicationWindow(nullptr);
        GetChoices() = saved_;
        PERIPHERALS::g_ForceFeedbackEnabled = savedForce_;
    }

    // Looks for an exact match over the whole console log, so a hit proves that the line is there,
    // not that the last call printed it.
    static bool Printed(const std::string& line) {
        for (int i = 0; i < CONSOLE::GetLineCount(); ++i)
            if (line == CONSOLE::GetLine(i).text.c_str())
                return true;
        return false;
    }

    SUBSYSTEMS_SETUP::CHOICES saved_;
    int savedForce_ = 1;
};

TEST_F(InputDevicesSetupTest, TheStreamGivesBackTheFiveValuesInOrder) {
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(kFolder, VFS::CREATE | VFS::CREATE_PATH);
    // A reference to the shared choices, not a copy: what the restore changes below is seen
    // through it directly.
    SUBSYSTEMS_SETUP::CHOICES& c = GetChoices();
    c.mouse = "Mouse 1";
    c.joystick = "Stick";
    c.rudder = "Pedals";
    c.throttle = "";
    PERIPHERALS::g_ForceFeedbackEnabled = 0;
    // A first argument of 0 saves and 1 restores; the result is 0 on success and 1 when a stream
    // could not be read.
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, kFolder, "Input devices"), 0);

    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(CORE::STRING(kFolder) + "\\Input devices");
    EXPECT_EQ(std::string(in->GetFolderClass()), "SETTINGS");
    EXPECT_EQ(std::string(in->GetFolderClass6()), "MouseJoystickSettings7");
    EXPECT_EQ(in->GetSize(), 20);  // five 4-byte words: four pool indexes and the flag
    in.Release();

    // Each value now differs from the saved one, the empty throttle included, so a restore that
    // did nothing would fail all five checks.
    c.mouse = c.joystick = c.rudder = c.throttle = "changed";
    PERIPHERALS::g_ForceFeedbackEnabled = 1;
    // The page name is matched as a pattern without regard to case: "input*" finds "Input
    // devices".
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, kFolder, "input*"), 0);
    EXPECT_EQ(std::string(c.mouse), "Mouse 1");
    EXPECT_EQ(std::string(c.joystick), "Stick");
    EXPECT_EQ(std::string(c.rudder), "Pedals");
    EXPECT_EQ(std::string(c.throttle), "");
    EXPECT_EQ(PERIPHERALS::g_ForceFeedbackEnabled, 0);
}

TEST_F(InputDevicesSetupTest, AMissingOrShortStreamKeepsThePreviousNames) {
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(kFolder, VFS::CREATE | VFS::CREATE_PATH);
    GetChoices().joystick = "Kept";
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, "!MEM\\setup_tests\\absent", "Input devices"), 1);
    EXPECT_EQ(std::string(GetChoices().joystick), "Kept");

    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(CORE::STRING(kFolder) + "\\Input devices",
                                                        SUBSYSTEMS_SETUP::kSettingsStreamFlags);
        // Eight bytes are two of the five words, so the record ends early. The restore must report
        // 1 and leave the joystick name as it was.
        const char twoWords[8] = {};
        out->Write(twoWords, 8);
        out->Close();
    }
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, kFolder, "Input devices"), 1);
    EXPECT_EQ(std::string(GetChoices().joystick), "Kept");
}

TEST_F(InputDevicesSetupTest, ThePageListsTheRolesAndInitialiseSelectsByName) {
    // The environment hides the machine's own controllers, so this stick is the one real entry in
    // the list. As a local it is destroyed before TearDown, which is why the test itself raises
    // de-initialise at its end.
    platform::VIRTUAL_JOYSTICK stick("Setup Test Stick", 4, 4, 1);
    ASSERT_TRUE(stick.IsAttached());
    SUBSYSTEMS_SETUP::RaisePrepare();
    GetChoices().joystick = "Setup Test Stick";
    GetChoices().rudder = "Unknown pedals";
    SUBSYSTEMS_SETUP::RaiseCreatePages("Input devices");
    // FindPage gives null for an unknown title and the cast keeps it null, so the check below
    // still works.
    auto* page = static_cast<SETUP_DIALOG::RENDER_SELECT4*>(SETUP_DIALOG::FindPage("Input devices"));
    ASSERT_NE(page, nullptr);
    page->Fill();

    // Two entries: the virtual stick, then the closing entry named by GetLastJoystickName.
    ASSERT_EQ(page->joysticks.Count(), 2);
    EXPECT_EQ(std::string(page->joysticks.Selected()), "Setup Test Stick");
    EXPECT_EQ(std::string(page->joysticks.items[1]), std::string(PERIPHERALS::GetLastJoystickName()));
    EXPECT_EQ(page->rudders.selection, 0);         // not listed: the first entry
    EXPECT_FALSE(page->forceFeedbackBox.enabled);  // the stick has no force feedback

    page->Select(page->throttles, page->throttles.Count() - 1);
    // Asked for although the selected stick has none; after ApplyChanges the global flag must
    // still be 0.
    page->SetForceFeedback(1);
    page->ApplyChanges();
    EXPECT_EQ(std::string(GetChoices().throttle), std::string(PERIPHERALS::GetLastThrottleName()));
    // ApplyChanges stores what the page shows, so the unknown rudder name has been replaced by the
    // first entry. The test has to set it again before initialise.
    EXPECT_EQ(std::string(GetChoices().rudder), std::string(page->rudders.items[0]));
    EXPECT_EQ(PERIPHERALS::g_ForceFeedbackEnabled, 0);

    int window = 0;
    APPLICATION::SetApplicationWindow(&window);
    GetChoices().rudder = "Unknown pedals";
    SUBSYSTEMS_SETUP::RaiseInitialize();
    EXPECT_TRUE(Printed("Setup Test Stick selected as joystick"));
    EXPECT_TRUE(Printed("Unknown pedals not selected as rudder"));
    EXPECT_EQ(PERIPHERALS::GetJoystickId(), 0);
    SUBSYSTEMS_SETUP::RaiseUpdate();

    SUBSYSTEMS_SETUP::RaiseDeinitialize();
    EXPECT_EQ(PERIPHERALS::GetJoystickDevice(), nullptr);
    EXPECT_EQ(SETUP_DIALOG::GetPageCount(), 0);
}

}  // namespace
