// The set-up events and their subscribers: de-initialise alone, the pages
// they create, automatic choices and the per-page settings streams.

#include "setup/setup_events.h"

#include <gtest/gtest.h>

#include <string>

#include "console/output/console_output.h"
#include "core/base/debug_output.h"
#include "core/maths/algebra.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/setup_dialog.h"
#include "setup/sound_manager.h"
#include "setup/stream_fields.h"
#include "setup_test_support.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using SUBSYSTEMS_SETUP::GetChoices;

// The round-trip test keeps this folder open between save and restore.
const char* const kFolder = "!MEM\\setup_tests\\settings";

// The choices, the pages, the sound manager and the algebra level are global, so a test that
// changes them would affect the ones after it if TearDown did not reset them.
class SetupEventsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = GetChoices(); }
    void TearDown() override {
        SUBSYSTEMS_SETUP::RaiseDeinitialize();
        GetChoices() = saved_;
        // De-initialise leaves the algebra on its generic level. The restriction is lifted first
        // and the levels detected again after it, so the next test starts with what the processor
        // offers.
        PIII_ALGEBRA::SetGenericOnly(false);
        PIII_ALGEBRA::DetectAccelerationLevels();
    }

    static std::string LastLine() {
        const int n = CONSOLE::GetLineCount();
        return n > 0 ? CONSOLE::GetLine(n - 1).text.c_str() : "";
    }

    SUBSYSTEMS_SETUP::CHOICES saved_;
};

TEST_F(SetupEventsTest, DeinitialiseAloneReleasesEverythingWithoutError) {
    // Gives de-initialise a detected level to undo; no prepare or initialise has gone before it in
    // this test.
    PIII_ALGEBRA::DetectAccelerationLevels();
    SUBSYSTEMS_SETUP::RaiseDeinitialize();
    EXPECT_TRUE(PIII_ALGEBRA::IsGenericOnly());
    EXPECT_EQ(PIII_ALGEBRA::GetAccelerationLevel(), 0);
    EXPECT_EQ(SOUND_MANAGER::GetCurrent(), nullptr);
    EXPECT_EQ(SETUP_DIALOG::GetPageCount(), 0);
    // A second time is as harmless.
    RaiseSubsystemsDeinitialize();
    EXPECT_EQ(SOUND_MANAGER::GetCurrent(), nullptr);
}

TEST_F(SetupEventsTest, CreatePagesMakesThePagesThePatternNames) {
    // Destroyed at the end of the test body, before TearDown, and it deletes its interfaces then.
    // The test therefore de-initialises the pages itself while the list still exists.
    FAKE_RENDERS renders;
    renders.Add("R8", {{640, 480, 32, 60}});
    SUBSYSTEMS_SETUP::RaisePrepare();
    GetChoices().soundDevice = "Speakers";

    // The pattern ignores case and stands for the start of the title, so "vid*" makes the Video
    // page and no other.
    SUBSYSTEMS_SETUP::RaiseCreatePages("vid*");
    ASSERT_EQ(SETUP_DIALOG::GetPageCount(), 1);
    EXPECT_EQ(std::string(SETUP_DIALOG::GetPage(0)->GetTitle()), "Video");

    // Without sound devices there is no Audio page; the device becomes "No Sound".
    SUBSYSTEMS_SETUP::RaiseCreatePages("Audio");
    EXPECT_EQ(SETUP_DIALOG::FindPage("Audio"), nullptr);
    EXPECT_EQ(std::string(GetChoices().soundDevice), "No Sound");

    SUBSYSTEMS_SETUP::RaiseCreatePages("Core");
    ASSERT_NE(SETUP_DIALOG::FindPage("Core"), nullptr);
    // Nothing is checked afterwards; the call just has to get through without an error.
    SETUP_DIALOG::FindPage("Core")->Fill();

    SUBSYSTEMS_SETUP::RaiseDeinitialize();
    EXPECT_EQ(SETUP_DIALOG::GetPageCount(), 0);
}

TEST_F(SetupEventsTest, AutodetectTakesTheFirstRenderAndSoundDevice) {
    FAKE_RENDERS renders;
    // A copy of the full limits with vsync taken away, so the choice can be told from the
    // defaults: texture size 666666 is cut to 2048 and vsync goes from 1 to 0.
    RENDER::CAPS caps = FAKE_RENDERS::FullCaps();
    caps.vsync = 0;
    // Add returns the new entry itself, which lets the limits be set after it has been listed.
    renders.Add("First", {{800, 600, 32, 60}}).caps = caps;
    renders.Add("Second", {});
    // A stale name: with no sound device to detect, it must be replaced and not kept.
    GetChoices().soundDevice = "Old card";
    SUBSYSTEMS_SETUP::RaiseAutodetect("*");
    EXPECT_EQ(std::string(GetChoices().renderName), "First");
    EXPECT_EQ(GetChoices().modeIndex, 0);
    EXPECT_EQ(GetChoices().renderSettings.maxTextureSize, 2048);
    EXPECT_EQ(GetChoices().renderSettings.vsync, 0);
    EXPECT_EQ(std::string(GetChoices().soundDevice), "No Sound");
}

TEST_F(SetupEventsTest, SettingsStreamsRoundTripWithTheirClassNames) {
    // Memory folders that nobody holds are dropped when a save flushes the caches.
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(kFolder, VFS::CREATE | VFS::CREATE_PATH);
    // Fills libraryNames, from which the library is chosen below.
    SUBSYSTEMS_SETUP::RaisePrepare();
    SUBSYSTEMS_SETUP::CHOICES& c = GetChoices();
    c.renderName = "R8";
    c.modeIndex = 3;
    c.renderSettings = RENDER::SETTINGS();
    c.renderSettings.maxTextureSize = 512;
    c.renderSettings.vsync = 0;
    c.soundDevice = "No Sound";
    ASSERT_FALSE(c.libraryNames.IsEmpty());
    // Saved as the last name and set to the first before the restore, so the check tells the two
    // apart whenever the list has more than one.
    c.libraryName = c.libraryNames.Last();
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, kFolder, "*"), 0);

    const struct {
        const char* page;
        const char* kind;
    } streams[] = {{"Video", "RenderSettings8"}, {"Audio", "SoundSettings7"}, {"Core", "CoreSettings7"}};
    for (const auto& s : streams) {
        // The stream carries two class names, a common one for settings and one for the kind of
        // page.
        GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(SUBSYSTEMS_SETUP::SettingsStreamPath(kFolder, s.page));
        EXPECT_EQ(std::string(in->GetFolderClass()), "SETTINGS") << s.page;
        EXPECT_EQ(std::string(in->GetFolderClass6()), s.kind) << s.page;
    }

    // A real copy, while c refers to the live choices that the next lines overwrite and the
    // restore fills again.
    const SUBSYSTEMS_SETUP::CHOICES written = c;
    c.renderName = "Other";
    c.modeIndex = -1;
    c.renderSettings = RENDER::SETTINGS();
    c.soundDevice = "Card";
    c.libraryName = c.libraryNames[0];
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, kFolder, "*"), 0);
    EXPECT_EQ(std::string(c.renderName), "R8");
    EXPECT_EQ(c.modeIndex, 3);
    EXPECT_EQ(c.renderSettings.maxTextureSize, 512);
    EXPECT_EQ(c.renderSettings.vsync, 0);
    EXPECT_EQ(std::string(c.soundDevice), "No Sound");
    EXPECT_EQ(std::string(c.libraryName), std::string(written.libraryName));
}

TEST_F(SetupEventsTest, AMissingStreamSetsTheErrorFlagAndKeepsTheChoices) {
    GetChoices().renderName = "Kept";
    GetChoices().soundDevice = "Kept too";
    // Neither stream exists there. The result is 1, but the choices made before the call stay in
    // force and are not cleared.
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, "!MEM\\setup_tests\\nothing_here", "*"), 1);
    EXPECT_EQ(std::string(GetChoices().renderName), "Kept");
    EXPECT_EQ(std::string(GetChoices().soundDevice), "Kept too");
}

TEST_F(SetupEventsTest, APatternLimitsTheStreamsWritten) {
    const CORE::STRING folder = "!MEM\\setup_tests\\only_audio";
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(folder, VFS::CREATE | VFS::CREATE_PATH);
    GetChoices().soundDevice = "No Sound";
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, folder, "aud*"), 0);
    // Opening the stream is the proof that "aud*" wrote it. The restore of "Video" from the same
    // folder then fails with 1, since the pattern kept that stream from being written.
    EXPECT_NE(VFS::OpenInputStream(folder + "\\Audio").Get(), nullptr);
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, folder, "Video"), 1);
}

TEST_F(SetupEventsTest, CoreRestoreWithoutADebuggerReadsOnlyTheLibraryName) {
    // The result for this stream depends on whether a debugger is attached, so the test has no
    // meaning under one.
    if (CORE::IsDebuggerAttached())
        GTEST_SKIP() << "runs under a debugger";
    SUBSYSTEMS_SETUP::RaisePrepare();
    const CORE::STRING folder = "!MEM\\setup_tests\\core_only_name";
    {
        GCPTR<VFS::OSTREAM> out =
            VFS::OpenOutputStream(folder + "\\Core", SUBSYSTEMS_SETUP::kSettingsStreamFlags);
        out->SetFolderClasses("SETTINGS", "CoreSettings7");
        // The library name is all the stream holds. The restore still returns 0, so it does not
        // try to read a flag after the name.
        SETTINGS_STREAM::WriteText(*out, GetChoices().libraryNames[0]);
        out->Close();
    }
    // Set to 1 so that the 0 expected below is known to come from the restore.
    GetChoices().debuggerFlag = 1;
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, folder, "Core"), 0);
    EXPECT_EQ(std::string(GetChoices().libraryName), std::string(GetChoices().libraryNames[0]));
    EXPECT_EQ(GetChoices().debuggerFlag, 0);

    // A name that is not listed is ignored.
    {
        GCPTR<VFS::OSTREAM> out =
            VFS::OpenOutputStream(folder + "\\Core", SUBSYSTEMS_SETUP::kSettingsStreamFlags);
        // This stream is written without class names and with an unlisted library. The restore
        // returns 0 all the same and keeps the name from before: an unknown name is no error here,
        // unlike at initialise.
        SETTINGS_STREAM::WriteText(*out, "Quantum coprocessor");
        out->Close();
    }
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, folder, "Core"), 0);
    EXPECT_EQ(std::string(GetChoices().libraryName), std::string(GetChoices().libraryNames[0]));
}

TEST_F(SetupEventsTest, InitialiseSelectsTheChosenSoundDeviceAndLibrary) {
    SUBSYSTEMS_SETUP::RaisePrepare();
    // "No Sound" still gives a manager, one without a device, so the pointer is not null while the
    // index is -1.
    GetChoices().soundDevice = "No Sound";
    GetChoices().libraryName = GetChoices().libraryNames[0];  // the generic level
    SUBSYSTEMS_SETUP::RaiseInitialize();
    ASSERT_NE(SOUND_MANAGER::GetCurrent(), nullptr);
    EXPECT_EQ(SOUND_MANAGER::GetCurrentDeviceIndex(), -1);
    EXPECT_TRUE(PIII_ALGEBRA::IsGenericOnly());
    // Searches the whole log, because other subscribers may print after the sound line.
    bool reported = false;
    for (int i = 0; i < CONSOLE::GetLineCount(); ++i)
        reported = reported || std::string(CONSOLE::GetLine(i).text) == "No Sound selected";
    EXPECT_TRUE(reported);
}

// A page that leaves its storage to the page registry.
class STORED_PAGE : public SETUP_DIALOG::PROPERTY_PAGE {
public:
    // The page hands itself to the registry, which then holds a counted reference. It must be
    // created with new and not deleted by the test; de-initialise releases it with the other
    // pages.
    STORED_PAGE() { SETUP_DIALOG::AddPage(GCPTR<PROPERTY_PAGE>(this)); }
    int GetTemplate() const override { return 1; }
    double GetOrder() const override { return 9.0; }
    CORE::STRING GetTitle() const override { return "Extra"; }
    // With 0 the registry saves and loads the page through SaveState and LoadState, in a stream
    // named after its title.
    int KeepsOwnStorage() const override { return 0; }
    // Must read just what SaveState writes, here one 32-bit integer.
    void LoadState(const GCPTR<VFS::ISTREAM>& stream) override {
        value = SETTINGS_STREAM::ReadInt32(*stream);
    }
    void SaveState(const GCPTR<VFS::OSTREAM>& stream) override {
        SETTINGS_STREAM::WriteInt32(*stream, value);
    }
    void Fill() override {}
    int value = 0;

protected:
    void Store() override {}
};

TEST_F(SetupEventsTest, PagesWithoutStorageOfTheirOwnAreStoredByTheRegistry) {
    const CORE::STRING folder = "!MEM\\setup_tests\\extra";
    const GCPTR<VFS::ENUMERATOR> keep = VFS::OpenFolder(folder, VFS::CREATE | VFS::CREATE_PATH);
    // A plain pointer to a page the registry owns. It stays good through the test because pages
    // are dropped by the de-initialise in TearDown.
    auto* page = new STORED_PAGE;
    page->value = 4242;
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(0, folder, "Extra"), 0);
    // Changed between save and restore, so 4242 can come back only from the stream.
    page->value = 0;
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, folder, "ex*"), 0);
    EXPECT_EQ(page->value, 4242);
    // Not named by the pattern: left alone.
    page->value = 1;
    // "Extras" matches no page, so nothing is looked for and the result is 0. A page that does
    // match but has no stream would give 1.
    EXPECT_EQ(SUBSYSTEMS_SETUP::RaiseSaveRestore(1, folder, "Extras"), 0);
    EXPECT_EQ(page->value, 1);
}

using SetupEventsDeathTest = SetupEventsTest;

// EXPECT_EXIT runs the call in a child process, which must end with exit code 3 and the message on
// its error output. The test process itself is not initialised and goes on to TearDown as usual.
TEST_F(SetupEventsDeathTest, AnUnknownLibraryNameIsFatal) {
    SUBSYSTEMS_SETUP::RaisePrepare();
    // Set directly, past the restore that would have ignored an unlisted name, so that initialise
    // is the one to meet it.
    GetChoices().libraryName = "Quantum coprocessor";
    EXPECT_EXIT(SUBSYSTEMS_SETUP::RaiseInitialize(), ::testing::ExitedWithCode(3),
                "core: \"Quantum coprocessor\" - unknown library name");
}

}  // namespace
