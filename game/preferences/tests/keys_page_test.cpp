#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "files/write_file_system.h"
#include "platform/testing/recording_printer.h"
#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

namespace KL = GAME::KEYBOARD_LAYOUT;

// The keys page over a store in the scratch folder, the preferences
// written into its "Configs.cnf".
class KEYS_PREFS : public PREFS {
protected:
    void SetUp() override {
        PREFS::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(Folder());
        ASSERT_EQ(GAME::WFILE_SYSTEM::Open("Configs.cnf"), 1);
        KL::ResetStore();
        KL::Init(Folder() + "/");
    }
    void TearDown() override {
        UI::CloseAllDialogs();
        KL::ResetStore();
        GAME::WFILE_SYSTEM::Close();
        std::filesystem::current_path(previous_);
        PREFS::TearDown();
    }
    std::filesystem::path previous_;
};

TEST_F(KEYS_PREFS, CategoriesComeInTheirOrderAndChoosingOneSavesThePreferences) {
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(Items(d.keys.category),
              (std::vector<std::string>{"T611", "T620", "T615", "T612", "T617", "T613", "T614", "T616",
                                        "T618", "T621", "T622", "T2114", "T624", "T610", "T2238: T625",
                                        "T2238: T626", "T2238: T627", "T2239"}));
    EXPECT_EQ(UI::SelectedItem(d.keys.category), 0) << "flight, category 1";
    EXPECT_GT(d.keys.mainBox.Count(), 0);

    d.keys.category.Select(15, 1);  // the film player's cameras
    EXPECT_EQ(KL::CurrentContext(), 2);
    EXPECT_EQ(GameConfig().keyLayoutContext, 2);
    EXPECT_EQ(GameConfig().reserved1076, 2);
    GAME_CONFIG stored;
    stored.Load();
    EXPECT_EQ(stored.keyLayoutContext, 2) << "saved at once";
    EXPECT_EQ(stored.reserved1076, 2);

    d.keys.category.Select(11, 1);  // every flight command
    EXPECT_EQ(KL::CurrentContext(), 0);
    EXPECT_EQ(GameConfig().keyLayoutCategory, 0);
}

TEST_F(KEYS_PREFS, UndoFollowsTheCleanStoreAndDeleteTheSchemeInUse) {
    PREFS_DIALOG& d = Open();
    Press(d.tabs.KeysTabTYPE);
    d.keys.undo.OnIdle(0, 0);
    d.keys.deleteScheme.OnIdle(0, 0);
    EXPECT_EQ(d.keys.undo.enabled, 0) << "just loaded";
    EXPECT_EQ(d.keys.deleteScheme.enabled, 0) << "the default scheme";

    KL::AddKey(KL::LiveLayout(0), d.keys.mainBox.commands.at(0), 0x3Bu);
    d.keys.undo.OnIdle(0, 0);
    EXPECT_EQ(d.keys.undo.enabled, 1);
    ASSERT_EQ(KL::SaveSchemeAs("Mine"), 1);
    d.keys.ReloadSchemesAndCommands();
    d.keys.undo.OnIdle(0, 0);
    d.keys.deleteScheme.OnIdle(0, 0);
    EXPECT_EQ(d.keys.undo.enabled, 0) << "just saved";
    EXPECT_EQ(d.keys.deleteScheme.enabled, 1);
    EXPECT_EQ(UI::ItemText(d.keys.scheme, UI::SelectedItem(d.keys.scheme)), "Mine");

    d.keys.scheme.Select(0, 1);
    d.keys.scheme.OnIdle(0, 0);
    EXPECT_EQ(KL::SchemeName(0), KL::DefaultSchemeName());
}

TEST_F(KEYS_PREFS, PrintWritesTheHeaderAndAFailureShowsItsMessage) {
    EXPECT_STREQ(UI::KeysPrintHeader("S", "C", "Main flight").c_str(),
                 "     Keyboard layout (S) : \r\n       C, Main flight context\r\n\r\n");
    EXPECT_STREQ(UI::KeysPrintHeader("S", "C", "Replay film context").c_str(),
                 "     Keyboard layout (S) : \r\n       C, Replay film context\r\n\r\n");

    PREFS_DIALOG& d = Open();
    {
        platform_testing::RECORDING_PRINTER printer;
        d.keys.print.OnClick();
        ASSERT_EQ(printer.jobs.size(), 1u);
        const std::string& text = printer.jobs[0].text;
        EXPECT_NE(text.find("     Keyboard layout (T2196) : \r\n       T611, Main flight context\r\n"),
                  std::string::npos);
        EXPECT_TRUE(popups.calls.empty());
        printer.defaultName.clear();
        d.keys.print.OnClick();
    }
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0], "message 2031");
}

}  // namespace
}  // namespace PREFS_TESTS
