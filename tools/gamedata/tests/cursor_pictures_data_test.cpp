// The game cursor's pictures of the built game data are 32 x 32 BMP files;
// the alpha pictures are opaque at the arrow's tip and clear in the far corner.

#include <gtest/gtest.h>

#include <cstdint>

#include "services/read_file_system.h"

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The pixel (x, y counted from the top) of a 32-bit bottom-up BMP.
std::uint32_t Pixel(const unsigned char* data, int x, int y) {
    const int height = static_cast<int>(Le32(data + 22));
    return Le32(data + 54 + ((height - 1 - y) * static_cast<int>(Le32(data + 18)) + x) * 4);
}

TEST(CursorPicturesData, EveryPictureIsA32By32Bitmap) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    for (const char* path :
         {"GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", "GUI_\\HandCur.bmp", "GUI_\\HandCurA.bmp"}) {
        GAME::RFILE file(path);
        ASSERT_TRUE(file.IsOpen()) << path;
        const unsigned char* data = file.Data();
        ASSERT_EQ(file.GetSize(), 54 + 32 * 32 * 4) << path;
        EXPECT_EQ(data[0], 'B');
        EXPECT_EQ(data[1], 'M');
        EXPECT_EQ(Le32(data + 18), 32u);
        EXPECT_EQ(Le32(data + 22), 32u);
        EXPECT_EQ(data[28], 32);
        EXPECT_EQ(Pixel(data, 31, 31) & 0xFFFFFF, 0u) << path;
    }
    GAME::RFILE alpha("GUI_\\GameCurA.bmp");
    EXPECT_EQ(Pixel(alpha.Data(), 1, 4) & 0xFFFFFF, 0xFFFFFFu);
    GAME::RFILE colour("GUI_\\GameCur.bmp");
    EXPECT_EQ(Pixel(colour.Data(), 1, 4) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(colour.Data(), 0, 4) & 0xFFFFFF, 0u);
    GAME::RFILE_SYSTEM::UnmountAll();
}

}  // namespace
