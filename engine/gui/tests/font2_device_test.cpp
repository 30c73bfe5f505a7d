// Glyphs through the device: batches of the recording renderer's draws.

#include <gtest/gtest.h>

#include <string>

#include "core/base/engine_clock.h"
#include "core/runtime/events.h"
#include "font_bytes.h"
#include "gui/fonts/bitmap_font.h"
#include "gui/fonts/font_table.h"
#include "render/device/geometry_backlog.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "screen_test.h"
#include "vfs/open_flags.h"
#include "vfs/vfs.h"

namespace {

using namespace RENDER_TEXT;
using SCENE_TESTING::DRAW;

// A font file in the test's folder, next to its pictures.
class FOLDER_STREAM : public SCENE_TESTING::BYTES_ISTREAM {
public:
    explicit FOLDER_STREAM(const std::string& folder)
        : BYTES_ISTREAM(FONTS_TEST::FontBytes(), {"c.tga", "a.tga"}), folder_(folder) {}
    // The full name places the font in the test's folder, which is where the relative picture
    // names have to be looked up.
    CORE::STRING GetFullName() const override { return (folder_ + "font2").c_str(); }

private:
    std::string folder_;
};

// Draws through a real bitmap font on a 200 x 100 screen and inspects what the renderer recorded.
// Deferred text shows up only after FlushFrame, unless its buffer fills earlier.
class Font2DeviceTest : public GUI_TEST::SCREEN_TEST {
protected:
    void SetUp() override {
        SCREEN_TEST::SetUp();
        renderer_ = &StartScreen(200, 100);
        SCENE_TESTING::WriteSolidPicture(Folder() + "c.tga", 64, 32, 0xFFFFFFFFu);
        SCENE_TESTING::WriteSolidPicture(Folder() + "a.tga", 64, 32, 0xFFFFFFFFu);
        FOLDER_STREAM stream(Folder());
        font_ = new DEFAULT_FONT2(stream);
        style_.font = font_;
        style_.red = 1;
        style_.green = style_.blue = 0;
        // Clipping is off so that long texts keep every glyph: 1100 glyphs of 0.1 each run far
        // past the right edge.
        style_.clip = 0;
        g_EngineClock.time = 0.5;  // cursor off
    }
    void TearDown() override {
        // Both references are dropped before the base tears the screen down; as members they would
        // otherwise hold the font until the fixture is destroyed.
        style_.font.Release();
        font_.Release();
        SCREEN_TEST::TearDown();
    }
    const std::vector<DRAW>& Draws() const { return renderer_->draws; }
    // The rectangle serves as both layout area and clip area, so a test that needs them to differ
    // calls DrawText itself.
    void Draw(const std::string& text, const TEXT_RECT& rect = TEXT_RECT{-1, 1, 1, -1, 0.5f}) {
        font_->DrawText(text.c_str(), static_cast<int>(text.size()), rect, style_, rect);
    }
    static void FlushFrame() { FlushBuffers(); }

    SCENE_TESTING::MATERIAL_RENDERER* renderer_ = nullptr;
    GCPTR<FONT2> font_;
    TEXT_STYLE style_;
};

TEST_F(Font2DeviceTest, DeferredGlyphsDrawWhenTheBufferFillsAndTheRestAtTheFlush) {
    Draw(std::string(1100, 'a'));
    // One full buffer of 1024 glyphs, 6144 vertices, is drawn while the text is still being added;
    // the other 76 wait for the flush.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].vertices.size(), 6144u);
    FlushFrame();
    ASSERT_EQ(Draws().size(), 2u);
    const DRAW& rest = Draws()[1];
    ASSERT_EQ(rest.vertices.size(), 76u * 6);
    EXPECT_EQ(rest.options.depthCompare, 8);
    EXPECT_EQ(rest.options.depthWrite, 0);
    EXPECT_EQ(rest.options.cull, 0);
    EXPECT_EQ(rest.sourceBlend, 5);
    EXPECT_EQ(rest.destinationBlend, 6);
    EXPECT_EQ(rest.filter, 0);
    EXPECT_EQ(rest.addressU, 1);
    EXPECT_TRUE(rest.textured);
    EXPECT_EQ(rest.fog, 0);
    // Pen from (-1, 1) snapped to the pixel centre, 8 + 2 pixels a glyph.
    EXPECT_EQ(rest.vertices[0].color, 0xFFFF0000u);
    // The depth comes from the last value of the text rectangle.
    EXPECT_FLOAT_EQ(rest.vertices[0].z, 0.5f);
    FlushFrame();
    EXPECT_EQ(Draws().size(), 2u);  // nothing pending
}

TEST_F(Font2DeviceTest, TheStyleChoosesTheBatch) {
    struct CASE {
        int deferred, depthWrite, depthTest;
        bool atOnce;
        int depthCompare;
    };
    const CASE cases[] = {
        {1, 0, 0, false, 8},  // batch 0
        {1, 0, 1, false, 4},  // batch 1: depth test
        {1, 1, 1, true, 4},   // batch 2: depth write
        {0, 0, 0, true, 8},   // batch 2: not deferred
    };
    for (const CASE& c : cases) {
        // The recorder is emptied for each case, so the counts below belong to this case alone.
        renderer_->draws.clear();
        style_.deferred = c.deferred;
        style_.depthWrite = c.depthWrite;
        style_.depthTest = c.depthTest;
        Draw("ab");
        // Depth writing forces an immediate draw even when the style asks for deferral; a depth
        // test alone does not.
        EXPECT_EQ(Draws().size(), c.atOnce ? 1u : 0u) << c.deferred << c.depthWrite << c.depthTest;
        FlushFrame();
        // Exactly one draw after the flush also shows that text drawn at once is not queued a
        // second time.
        ASSERT_EQ(Draws().size(), 1u);
        EXPECT_EQ(Draws()[0].vertices.size(), 12u);
        EXPECT_EQ(Draws()[0].options.depthCompare, c.depthCompare);
        EXPECT_EQ(Draws()[0].options.depthWrite, c.depthWrite);
    }
}

TEST_F(Font2DeviceTest, ATextAboveTheClipBandDrawsNothing) {
    // The fixture turns clipping off, so it is turned on here. The text band from 3 down to 2 lies
    // above the clip's top of 1.
    style_.clip = 1;
    style_.deferred = 0;
    const TEXT_RECT above{-1, 3, 1, 2, 0};
    font_->DrawText("abc", 3, above, style_, TEXT_RECT{-1, 1, 1, -1, 0});
    FlushFrame();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(Font2DeviceTest, DeviceObjectsAreMadeAgainForTheNextRenderer) {
    RENDER::Shutdown();
    // The old renderer is gone after the shutdown, so the pointer must be replaced before Draws is
    // used. The font object is kept, and it has to build its device objects anew.
    renderer_ = &StartScreen(200, 100);
    style_.deferred = 0;
    Draw("a");
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].vertices.size(), 6u);
}

TEST_F(Font2DeviceTest, FixedSizeUsesTheTextureHeightAndLinearFiltering) {
    style_.fixedSize = 1;
    style_.deferred = 0;
    RENDER_TEXT::NoOffsetSwitch() = 1;
    Draw("a");
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].filter, 1);
    // k = 1 / (31 x 0.02): the line is 16 x 0.02 x k high.
    const auto& v = Draws()[0].vertices;
    // Vertex 0 lies on the top edge and vertex 2 on the bottom one. The texture is 32 high, so k
    // is about 1.61 and the line about 0.516.
    EXPECT_NEAR(v[0].y - v[2].y, 16.0f / 31.0f, 1e-5);
}

TEST_F(Font2DeviceTest, FontsLoadByNameOncePerPathAndShareTheirDevice) {
    {
        // The inner block drops the file reference before the font is loaded from that path.
        GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile((Folder() + "face.O6\\font2").c_str(),
                                                            VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
        file->SetFolderClasses("FONTXP", "FONT7");
        std::string bytes = FONTS_TEST::FontBytes();
        const int colour = file->WritePoolString("c.tga");
        const int alpha = file->WritePoolString("a.tga");
        // Bytes 20 and 24 are the low bytes of the header's colour and alpha picture indices. They
        // must carry the indices this file's own pool returned; patching one byte is enough only
        // while an index stays below 256.
        bytes[20] = static_cast<char>(colour);
        bytes[24] = static_cast<char>(alpha);
        file->Write(bytes.data(), static_cast<int>(bytes.size()));
    }
    SCENE_TESTING::WriteSolidPicture(Folder() + "face.O6\\c.tga", 64, 32, 0xFFFFFFFFu);
    SCENE_TESTING::WriteSolidPicture(Folder() + "face.O6\\a.tga", 64, 32, 0xFFFFFFFFu);
    const GCPTR<FONT2> first = LoadFontFromFolders("face");
    // The different case must still find the same cached path.
    const GCPTR<FONT2> second = LoadFontFromFolders("FACE");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    const auto& a = static_cast<DEFAULT_FONT2&>(*first);
    const auto& b = static_cast<DEFAULT_FONT2&>(*second);
    EXPECT_EQ(&a.Data(), &b.Data());  // one loaded object behind both clones
    // Glyphs of both land in one shared batch.
    const TEXT_RECT rect{-1, 1, 1, -1, 0};
    // Both draws use the deferred default style, so their 2 + 1 glyphs wait together and come out
    // as one draw of 18 vertices.
    first->DrawText("ab", 2, rect, style_, rect);
    second->DrawText("c", 1, rect, style_, rect);
    FlushFrame();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].vertices.size(), 18u);
    // Emptying the record caches deletes the font read by path; the clones
    // live on.
    REGISTRY::FREEHASH_EVENT freeHash;
    subscriber2<REGISTRY::FREEHASH_EVENT>::Send(freeHash);
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((PATH_HASH<FONT2*, FONT2*, 10>::Shared().Count()), 0);
    EXPECT_FLOAT_EQ(first->GetRawHeight(1, 0), 16);
}

}  // namespace
