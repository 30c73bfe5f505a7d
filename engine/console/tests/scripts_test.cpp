// Console scripts: exec, its search folders, line ends, and the scripts
// written by saveall and savebindings.

#include "console/language/scripts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/keys/key_codes.h"
#include "console/keys/key_dispatch.h"
#include "console/keys/key_names.h"
#include "console/language/command_language.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "language_test_support.h"
#include "testing/scratch_folder.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"
#include "vfs/open_flags.h"
#include "vfs/search_folders.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using Lines = std::vector<std::string>;
using CONSOLE::Execute;

// Runs the test body with a fresh temporary folder as the current directory
// (the root of the file system's disk folder), and removes it afterwards.
class SCOPED_CURRENT_DIRECTORY {
public:
    // The members are made before the body runs, so the old directory is recorded and the scratch
    // folder exists before the switch. The caches are flushed on every switch because what they
    // hold belongs to the directory just left.
    SCOPED_CURRENT_DIRECTORY() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(Folder());
        VFS::FlushFolderCaches();
    }
    // The body runs before the members are destroyed, so the process has left the scratch folder
    // by the time that folder is removed.
    ~SCOPED_CURRENT_DIRECTORY() {
        std::filesystem::current_path(previous_);
        VFS::FlushFolderCaches();
    }
    std::filesystem::path Folder() const { return scratch_.Path(); }

private:
    std::filesystem::path previous_;
    TESTING::SCRATCH_FOLDER scratch_;
};

// Makes "!MEM\scripts\" the current search folder, so that a script written
// there runs by its bare name (console lines name no device).
class SCOPED_SCRIPT_FOLDER {
public:
    SCOPED_SCRIPT_FOLDER() { VFS::PushSearchPath("!MEM\\scripts\\"); }
    // Popping in the destructor keeps the search path balanced when a failed ASSERT returns early
    // or an exception passes through.
    ~SCOPED_SCRIPT_FOLDER() { VFS::PopSearchPath(); }
};

class ScriptsTest : public CONSOLE_LANGUAGE_TEST {
protected:
    static void WriteFile(const char* path, const std::string& text) {
        // CREATE_PATH lets a test name a folder that nothing has made yet, such as !MEM\t_dir.
        GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path, VFS::CREATE_PATH | VFS::PLAIN_STREAM);
        stream->Write(text.data(), static_cast<int>(text.size()));
        stream->Close();
    }
    static std::string ReadFile(const char* path) {
        GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
        std::string text(static_cast<size_t>(stream->GetSize()), '\0');
        // The text is cut to the number of bytes that Read returned, so a short read leaves no NUL
        // bytes at its end.
        text.resize(static_cast<size_t>(stream->Read(text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // Only entries with saved set to 1 are written by saveall.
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
    SCOPED_SCRIPT_FOLDER folder;
    // CR LF, LF and a lone CR each end a line, and the last line needs no end at all: "last" has
    // to replace "four". Only a space ends a plain word, so a CR left in the text would become
    // part of a value, as in "three" followed by CR and t_d.
    WriteFile("!MEM\\scripts\\ends.cfg",
              "// comment\r\nt_a one\r\n\r\n\nt_b two\nt_c three\rt_d four\n//t_a no\r\nt_d last");
    Execute("exec ends.cfg", 1);
    EXPECT_EQ(ValueOf("t_a"), "one");
    EXPECT_EQ(ValueOf("t_b"), "two");
    EXPECT_EQ(ValueOf("t_c"), "three");
    EXPECT_EQ(ValueOf("t_d"), "last");
    EXPECT_TRUE(Printed().empty());

    *CONSOLE::EchoModeFlag() = 1;  // echomode prints every line that runs
    WriteFile("!MEM\\scripts\\echo.cfg", "t_a 1\r\n// not shown\r\necho done\r\n");
    Execute("exec echo.cfg", 1);
    // The line "echo done" appears once as the line being run and once more as its own output; the
    // comment line is not shown.
    EXPECT_EQ(Printed(), (Lines{"t_a 1", "echo done", "done"}));
}

TEST_F(ScriptsTest, LongScriptLinesRunWhole) {
    RegisterText("t_long", "", 0);
    const std::string value(3000, 'v');
    SCOPED_SCRIPT_FOLDER folder;
    // The second line names an unknown command, so exactly one message proves that the long line
    // was neither split nor run into the next.
    WriteFile("!MEM\\scripts\\long.cfg", "t_long " + value + "\r\nt_long2 x\r\n");
    *CONSOLE::EchoModeFlag() = 0;
    Execute("exec long.cfg", 1);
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
    // The outer script sets t_where first, so "nested" can only come from the second script.
    WriteFile("!MEM\\t_dir\\t_outer.cfg", "t_where outer; exec t_nested.cfg\r\n");
    // The path is given with forward slashes and capitals, and the list holds it in lower case
    // with backslashes.
    VFS::PushSearchPath("!MEM/T_DIR/");
    EXPECT_EQ(std::string(VFS::GetScriptsSearchPaths()[0]), "!mem\\t_dir\\");
    Execute("exec t_outer.cfg", 1);
    VFS::PopSearchPath();
    EXPECT_EQ(ValueOf("t_where"), "nested");
    // The three standard folders are left, so exec has removed what it pushed for both scripts.
    EXPECT_EQ(VFS::GetScriptsSearchPaths().Count(), 3);

    // A missing script raises after the last folder; the statements before it have run.
    try {
        // The exception leaves Execute in the middle of the line. The first statement keeps its
        // effect and the third never runs.
        Execute("t_where before; exec t_none.cfg; t_where after", 1);
        FAIL() << "no exception";
    } catch (const VFS::OpeningException& error) {
        EXPECT_EQ(std::string(error.Message()), "t_none.cfg: script not found");
    }
    EXPECT_EQ(ValueOf("t_where"), "before");
    EXPECT_EQ(VFS::GetScriptsSearchPaths().Count(), 3);  // every pushed folder was popped
    // A missing file name is only a printed line, unlike a missing file, which raises.
    Execute("exec", 1);
    EXPECT_EQ(Printed(), (Lines{"exec: file name expected"}));
}

TEST_F(ScriptsTest, AScriptThatExecsItselfStopsWithAnError) {
    RegisterText("t_where", "", 0);
    SCOPED_SCRIPT_FOLDER folder;
    // Every level execs the same file again, so without a limit the calls would nest until the
    // stack ran out.
    WriteFile("!MEM\\scripts\\self.cfg", "t_where self\r\nexec self.cfg\r\n");
    try {
        Execute("exec self.cfg", 1);
        FAIL() << "no exception";
    } catch (const VFS::OpeningException& error) {
        EXPECT_EQ(std::string(error.Message()), "self.cfg: scripts nested too deeply");
    }
    // The limit is per nesting, not per run: a plain exec works again afterwards.
    WriteFile("!MEM\\scripts\\plain.cfg", "t_where plain\r\n");
    // This works only if the nesting count went back down while the exception passed through the
    // levels.
    Execute("exec plain.cfg", 1);
    EXPECT_EQ(ValueOf("t_where"), "plain");
}

TEST_F(ScriptsTest, AScriptOnlyInTheLastScriptFolderIsFound) {
    RegisterText("t_where", "", 0);
    *CONSOLE::EchoModeFlag() = 0;
    SCOPED_CURRENT_DIRECTORY directory;
    std::filesystem::create_directory(directory.Folder() / "scripts");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before exec reads it.
    std::ofstream(directory.Folder() / "scripts" / "t_last.cfg") << "t_where last\r\n";
    Execute("exec t_last.cfg", 1);
    EXPECT_EQ(ValueOf("t_where"), "last");
}

// Recorded by the bound test command.
int g_boundRuns = 0;

TEST_F(ScriptsTest, AScriptBoundToAKeyRunsOnPressOnly) {
    CONSOLE::RegisterVariable("t_count", "", CONSOLE::CALL_WRAPPER0([] { ++g_boundRuns; }), 0, 0);
    SCOPED_SCRIPT_FOLDER folder;
    WriteFile("!MEM\\scripts\\bound.cfg", "t_count\r\n");
    *CONSOLE::EchoModeFlag() = 0;
    // The counter is a global and keeps its value when the test is repeated in one process.
    g_boundRuns = 0;
    CONSOLE::Bind(CONSOLE::KEY_F5, "exec bound.cfg");
    // An activate value of 0 must not run the script. With the press and the release of the key
    // below, one run out of three attempts is expected.
    Execute("exec bound.cfg", 0);
    CONSOLE::KeyEvent(CONSOLE::KEY_F5, 0, 0);
    CONSOLE::KeyEvent(CONSOLE::KEY_F5, 1, 0);
    EXPECT_EQ(g_boundRuns, 1);
}

TEST_F(ScriptsTest, SaveAllThenExecRestoresVariablesAndBindingsInTheirFolders) {
    RegisterText("t_saved", "five \"5\"", 1);
    RegisterText("t_unsaved", "u", 0);
    // This entry has the saved flag set but is a command. It has no value to write, so saveall
    // leaves it out.
    CONSOLE::RegisterVariable("t_savedcmd", "", CONSOLE::CALL_WRAPPER0([] {}), 1, 0);
    // The command of the second binding holds a ; and escaped quotes. Inside the quoted word
    // neither ends the statement, so the text is stored whole.
    Execute("bind a \"echo game a\"; bind menu/shift+b \"t_saved 1; echo \\\"x\\\"\"", 1);
    SCOPED_CURRENT_DIRECTORY directory;
    Execute("saveall cfg\\all.cfg", 1);

    const std::string text = ReadFile("cfg\\all.cfg");
    // The first LF has to stand right after the first CR; a bare LF ahead of it would make the two
    // positions differ.
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);  // CR LF line ends
    // The file name is itself a quoted word of an echo line, so its backslash is doubled in the
    // script. The unbindall in this header is what drops bindings made after the save, such as c
    // below.
    const std::string header =
        "// Oxlin keyboard, joystick and environment settings\r\n"
        "// This file was generated automagically by \"saveall\" console command\r\n"
        "\r\n"
        "cls\r\n"
        "echo \"Configuration file cfg\\\\all.cfg\"\r\n"
        "echo \"Resetting keyboard and joystick settings...\"\r\n"
        "unbindall\r\n"
        "unaliasall\r\n"
        "echo \"Loading keyboard setup...\"\r\n"
        "\r\n// Environment variables\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_NE(text.find("\"t_saved\" \"five \\\"5\\\"\"\r\n"), std::string::npos);
    EXPECT_EQ(text.find("t_unsaved"), std::string::npos);
    EXPECT_EQ(text.find("t_savedcmd"), std::string::npos);
    // Bindings are written with their folder, so the script gives the same result whichever folder
    // is current when it runs.
    const std::string tail =
        "\r\n// Aliases\r\n"
        "\r\n// Keyboard, mouse and joystick bindings\r\n"
        "bind \"game/A\" \"echo game a\"\r\n"
        "bind \"menu/SHIFT+B\" \"t_saved 1; echo \\\"x\\\"\"\r\n"
        "\r\necho \"Ready\"\r\necho \"\"\r\necho version\r\necho con_version\r\n";
    // The sizes are unsigned: with a text shorter than the tail the subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // Change everything, then run the file from another folder.
    Execute("t_saved changed; unbindall; bind c x", 1);
    // The script has to put its bindings into game and menu although neither is current, and it
    // must leave this folder as it is.
    CONSOLE::SetBindFolder("elsewhere");
    *CONSOLE::EchoModeFlag() = 0;
    Execute("exec cfg\\all.cfg", 1);
    EXPECT_EQ(ValueOf("t_saved"), "five \"5\"");
    EXPECT_EQ(std::string(CONSOLE::GetBindFolder()), "elsewhere");
    const CONSOLE::BINDING_LIST* list = CONSOLE::GetBindings();
    // Only the two saved bindings are back. The c made after the save was removed by the unbindall
    // in the script.
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(std::string(CONSOLE::BindingScriptLine(list->First()->value)),
              "bind \"game/A\" \"echo game a\"");
    EXPECT_EQ(std::string(CONSOLE::BindingScriptLine(list->Last()->value)),
              "bind \"menu/SHIFT+B\" \"t_saved 1; echo \\\"x\\\"\"");
}

// Every binding the console lists reads back through saveall and exec as the
// same key, with the pad emulation off and on.
TEST_F(ScriptsTest, EveryBindingReadsBackAsTheSameKey) {
    using BINDINGS = std::vector<std::tuple<std::string, int, std::string>>;
    // Copies folder, key and command out of the list, because the nodes are gone after unbindall
    // and the comparison needs the earlier state.
    const auto bindings = [] {
        BINDINGS out;
        for (const CONSOLE::BINDING_LIST::NODE* node = CONSOLE::GetBindings()->First(); node;
             node = node->Next())
            out.emplace_back(node->value.folder.c_str(), node->value.key, node->value.command.c_str());
        return out;
    };
    SCOPED_CURRENT_DIRECTORY directory;
    *CONSOLE::EchoModeFlag() = 0;
    for (int pad : {0, 1}) {
        *CONSOLE::PadEmulationFlag() = pad;
        // The / and + that part folder, modifier and key are also part of key names here: NUM/ is
        // a key without a folder, and menu/num/ is the folder menu with that key.
        Execute("unbindall; bind j3 fire; bind NUM/ zoom; bind menu/num/ \"menu zoom\"; bind ctrl+f1 help",
                1);
        Execute("bind j_throttle throttle; bind alt+num+ more; bind xb_b_0 pad", 1);
        const BINDINGS made = bindings();
        // Four bindings from the first line and three from the second.
        EXPECT_EQ(made.size(), 7u) << pad;
        // With the pad emulation on, j3 means pad button A, otherwise the joystick button three
        // above the first. The key code depends on the mode, so the script has to be read back in
        // the mode it was written in.
        EXPECT_EQ(std::get<1>(made[0]), pad ? CONSOLE::KEY_PAD_A : CONSOLE::KEY_JOY_BUTTON0 + 3) << pad;
        EXPECT_EQ(std::get<1>(made[1]), CONSOLE::KEY_DIVIDE) << pad;
        // The unbindall in between makes sure that what is compared next comes from the file.
        Execute("saveall keys.cfg; unbindall; exec keys.cfg", 1);
        EXPECT_EQ(bindings(), made) << pad;
        // Taking the lines also empties the output, so the second pass does not see those of the
        // first.
        for (const std::string& line : TakePrinted()) {  // the script's echo lines, nothing reported
            EXPECT_EQ(line.find("binding not saved"), std::string::npos) << line;
            EXPECT_EQ(line.find("keyname"), std::string::npos) << line;
        }
    }
    *CONSOLE::PadEmulationFlag() = 0;
}

// A binding no key name reads back as is reported and written as a comment.
TEST_F(ScriptsTest, ABindingThatCannotBeWrittenIsReported) {
    SCOPED_CURRENT_DIRECTORY directory;
    // Bound through the function and not through a console line, since no key name stands for this
    // code.
    CONSOLE::Bind(CONSOLE::KEY_LCONTROL_RAW, "unnamed");
    CONSOLE::Bind(CONSOLE::KEY_A, "kept");
    Execute("savebindings keys.cfg game", 1);
    EXPECT_EQ(Printed(), (Lines{"game/0x0000001D: binding not saved (no key name reads back as this key)"}));
    // The binding without a name becomes a comment line that keeps its folder, code and command,
    // and the one after it is still written as usual.
    EXPECT_EQ(ReadFile("keys.cfg"),
              "// Bindings in folder \"game\"\r\n"
              "// This file was generated automagically by \"savebindings\" console command\r\n"
              "unbindfolder \"game\"\r\n"
              "// key 0x0000001D has no name: \"game/0x0000001D\" \"unnamed\"\r\n"
              "bind \"game/A\" \"kept\"\r\n");

    // With the pad emulation on a plain joystick key has no name of its own.
    *CONSOLE::PadEmulationFlag() = 1;
    CONSOLE::ClearLines();
    CONSOLE::UnbindAll();
    // With the emulation on, the name j3 reads back as a pad key, so a line using that name would
    // bind a different key. The listing therefore shows the code in hexadecimal.
    CONSOLE::Bind(CONSOLE::KEY_JOY_BUTTON0 + 3, "raw j3");
    Execute("bindlist", 1);
    *CONSOLE::PadEmulationFlag() = 0;
    EXPECT_EQ(Printed(), (Lines{"// key 0x000000E9 has no name: \"game/0x000000E9\" \"raw j3\""}));
}

TEST_F(ScriptsTest, SaveBindingsWritesTheMatchingFolders) {
    // The mask "menu" used below matches Menu without regard to case but not menu2, because it has
    // no wildcard. The folder is written out as it was typed when the key was bound.
    Execute("bind game/a one; bind Menu/b two; bind menu2/c three", 1);
    SCOPED_CURRENT_DIRECTORY directory;
    // The file is named with a forward slash here and read back with a backslash: both reach the
    // same file.
    Execute("savebindings cfg/menu.cfg menu", 1);
    EXPECT_EQ(ReadFile("cfg\\menu.cfg"),
              "// Bindings in folder \"menu\"\r\n"
              "// This file was generated automagically by \"savebindings\" console command\r\n"
              "unbindfolder \"menu\"\r\n"
              "bind \"Menu/B\" \"two\"\r\n");
    Execute("savebindings; savebindings cfg\\x.cfg", 1);
    Execute("savebindings cfg\\y.cfg", 0);  // the mask is asked for on press only
    // Unlike the missing mask, a missing file name is reported on release too, which makes this
    // the third message.
    Execute("saveall", 0);
    EXPECT_EQ(Printed(), (Lines{"savebindings: file name was expected", "savebindings: folder mask expected",
                                "saveall: file name was expected"}));
}

TEST_F(ScriptsTest, AFileThatCannotBeCreatedIsReported) {
    SCOPED_CURRENT_DIRECTORY directory;
    // A file stands where the folder of the script would have to be, so the path cannot be made.
    std::ofstream(directory.Folder() / "blocker") << "a file, not a folder";
    // The failure is a printed line and not an exception, so the second statement still runs and
    // reports in its turn.
    Execute("saveall blocker\\t.cfg; savebindings blocker\\t.cfg *", 1);
    EXPECT_EQ(Printed(), (Lines{"blocker\\t.cfg: cant write script", "blocker\\t.cfg: cant write script"}));
}

// File names from console lines stay inside the tree: no device, drive,
// absolute path or "..", whatever line (a data file, a film, the network)
// passes them on.
TEST_F(ScriptsTest, FileCommandsStayInsideTheTree) {
    SCOPED_CURRENT_DIRECTORY directory;
    // The name contains that of the scratch folder, so the check in the parent folder cannot meet
    // a file of another test.
    const std::string escape = directory.Folder().filename().string() + "_escape.cfg";
    // Each refusal names the command, the file name as typed and the reason. Any ".." part is
    // refused, also behind a folder as in a/../../, and a leading $ counts as an absolute path
    // like a leading slash.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"exec !UNC\\~:\\etc\\passwd", "exec: \"!UNC\\~:\\etc\\passwd\": device names are not allowed"},
        {"exec !MEM\\scripts\\x.cfg", "exec: \"!MEM\\scripts\\x.cfg\": device names are not allowed"},
        {"saveall ..\\" + escape, "saveall: \"..\\" + escape + "\": \"..\" is not allowed"},
        {"saveall a/../../" + escape, "saveall: \"a/../../" + escape + "\": \"..\" is not allowed"},
        {"savebindings /tmp/" + escape + " *",
         "savebindings: \"/tmp/" + escape + "\": absolute paths are not allowed"},
        {"savebindings $x.cfg *", "savebindings: \"$x.cfg\": absolute paths are not allowed"},
        {"exec c:\\x.cfg", "exec: \"c:\\x.cfg\": drive names are not allowed"},
        {"exec \"\"", "exec: \"\": empty file name"},
    };
    for (const auto& c : cases) {
        // A refused name is a printed line, whereas a permitted name without a file raises an
        // exception under Execute.
        EXPECT_NO_THROW(Execute(c.line.c_str(), 1)) << c.line;
        EXPECT_EQ(TakePrinted(), (Lines{c.message})) << c.line;
    }
    EXPECT_FALSE(std::filesystem::exists(directory.Folder().parent_path() / escape));
    // A refusal comes before anything is created: not even the folder a of the fourth row may
    // exist.
    EXPECT_TRUE(std::filesystem::is_empty(directory.Folder()));

    // Names inside the tree still work, dots in names included.
    Execute("saveall sub/./my..cfg", 1);
    EXPECT_TRUE(Printed().empty());
    // The two dots in my..cfg are part of a longer name and not a path part of their own, so the
    // file is written, and its folder sub is made along the way.
    EXPECT_TRUE(std::filesystem::exists(directory.Folder() / "sub" / "my..cfg"));
}

}  // namespace
