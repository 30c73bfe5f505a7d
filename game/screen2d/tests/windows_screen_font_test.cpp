// The described screen font: descriptions read through the file system with
// the logical font's name kept inside the font's folder, the logical-font
// fields as the text face takes them, and drawing that writes only ink and
// stays inside the frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "screen2d/fonts/windows_font_description.h"
#include "screen2d/fonts/windows_screen_font.h"
#include "screen2d/managers/screen_manager_lock.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

// Background fill for the frames. It differs from kInk, so a pixel the font wrote can be told from
// one it left alone.
constexpr std::uint32_t kUntouched = 0xABABABAB;
constexpr std::uint32_t kInk = 0x00FFFFFF;

void WriteText(const char* path, const std::string& text) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
    out->Write(text.data(), static_cast<int>(text.size()));
    out->Flush(1);
}

// A negative height asks for a character size, as in a Windows LOGFONT, and not for the height of
// the whole line. The tests therefore take the line height from the font and never assume it
// equals the number given here.
OLOGFONT Sans(int height) {
    OLOGFONT font;
    font.FaceName = "Arial";
    font.Height = height;
    return font;
}

// A 32-bit frame of width x height pixels inside rows of stride pixels, all
// set to kUntouched.
struct FRAME {
    // The stride counts pixels, not bytes, and may exceed the width. The columns from width up to
    // stride are real memory, so text that runs past the right edge lands there and can be
    // counted.
    int width, height, stride;
    std::vector<std::uint32_t> pixels;
    FRAME(int w, int h, int s)
        : width(w), height(h), stride(s), pixels(static_cast<std::size_t>(s * h), kUntouched) {}
    // Drawing takes a byte address, so the pixel's position is worked out in 32-bit units first
    // and only then cast.
    std::uint8_t* Address(int x = 0, int y = 0) {
        return reinterpret_cast<std::uint8_t*>(&pixels[y * stride + x]);
    }
    // Bytes from one row to the next: a stride of 64 pixels gives 256.
    int Pitch() const { return stride * 4; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * stride + x)]; }
    // Counts ink over the full height in columns fromX up to but not including toX. toX may go as
    // far as stride, which lets a caller look at the padding right of the frame.
    int InkIn(int fromX, int toX) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = fromX; x < toX; ++x) n += At(x, y) == kInk;
        return n;
    }
};

}  // namespace

TEST(WindowsScreenFontTest, NamesOfTheLogicalFontStayInsideTheFolder) {
    // Both slash kinds separate parts, and only a part that is exactly ".." is refused, so "..x"
    // passes. "sub\\.." fails although it would lead back to the folder itself. Empty names,
    // rooted paths, drive letters and names starting with "!" fail too.
    struct CASE {
        const char* name;
        bool inside;
    } cases[] = {
        {"chat.lf", true},      {"sub\\chat.lf", true},   {"..x", true},         {"", false},
        {"..\\chat.lf", false}, {"sub/../../x", false},   {"\\fonts\\x", false}, {"/etc/passwd", false},
        {"C:\\x", false},       {"!unc\\host\\x", false}, {"!MEM\\x", false},    {"sub\\..", false}};
    for (const CASE& c : cases) EXPECT_EQ(GAME::IsNameInsideFolder(c.name), c.inside) << c.name;
    // The folder keeps its trailing separator, so a file name can be appended directly. A path
    // with no folder yields an empty string.
    EXPECT_EQ(GAME::FolderOf("FONTS\\Chat.o6\\font2"), "FONTS\\Chat.o6\\");
    EXPECT_EQ(GAME::FolderOf("font2"), "");
}

TEST(WindowsScreenFontTest, FactoryReadsTheDescriptionInTheFontFolder) {
    // font2 names chat.lf without a folder, so the load succeeds only if the name is looked up
    // beside font2.
    WriteText("!MEM\\wsf\\Chat.o6\\font2", "OLogFont = \"chat.lf\"\r\n");
    WriteText("!MEM\\wsf\\Chat.o6\\chat.lf", "FaceName = \"Arial\"\r\nHeight = -14\r\nWeight = BOLD\r\n");
    const W3::FACTORY::OBJECT::TPARAMS<const char*> params("!MEM\\wsf\\Chat.o6");
    std::unique_ptr<SCREEN_FONT> font(
        W3::FACTORY::CreateAs<SCREEN_FONT>(SCREEN_FONT::kFamily, "ScreenFontWindows", &params));
    ASSERT_NE(font, nullptr);
    EXPECT_GE(font->GetHeight(), 14);
    EXPECT_GT(font->GetTextWidth("Hello"), font->GetTextWidth("Hi"));
    EXPECT_EQ(font->GetTextWidth(""), 0);

    // chat.lf was written above in the neighbouring folder; the name is refused because it climbs
    // out of Bad.o6.
    WriteText("!MEM\\wsf\\Bad.o6\\font2", "OLogFont = \"..\\Chat.o6\\chat.lf\"\r\n");
    EXPECT_THROW(WINDOWS_FONT("!MEM\\wsf\\Bad.o6"), CORE::IOException);
    EXPECT_THROW(WINDOWS_FONT("!MEM\\wsf\\Missing.o6"), CORE::IOException);
}

TEST(WindowsScreenFontTest, LogicalFontFieldsAsTheTextFaceTakesThem) {
    OLOGFONT font = Sans(-12);
    // This name has 41 characters, and the conversion must cut it to 30.
    font.FaceName = "A face name longer than thirty characters";
    font.Family = OLOGFONT::FAMILY::SWISS;
    font.Pitch = OLOGFONT::PITCH::VARIABLE;
    font.Weight = OLOGFONT::WEIGHT::SEMIBOLD;
    font.Quality = OLOGFONT::QUALITY::NONANTIALIASED;
    font.Charset = OLOGFONT::CHARSET::SHIFTJIS;
    const GAME::LOGICAL_FONT logical = GAME::ToLogicalFont(font);
    EXPECT_EQ(logical.faceName.size(), 30u);
    // 0x22 is the Windows family value for swiss, 0x20, combined with variable pitch, 0x02. The
    // charset 128 below is the Windows number for Shift-JIS.
    EXPECT_EQ(logical.pitchAndFamily, 0x22);
    EXPECT_EQ(logical.charset, 128);
    const platform::TEXT_STYLE style = GAME::ToTextStyle(logical);
    EXPECT_TRUE(style.bold);
    EXPECT_FALSE(style.antialias);
    EXPECT_EQ(style.height, -12);
    // MEDIUM is the heaviest weight tried here that stays regular, while SEMIBOLD above already
    // counts as bold: the limit lies between the two.
    font.Weight = OLOGFONT::WEIGHT::MEDIUM;
    font.Quality = OLOGFONT::QUALITY::DEFAULT;
    EXPECT_FALSE(GAME::ToTextStyle(GAME::ToLogicalFont(font)).bold);
    EXPECT_TRUE(GAME::ToTextStyle(GAME::ToLogicalFont(font)).antialias);
    // The Windows 9x rule never applies here.
    EXPECT_EQ(GAME::AdjustMeasuredWidth(57), 57);
    EXPECT_EQ(GAME::AdjustMeasuredWidth(0), 0);
}

TEST(WindowsScreenFontTest, OnlyInkPixelsAreWritten) {
    WINDOWS_FONT font(Sans(-16));
    ASSERT_TRUE(font.IsLoaded());
    const int width = font.GetTextWidth("I  I");
    // The height is exactly one line, and the 8 spare columns give the last letter room to lean
    // past its measured width.
    FRAME frame(width + 8, font.GetHeight(), width + 8);
    font.Draw32(frame.Address(), frame.Pitch(), "I  I", kInk);
    int ink = 0;
    for (std::uint32_t pixel : frame.pixels) {
        // Pixels are either written in full ink or left alone. A blended shade between the two
        // would fail here.
        EXPECT_TRUE(pixel == kInk || pixel == kUntouched);
        ink += pixel == kInk;
    }
    EXPECT_GT(ink, 0);
    // The two spaces between the letters keep what was there.
    const int space = font.GetTextWidth(" ");
    const int letter = font.GetTextWidth("I");
    // One pixel is left out at each end of the gap, because a letter's ink may reach slightly
    // beyond its advance.
    EXPECT_EQ(frame.InkIn(letter + 1, letter + 2 * space - 1), 0);

    // This buffer has no spare columns, so its pitch is width times 2 bytes. Its fill value
    // differs from the ink 0xFFFF.
    std::vector<std::uint16_t> frame16(static_cast<std::size_t>(width * font.GetHeight()), 0x1234);
    font.Draw16(reinterpret_cast<std::uint8_t*>(frame16.data()), width * 2, "I  I", 0xFFFF);
    int ink16 = 0;
    for (std::uint16_t pixel : frame16) ink16 += pixel == 0xFFFF;
    // Equal counts show that both pixel depths draw the same glyph shapes.
    EXPECT_EQ(ink16, ink);
}

TEST(WindowsScreenFontTest, TheSectionGrowsOnceForAWiderString) {
    WINDOWS_FONT font(Sans(-16));
    ASSERT_TRUE(font.IsLoaded());
    const int height = font.GetHeight();
    // The section has its full line height before anything is drawn; only its width depends on the
    // strings.
    EXPECT_EQ(font.SectionSize().cy, height);
    FRAME frame(400, height, 400);
    font.Draw32(frame.Address(), frame.Pitch(), "ab", kInk);
    const int narrow = font.SectionSize().cx;
    font.Draw32(frame.Address(), frame.Pitch(), "a much wider string than before", kInk);
    const int wide = font.SectionSize().cx;
    EXPECT_GT(wide, narrow);
    EXPECT_GE(wide, font.GetTextWidth("a much wider string than before"));
    // A short string after a long one must reuse the wide section without shrinking it.
    font.Draw32(frame.Address(), frame.Pitch(), "x", kInk);
    EXPECT_EQ(font.SectionSize().cx, wide);
    EXPECT_EQ(font.SectionSize().cy, height);
}

TEST(WindowsScreenFontTest, DrawingStopsAtTheFrameEdges) {
    // An oblique face leans past its advance; the limits still hold.
    OLOGFONT italic = Sans(-20);
    italic.Italic = 1;
    auto font = std::make_unique<WINDOWS_FONT>(italic);
    ASSERT_TRUE(font->IsLoaded());
    FRAME direct(64, font->GetHeight() + 4, 64);
    // The limits are far smaller than both the frame and "WWW" at this size, so any overrun falls
    // on frame memory, where the loop sees it. Pixel (5, 4) is the last one that may change.
    font->SetDrawLimits(6, 5);
    font->Draw32(direct.Address(), direct.Pitch(), "WWW", kInk);
    for (int y = 0; y < direct.height; ++y)
        for (int x = 0; x < direct.width; ++x)
            if (x >= 6 || y >= 5) {
                EXPECT_EQ(direct.At(x, y), kUntouched) << x << "," << y;
            }

    // Through the lock manager: text placed at the right edge of a frame
    // whose rows run on past it.
    std::unique_ptr<SCREEN_MANAGER_LOCK> lock(
        W3::FACTORY::CreateAs<SCREEN_MANAGER_LOCK>(SCREEN_MANAGER::kFamily, "ScreenLock"));
    ASSERT_NE(lock, nullptr);
    lock->SetColor(1, 255, 255, 255);
    const int frameWidth = 40;
    // The height is read here, before the font is moved into the lock manager below and the local
    // pointer becomes null. The 24 extra columns belong to the rows but not to the visible frame.
    FRAME frame(frameWidth, font->GetHeight() + 2, frameWidth + 24);
    SCREEN_INFO& info = lock->GetScreenInfo();
    info.address = frame.Address();
    // The shift of 2 matches four-byte pixels, 1 << 2 = 4, while pitch is given in bytes.
    info.width = frame.width, info.height = frame.height, info.pitch = frame.Pitch(), info.pixelShift = 2;
    info.redMask = 0xFF0000, info.greenMask = 0xFF00, info.blueMask = 0xFF;
    lock->AdoptFont(3, std::move(font));
    // Leaves room for one "f" and one more pixel. If "f" is 6 wide, x is 33 and the second letter
    // starts at 39, so the rest of "ffff" must be cut at column 40.
    const int x = frameWidth - lock->GetTextWidth(3, "f") - 1;
    lock->DrawText(3, 1, x, 1, "ffff");
    lock->Flush();
    EXPECT_GT(frame.InkIn(0, frameWidth), 0);
    EXPECT_EQ(frame.InkIn(frameWidth, frame.stride), 0);
}
