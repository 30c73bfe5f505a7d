/*
 * Takes screenshots and film slides in a started application and checks the files left on disk:
 * their folder, number, JPEG format and the log line on refusal. Each kind has its own counter,
 * which picks the first number to try and ends one past the number used. The counters last for the
 * whole process, so the fixture zeroes them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "film/player/screenshots.h"

namespace {

namespace fs = std::filesystem;

// A started application whose writable folder is the scratch game folder.
class Screenshots : public APP_TEST::STARTED_APPLICATION {
protected:
    void SetUp() override {
        STARTED_APPLICATION::SetUp();
        SCREENSHOTS::ScreenshotCounter() = 0;
        SCREENSHOTS::FilmSlideCounter() = 0;
    }
    void TearDown() override {
        SCREENSHOTS::ScreenshotCounter() = 0;
        SCREENSHOTS::FilmSlideCounter() = 0;
        STARTED_APPLICATION::TearDown();
    }
    static fs::path Picture(const char* folder, const char* name) {
        return fs::current_path() / folder / name;
    }
    // Looks for the two bytes that open every JPEG. A missing file leaves the buffer at zero and
    // so fails as well, which saves a separate check that it exists.
    static bool IsJpeg(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char head[2] = {};
        in.read(reinterpret_cast<char*>(head), 2);
        return head[0] == 0xFF && head[1] == 0xD8;
    }
    // Plain text instead of a picture, so a file that was overwritten can be told from one left
    // alone.
    static void Put(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "taken";
    }
    std::vector<std::string>& log = APP_TEST::EventLog().lines;
};

TEST_F(Screenshots, TheFolderIsMadeAndTheFrameSavedAsJpeg) {
    ASSERT_FALSE(fs::exists(fs::current_path() / "ScrShot"));
    SCREENSHOTS::TakeScreenshot();
    EXPECT_TRUE(IsJpeg(Picture("ScrShot", "ss000000.jpg")));
    EXPECT_EQ(SCREENSHOTS::ScreenshotCounter(), 1);
    SCREENSHOTS::TakeFilmSlide();
    EXPECT_TRUE(IsJpeg(Picture("FSlides", "fs000000.jpg")));
    EXPECT_TRUE(log.empty());
}

// With 0 to 4 on disk and the counter at 0, the search stops at 5 and leaves the counter at 6.
// Freeing number 2 afterwards changes nothing, because the next search starts from 6, so later
// pictures keep higher numbers.
TEST_F(Screenshots, TakenNumbersAreSkippedAndTheCounterNeverGoesBack) {
    for (const char* name : {"ss000000.jpg", "ss000001.jpg", "ss000002.jpg", "ss000003.jpg", "ss000004.jpg"})
        Put(Picture("ScrShot", name));
    SCREENSHOTS::TakeScreenshot();
    EXPECT_TRUE(IsJpeg(Picture("ScrShot", "ss000005.jpg")));
    EXPECT_EQ(SCREENSHOTS::ScreenshotCounter(), 6);
    fs::remove(Picture("ScrShot", "ss000002.jpg"));
    SCREENSHOTS::TakeScreenshot();
    EXPECT_TRUE(fs::exists(Picture("ScrShot", "ss000006.jpg")));
    EXPECT_FALSE(fs::exists(Picture("ScrShot", "ss000002.jpg")));
    std::ifstream kept(Picture("ScrShot", "ss000004.jpg"));
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "taken");  // never overwritten
}

TEST_F(Screenshots, MoreThanTheLimitIsRefusedWithALogLine) {
    SCREENSHOTS::ScreenshotCounter() = SCREENSHOTS::kScreenshotLimit;
    // The number at the limit is already taken, so the next free one would be 15001. The shot is
    // refused with a single log line naming the taken file, and nothing is written.
    Put(Picture("ScrShot", "ss015000.jpg"));
    SCREENSHOTS::TakeScreenshot();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("ss015000.jpg. Too many screenshots"), std::string::npos) << log[0];
    EXPECT_FALSE(fs::exists(Picture("ScrShot", "ss015001.jpg")));
    // Film slides have no limit.
    SCREENSHOTS::FilmSlideCounter() = 20000;
    SCREENSHOTS::TakeFilmSlide();
    EXPECT_TRUE(fs::exists(Picture("FSlides", "fs020000.jpg")));
}

}  // namespace
