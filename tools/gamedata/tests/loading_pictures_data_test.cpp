// The loading pictures the build wrote into the run folder are whole JPEG files.

#include <gtest/gtest.h>

#include <cstdint>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Width and height from the first start-of-frame marker; 0 when none.
void FrameSize(const unsigned char* data, int size, int& width, int& height) {
    width = height = 0;
    // Starts behind the two-byte start-of-image marker.
    int i = 2;
    // The furthest byte read below is at i + 8, so this bound keeps the reads inside the data. A
    // byte other than 0xFF where a marker should be ends the walk.
    while (i + 9 < size && data[i] == 0xFF) {
        const int marker = data[i + 1];
        const int length = data[i + 2] << 8 | data[i + 3];
        // Baseline, extended and progressive frames, which share the layout read here: height
        // comes before width, high byte first.
        if (marker >= 0xC0 && marker <= 0xC2) {
            height = data[i + 5] << 8 | data[i + 6];
            width = data[i + 7] << 8 | data[i + 8];
            return;
        }
        // The length counts its own two bytes but not the marker's two. A segment at 2 with length
        // 16 is followed by one at 20.
        i += 2 + length;
    }
}

TEST(LoadingPicturesData, EveryPictureIsAWholeJpeg) {
    for (const char* path :
         {"BackPictGames/main_1.jpg", "BackPictGamesJ/main_1.jpg", "GUI_/Dp1_podl.jpg", "GUI_/Vn_Podl.JPG"}) {
        std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + path, std::ios::binary);
        const std::string file((std::istreambuf_iterator<char>(in)), {});
        const auto* data = reinterpret_cast<const unsigned char*>(file.data());
        const int size = static_cast<int>(file.size());
        // A missing file reads as empty and stops the test here, before the checks index from the
        // end of the data.
        ASSERT_GT(size, 4) << path;
        EXPECT_EQ(data[0], 0xFF);
        EXPECT_EQ(data[1], 0xD8);
        EXPECT_EQ(data[size - 2], 0xFF);
        EXPECT_EQ(data[size - 1], 0xD9);
        int width = 0, height = 0;
        FrameSize(data, size, width, height);
        EXPECT_EQ(width, 256) << path;
        EXPECT_EQ(height, 256) << path;
    }
}

}  // namespace
