/*
 * Pins down the path functions through tables of inputs and expected strings: normalising,
 * splitting, joining, collapsing dots, making paths relative, and translating between native paths
 * and names with a "!UNC\" prefix. Backslash, slash and '$' all count as separators. The tests
 * that involve the current directory build their expectations at run time from the platform layer,
 * so they hold wherever the tests are started.
 */
#include "core/text/path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/current_directory.h"

namespace {

using CORE::STRING;

// Building the string from the stored length, not up to the first null, makes a wrong Length()
// show up as a failed comparison.
std::string S(const STRING& s) {
    return std::string(s.c_str(), s.Length());
}

TEST(PathTest, NormalizeMapsSeparatorsAndCase) {
    EXPECT_EQ(S(CORE::NormalizePathLower("A/B$C")), "a\\b\\c");
    EXPECT_EQ(S(CORE::NormalizePath("A/B$C", 0)), "A\\B\\C");
    // ToLowerPath changes case only; the separators stay as they were, unlike in the two
    // normalising functions.
    EXPECT_EQ(S(CORE::ToLowerPath("A/B$C")), "a/b$c");
    // Code-page 1251: capitals lower-cased, and the path table folds some small letters up.
    EXPECT_EQ(S(CORE::NormalizePathLower("\xC0\x80")), "\xE0\x90");
    EXPECT_EQ(S(CORE::NormalizePath("\x83\xBF\xE0", 0)), "\x81\xAF\xE0");
    EXPECT_EQ(S(CORE::NormalizePathLower("")), "");
    EXPECT_EQ(S(CORE::GetBackslash()), "\\");
}

TEST(PathTest, PartsOfAPath) {
    // The folder keeps its closing separator and the parent drops it. A path that ends in a
    // separator is its own folder, and GetPathFolderOfFolder then goes one level up. The extension
    // starts after the last dot of the whole path, so "a.b\c" gives "b\c", while the base name
    // looks at the file name alone.
    const struct {
        const char* path;
        const char* folder;
        const char* folderOfFolder;
        const char* parent;
        const char* fileName;
        const char* extension;
        const char* baseName;
    } cases[] = {
        {"a\\b\\c.txt", "a\\b\\", "a\\b\\", "a\\b", "c.txt", "txt", "c"},
        {"a/b$c.d.e", "a/b$", "a/b$", "a/b", "c.d.e", "e", "c.d"},
        {"a\\b\\", "a\\b\\", "a\\", "a\\b", "", "", ""},
        {"a.b\\c", "a.b\\", "a.b\\", "a.b", "c", "b\\c", "c"},
        {"name", "", "", "", "name", "", "name"},
        {"", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(S(CORE::GetPathFolder(c.path)), c.folder);
        EXPECT_EQ(S(CORE::GetPathFolderOfFolder(c.path)), c.folderOfFolder);
        EXPECT_EQ(S(CORE::GetParentPath(c.path)), c.parent);
        EXPECT_EQ(S(CORE::GetPathFileName(c.path)), c.fileName);
        EXPECT_EQ(S(CORE::GetPathExtension(c.path)), c.extension);
        EXPECT_EQ(S(CORE::GetPathBaseName(c.path)), c.baseName);
    }
    // The cut is made at the last dot even when it belongs to a folder name.
    EXPECT_EQ(S(CORE::StripExtension("a.b\\c")), "a");
}

TEST(PathTest, KindsOfPath) {
    EXPECT_TRUE(CORE::IsUncPath("\\\\srv"));
    EXPECT_TRUE(CORE::IsUncPath("//srv"));
    // Two separators alone are not enough; something has to follow them.
    EXPECT_FALSE(CORE::IsUncPath("\\\\"));
    EXPECT_FALSE(CORE::IsUncPath("\\a\\b"));
    EXPECT_TRUE(CORE::HasDriveLetter("c:"));
    EXPECT_FALSE(CORE::HasDriveLetter("c"));
    EXPECT_FALSE(CORE::HasDriveLetter(""));

    // The base is put in front as it stands, so it must already end in a separator. A drive
    // letter, a UNC start or a leading slash makes the path absolute, and the base is ignored.
    EXPECT_EQ(S(CORE::JoinIfRelative("x\\y", "base\\")), "base\\x\\y");
    EXPECT_EQ(S(CORE::JoinIfRelative("C:\\x", "base\\")), "C:\\x");
    EXPECT_EQ(S(CORE::JoinIfRelative("\\\\srv\\s", "base\\")), "\\\\srv\\s");
    EXPECT_EQ(S(CORE::JoinIfRelative("/usr/x", "base\\")), "/usr/x");
}

TEST(PathTest, CollapseDots) {
    const struct {
        const char* path;
        const char* out;  // null: fails
    } cases[] = {
        {"a\\b\\..\\c", "a\\c"},  {"a\\..\\..\\b", nullptr},
        {"..", nullptr},          {".\\a\\.\\b\\", "a\\b"},
        {"a\\b\\..", "a"},        {".x\\..y\\z", ".x\\..y\\z"},  // names that only start with dots are names
        {"a\\.x\\..\\b", "a\\b"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The preset text shows that a failed call leaves the output as it was.
        STRING out("unchanged");
        EXPECT_EQ(CORE::CollapseDots(c.path, out), c.out != nullptr);
        EXPECT_EQ(S(out), c.out ? c.out : "unchanged");
    }
    // Any depth.
    std::string deep, expected;
    for (int i = 0; i < 500; ++i) deep += "d" + std::to_string(i) + "\\";
    expected = deep;
    // 499 steps up cancel all but the first of the 500 names. The two further steps added below
    // make 501, one more than there are names, so the call must fail.
    for (int i = 0; i < 499; ++i) deep += "..\\";
    STRING out;
    ASSERT_TRUE(CORE::CollapseDots(deep.c_str(), out));
    EXPECT_EQ(S(out), "d0");
    deep += "..\\..";
    EXPECT_FALSE(CORE::CollapseDots(deep.c_str(), out));
}

TEST(PathTest, RelativePaths) {
    // Each base folder that is not shared costs one "..\", and a path inside the base starts with
    // ".\". Case is ignored when comparing, but only whole folder names count: "C:\AC" and "c:\ab"
    // share the letter a, yet the common part ends at the drive. Another drive or a UNC path comes
    // back unchanged.
    const struct {
        const char* path;
        const char* base;
        const char* relative;
    } cases[] = {
        {"c:\\a\\b\\f.txt", "c:\\a\\", ".\\b\\f.txt"},
        {"c:\\a\\f.txt", "c:\\a\\", ".\\f.txt"},
        {"c:\\x\\y.txt", "c:\\a\\b\\", "..\\..\\x\\y.txt"},
        {"C:\\AC\\F", "c:\\ab\\", "..\\AC\\F"},
        {"d:\\x", "c:\\a\\", "d:\\x"},
        {"\\\\srv\\s\\f", "c:\\a\\", "\\\\srv\\s\\f"},
        {"abd\\f", "abc\\", "..\\abd\\f"},  // nothing shared but a part of a name
        {"x\\y.txt", "a\\b\\", "..\\..\\x\\y.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(S(CORE::MakeRelativePath(c.path, c.base)), c.relative) << c.path << " from " << c.base;
    }
    // The result counts characters, not path parts.
    EXPECT_EQ(CORE::CommonPrefixLength("abc", "abd"), 2);
    EXPECT_EQ(CORE::CommonPrefixLength("ab", "abc"), 2);
}

TEST(PathTest, CurrentDirectoryOnThePosixRootDrive) {
    std::string expected = "~:" + platform::CurrentDirectory();
    for (char& c : expected) c = c == '/' ? '\\' : c;
    // A current directory of "/" already ends in a separator after the replacement and must not
    // get a second one.
    if (expected.back() != '\\')
        expected += '\\';
    EXPECT_EQ(S(CORE::GetCurrentDirectoryPath()), expected);
}

TEST(PathTest, WindowsPathsToAndFromNames) {
    const std::string cwd = S(CORE::GetCurrentDirectoryPath());
    const struct {
        std::string windows;
        std::string name;
    } roundTrips[] = {
        {"\\\\srv\\share\\f", "!UNC\\srv\\share\\f"}, {"C:\\x", "!UNC\\C:\\x"}, {"c:", "!UNC\\c:"},
        {"/home/u/f", "!UNC\\~:/home/u/f"},           {"/", "!UNC\\~:/"},
    };
    // Each pair is checked in both directions, so neither translation may lose anything for these
    // forms.
    for (const auto& c : roundTrips) {
        EXPECT_EQ(S(VFS::FromWin32Path(c.windows.c_str())), c.name) << c.windows;
        EXPECT_EQ(S(VFS::ToWin32Path(c.name.c_str())), c.windows) << c.name;
    }
    // These go one way only. A dot as the second character marks a path relative to the current
    // directory, so "x.y" is taken as one and ".\a" is not.
    const struct {
        std::string from;
        std::string to;
    } fromWindows[] = {
        {"//srv/share/f", "!UNC\\srv/share/f"},
        {"", ""},
        {"..\\data", "!UNC\\" + cwd + "..\\data"},
        {"x.y", "!UNC\\" + cwd + "x.y"},  // the second character decides
        {".\\a", ".\\a"},
        {"data\\x", "data\\x"},
        {"\\a", "\\a"},
    };
    for (const auto& c : fromWindows) EXPECT_EQ(S(VFS::FromWin32Path(c.from.c_str())), c.to) << c.from;

    std::string posixCwd = platform::CurrentDirectory();
    if (posixCwd.back() != '/')
        posixCwd += '/';
    // The prefix is recognised in either case, "~:" leads back to a POSIX path with forward
    // slashes, and a name without the prefix is placed under the current directory.
    const struct {
        std::string from;
        std::string to;
    } toWindows[] = {
        {"!unc\\D:\\y", "D:\\y"},         {"!UNC\\~:\\home\\u\\f", "/home/u/f"}, {"!UNC", "\\\\"}, {"", ""},
        {"data\\x", posixCwd + "data/x"},
    };
    for (const auto& c : toWindows) EXPECT_EQ(S(VFS::ToWin32Path(c.from.c_str())), c.to) << c.from;
}

}  // namespace
