/*
 * Compares a part's build stamp with the expected one and checks the outcomes: equal, a question
 * to the user, or a fatal error. JudgePartBuild gives back the verdict and its text, while
 * CheckPartBuild acts on it, which the tests see as a recorded box or a thrown FATAL_RAISED. The
 * library search tests check which folders are listed and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/base/fatal_error.h"
#include "platform/display/message_box.h"
#include "shell/application/build_check.h"
#include "shell/application/library_search_path.h"

namespace {

using APP_TEST::FATAL_RAISED;
using BOXES = APP_TEST::RECORDED_BOXES;

// Version, release, patch level and build type, in that order.
constexpr BUILD_STAMP kExpected{1, 6, 166, 2};

// 163 is 3 behind 166, near enough with the 5 passed here to ask instead of failing. After Yes the
// call must return without throwing.
TEST(BuildCheck, OutdatedPatchLevelAsksAndYesGoesOn) {
    BOXES boxes(platform::MESSAGE_BOX_ANSWER::Yes);
    CheckPartBuild("executable", "core", 5, kExpected, BUILD_STAMP{1, 6, 163, 2});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0],
              "Builds mismatch|executable: outdated core build\ncore: version 1 release 6 pl 163\n"
              "Expected: version 1 release 6 pl 166\n\nAre you sure you want to continue anyway?\n");
}

TEST(BuildCheck, OutdatedPatchLevelNoEndsWithTheSameText) {
    BOXES boxes(platform::MESSAGE_BOX_ANSWER::No);
    try {
        CheckPartBuild("executable", "core", 5, kExpected, BUILD_STAMP{1, 6, 163, 2});
        FAIL() << "no fatal error";
    } catch (const FATAL_RAISED& fatal) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ("Builds mismatch|" + std::string(fatal.what()), boxes.shown[0]);
    }
}

TEST(BuildCheck, FatalVerdictsWithoutQuestion) {
    struct CASE {
        BUILD_STAMP actual;
        std::string text;
    };
    // With the same 5, patch level 161 is 5 behind 166 and already fatal, where 163 was still a
    // question.
    const CASE cases[] = {
        {{1, 6, 161, 2},
         "executable: incompatible core builds\ncore: version 1 release 6 pl 161\nExpected: version 1 "
         "release 6 pl "
         "166\n"},
        {{1, 7, 166, 2},
         "executable: incompatible core version\ncore: version 1 release 7 pl 166\nExpected: version 1 "
         "release 6 pl "
         "166\n"},
        // The build type is compared before any version.
        {{2, 7, 100, 1}, "executable: incompatible core build type: 2 vs 1\n"},
    };
    for (const CASE& c : cases) {
        // The recorder would answer Yes, so the throw below can't come from a refused question.
        BOXES boxes(platform::MESSAGE_BOX_ANSWER::Yes);
        const BUILD_VERDICT verdict = JudgePartBuild("executable", "core", 5, kExpected, c.actual);
        EXPECT_EQ(verdict.kind, BUILD_VERDICT::Fatal);
        EXPECT_EQ(verdict.text, c.text);
        EXPECT_THROW(CheckPartBuild("executable", "core", 5, kExpected, c.actual), FATAL_RAISED);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST(BuildCheck, TheEngineMatchesTheProgram) {
    EXPECT_EQ(JudgePartBuild("executable", "core", 5, ExpectedBuildStamp(), PartBuildStamp("core")).kind,
              BUILD_VERDICT::Equal);
}

TEST(LibrarySearchPath, NoPathLeavesOnlyTheCurrentFolder) {
    EXPECT_EQ(LibrarySearchFolders(true, "/opt/game/", "C:\\a"), std::vector<std::string>{".\\"});
}

// The empty piece between the two semicolons is dropped. A missing separator is added in the
// piece's own style, a backslash for C:\a and a slash for /usr/lib, while E: stays bare.
TEST(LibrarySearchPath, DevPathPiecesFollowTheProgramFolder) {
    EXPECT_EQ(LibrarySearchFolders(false, "/opt/game/", "C:\\a;;D:\\b\\;E:"),
              (std::vector<std::string>{".\\", "/opt/game/", "C:\\a\\", "D:\\b\\", "E:"}));
    EXPECT_EQ(LibrarySearchFolders(false, "/opt/game/", "/usr/lib;/lib/"),
              (std::vector<std::string>{".\\", "/opt/game/", "/usr/lib/", "/lib/"}));
}

}  // namespace
