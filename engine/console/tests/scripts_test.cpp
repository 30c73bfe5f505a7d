// Console scripts: exec, its search folders, line ends, and the scripts
// written by saveall and savebindings.

#include "console/scripts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/command_language.h"
#include "console/engine_variables.h"
#include "console/key_codes.h"
#include "console/key_dispatch.h"
#include "console/wrappers.h"
#include "language_test_support.h"
#include "testing/scratch_folder.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"
#include "vfs/open_flags.h"
#include "vfs/search_folders.h"
#include "vfs/streams.h"
#include "vfs/vfs.h"

namespace {

using Lines = std::vector<std::string>;
using CONSOLE::Execute;

class ScriptsTest : public CONSOLE_LANGUAGE_TEST {
protected:
    static void WriteFile(const char* path, const std::string& text) {
        GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path, VFS::CREATE_PATH | VFS::PLAIN_STREAM);
        stream->Write(text.data(), static_cast<int>(text.size()));
        stream->Close();
    }
    static std::string ReadFile(const char* path) {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
        std::string text(static_cast<size_t>(stream->GetSize()), '\0');
        text.resize(static_cast<size_t>(stream->Read(text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static void RegisterText(const char* name, const char* value, int saved) {
        CONSOLE::RegisterVariable(name, "", CONSOLE::AUTOSTRING_WRAPPER(value), saved, 0);
    }
};

TEST_F(ScriptsTest, LineEndsCommentsAndEmptyLines) {
    RegisterText("t_a", "", 0);
    RegisterText("t_b", "", 0);
    RegisterText("t_c", "", 0);
    RegisterText("t_d", "", 0);
    *CONSOLE::EchoModeFlag() = 0;
    WriteFile("!MEM\\scripts\\ends.cfg",
              "// comment\r\nt_a one\r\n\r\n\nt_b two\nt_c three\rt_d four\n//t_a no\r\nt_d last");
    Execute("exec !MEM\\scripts\\ends.cfg", 1);
    EXPECT_EQ(ValueOf("t_a"), "one");
    EXPECT_EQ(ValueOf("t_b"), "two");
    EXPECT_EQ(ValueOf("t_c"), "three");
    EXPECT_EQ(ValueOf("t_d"), "last");
    EXPECT_TRUE(Printed().empty());

    *CONSOLE::EchoModeFlag() = 1;  // echomode prints every line that runs
    WriteFile("!MEM\\scripts\\echo.cfg", "t_a 1\r\n// not shown\r\necho done\r\n");
    Execute("exec !MEM\\scripts\\echo.cfg", 1);
    EXPECT_EQ(Printed(), (Lines{"t_a 1", "echo done", "done"}));
}

TEST_F(ScriptsTest, LongScriptLinesRunWhole) {
    RegisterText("t_long", "", 0);
    const std::string value(3000, 'v');
    WriteFile("!MEM\\scripts\\long.cfg", "t_long " + value + "\r\nt_long2 x\r\n");
    *CONSOLE::EchoModeFlag() = 0;
    Execute("exec !MEM\\scripts\\long.cfg", 1);
    EXPECT_EQ(ValueOf("t_long"), value);
    EXPECT_EQ(Printed(), (Lines{"t_long2: unknown command"}));
}

TEST_F(ScriptsTest, ExecTriesEveryScriptFolder) {
    std::vector<std::string> folders;
    for (const CORE::STRING& folder : VFS::GetScriptsSearchPaths()) folders.emplace_back(folder.c_str());
    EXPECT_EQ(folders, (std::vector<std::string>{"", "newscripts\\", "scripts\\"}));

    // While a script runs its folder comes first, so a nested exec finds its neighbours.
    RegisterText("t_where", "", 0);
    *CONSOLE::EchoModeFlag() = 0;
    WriteFile("!MEM\\t_dir\\t_nested.cfg", "t_where nested\r\n");
    WriteFile("!MEM\\t_dir\\t_outer.cfg", "t_where outer; exec t_nested.cfg\r\n");
    VFS::PushSearchPath("!MEM/T_DIR/");
    EXPECT_EQ(std::string(VFS::GetScriptsSearchPaths()[0]), "!mem\\t_dir\\");
    Execute("exec t_outer.cfg", 1);
    VFS::PopSearchPath();
    EXPECT_EQ(ValueOf("t_where"), "nested");
    EXPECT_EQ(VFS::GetScriptsSearchPaths().Count(), 3);

    // A missing script raises after the last folder; the statements before it have run.
    try {
        Execute("t_where before; exec t_none.cfg; t_where after", 1);
        FAIL() << "no exception";
    } catch (const VFS::OpeningException& error) {
        EXPECT_EQ(std::string(error.Message()), "t_none.cfg: script not found");
    }
    EXPECT_EQ(ValueOf("t_where"), "before");
    EXPECT_EQ(VFS::GetScriptsSearchPaths().Count(), 3);  // every pushed folder was popped
    Execute("exec", 1);
    EXPECT_EQ(Printed(), (Lines{"exec: file name expected"}));
}

TEST_F(ScriptsTest, AScriptThatExecsItselfStopsWithAnError) {
    RegisterText("t_where", "", 0);
    WriteFile("!MEM\\scripts\\self.cfg", "t_where self\r\nexec !MEM\\scripts\\self.cfg\r\n");
    try {
        Execute("exec !MEM\\scripts\\self.cfg", 1);
        FAIL() << "no exception";
    } catch (const VFS::OpeningException& error) {
        EXPECT_EQ(std::string(error.Message()), "!MEM\\scripts\\self.cfg: scripts nested too deeply");
    }
    // The limit is per nesting, not per run: a plain exec works again afterwards.
    WriteFile("!MEM\\scripts\\plain.cfg", "t_where plain\r\n");
    Execute("exec !MEM\\scripts\\plain.cfg", 1);
    EXPECT_EQ(ValueOf("t_where"), "plain");
}

// Runs the test body with a fresh temporary folder as the current directory
// (the root of the file system's disk folder), and removes it afterwards.
class SCOPED_CURRENT_DIRECTORY {
public:
    SCOPED_CURRENT_DIRECTORY() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(Folder());
    }
    ~SCOPED_CURRENT_DIRECTORY() { std::filesystem::current_path(previous_); }
    std::filesystem::path Folder() const { return scratch_.Path(); }

private:
    std::filesystem::path previous_;
    TESTING::SCRATCH_FOLDER scratch_;
};

TEST_F(ScriptsTest, AScriptOnlyInTheLastScriptFolderIsFound) {
    RegisterText("t_where", "", 0);
    *CONSOLE::EchoModeFlag() = 0;
    SCOPED_CURRENT_DIRECTORY directory;
    std::filesystem::create_directory(directory.Folder() / "scripts");
    std::ofstream(directory.Folder() / "scripts" / "t_last.cfg") << "t_where last\r\n";
    Execute("exec t_last.cfg", 1);
    EXPECT_EQ(ValueOf("t_where"), "last");
}

// Recorded by the bound test command.
int g_boundRuns = 0;

TEST_F(ScriptsTest, AScriptBoundToAKeyRunsOnPressOnly) {
    CONSOLE::RegisterVariable("t_count", "", CONSOLE::CALL_WRAPPER0([] { ++g_boundRuns; }), 0, 0);
    WriteFile("!MEM\\scripts\\bound.cfg", "t_count\r\n");
    *CONSOLE::EchoModeFlag() = 0;
    g_boundRuns = 0;
    CONSOLE::Bind(CONSOLE::KEY_F5, "exec !MEM\\scripts\\bound.cfg");
    Execute("exec !MEM\\scripts\\bound.cfg", 0);
    CONSOLE::KeyEvent(CONSOLE::KEY_F5, 0, 0);
    CONSOLE::KeyEvent(CONSOLE::KEY_F5, 1, 0);
    EXPECT_EQ(g_boundRuns, 1);
}

TEST_F(ScriptsTest, SaveAllThenExecRestoresVariablesAndBindingsInTheirFolders) {
    RegisterText("t_saved", "five \"5\"", 1);
    RegisterText("t_unsaved", "u", 0);
    CONSOLE::RegisterVariable("t_savedcmd", "", CONSOLE::CALL_WRAPPER0([] {}), 1, 0);
    Execute("bind a \"echo game a\"; bind menu/shift+b \"t_saved 1; echo \\\"x\\\"\"", 1);
    Execute("saveall !MEM\\cfg\\all.cfg", 1);

    const std::string text = ReadFile("!MEM\\cfg\\all.cfg");
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);  // CR LF line ends
    const std::string header =
        "// Oxlin keyboard, joystick and environment settings\r\n"
        "// This file was generated automagically by \"saveall\" console command\r\n"
        "\r\n"
        "cls\r\n"
        "echo \"Configuration file !MEM\\\\cfg\\\\all.cfg\"\r\n"
        "echo \"Resetting keyboard and joystick settings...\"\r\n"
        "unbindall\r\n"
        "unaliasall\r\n"
        "echo \"Loading keyboard setup...\"\r\n"
        "\r\n// Environment variables\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_NE(text.find("\"t_saved\" \"five \\\"5\\\"\"\r\n"), std::string::npos);
    EXPECT_EQ(text.find("t_unsaved"), std::string::npos);
    EXPECT_EQ(text.find("t_savedcmd"), std::string::npos);
    const std::string tail =
        "\r\n// Aliases\r\n"
        "\r\n// Keyboard, mouse and joystick bindings\r\n"
        "bind \"game/A\" \"echo game a\"\r\n"
        "bind \"menu/SHIFT+B\" \"t_saved 1; echo \\\"x\\\"\"\r\n"
        "\r\necho \"Ready\"\r\necho \"\"\r\necho version\r\necho con_version\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // Change everything, then run the file from another folder.
    Execute("t_saved changed; unbindall; bind c x", 1);
    CONSOLE::SetBindFolder("elsewhere");
    *CONSOLE::EchoModeFlag() = 0;
    Execute("exec !MEM\\cfg\\all.cfg", 1);
    EXPECT_EQ(ValueOf("t_saved"), "five \"5\"");
    EXPECT_EQ(std::string(CONSOLE::GetBindFolder()), "elsewhere");
    const CONSOLE::BINDING_LIST* list = CONSOLE::GetBindings();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(std::string(CONSOLE::BindingScriptLine(list->First()->value)),
              "bind \"game/A\" \"echo game a\"");
    EXPECT_EQ(std::string(CONSOLE::BindingScriptLine(list->Last()->value)),
              "bind \"menu/SHIFT+B\" \"t_saved 1; echo \\\"x\\\"\"");
}

TEST_F(ScriptsTest, SaveBindingsWritesTheMatchingFolders) {
    Execute("bind game/a one; bind Menu/b two; bind menu2/c three", 1);
    Execute("savebindings !MEM\\cfg\\menu.cfg menu", 1);
    EXPECT_EQ(ReadFile("!MEM\\cfg\\menu.cfg"),
              "// Bindings in folder \"menu\"\r\n"
              "// This file was generated automagically by \"savebindings\" console command\r\n"
              "unbindfolder \"menu\"\r\n"
              "bind \"Menu/B\" \"two\"\r\n");
    Execute("savebindings; savebindings !MEM\\cfg\\x.cfg", 1);
    Execute("savebindings !MEM\\cfg\\y.cfg", 0);  // the mask is asked for on press only
    Execute("saveall", 0);
    EXPECT_EQ(Printed(), (Lines{"savebindings: file name was expected", "savebindings: folder mask expected",
                                "saveall: file name was expected"}));
}

TEST_F(ScriptsTest, AFileThatCannotBeCreatedIsReported) {
    Execute("saveall !NULL\\no\\such\\t.cfg; savebindings !NULL\\no\\such\\t.cfg *", 1);
    EXPECT_EQ(Printed(), (Lines{"!NULL\\no\\such\\t.cfg: cant write script",
                                "!NULL\\no\\such\\t.cfg: cant write script"}));
}

}  // namespace
