/*
 * Runs the explorer's console commands against a small object folder written into a scratch
 * directory. Results are judged by the newest console lines, the exact bytes of the controller
 * files, and the attachments read back from the folder's intention file. The fixture moves the
 * process into the scratch directory before it writes the folder, so every path is relative to it.
 * Steps inside a test build on each other: the opened file and the attachments left by one command
 * are the input of the next.
 */
#include "scene/controllers/scene_explorer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/language/command_language.h"
#include "console/output/console_output.h"
#include "platform/storage/change_directory.h"
#include "platform/storage/current_directory.h"
#include "scene/controllers/farsh_factory.h"
#include "scene/controllers/intention.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/three_parameter_factory.h"
#include "testing/scratch_folder.h"
#include "vfs/exceptions.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using Strings = std::vector<std::string>;

class EXPLORED_FACTORY : public SCENE_TESTING::THREE_PARAMETER_FACTORY {
public:
    EXPLORED_FACTORY() : THREE_PARAMETER_FACTORY("C_EXPLORED", {"", 1.0f, 3}) {}
};

// Reads the whole file as bytes, so the expected texts spell out each "\r\n".
std::string Text(const std::string& path) {
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(path.c_str());
    std::string bytes(static_cast<size_t>(in->GetSize()), '\0');
    in->ReadExactly(bytes.data(), in->GetSize());
    return bytes;
}

// Opening the file is the probe. Only an OpeningException counts as absent; another exception
// passes through to the test.
bool Exists(const std::string& path) {
    try {
        VFS::OpenFile(path.c_str(), 0);
        return true;
    } catch (const VFS::OpeningException&) {
        return false;
    }
}

// The attachments of an object folder: "object: file file ...".
Strings Attachments(const std::string& folder) {
    Strings out;
    // ReadIntention gets the folder with a trailing separator, which folder_ itself lacks.
    for (const auto& entry : FARSH_EXPLORER::ReadIntention((folder + "\\").c_str()).entries) {
        std::string line = std::string(entry.name.c_str()) + ":";
        for (const CORE::STRING& controller : entry.controllers)
            line += std::string(" ") + controller.c_str();
        out.push_back(line);
    }
    return out;
}

// Counts back from the newest line: 0 is the last one, 1 the one before. The console must hold
// more than "back" lines.
std::string LastLine(int back = 0) {
    return CONSOLE::GetLine(CONSOLE::GetLineCount() - 1 - back).text.c_str();
}

constexpr const char* kDefaults = "Name = ' '\r\nRadiusCoef = 1.000000\r\nCount = 3\r\n";

class ExplorerTest : public ::testing::Test {
protected:
    // The old directory is read before the body changes it. scratch_ is declared first and so
    // destroyed last, after the destructor body has left its directory.
    ExplorerTest() : home_(platform::CurrentDirectory()), folder_(NewFolder()) {
        platform::ChangeCurrentDirectory(scratch_.Path());
        FARSH_EXPLORER::RegisterConsoleCommands();
        // "shadow" names only RadiusCoef, so Name and Count must come from the factory's defaults.
        // "body" is there to be refused by the commands.
        SCENE_TESTING::OBJECT_FILE(folder_)
            .Intention({{"wing", {"shadow"}}})
            .Raw("shadow", "CONTROLLER", "C_EXPLORED", "RadiusCoef = 2.5\r\n")
            .Dummy("body");
    }
    ~ExplorerTest() override {
        FARSH_EXPLORER::UnregisterConsoleCommands();
        platform::ChangeCurrentDirectory(home_);
    }
    // Folder files are cached by path: every test has its own name.
    static std::string NewFolder() {
        static int runs = 0;
        return "plane" + std::to_string(++runs) + ".o6";
    }
    std::string In(const char* name) const { return folder_ + "\\" + name; }

    TESTING::SCRATCH_FOLDER scratch_{"oxlin-explorer"};
    std::string home_;
    EXPLORED_FACTORY factory_;
    std::string folder_;
};

TEST_F(ExplorerTest, OpenListsTheParametersOfTheFile) {
    CONSOLE::Execute("fe_list *", 1);
    EXPECT_EQ(LastLine(), "File is not opened!");

    const std::string shadow = folder_ + "/shadow";  // the console line keeps '/' as it is
    CONSOLE::Execute(("fe_open " + shadow).c_str(), 1);
    EXPECT_STREQ(FARSH_EXPLORER::GetCurrentFile().c_str(), shadow.c_str());
    // Offsets run backwards through the output: opening a file runs fe_list, whose echo at 4 is
    // followed by the parameters at 3, 2 and 1. 2.5 comes from the file, Count 3 from the
    // defaults.
    EXPECT_EQ(LastLine(1), "Count: 3");
    EXPECT_EQ(LastLine(2), "RadiusCoef: 2.500000");
    EXPECT_EQ(LastLine(3), "Name: ' '");
    EXPECT_EQ(LastLine(4), "^d(33,33,220);fe_list *");
    EXPECT_EQ(LastLine(6), "^d(33,33,220);fe_open " + shadow);

    // A failed open, whether of the wrong kind or of a missing file, keeps the earlier file as the
    // current one.
    FARSH_EXPLORER::Open(In("body").c_str());  // a dummy, not a farsh controller
    EXPECT_EQ(LastLine(), "'RDUMMY6' is not FARSH Controller!");
    EXPECT_STREQ(FARSH_EXPLORER::GetCurrentFile().c_str(), shadow.c_str());
    FARSH_EXPLORER::Open(In("nothing").c_str());
    EXPECT_EQ(LastLine(), "Cant open file: '" + In("nothing") + "'");
}

TEST_F(ExplorerTest, PutChangesOneParameterAndWritesTheFile) {
    FARSH_EXPLORER::Open(In("shadow").c_str());
    FARSH_EXPLORER::Put("Bogus 4");
    EXPECT_EQ(LastLine(), "Cant find: 'Bogus'");
    // An unknown name must not cause a write: the file still has its single line, not the full
    // list.
    EXPECT_EQ(Text(In("shadow")), "RadiusCoef = 2.5\r\n");
    FARSH_EXPLORER::Put("Count = 9");
    // A successful change writes every parameter, so the one-line file grows to three and 2.5
    // comes back as 2.500000.
    EXPECT_EQ(Text(In("shadow")), "Name = ' '\r\nRadiusCoef = 2.500000\r\nCount = 9\r\n");
    EXPECT_EQ(LastLine(1), "^d(33,33,220);fe_put Count = 9");
    FARSH_EXPLORER::Put("Count");
    EXPECT_NE(LastLine().find("There is not Count value"), std::string::npos);
}

TEST_F(ExplorerTest, CreateAttachesOnceAndKeepsAnExistingFile) {
    // Three refusals: no quoted path, an unknown class, and a path without an object folder in
    // front.
    FARSH_EXPLORER::Create("C_EXPLORED");
    EXPECT_EQ(LastLine(), "cfile - name invalid format");
    FARSH_EXPLORER::Create(("C_NOSUCH '" + In("x") + "'").c_str());
    EXPECT_EQ(LastLine(), "Cant find farsh factory: C_NOSUCH");
    FARSH_EXPLORER::Create("C_EXPLORED 'loose'");
    EXPECT_EQ(LastLine(), "Wrong cname");

    FARSH_EXPLORER::Create(("C_EXPLORED '" + In("fresh") + "'").c_str());
    EXPECT_EQ(Text(In("fresh")), kDefaults);
    // With no object named, the new file is attached to "Scene Root", behind the existing entry.
    EXPECT_EQ(Attachments(folder_), (Strings{"wing: shadow", "Scene Root: fresh"}));
    // Works without an Open because Create made the file current. The 5 then tells a kept file
    // from one written again with the default 3.
    FARSH_EXPLORER::Put("Count 5");
    FARSH_EXPLORER::Create(("C_EXPLORED '" + In("fresh") + "'").c_str());
    EXPECT_EQ(LastLine(), "Duplicate controller name!");
    EXPECT_EQ(Text(In("fresh")), "Name = ' '\r\nRadiusCoef = 1.000000\r\nCount = 5\r\n");

    FARSH_EXPLORER::Create(("C_EXPLORED '" + In("shadow") + "' 'tail'").c_str());
    EXPECT_EQ(Text(In("shadow")), "RadiusCoef = 2.5\r\n");  // attached, not rewritten
    // One file may be attached to several objects: "shadow" now belongs to both "wing" and "tail".
    EXPECT_EQ(Attachments(folder_), (Strings{"wing: shadow", "Scene Root: fresh", "tail: shadow"}));
    EXPECT_EQ(LastLine(2), "RadiusCoef: 2.500000");
}

TEST_F(ExplorerTest, DeleteDetachesAndDropsAnEmptyEntry) {
    FARSH_EXPLORER::Delete(In("body").c_str());
    EXPECT_TRUE(Exists(In("body")));  // not a farsh controller file
    FARSH_EXPLORER::Delete(In("shadow").c_str());
    EXPECT_FALSE(Exists(In("shadow")));
    // "shadow" was the only controller of "wing", so the entry goes with it and nothing is left.
    EXPECT_TRUE(Attachments(folder_).empty());
    EXPECT_EQ(LastLine(1), "^d(33,33,220);fe_del " + In("shadow"));
    FARSH_EXPLORER::Delete(In("shadow").c_str());
    EXPECT_EQ(LastLine(), "Cant find: " + In("shadow"));
}

TEST_F(ExplorerTest, AnUnreadableIntentionFileEndsTheCommandAndChangesNothing) {
    // Replaces the good intention file with a single byte that cannot be read as one.
    SCENE_TESTING::OBJECT_FILE(folder_).Raw("Corpus Dei Intention", "CONTROLLER", "INTENTION6", "\x05");
    FARSH_EXPLORER::Create(("C_EXPLORED '" + In("fresh") + "'").c_str());
    // rfind with position 0 is a prefix test; the wording after the command name is left open.
    EXPECT_EQ(LastLine().rfind("fe_create: ", 0), 0u);
    // Both commands have to read the intention before they touch the controller file, or a failure
    // would leave a stray or a lost file.
    EXPECT_FALSE(Exists(In("fresh")));
    FARSH_EXPLORER::Delete(In("shadow").c_str());
    EXPECT_EQ(LastLine().rfind("fe_del: ", 0), 0u);
    EXPECT_TRUE(Exists(In("shadow")));
}

TEST_F(ExplorerTest, PathsOutsideTheDataTreeAreRefused) {
    // Parent steps, a "!" prefix, rooted paths and a drive letter are covered. "a/../b" would end
    // inside the tree, yet its parent step is refused too.
    for (const char* path : {"..\\plane.o6\\shadow", "a\\..\\..\\x", "!UNC\\server\\share\\x",
                             "\\etc\\passwd", "C:\\x", "a/../b"}) {
        EXPECT_FALSE(FARSH_EXPLORER::IsExplorerPath(path)) << path;
        FARSH_EXPLORER::Delete(path);
        EXPECT_EQ(LastLine(), std::string(path) + ": path outside the data tree");
    }
    EXPECT_TRUE(FARSH_EXPLORER::IsExplorerPath(In("shadow").c_str()));
    // Create applies the same check to the path inside its quotes.
    FARSH_EXPLORER::Create("C_EXPLORED '..\\evil'");
    EXPECT_EQ(LastLine(), "..\\evil: path outside the data tree");
}

}  // namespace
