// The configuration reader and the log: the ring, the files, the categories.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "qlnknet/log/config_file.h"
#include "qlnknet/log/log.h"
#include "testing/scratch_folder.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

std::vector<std::string> LogFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".log")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A log of the given LogToFile mode in a scratch folder; Text() closes it
// and reads the one file it wrote.
struct LOG_IN_FOLDER {
    explicit LOG_IN_FOLDER(int logToFile, std::uint32_t flags = 0, bool displayTime = false) {
        LOG_SETTINGS settings;
        settings.logToFile = logToFile;
        settings.flags = flags;
        settings.displayTime = displayTime;
        log.Open(folder.Path() + "/", "qlnknet", settings);
    }
    std::string Text() {
        log.Close();
        return Read(LogFiles(folder.Path()).at(0));
    }
    TESTING::SCRATCH_FOLDER folder{"qlnknet-log"};
    LOG log;
};

TEST(ConfigFile, ReadsKeysOfItsSection) {
    const std::string text =
        "; comment\n[OTHER]\nLogFlags=9\n[ diagnostics ]\r\n  logflags = 0x10 \nLogToFile=-3\nDisplay "
        "Time=1\n"
        "Empty=\nBig=99999999999\n";
    const struct {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"DIAGNOSTICS", "LogFlags", 0},  // leading digits only: "0x10" reads 0
        {"DIAGNOSTICS", "LogToFile", -3}, {"DIAGNOSTICS", "Display Time", 1},
        {"DIAGNOSTICS", "Empty", 77},  // no digits: the default
        {"DIAGNOSTICS", "Missing", 77},   {"DIAGNOSTICS", "Big", 2147483647},
        {"OTHER", "LogFlags", 9},         {"NONE", "LogFlags", 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseConfigInt(text, c.section, c.key, 77), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ReadConfigInt("/nonexistent/qlnknet.ini", "DIAGNOSTICS", "LogFlags", 5), 5);
}

TEST(Log, RingKeepsTheLastLinesAndCountsTheSkipped) {
    TESTING::SCRATCH_FOLDER folder("qlnknet-log");
    LOG log;
    LOG_SETTINGS settings;
    settings.logToFile = 5;
    log.Open(folder.Path() + "/", "qlnknet", settings);
    for (int n = 1; n <= 12; ++n) log.Write("line %d\n", n);
    log.Close();
    const auto files = LogFiles(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Read(files[0]),
              "        --- Begin Log (Skipped 7 lines) ---\nline 8\nline 9\nline 10\nline 11\nline 12\n"
              "        --- End Log ---\n");
}

TEST(Log, RingBeforeWrappingSkipsNothing) {
    LOG_IN_FOLDER ring(5);
    ring.log.Write("one\n");
    ring.log.Write("two\n");
    EXPECT_EQ(ring.Text(),
              "        --- Begin Log (Skipped 0 lines) ---\none\ntwo\n        --- End Log ---\n");
}

TEST(Log, RingKeepsTheFirst256BytesOfALongLine) {
    TESTING::SCRATCH_FOLDER folder("qlnknet-log");
    LOG log;
    LOG_SETTINGS settings;
    settings.logToFile = 5;
    log.Open(folder.Path() + "/", "qlnknet", settings);
    std::string line;
    for (int n = 0; n < 300; ++n) line += static_cast<char>('a' + n % 26);
    log.Write("%s\n", line.c_str());
    log.Close();
    const std::string text = Read(LogFiles(folder.Path()).at(0));
    EXPECT_NE(text.find(line.substr(0, 256) + "\n        --- End Log"), std::string::npos);
    EXPECT_EQ(text.find(line.substr(0, 257)), std::string::npos);
}

TEST(Log, EachOpeningMakesItsOwnPrivateFile) {
    TESTING::SCRATCH_FOLDER folder("qlnknet-log");
    LOG_SETTINGS settings;
    settings.logToFile = 3;
    for (int n = 0; n < 2; ++n) {
        LOG log;
        log.Open(folder.Path() + "/", "qlnknet", settings);
        log.Write("opening %d\n", n);
        log.Close();
    }
    const auto files = LogFiles(folder.Path());
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        // "qlnknet" + 17 digits of the UTC time of opening (+ a number in the same millisecond).
        EXPECT_EQ(name.rfind("qlnknet", 0), 0u) << name;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[7])) && name.size() >= 7 + 17 + 4) << name;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    EXPECT_NE(Read(files[0]), Read(files[1]));
}

TEST(Log, CategoriesFilterAndTimePrefixes) {
    LOG_IN_FOLDER file(1, kLogChannel, true);
    file.log.Category(kLogChannel, "wanted\n");
    file.log.Category(kLogInput, "unwanted\n");
    file.log.ReportError("Connect", -109);
    file.log.ReportError("Odd", -6);
    const std::string text = file.Text();
    EXPECT_NE(text.find(" wanted\n"), std::string::npos);
    EXPECT_EQ(text.find("unwanted"), std::string::npos);
    EXPECT_NE(text.find("ERROR! Connect Network connection has been lost\n"), std::string::npos);
    EXPECT_NE(text.find("ERROR! Odd Internal server error.\n"), std::string::npos);
    // "YYYY/MM/DD:hh.mm.ss.mmm " before each line.
    EXPECT_EQ(text[4], '/');
    EXPECT_EQ(text[10], ':');
    EXPECT_EQ(text[23], ' ');
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    LOG_IN_FOLDER ring(64);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&ring, t] {
            for (int n = 0; n < 2000; ++n)
                ring.log.Write("thread %d line %04d ----------------------------------------\n", t, n);
        });
    for (auto& w : writers) w.join();
    const std::string text = ring.Text();
    EXPECT_NE(text.find("(Skipped 7936 lines)"), std::string::npos);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line))
        if (line.rfind("thread ", 0) == 0) {
            EXPECT_EQ(line.size(), 59u) << line;
            ++count;
        }
    EXPECT_EQ(count, 64);
}

}  // namespace
}  // namespace QLNK_TESTS
