/*
 * Drives screenshots, slide shows and movie recording through console commands and direct calls,
 * then reads the resulting files back from a scratch folder. A FRAME_RENDERER supplies frames
 * whose pixels follow from their position, and CaptureFrame is called once for each frame a test
 * wants taken. Free disk space comes from a global that a test may change while a recording runs.
 * File names are relative, so the fixture makes the scratch folder current first and restores the
 * old one at the end. The last test checks the stretching arithmetic alone, without the fixture.
 */
#include "render/capture/capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bitmaps/codec_registry.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/byte_order.h"
#include "platform/storage/change_directory.h"
#include "platform/storage/current_directory.h"
#include "render/capture/capture_pictures.h"
#include "render/testing/frame_renderer.h"
#include "testing/scratch_folder.h"

namespace {

using RENDER_TESTING::FRAME_RENDERER;
using RENDER_TESTING::FramePixel;

// FakeFreeSpace reads this at each call, so an assignment takes effect at the next query, also in
// the middle of a recording.
long long g_freeBytes = 0;

long long FakeFreeSpace() {
    return g_freeBytes;
}

constexpr long long kPlenty = 1LL << 40;

// Reads a little-endian 32-bit value, the byte order of AVI fields. There is no bounds check:
// offset + 4 must not exceed the size of bytes.
std::uint32_t U32(const std::string& bytes, std::size_t offset) {
    return CORE::LoadLE32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

std::string Word(const std::string& bytes, std::size_t offset) {
    return bytes.substr(offset, 4);
}

// The whole capture runs in a scratch folder made the current one.
class CaptureTest : public ::testing::Test {
protected:
    // home_ is read in the initializer list, before the body changes the current folder; scratch_
    // is declared ahead of it and so already exists.
    CaptureTest() : home_(platform::CurrentDirectory()) {
        EXPECT_TRUE(platform::ChangeCurrentDirectory(scratch_.Path()));
        CAPTURE::ResetCapture();
        CAPTURE::RegisterCaptureCommands();
        previous_ = CAPTURE::SetFreeSpaceQuery(&FakeFreeSpace);
        g_freeBytes = kPlenty;
        // The engine's frame-rate variable, where the program's core items are not registered.
        ownStableFps_ = CONSOLE::FindVariable("stable_fps") == nullptr;
        // SaveMovie writes its rate to stable_fps, so the variable must exist. The flag makes the
        // destructor remove it only if this fixture registered it.
        if (ownStableFps_)
            CONSOLE::RegisterVariable("stable_fps", "", CONSOLE::AUTOSTRING_WRAPPER("0"));
    }
    ~CaptureTest() override {
        if (ownStableFps_)
            CONSOLE::UnregisterVariables("stable_fps");
        CAPTURE::ResetCapture();
        CAPTURE::UnregisterCaptureCommands();
        CAPTURE::SetFreeSpaceQuery(previous_);
        // Members are destroyed after this body, so the scratch folder is no longer the current
        // one when scratch_ goes away.
        platform::ChangeCurrentDirectory(home_);
    }

    bool Exists(const std::string& name) const {
        return std::filesystem::exists(scratch_.Path() + "/" + name);
    }

    TESTING::SCRATCH_FOLDER scratch_{"oxlin-capture"};
    std::string home_;
    CAPTURE::FREE_SPACE_QUERY previous_ = nullptr;
    bool ownStableFps_ = false;
};

TEST_F(CaptureTest, AScreenshotTakesTheNextFreeNameAndSwitchesItselfOff) {
    scratch_.Put("ss000000.jpg", "taken");
    scratch_.Put("ss000001.jpg", "taken");
    FRAME_RENDERER renderer(16, 8);
    CONSOLE::Execute("screenshot 1", 1);
    CAPTURE::CaptureFrame(renderer);
    EXPECT_TRUE(Exists("ss000002.jpg"));
    // The request covers one frame: the variable falls back by itself, and the next CaptureFrame
    // writes nothing.
    EXPECT_EQ(CONSOLE::FindVariable("screenshot")->GetValue(), "FALSE");
    CAPTURE::CaptureFrame(renderer);
    EXPECT_FALSE(Exists("ss000003.jpg"));
    EXPECT_EQ(scratch_.Get("ss000000.jpg"), "taken");
}

TEST_F(CaptureTest, PastTheLimitOfTakenNamesAScreenshotIsDroppedWithAMessage) {
    // The bound is inclusive, so the name numbered kScreenshotLimit is taken as well and the
    // search runs out.
    for (int i = 0; i <= CAPTURE::kScreenshotLimit; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ss%06d.jpg", i);
        scratch_.Put(name, "");
    }
    FRAME_RENDERER renderer(4, 4);
    CONSOLE::Execute("screenshot 1", 1);
    // Cleared after the command, so the last line read below can come only from CaptureFrame.
    CONSOLE::ClearLines();
    CAPTURE::CaptureFrame(renderer);
    ASSERT_GT(CONSOLE::GetLineCount(), 0);
    EXPECT_STREQ(CONSOLE::GetLine(CONSOLE::GetLineCount() - 1).text.c_str(),
                 "ss015000.jpg: too many screenshots");
    EXPECT_EQ(CONSOLE::FindVariable("screenshot")->GetValue(), "FALSE");
    EXPECT_FALSE(Exists("ss015001.jpg"));
    EXPECT_EQ(scratch_.Get("ss015000.jpg"), "");
}

TEST_F(CaptureTest, APngScreenshotReadsBackThroughTheCodec) {
    FRAME_RENDERER renderer(12, 5);
    // PNG is lossless, so a pixel can be compared exactly after the round trip.
    CONSOLE::Execute("screenshot_ext png", 1);
    CONSOLE::Execute("screenshot 1", 1);
    CAPTURE::CaptureFrame(renderer);
    ASSERT_TRUE(Exists("ss000000.png"));
    GCPTR<BITMAPIO::BITMAPI3> picture = BITMAPIO::OpenBitmapFile3("ss000000.png");
    GCPTR<BITMAPIO::ONE_FRAME3> frame = picture->GetFrame(0);
    ASSERT_EQ(frame->GetWidth(), 12);
    ASSERT_EQ(frame->GetHeight(), 5);
    const BITMAPIO::PIXEL_BUFFER pixels = frame->GetPixels(ITF_A8R8G8B8);
    // Index 3 * 12 + 7 is column 7 of row 3, counted from the top. The mask leaves alpha out of
    // the comparison.
    EXPECT_EQ(pixels.Pixels()[3 * 12 + 7] & 0xFFFFFF, FramePixel(7, 3) & 0xFFFFFF);
}

TEST_F(CaptureTest, ASlideShowSavesEveryFrameUntilSwitchedOff) {
    FRAME_RENDERER renderer(4, 4);
    CONSOLE::Execute("screenshot_ext bmp", 1);
    CONSOLE::Execute("slideshow 1", 1);
    for (int i = 0; i < 3; ++i) CAPTURE::CaptureFrame(renderer);
    CONSOLE::Execute("slideshow 0", 1);
    CAPTURE::CaptureFrame(renderer);
    EXPECT_TRUE(Exists("ss000002.bmp"));
    EXPECT_FALSE(Exists("ss000003.bmp"));
}

TEST_F(CaptureTest, MovieSizesAndRatesFollowTheModeAndTheScreen) {
    struct CASE {
        const char* argument;
        int screenWidth, screenHeight;
        int width, height, rate;
    };
    // NTSC gives 720 x 480 on the large screen and 352 x 240 on the small one, whatever the letter
    // case. A plain start keeps the screen's size at 25 frames a second.
    for (const CASE& c : {CASE{"ntsc", 1024, 768, 720, 480, 30}, CASE{"NTSC", 512, 384, 352, 240, 30},
                          CASE{"pal", 800, 600, 720, 576, 25}, CASE{"start", 64, 48, 64, 48, 25}}) {
        FRAME_RENDERER renderer(c.screenWidth, c.screenHeight);
        CAPTURE::SaveMovie(c.argument, renderer);
        const CAPTURE::MOVIE_STATE state = CAPTURE::GetMovieState();
        EXPECT_EQ(state.recording, 1) << c.argument;
        EXPECT_EQ(state.width, c.width) << c.argument;
        EXPECT_EQ(state.height, c.height) << c.argument;
        EXPECT_EQ(state.framesPerSecond, c.rate) << c.argument;
        EXPECT_STREQ(CONSOLE::FindVariable("stable_fps")->GetValue().c_str(), std::to_string(c.rate).c_str())
            << c.argument;
        // In the ntsc cases the rate would fall from 30 to 25 if this start were taken.
        CAPTURE::SaveMovie("pal", renderer);  // a second start changes nothing
        EXPECT_EQ(CAPTURE::GetMovieState().framesPerSecond, c.rate) << c.argument;
        CAPTURE::SaveMovie("st*", renderer);
        EXPECT_EQ(CAPTURE::GetMovieState().recording, 0) << c.argument;
    }
    // Four cases with one recording each use the numbers 000 to 003.
    EXPECT_TRUE(Exists("movie003.avi"));
    // The variable may belong to the program and outlive the fixture, so it is set back here.
    CONSOLE::Execute("stable_fps 0", 1);
}

TEST_F(CaptureTest, NothingStartsWithoutRoomOrWithATooSmallFrameToStretch) {
    FRAME_RENDERER renderer(64, 48);
    // One byte short of 4 MB is already too little to start, as is 1 MB.
    for (long long free : {4 * 1048576LL - 1, 1048576LL}) {
        g_freeBytes = free;
        CAPTURE::SaveMovie("start", renderer);
        EXPECT_EQ(CAPTURE::GetMovieState().recording, 0) << free;
    }
    g_freeBytes = kPlenty;
    FRAME_RENDERER blind(0, 0);  // reads as one pixel
    CAPTURE::SaveMovie("pal", blind);
    EXPECT_EQ(CAPTURE::GetMovieState().recording, 0);
    // None of the refused starts leaves a file behind, so the first number is still unused.
    EXPECT_FALSE(Exists("movie000.avi"));
}

TEST_F(CaptureTest, TheMovieFileIsAnAviWithBottomUpPaddedFramesAndAnIndex) {
    // Ten rows of 64 bytes make the 640-byte frames expected below. A width whose rows needed no
    // padding would not test the stride.
    FRAME_RENDERER renderer(21, 10);  // 63 bytes of pixels, rows padded to 64
    CAPTURE::SaveMovie("start", renderer);
    CAPTURE::CaptureFrame(renderer);
    CAPTURE::CaptureFrame(renderer);
    CAPTURE::SaveMovie("stop", renderer);
    const std::string avi = scratch_.Get("movie000.avi");
    ASSERT_GT(avi.size(), 244u);
    EXPECT_EQ(Word(avi, 0), "RIFF");
    // A RIFF size leaves out its own 8-byte header.
    EXPECT_EQ(U32(avi, 4), avi.size() - 8);
    EXPECT_EQ(Word(avi, 8), "AVI ");
    // The avih data start at 32: 12 bytes of RIFF header, 12 of list header and 8 of chunk header.
    // The frame count is 16 bytes in, and must be right although it is known only at the stop.
    EXPECT_EQ(U32(avi, 32 + 16), 2u);  // frames in avih
    EXPECT_EQ(Word(avi, 108), "vids");
    EXPECT_EQ(Word(avi, 112), "DIB ");
    EXPECT_EQ(U32(avi, 108 + 20), 1u);      // scale
    EXPECT_EQ(U32(avi, 108 + 24), 25u);     // rate
    EXPECT_EQ(U32(avi, 108 + 32), 2u);      // length
    EXPECT_EQ(U32(avi, 108 + 40), 10000u);  // quality
    EXPECT_EQ(U32(avi, 172), 40u);          // BITMAPINFOHEADER
    EXPECT_EQ(U32(avi, 176), 21u);
    EXPECT_EQ(U32(avi, 180), 10u);
    EXPECT_EQ(avi[186], 24);
    EXPECT_EQ(U32(avi, 192), 640u);
    // The explicit length keeps the closing zero byte in the comparison.
    EXPECT_EQ(avi.substr(220, 12), std::string("Oxlin Video\0", 12));
    EXPECT_EQ(Word(avi, 232), "LIST");
    EXPECT_EQ(Word(avi, 240), "movi");
    const std::size_t chunk = 244;
    EXPECT_EQ(Word(avi, chunk), "00db");
    ASSERT_EQ(U32(avi, chunk + 4), 640u);
    const std::string first = avi.substr(chunk + 8, 640);
    // The first stored row is the frame's last row: blue x, green y, red x + y.
    EXPECT_EQ(first.substr(0, 6), std::string("\x00\x09\x09\x01\x09\x0a", 6));
    EXPECT_EQ(first[63], 0);                                            // row padding
    // Skips one padded row of 64 bytes, then 20 pixels of 3 bytes, then the blue byte, to reach
    // the green of the last pixel.
    EXPECT_EQ(static_cast<unsigned char>(first[64 + 3 * 20 + 1]), 8u);  // second row: y = 8
    // 4 bytes for the word movi, then two chunks of 648: an 8-byte header and 640 bytes of pixels.
    EXPECT_EQ(U32(avi, 236), 4u + 2 * 648);                             // movi list size
    const std::size_t index = chunk + 2 * 648;
    EXPECT_EQ(Word(avi, index), "idx1");
    // Two index entries of 16 bytes each.
    EXPECT_EQ(U32(avi, index + 4), 32u);
    EXPECT_EQ(Word(avi, index + 8), "00db");
    EXPECT_EQ(U32(avi, index + 12), 0x10u);
    // Index offsets count from the word movi at 240, not from the start of the file: the first
    // chunk at 244 gives 4, the second 4 + 648 = 652.
    EXPECT_EQ(U32(avi, index + 16), 4u);
    EXPECT_EQ(U32(avi, index + 20), 640u);
    EXPECT_EQ(U32(avi, index + 24 + 8), 4u + 648);
    EXPECT_FALSE(Exists("movie000.avi.part"));
}

TEST_F(CaptureTest, RecordingMovesOnToTheNextFileWhenTheRoomRunsOut) {
    FRAME_RENDERER renderer(1024, 768);  // a 24-bit frame is larger than the reserve
    g_freeBytes = 2 * CAPTURE::kDiskReserve + 1000;
    CAPTURE::SaveMovie("start", renderer);
    ASSERT_EQ(CAPTURE::GetMovieState().recording, 1);
    // Raising the free space now does not help the open file: the next capture still leaves
    // movie000 for a new one, so a file's room is settled when it starts.
    g_freeBytes = kPlenty;
    CAPTURE::CaptureFrame(renderer);
    EXPECT_EQ(CAPTURE::GetMovieState().recording, 1);
    // The new file is at index 0 after the capture that caused the change and at 1 after the next,
    // so movie001 ends with one frame.
    EXPECT_EQ(CAPTURE::GetMovieState().frameIndex, 0);
    EXPECT_TRUE(Exists("movie000.avi"));
    CAPTURE::CaptureFrame(renderer);
    EXPECT_EQ(CAPTURE::GetMovieState().frameIndex, 1);
    CAPTURE::SaveMovie("stop", renderer);
    EXPECT_EQ(U32(scratch_.Get("movie001.avi"), 32 + 16), 1u);

    g_freeBytes = 2 * CAPTURE::kDiskReserve + 1000;
    CAPTURE::SaveMovie("start", renderer);
    g_freeBytes = 3 * 1048576;  // below the reserve when the file changes: recording stops
    CAPTURE::CaptureFrame(renderer);
    EXPECT_EQ(CAPTURE::GetMovieState().recording, 0);
    EXPECT_TRUE(Exists("movie002.avi"));
}

TEST_F(CaptureTest, AChangedFrameSizeStopsTheRecording) {
    FRAME_RENDERER small(32, 16);
    FRAME_RENDERER large(64, 32);
    CAPTURE::SaveMovie("ntsc", small);
    CAPTURE::CaptureFrame(small);
    // The movie keeps its own size, but the stretch reads pixels by their index in the source
    // frame, and those indices depend on its width. The frame of another size ends the recording
    // and is not counted.
    CAPTURE::CaptureFrame(large);
    EXPECT_EQ(CAPTURE::GetMovieState().recording, 0);
    EXPECT_EQ(U32(scratch_.Get("movie000.avi"), 32 + 16), 1u);
    CONSOLE::Execute("stable_fps 0", 1);
}

TEST_F(CaptureTest, MjpegMoviesStoreJpegFrames) {
    FRAME_RENDERER renderer(32, 16);
    CONSOLE::Execute("savemovie_codec mjpeg", 1);
    CAPTURE::SaveMovie("start", renderer);
    CAPTURE::CaptureFrame(renderer);
    CAPTURE::SaveMovie("stop", renderer);
    // The AVI layout test expects uncompressed frames, so the codec is put back.
    CONSOLE::Execute("savemovie_codec dib", 1);
    const std::string avi = scratch_.Get("movie000.avi");
    ASSERT_GT(avi.size(), 260u);
    EXPECT_EQ(Word(avi, 112), "MJPG");
    EXPECT_EQ(Word(avi, 188), "MJPG");
    // Compressed frames are tagged 00dc, uncompressed ones 00db. The data begin 8 bytes later, at
    // 252, with the JPEG start marker FF D8.
    EXPECT_EQ(Word(avi, 244), "00dc");
    EXPECT_EQ(avi.substr(252, 2), "\xFF\xD8");
}

TEST(CapturePictures, StretchingBlendsNeighboursInsideTheFrame) {
    // At the centre each pixel weighs a quarter: 0x64 is 100, and 100 / 4 = 25 = 0x19 in each
    // colour. The first pixel's alpha does not reach the result.
    EXPECT_EQ(CAPTURE::BlendBilinear(0xFF000000, 0x00000064, 0x00006400, 0x00640000, 0.5f, 0.5f),
              0x00191919u);
    EXPECT_EQ(CAPTURE::BlendBilinear(0x00102030, 0, 0, 0, 0, 0), 0x00102030u);
    CAPTURE::STRETCH_TABLE table;
    CAPTURE::BuildStretchTable(table, 2, 2, 720, 576);
    ASSERT_EQ(table.Count(), 720 * 576);
    for (const CAPTURE::STRETCH_ELEMENT& e : table) {
        // In a 2 x 2 frame only pixel 0 has both a right and a lower neighbour, so each element
        // must start there and reach the others through fractions below 1.
        ASSERT_EQ(e.source, 0);
        ASSERT_LT(e.fx, 1.0f);
        ASSERT_LT(e.fy, 1.0f);
    }
    CAPTURE::BuildStretchTable(table, 1024, 768, 720, 480);
    // Row 766 of 768 and column 1022 of 1024 are the last that still have a neighbour below and to
    // the right, so the blend stays inside the frame.
    EXPECT_EQ(table[0].source, 1024 * 766 + 0);  // the bottom movie row comes first
    EXPECT_EQ(table[719].source, 1024 * 766 + 1022);
}

}  // namespace
