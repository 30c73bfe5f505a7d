// The search folders of maps, sounds, scripts and fonts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vfs/search_folders.h"

namespace {

// Checks the ordered folder lists searched for maps, scripts, sounds and fonts, and the parsing of
// a maps path into folder names. The current search folder sits on a stack shared by the whole
// program and leads all four lists, so a test that pushes must pop as often before it ends. Engine
// arrays are converted to standard vectors to compare whole lists, order included.
std::vector<std::string> Strings(const CORE::ARRAY<CORE::STRING>& list) {
    std::vector<std::string> out;
    for (const CORE::STRING& entry : list) out.push_back(entry.c_str());
    return out;
}

using LIST = std::vector<std::string>;

TEST(SearchFoldersTest, WithAnEmptyStackTheListsHoldTheirFixedFoldersAndTheRoot) {
    // A folder left on the stack would head all the lists below, so the test stops here in that
    // case.
    ASSERT_EQ(VFS::GetCurrentSearchPath(), "");
    EXPECT_EQ(Strings(VFS::GetMapsSearchPaths()),
              (LIST{"newmaps\\", "maps\\", "newmaps\\terrain\\", "maps\\terrain\\", ""}));
    // Scripts look in the root first, whereas the other lists keep it for last.
    EXPECT_EQ(Strings(VFS::GetScriptsSearchPaths()), (LIST{"", "newscripts\\", "scripts\\"}));
    EXPECT_EQ(Strings(VFS::GetSoundsSearchPaths()), (LIST{"sounds\\", ""}));
    EXPECT_EQ(Strings(VFS::GetFontsSearchPaths()), (LIST{"newfonts\\", "fonts\\", ""}));
}

TEST(SearchFoldersTest, TheCurrentSearchFolderComesFirstUntilItIsPopped) {
    VFS::PushSearchPath("Objects/Planes/");
    VFS::PushSearchPath("Objects/Planes/Spit$Parts/");
    // Pushed paths are normalised: lower case, with "/" and "$" turned into backslashes.
    EXPECT_EQ(VFS::GetCurrentSearchPath(), "objects\\planes\\spit\\parts\\");
    // Only the top of the stack is listed; the folder pushed before it does not appear.
    EXPECT_EQ(Strings(VFS::GetScriptsSearchPaths()),
              (LIST{"objects\\planes\\spit\\parts\\", "", "newscripts\\", "scripts\\"}));
    EXPECT_EQ(VFS::GetMapsSearchPaths()[0], "objects\\planes\\spit\\parts\\");
    EXPECT_EQ(VFS::GetSoundsSearchPaths()[0], "objects\\planes\\spit\\parts\\");
    VFS::PopSearchPath();
    EXPECT_EQ(VFS::GetFontsSearchPaths()[0], "objects\\planes\\");
    VFS::PopSearchPath();
    EXPECT_EQ(Strings(VFS::GetSoundsSearchPaths()), (LIST{"sounds\\", ""}));
    VFS::PopSearchPath();  // an unpaired pop leaves the empty stack alone
    EXPECT_EQ(VFS::GetCurrentSearchPath(), "");
}

TEST(SearchFoldersTest, MapsPathEntriesBecomeFolderNames) {
    const struct {
        const char* value;
        LIST folders;
    } cases[] = {
        {"C:\\Extra;\\\\srv\\maps;", {"!unc\\c:\\extra\\", "!unc\\srv\\maps\\"}},
        {"D:/more/;E:", {"!unc\\d:\\more\\", "!unc\\e:"}},  // no second separator
        {";;Local;", {"local\\"}},                          // empty entries skipped
        {"", {}},
    };
    // Entries end at ";" and become lower case. Drives and network shares move below "!unc\\", so
    // "\\\\srv\\maps" gives "!unc\\srv\\maps\\". A missing final separator is added, except after
    // the bare drive "E:".
    for (const auto& c : cases) EXPECT_EQ(Strings(VFS::ParseMapsPath(c.value)), c.folders) << c.value;
}

}  // namespace
