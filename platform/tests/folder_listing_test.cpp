/*
 * Checks on a scratch folder that a listing names the parent, the files and the subfolders in a
 * fixed order, and that a missing folder gives an empty list.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/storage/file_search.h"
#include "testing/scratch_folder.h"

namespace {

TEST(FolderListing, ListsFilesAndFoldersWithTheParentButNotItself) {
    TESTING::SCRATCH_FOLDER scratch{"folder-listing"};
    scratch.Put("b.txt", "x");
    scratch.Put("A.TGA", "y");
    ASSERT_EQ(mkdir((scratch.Path() + "/sub").c_str(), 0700), 0);
    std::vector<std::string> seen;
    // The slash is added here to show isFolder in the compared text.
    for (const platform::FOLDER_ENTRY& e : platform::ListFolder(scratch.Path()))
        seen.push_back(e.name + (e.isFolder ? "/" : ""));
    EXPECT_EQ(seen, (std::vector<std::string>{"../", "A.TGA", "b.txt", "sub/"}));
    EXPECT_TRUE(platform::ListFolder(scratch.Path() + "/missing").empty());
}

}  // namespace
