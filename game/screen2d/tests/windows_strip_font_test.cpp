// The described font through texture strips on the fake renderer: strings
// cached once per strip, cached frames that rasterise and upload nothing,
// clipping and cropping under the three console switches, the caret, the
// fold of wide strips and full vertex batches.

#include <string>
#include <vector>

#include "core/base/engine_clock.h"
#include "core/runtime/exception.h"
#include "files/read_file_system.h"
#include "render/testing/material_renderer.h"
#include "screen2d/fonts/windows_font_description.h"
#include "screen2d/fonts/windows_strip_font.h"
#include "screen2d/managers/screen_manager_lock.h"
#include "screen_render_test_support.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

using RENDER_TEXT::WINDOWS_FONT;

// Each test gets a new font, so its statistics start at zero and its strips hold no strings from
// an earlier test.
class WindowsStripFont : public SCREEN_TEST::FAKE_SCREEN {
protected:
    WindowsStripFont() : font(new WINDOWS_FONT(Sans(), "test")) {
        // These switches are global and outlive the fixture, so they are set to known values here
        // and put back in the destructor.
        RENDER_TEXT::NoOffsetSwitch() = 1;
        RENDER_TEXT::WindowsFontSwitches() = {};
        // The order is left, top, right, bottom with y pointing up, so this covers the whole
        // screen from -1 to 1 on both axes.
        clip = {-1, 1, 1, -1, 0};
    }
    ~WindowsStripFont() override {
        RENDER_TEXT::NoOffsetSwitch() = 0;
        RENDER_TEXT::WindowsFontSwitches() = {};
    }
    static OLOGFONT Sans() {
        OLOGFONT font;
        font.FaceName = "Arial";
        font.Height = -16;
        return font;
    }
    // Only the left and top of the rectangle are given; the size comes from the text. With the
    // default style the string is queued and reaches the renderer at Flush.
    void Draw(const std::u16string& text, float left = -0.5f, float top = 0.5f) {
        font->DrawTextW(text.data(), static_cast<int>(text.size()), {left, top, 0, 0, 0}, style, clip);
    }
    // Turns the line height from pixels into the screen units that Draw and the clip use.
    float LineHeight() const { return static_cast<float>(font->PixelHeight()) * RENDER_TEXT::PixelScale().y; }

    GCPTR<WINDOWS_FONT> font;
    RENDER_TEXT::TEXT_STYLE style;
    RENDER_TEXT::TEXT_RECT clip;
};

TEST_F(WindowsStripFont, AStringDrawnTwiceIsRasterisedOnce) {
    Draw(u"Hello");
    // Same text at another place: the cache goes by the string, so this adds a queue entry but no
    // rasterising.
    Draw(u"Hello", -0.5f, 0.2f);
    Draw(u"World");
    ASSERT_EQ(font->Queue(0).size(), 3u);
    font->Flush(WINDOWS_FONT::kAllBuckets);
    EXPECT_EQ(font->Stats().rasterised, 2);
    EXPECT_TRUE(font->Queue(0).empty());
    const auto* hello = font->Cached(0, u"Hello");
    ASSERT_NE(hello, nullptr);
    ASSERT_EQ(hello->size(), 1u);
    // The cached piece is as wide in pixels as the raw measured width, with no padding counted in.
    EXPECT_EQ(hello->front().right - hello->front().left,
              static_cast<int>(font->GetRawWidthW(1, u"Hello", 5, 1, 0)));
    // Three queued strings with six vertices each, two triangles per rectangle, make 18. They
    // share one strip, so a single render call covers them all.
    EXPECT_EQ(font->Stats().vertices, 18);
    EXPECT_EQ(Renders(), 1);
}

TEST_F(WindowsStripFont, ACachedFrameRasterisesAndUploadsNothing) {
    // One call stands for one frame: queue every text, then flush once.
    const auto frame = [&](std::initializer_list<const char16_t*> texts) {
        for (const char16_t* text : texts) Draw(text);
        font->Flush(WINDOWS_FONT::kAllBuckets);
    };
    frame({u"alpha", u"beta"});
    const WINDOWS_FONT::STATS first = font->Stats();
    EXPECT_GT(first.uploaded, 0);
    // The order is swapped on purpose, since strings must be found again wherever they come in the
    // queue. The frame still costs one draw.
    frame({u"beta", u"alpha"});
    EXPECT_EQ(font->Stats().rasterised, first.rasterised);
    EXPECT_EQ(font->Stats().uploaded, first.uploaded);
    EXPECT_EQ(font->Stats().draws, first.draws + 1);
    // One new string rebuilds the strip with every string of the frame.
    frame({u"alpha", u"beta", u"gamma"});
    // The rise is 3 and not 1 because alpha and beta are rasterised again along with gamma.
    EXPECT_EQ(font->Stats().rasterised, first.rasterised + 3);
    EXPECT_EQ(font->Cached(0, u"delta"), nullptr);
    // A rebuild holds exactly the strings of its flush.
    frame({u"delta"});
    EXPECT_EQ(font->Cached(0, u"alpha"), nullptr);
    EXPECT_NE(font->Cached(0, u"delta"), nullptr);
}

// Nothing is flushed in this test, so the queue keeps growing and each index below belongs to one
// particular Draw call.
TEST_F(WindowsStripFont, ClipSwitchesDecideCroppingAndDropping) {
    clip = {-1, 0.0f, 1, -1, 0};
    const float top = LineHeight() / 2;  // half of the line above the clip
    Draw(u"Cropped", -0.5f, top);
    ASSERT_EQ(font->Queue(0).size(), 1u);
    // vFrom is the share of the line cut off at the top. With half the line above the clip it is
    // about 0.5, and the top moves down to the clip edge at 0.
    EXPECT_GT(font->Queue(0)[0].vFrom, 0.4f);
    EXPECT_LT(font->Queue(0)[0].vFrom, 0.6f);
    EXPECT_FLOAT_EQ(font->Queue(0)[0].top, 0.0f);

    // Without precise clipping a string that crosses the top edge is dropped whole, so the queue
    // stays at one entry.
    RENDER_TEXT::WindowsFontSwitches().noClipPrecise = 1;
    Draw(u"Dropped", -0.5f, top);
    EXPECT_EQ(font->Queue(0).size(), 1u);

    // noClipPrecise is still set here, so this also shows that noClip wins: the string is queued
    // at its full height and its original place.
    RENDER_TEXT::WindowsFontSwitches().noClip = 1;
    Draw(u"Whole", -0.5f, top);
    ASSERT_EQ(font->Queue(0).size(), 2u);
    EXPECT_FLOAT_EQ(font->Queue(0)[1].vFrom, 0.0f);
    EXPECT_FLOAT_EQ(font->Queue(0)[1].top, top);

    // Vertically inside but wholly left of the clip: queued, not cropped.
    RENDER_TEXT::WindowsFontSwitches() = {};
    clip = {0.5f, 1, 1, -1, 0};
    Draw(u"Left", -0.9f, 0.5f);
    ASSERT_EQ(font->Queue(0).size(), 3u);
    EXPECT_FLOAT_EQ(font->Queue(0)[2].uFrom, 0.0f);
    EXPECT_FLOAT_EQ(font->Queue(0)[2].uTo, 1.0f);

    // A string over the clip's left edge keeps its right part.
    clip = {0.0f, 1, 1, -1, 0};
    // Starting half a width left of the clip cuts half the string. With a width of 0.2 the left is
    // -0.1, so 0.1 / 0.2 = 0.5 is skipped and the left edge moves to 0.
    const float width = font->GetWidthW(1, u"Across", 6, 1, 0);
    Draw(u"Across", -width / 2, 0.5f);
    ASSERT_EQ(font->Queue(0).size(), 4u);
    EXPECT_NEAR(font->Queue(0)[3].uFrom, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(font->Queue(0)[3].left, 0.0f);
}

TEST_F(WindowsStripFont, TheCaretBlinksAndMeasuresNothing) {
    // A string of just this one character is the caret and has no width. Two of them are measured
    // like ordinary text.
    EXPECT_EQ(font->GetRawWidthW(1, u"\x7F", 1, 1, 0), 0.0f);
    EXPECT_GT(font->GetRawWidthW(1, u"\x7F\x7F", 2, 1, 0), 0.0f);
    // The clock is global. The checks up to the line that restores it are all EXPECTs, which do
    // not leave the test when they fail, so the old time is put back.
    const double saved = g_EngineClock.time;
    g_EngineClock.time = 5.1;
    Draw(u"\x7F");
    EXPECT_EQ(font->Stats().carets, 1);
    // The caret is drawn without passing through the string queue.
    EXPECT_TRUE(font->Queue(0).empty());
    // At 5.5 the blink is in its hidden phase, so the count stays at 1.
    g_EngineClock.time = 5.5;
    Draw(u"\x7F");
    EXPECT_EQ(font->Stats().carets, 1);
    // Outside the clip rectangle nothing is drawn either.
    g_EngineClock.time = 6.0;
    clip = {0.5f, 1, 1, -1, 0};
    Draw(u"\x7F", -0.5f, 0.5f);
    EXPECT_EQ(font->Stats().carets, 1);
    g_EngineClock.time = saved;
}

TEST_F(WindowsStripFont, AFullBatchIsDrawnAndTheRestFollows) {
    // The tops run from 0.9 down to -0.09 and then repeat, so all 600 strings stay inside the clip
    // and none is dropped.
    for (int i = 0; i < 600; ++i) Draw(u"x", -0.9f, 0.9f - static_cast<float>(i % 100) * 0.01f);
    font->Flush(0);
    // 600 strings of six vertices make 3600, more than one batch holds, hence two draws. The text
    // is the same throughout, so it is rasterised once.
    EXPECT_EQ(font->Stats().vertices, 3600);
    EXPECT_EQ(font->Stats().draws, 2);
    EXPECT_EQ(font->Stats().rasterised, 1);
}

TEST_F(WindowsStripFont, WideStripsFoldIntoRowsOfTheLineHeight) {
    std::u16string text;
    int total = 0;
    // Adds strings until their summed width passes the fold width by more than 200 pixels, which
    // forces a second row. The two last letters make each name unique: i = 0 ends in "Aa", i = 27
    // in "Bb".
    for (int i = 0; total <= WINDOWS_FONT::kFoldWidth + 200; ++i) {
        text = u"string number " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
               std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        Draw(text);
        total += static_cast<int>(font->GetRawWidthW(1, text.data(), static_cast<int>(text.size()), 1, 0));
    }
    font->Flush(WINDOWS_FONT::kAllBuckets);
    int split = 0, secondRow = 0;
    // Rebuilds the names by the same formula. 52 covers two full rounds of the alphabet, and names
    // that were not drawn have no cache entry and are skipped.
    for (int i = 0; i < 52; ++i) {
        const std::u16string name = u"string number " +
                                    std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        const auto* pieces = font->Cached(0, name);
        if (!pieces)
            continue;
        int width = 0;
        for (const auto& piece : *pieces) {
            width += piece.right - piece.left;
            EXPECT_LE(piece.right, WINDOWS_FONT::kFoldWidth);
            EXPECT_EQ(piece.bottom - piece.top, font->PixelHeight());
            // Adds 1 for a piece that starts exactly one line down, which is the second row.
            secondRow += piece.top == font->PixelHeight();
        }
        // A string cut by the fold has several pieces, and together they must give its full width,
        // so no column is lost or repeated at the cut.
        EXPECT_EQ(width,
                  static_cast<int>(font->GetRawWidthW(1, name.data(), static_cast<int>(name.size()), 1, 0)));
        split += pieces->size() > 1;
    }
    // Strings lie end to end, so a single fold can cut at most one of them.
    EXPECT_LE(split, 1);
    EXPECT_GT(secondRow, 0);
}

TEST_F(WindowsStripFont, ImmediateStringsDrawAtOnceFromTheirOwnStrip) {
    // An immediate string goes into strip 1 and leaves strip 0 alone. The draw is counted although
    // the test never calls Flush.
    style.deferred = 0;
    Draw(u"now");
    EXPECT_TRUE(font->Queue(2).empty());
    EXPECT_NE(font->Cached(1, u"now"), nullptr);
    EXPECT_EQ(font->Cached(0, u"now"), nullptr);
    EXPECT_EQ(font->Stats().draws, 1);
}

TEST_F(WindowsStripFont, DescriptionsAreReadFromTheirFolder) {
    const auto write = [](const char* path, const std::string& text) {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
        out->Write(text.data(), static_cast<int>(text.size()));
        out->Flush(1);
    };
    write("!MEM\\wsfont\\Chat.o6\\font2", "OLogFont = \"chat.lf\"\r\n");
    write("!MEM\\wsfont\\Chat.o6\\chat.lf", "FaceName = \"Courier New\"\r\nHeight = 20\r\n");
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream("!MEM\\wsfont\\Chat.o6\\font2");
    // The font receives only the stream, and the text in it names chat.lf without a folder, so the
    // folder has to come from the stream itself.
    GCPTR<WINDOWS_FONT> loaded(new WINDOWS_FONT(*in));
    // A positive height asks for the whole line, as in a Windows LOGFONT, so the result is close
    // to 20 pixels; one pixel of rounding is allowed.
    EXPECT_NEAR(loaded->PixelHeight(), 20, 1);
    EXPECT_EQ(loaded->GetTypeName(), "WINDOWS_FONT1");
    GCPTR<RENDER_TEXT::FONT2> copy = loaded->Clone();
    EXPECT_EQ(copy->GetRawHeight(2, 0), loaded->GetRawHeight(2, 0));

    write("!MEM\\wsfont\\Bad.o6\\font2", "OLogFont = \"!UNC\\etc\\passwd\"\r\n");
    GCPTR<VFS::ISTREAM> bad = VFS::OpenInputStream("!MEM\\wsfont\\Bad.o6\\font2");
    // The braces matter: with parentheses the statement would declare a pointer named bad instead
    // of constructing a font from the stream.
    EXPECT_THROW(WINDOWS_FONT{*bad}, CORE::IOException);
}

// On a renderer whose textures keep their pixels: after each rebuild the
// strip texture, changed in place or loaded whole, holds exactly what a
// fresh font loads whole for the same frame.
class WindowsStripFontPixels : public ::testing::Test {
protected:
    // config_ and factory_ are members, so they are already built when this body runs. Likewise
    // the destructor's body calls Shutdown before they are destroyed.
    WindowsStripFontPixels() {
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config_.name, -1, nullptr, RENDER::SETTINGS());
        RENDER_TEXT::NoOffsetSwitch() = 1;
    }
    ~WindowsStripFontPixels() override {
        RENDER_TEXT::NoOffsetSwitch() = 0;
        RENDER::Shutdown();
    }
    static void Frame(WINDOWS_FONT& font, const std::vector<std::u16string>& texts) {
        RENDER_TEXT::TEXT_STYLE style;
        for (std::size_t i = 0; i < texts.size(); ++i)
            font.DrawTextW(texts[i].data(), static_cast<int>(texts[i].size()),
                           {-0.9f, 0.9f - static_cast<float>(i) * 0.05f, 0, 0, 0}, style, {-1, 1, 1, -1, 0});
        font.Flush(WINDOWS_FONT::kAllBuckets);
    }
    // The cast is to a reference, so a strip texture of another type throws std::bad_cast instead
    // of giving a null pointer.
    static const SCENE_TESTING::PIXEL_TEXTURE& Pixels(const WINDOWS_FONT& font) {
        return dynamic_cast<const SCENE_TESTING::PIXEL_TEXTURE&>(*font.StripTexture(0));
    }

private:
    // Must stay declared before factory_, which is initialised from it; members are built in order
    // of declaration.
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config_;
    SCENE_TESTING::MATERIAL_RENDERER_FACTORY factory_{config_};
};

TEST_F(WindowsStripFontPixels, ChangedRectanglesLeaveTheTextureAsAWholeLoad) {
    OLOGFONT face;
    face.FaceName = "Arial";
    face.Height = -16;
    GCPTR<WINDOWS_FONT> font(new WINDOWS_FONT(face, "chat"));
    std::vector<std::u16string> chat;
    const auto line = [](int number) {  // digits are equally wide: one width for all
        const std::string text = "<Pilot" + std::to_string(number) + "> line";
        // Copies char by char into 16-bit units, which is correct because the text is plain ASCII.
        return std::u16string(text.begin(), text.end());
    };
    // All numbers have three digits, as do 900 and 901 below, so these lines are equally wide.
    for (int i = 100; i < 220; ++i) chat.push_back(line(i));
    struct STEP {
        const char* what;
        std::vector<std::u16string> texts;
        bool inPlace;
        long long maxBytes;  // eighths of the whole texture, sent in place
    };
    const std::vector<std::u16string> few(chat.begin(), chat.begin() + 30);
    // Takes the list by value, so few and chat stay unchanged for the later steps.
    const auto with = [](std::vector<std::u16string> texts, std::u16string last) {
        texts.push_back(std::move(last));  // the strip's first string
        return texts;
    };
    const long long all = 8;
    // The order of the steps matters. One font lives through all of them, and whether a step can
    // change the texture in place depends on the texture the step before it left behind.
    for (const STEP& step :
         {STEP{"first", with(few, line(900)), false, all},
          STEP{"one new string as wide as the one it replaces", with(few, line(901)), true, 1},
          STEP{"strings moved", with(few, u"a much wider line than the others"), true, all},
          STEP{"all cached", with(few, u"a much wider line than the others"), true, 0},
          STEP{"more fold rows", with(chat, u"new"), false, all},
          STEP{"fewer fold rows", with(few, u"x"), false, all}}) {
        // The statistics add up over the font's life, so each step is judged by the difference
        // from this copy.
        const WINDOWS_FONT::STATS before = font->Stats();
        Frame(*font, step.texts);
        // A new font has no earlier texture to change, so it loads everything and serves as the
        // reference for this step.
        GCPTR<WINDOWS_FONT> whole(new WINDOWS_FONT(face, "whole"));
        Frame(*whole, step.texts);
        EXPECT_EQ(Pixels(*font).bytes, Pixels(*whole).bytes) << step.what;
        EXPECT_EQ(Pixels(*font).GetWidth(), Pixels(*whole).GetWidth()) << step.what;
        EXPECT_EQ(Pixels(*font).GetHeight(), Pixels(*whole).GetHeight()) << step.what;
        EXPECT_EQ(font->Stats().wholeUploads - before.wholeUploads, step.inPlace ? 0 : 1) << step.what;
        if (step.inPlace) {
            // Multiplying by 8 avoids a division. For a texture of 65536 bytes, a maxBytes of 1
            // allows 8192 uploaded bytes, and 0 allows none.
            EXPECT_LE((font->Stats().uploaded - before.uploaded) * 8,
                      step.maxBytes * static_cast<long long>(Pixels(*whole).bytes.size()))
                << step.what;
        }
    }
}

// The game data holds the Japanese text set's font list and its described
// fonts; the lock manager loads them from the archives.
TEST(WindowsFontData, TheGameDataDescribesItsTrueTypeFonts) {
    // Unmounts on every way out, including the early return of a failed ASSERT. It is declared
    // first, so it is destroyed last, after the list and the lock manager.
    struct MOUNTED {
        ~MOUNTED() { GAME::RFILE_SYSTEM::UnmountAll(); }
    } mounted;
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    const GAME::RFILE list("FONTS\\FontsJ.cfg");
    EXPECT_TRUE(list.IsOpen());
    std::unique_ptr<SCREEN_MANAGER_LOCK> lock(
        W3::FACTORY::CreateAs<SCREEN_MANAGER_LOCK>(SCREEN_MANAGER::kFamily, "ScreenLock"));
    ASSERT_NE(lock, nullptr);
    // Both fonts go into slot 7 in turn, so each set of checks sees the font just loaded.
    for (const char* font : {"FONTS\\Japan.o6", "FONTS\\WFont.o6"}) {
        lock->LoadFont(7, font);
        EXPECT_GT(lock->GetFontHeight(7), 10) << font;
        EXPECT_GT(lock->GetTextWidth(7, "Hello"), 0) << font;
    }
    const OLOGFONT japan = GAME::ReadFontDescription("FONTS\\Japan.o6\\font2");
    EXPECT_EQ(japan.Charset, OLOGFONT::CHARSET::SHIFTJIS);
    EXPECT_EQ(japan.Height, -14);
}

}  // namespace
