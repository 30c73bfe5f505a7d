// The cursor pictures in the run folder (the game cursor's and the film
// player's) are 32 x 32 BMP files, the arming view's busy and turning cursors
// 13 x 22 and 30 x 30, the Arenas tab's icons 16 x 16; the alpha pictures are
// opaque on their shape and clear in the far corner.

#include <gtest/gtest.h>

#include <cstdint>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The pixel (x, y counted from the top) of a 32-bit bottom-up BMP.
std::uint32_t Pixel(const unsigned char* data, int x, int y) {
    const int height = static_cast<int>(Le32(data + 22));
    return Le32(data + 54 + ((height - 1 - y) * static_cast<int>(Le32(data + 18)) + x) * 4);
}

// The file of the run folder ('/' separates), empty when missing.
std::string RunFile(const char* path) {
    std::ifstream in(std::string(OXLIN_RUN_FOLDER) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const unsigned char* Bytes(const std::string& file) {
    return reinterpret_cast<const unsigned char*>(file.data());
}

TEST(CursorPicturesData, EveryPictureIsA32By32Bitmap) {
    for (const char* path : {"GUI_/GameCur.bmp", "GUI_/GameCurA.bmp", "GUI_/HandCur.bmp", "GUI_/HandCurA.bmp",
                             "JPG/Camera.bmp", "JPG/CameraA.bmp", "JPG/Hand.bmp", "JPG/HandA.bmp"}) {
        const std::string file = RunFile(path);
        const unsigned char* data = Bytes(file);
        ASSERT_EQ(file.size(), 54u + 32 * 32 * 4) << path;
        EXPECT_EQ(data[0], 'B');
        EXPECT_EQ(data[1], 'M');
        EXPECT_EQ(Le32(data + 18), 32u);
        EXPECT_EQ(Le32(data + 22), 32u);
        EXPECT_EQ(data[28], 32);
        EXPECT_EQ(Pixel(data, 31, 31) & 0xFFFFFF, 0u) << path;
    }
    const std::string alpha = RunFile("GUI_/GameCurA.bmp");
    EXPECT_EQ(Pixel(Bytes(alpha), 1, 4) & 0xFFFFFF, 0xFFFFFFu);
    const std::string colour = RunFile("GUI_/GameCur.bmp");
    EXPECT_EQ(Pixel(Bytes(colour), 1, 4) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(Bytes(colour), 0, 4) & 0xFFFFFF, 0u);
    // The film's camera: its body opaque, the corner above its lens clear.
    const std::string camera = RunFile("JPG/CameraA.bmp");
    EXPECT_EQ(Pixel(Bytes(camera), 12, 18) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(Bytes(camera), 28, 2) & 0xFFFFFF, 0u);
}

// The hourglass (its neck at the centre, its bars full width) and the
// four-way arrow (its centre and the tips' lines, its corners clear).
TEST(CursorPicturesData, TheArmingViewsCursorsHaveTheSizesItShowsThemAt) {
    struct CURSOR {
        const char* colour;
        const char* alpha;
        unsigned width, height;
        int inX, inY, outX, outY;
    };
    for (const CURSOR& cursor : {CURSOR{"GUI_/Busy.bmp", "GUI_/BusyA.bmp", 13, 22, 6, 11, 1, 11},
                                 CURSOR{"GUI_/MoveCur.bmp", "GUI_/MoveCurA.bmp", 30, 30, 15, 15, 3, 3}}) {
        const std::string colour = RunFile(cursor.colour), alpha = RunFile(cursor.alpha);
        ASSERT_EQ(colour.size(), 54u + cursor.width * cursor.height * 4) << cursor.colour;
        ASSERT_EQ(alpha.size(), colour.size()) << cursor.alpha;
        EXPECT_EQ(Le32(Bytes(colour) + 18), cursor.width);
        EXPECT_EQ(Le32(Bytes(colour) + 22), cursor.height);
        EXPECT_EQ(Pixel(Bytes(alpha), cursor.inX, cursor.inY) & 0xFFFFFF, 0xFFFFFFu) << cursor.alpha;
        EXPECT_EQ(Pixel(Bytes(alpha), cursor.outX, cursor.outY) & 0xFFFFFF, 0u) << cursor.alpha;
        EXPECT_EQ(Pixel(Bytes(alpha), 0, 0) & 0xFFFFFF, cursor.width == 13 ? 0xFFFFFFu : 0u) << cursor.alpha;
    }
}

// The padlock, the coin and the bar: opaque on the shape (a point of each),
// clear in the top-left corner.
TEST(CursorPicturesData, TheArenaIconsAre16By16WithTheirAlphaPictures) {
    struct ICON {
        const char* colour;
        const char* alpha;
        int x, y;
    };
    for (const ICON& icon :
         {ICON{"GUI_/Lock.bmp", "GUI_/LockA.bmp", 4, 12}, ICON{"GUI_/Valuta.bmp", "GUI_/Valuta_A.bmp", 7, 6},
          ICON{"GUI_/DisableArena.bmp", "GUI_/DisableArena_A.bmp", 7, 7}}) {
        const std::string colour = RunFile(icon.colour), alpha = RunFile(icon.alpha);
        ASSERT_EQ(colour.size(), 54u + 16 * 16 * 4) << icon.colour;
        ASSERT_EQ(alpha.size(), 54u + 16 * 16 * 4) << icon.alpha;
        EXPECT_EQ(Le32(Bytes(colour) + 18), 16u);
        EXPECT_EQ(Pixel(Bytes(alpha), icon.x, icon.y) & 0xFFFFFF, 0xFFFFFFu) << icon.alpha;
        EXPECT_NE(Pixel(Bytes(colour), icon.x, icon.y) & 0xFFFFFF, 0u) << icon.colour;
        EXPECT_EQ(Pixel(Bytes(alpha), 0, 0) & 0xFFFFFF, 0u) << icon.alpha;
    }
}

}  // namespace
