/*
 * Exercises the settings store, which keeps named values under backslash-separated keys in one ini
 * file. Each test gets its own config folder through OXLIN_CONFIG_HOME, so the store path leads
 * into a scratch folder and the user's settings stay untouched. Tests go through the store's calls
 * and also read or replace the file directly, which shows both what the store writes and how it
 * copes with text it did not write. Further tests cover file modes, two processes writing
 * together, changes made behind the store's back and failures.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char kKey[] = "Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Common";

// Points the config folder at a fresh scratch folder for each test.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Remembers the caller's override before replacing it. The store has to see the new folder
    // from its next call on, as one test also changes the variable midway.
    void SetUp() override {
        const char* old = std::getenv("OXLIN_CONFIG_HOME");
        saved_ = old ? old : "";
        char pattern[] = "/tmp/oxlin-store-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        setenv("OXLIN_CONFIG_HOME", folder_.c_str(), 1);
    }
    // Puts the environment back before deleting the folder; an empty saved_ stands for a variable
    // that was not set.
    void TearDown() override {
        if (saved_.empty())
            unsetenv("OXLIN_CONFIG_HOME");
        else
            setenv("OXLIN_CONFIG_HOME", saved_.c_str(), 1);
        fs::remove_all(folder_);
    }

    // Replaces the store file by a new one (a new file, as editors and the store do).
    void WriteFile(const std::string& text) const {
        // The temporary file lies in the same folder as the store, since a rename cannot cross
        // file systems.
        const std::string temp = folder_ + "/hand.tmp";
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the rename.
        std::ofstream(temp, std::ios::binary) << text;
        fs::rename(temp, platform::SettingsStorePath());
    }
    // Returns the raw bytes, without any unescaping, and "" when there is no file.
    std::string ReadFile() const {
        std::ifstream in(platform::SettingsStorePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder_;
    std::string saved_;
};

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStore) {
    EXPECT_EQ(platform::SettingsStorePath(), folder_ + "/settings.ini");
    EXPECT_FALSE(platform::SettingsKeyExists(kKey));
    EXPECT_FALSE(platform::ReadSettingsValue(kKey, "vfslog").has_value());
}

TEST_F(SettingsStoreTest, KeysAndNamesCompareWithoutCase) {
    ASSERT_TRUE(platform::WriteSettingsValue(kKey, "VfsLog", "1"));
    // Besides the case, the backslashes at both ends of the key are ignored.
    EXPECT_EQ(platform::ReadSettingsValue("\\software\\TIV\\oxlinengine\\currentversion\\settings\\common\\",
                                          "vfslog"),
              "1");
    // Parents of a key exist; siblings and other values do not.
    EXPECT_TRUE(platform::SettingsKeyExists("Software\\Tiv"));
    // Keys match by whole parts: "Ti" is only the beginning of the part "Tiv".
    EXPECT_FALSE(platform::SettingsKeyExists("Software\\Ti"));
    EXPECT_FALSE(platform::ReadSettingsValue(kKey, "other").has_value());
    // A value belongs to the exact key it was written under and is not found through a parent.
    EXPECT_FALSE(platform::ReadSettingsValue("Software\\Tiv", "vfslog").has_value());

    // Writing under another spelling of the name replaces the value and does not add a second one.
    ASSERT_TRUE(platform::WriteSettingsValue(kKey, "VFSLOG", "2"));
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "vfslog"), "2");
}

TEST_F(SettingsStoreTest, CreatedKeyExistsWithoutValues) {
    ASSERT_TRUE(platform::CreateSettingsKey(kKey));
    EXPECT_TRUE(platform::SettingsKeyExists(kKey));
    EXPECT_FALSE(platform::ReadSettingsValue(kKey, "x").has_value());
    const std::string once = ReadFile();
    ASSERT_TRUE(platform::CreateSettingsKey(kKey));  // already there: file untouched
    EXPECT_EQ(ReadFile(), once);
}

TEST_F(SettingsStoreTest, AnyTextRoundTrips) {
    // The entries hold characters that mean something in the file: the equals sign, comment and
    // section starts, line ends, and outer spaces, which are trimmed from hand-written lines. The
    // text \x41 must come back as those four characters, not as the letter A. An empty name and an
    // empty value are both legal, and bytes that are not valid UTF-8 survive.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"path", "C:\\games\\x\\"},  {"lines", "one\ntwo\r\n"}, {"a=b", "c=d"},
        {"#hash", "#not a comment"}, {";semi", "; x"},          {"[bracket", "[x]"},
        {" spaced ", "  v  "},       {"", "default value"},     {"empty", ""},
        {"hex", "\\x41 stays"},      {"tab\tname", "\t"},       {"\xC0\xFF", "\x7F\x01"},
    };
    // Everything is written before anything is read, so a write that damages an earlier entry is
    // caught too.
    for (const auto& c : cases) ASSERT_TRUE(platform::WriteSettingsValue(kKey, c.name, c.value)) << c.name;
    for (const auto& c : cases) EXPECT_EQ(platform::ReadSettingsValue(kKey, c.name), c.value) << c.name;
}

TEST_F(SettingsStoreTest, HandWrittenFileIsReadAndKeptOnWrite) {
    // Mixes what a hand-edited file may hold: both kinds of line ends, spaces around names and
    // inside the brackets, a repeated name, a line without an equals sign and an unclosed section.
    WriteFile(
        "stray = before any key\r\n"
        "; a comment\n"
        "[ Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Common ]\r\n"
        "  vfslog =  1 \r\n"
        "no equals sign here\n"
        "vfslog = 3\n"
        "path = C:\\\\data\n"
        "[broken\n"
        "[Other]\n"
        "vfslog = other\n");
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "vfslog"), "3");  // the last line wins
    // The file holds two backslashes here; the reader takes the pair as one.
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "path"), "C:\\data");
    // A value above the first section line belongs to no key.
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "stray"), std::nullopt);
    EXPECT_EQ(platform::ReadSettingsValue("other", "VFSLOG"), "other");

    // The file has two lines for this name, and after the write the reader must find 4, not the
    // old 3. The two writes after it add a name to an existing key and a key that is not there
    // yet.
    ASSERT_TRUE(platform::WriteSettingsValue(kKey, "vfslog", "4"));
    ASSERT_TRUE(platform::WriteSettingsValue(kKey, "new", "5"));
    ASSERT_TRUE(platform::WriteSettingsValue("Third", "n", "6"));
    const std::string text = ReadFile();
    EXPECT_NE(text.find("; a comment"), std::string::npos);
    EXPECT_NE(text.find("vfslog = other"), std::string::npos);
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "vfslog"), "4");
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "new"), "5");
    EXPECT_EQ(platform::ReadSettingsValue(kKey, "path"), "C:\\data");
    EXPECT_EQ(platform::ReadSettingsValue("other", "vfslog"), "other");
    EXPECT_EQ(platform::ReadSettingsValue("third", "N"), "6");
    // Only the store file and its lock file are left: the temporary file was
    // renamed over the store.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
    // Directory entries come in no particular order, so they are sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}

TEST_F(SettingsStoreTest, ValuesUnderABrokenSectionLineBelongToNoKey) {
    WriteFile(
        "[Common]\n"
        "a = 1\n"
        "[Mandatory\n"
        "b = 2\n"
        "[]\n"
        "c = 3\n");
    EXPECT_EQ(platform::ReadSettingsValue("Common", "a"), "1");
    // Both the unclosed line and the empty brackets end the section before them, so b and c do not
    // fall to Common.
    EXPECT_EQ(platform::ReadSettingsValue("Common", "b"), std::nullopt);
    EXPECT_EQ(platform::ReadSettingsValue("Common", "c"), std::nullopt);
    // A write into the key lands above the broken line and keeps the rest.
    ASSERT_TRUE(platform::WriteSettingsValue("Common", "d", "4"));
    EXPECT_EQ(platform::ReadSettingsValue("Common", "d"), "4");
    EXPECT_EQ(platform::ReadSettingsValue("Common", "b"), std::nullopt);
    // Searching for both lines as one string also proves that nothing was inserted between them.
    EXPECT_NE(ReadFile().find("[Mandatory\nb = 2\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, RewritesKeepTheModeAndNewFilesAreForTheOwnerOnly) {
    ASSERT_TRUE(platform::CreateSettingsKey("k"));
    EXPECT_EQ(fs::status(platform::SettingsStorePath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Adds group read, a mode that a newly made store file would not have.
    fs::permissions(platform::SettingsStorePath(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::WriteSettingsValue("k", "v", "1"));
    // A write puts a new file in place of the old one, so the mode has to be carried over to it.
    EXPECT_EQ(fs::status(platform::SettingsStorePath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Two processes writing at once: each write re-reads the file under the
// lock, so none loses the other's values.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kEach = 200;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        // The child must leave through _exit: returning would run the fixture's TearDown and
        // delete the folder the other process is using. In the loop the write stands before "&&
        // ok", so an early failure does not skip the later writes.
        if (children[child] == 0) {
            bool ok = true;
            for (int i = 0; i < kEach; ++i)
                ok = platform::WriteSettingsValue(kKey, "p" + std::to_string(child) + "_" + std::to_string(i),
                                                  std::to_string(i)) &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that was killed by a signal fails here as well as one that reported a failed
        // write.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int found = 0;
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < kEach; ++i)
            found += platform::ReadSettingsValue(
                         kKey, "p" + std::to_string(child) + "_" + std::to_string(i)) == std::to_string(i);
    }
    // Each child writes names of its own, so 2 * 200 = 400 values must be there; a missing one
    // counts as 0.
    EXPECT_EQ(found, 2 * kEach);
}

TEST_F(SettingsStoreTest, FileChangedOnDiskIsReadAgain) {
    WriteFile("[k]\nv=1\n");
    EXPECT_EQ(platform::ReadSettingsValue("k", "v"), "1");
    // Both texts are 8 bytes long, so a reader that holds on to earlier content cannot notice the
    // change by file size.
    WriteFile("[k]\nv=2\n");
    EXPECT_EQ(platform::ReadSettingsValue("k", "v"), "2");
    fs::remove(platform::SettingsStorePath());
    // Removing the file must also drop whatever was read from it before.
    EXPECT_FALSE(platform::SettingsKeyExists("k"));
}

TEST_F(SettingsStoreTest, InvalidKeysAndUnwritableFoldersFail) {
    // No key part is left of an empty string or of backslashes alone, and a line break or control
    // character is refused inside a key.
    for (const char* key : {"", "\\\\", "a\nb", "a\x01"}) {
        EXPECT_FALSE(platform::CreateSettingsKey(key)) << key;
        EXPECT_FALSE(platform::WriteSettingsValue(key, "n", "v")) << key;
        EXPECT_FALSE(platform::SettingsKeyExists(key)) << key;
    }
    // A store that cannot be read is never replaced.
    fs::create_directory(platform::SettingsStorePath());
    // A folder now sits at the store's path, so the write cannot read the current content and has
    // to give up.
    EXPECT_FALSE(platform::WriteSettingsValue(kKey, "n", "v"));
    EXPECT_FALSE(platform::ReadSettingsValue(kKey, "n").has_value());
    EXPECT_TRUE(fs::is_directory(platform::SettingsStorePath()));
    // The config folder lies below a plain file: nothing can be written.
    std::ofstream(folder_ + "/file") << "x";
    setenv("OXLIN_CONFIG_HOME", (folder_ + "/file/sub").c_str(), 1);
    EXPECT_FALSE(platform::CreateSettingsKey(kKey));
    EXPECT_FALSE(platform::WriteSettingsValue(kKey, "n", "v"));
    EXPECT_FALSE(platform::SettingsKeyExists(kKey));
}

}  // namespace
