/*
 * Maps a face name to a font file, opens it with FreeType at the requested size and turns UTF-16
 * strings into coverage. Open builds the FACE, which owns the library, the face and a glyph cache.
 * Measure and Draw both go through FACE::Walk, so a measured width matches the drawn advance.
 * Glyphs are rendered on first use, so even these const calls change the cache, and one object
 * needs outside locking if threads share it.
 */
#include "platform/display/truetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr int kJapaneseCharset = 128;
constexpr int kDefaultHeight = 16;
constexpr int kLargestPixels = 2048;

struct FAMILY {
    const char* names[6];
    const char* file;  // without the style suffix and ".ttf"
    const char* italicSuffix;
};

// Family names as the program's font files give them, lower case.
constexpr FAMILY kFamilies[] = {
    {{"dejavu sans", "arial", "ms sans serif", "tahoma", "verdana", "system"}, "DejaVuSans", "Oblique"},
    {{"dejavu serif", "times new roman", "ms serif", "times", "georgia", nullptr}, "DejaVuSerif", "Italic"},
    {{"dejavu sans mono", "courier new", "courier", "fixedsys", "lucida console", "terminal"},
     "DejaVuSansMono",
     "Oblique"},
};

constexpr const char* kJapaneseNames[] = {"ms gothic", "ms pgothic", "ms ui gothic", "ms mincho",
                                          "ipagothic"};

// Tried in order. The bare name is looked up in the font folder, the absolute paths are used as
// they stand.
constexpr const char* kJapaneseFiles[] = {"ipag.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};

bool Exists(const std::string& file) {
    return std::ifstream(file).good();
}

std::string Lower(const std::string& text) {
    std::string out = text;
    // tolower is undefined for negative values, which bytes above 0x7F can be as plain char, hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FontFolder() {
    const char* folder = std::getenv("OXLIN_FONT_FOLDER");
    return folder && *folder ? folder : kSystemFontFolder;
}

std::string InFolder(const std::string& name) {
    // Needs a non-empty name, since front() is read unchecked.
    return name.front() == '/' ? name : FontFolder() + "/" + name;
}

const FAMILY& FamilyOf(const std::string& lowered) {
    for (const FAMILY& family : kFamilies)
        for (const char* name : family.names)
            if (name && lowered == name)
                return family;
    return kFamilies[0];
}

std::string JapaneseFile() {
    for (const char* name : kJapaneseFiles)
        if (Exists(InFolder(name)))
            return InFolder(name);
    return {};
}

}  // namespace

std::string FindFaceFile(const std::string& faceName, bool bold, bool italic, int charset) {
    const std::string lowered = Lower(faceName);
    const bool japanese =
        charset == kJapaneseCharset ||
        std::find(std::begin(kJapaneseNames), std::end(kJapaneseNames), lowered) != std::end(kJapaneseNames);
    if (japanese) {
        std::string file = JapaneseFile();
        // Without an installed Japanese file the search goes on with the ordinary families, so "ms
        // gothic" ends at DejaVuSans.
        if (!file.empty())
            return file;
    }
    const FAMILY& family = FamilyOf(lowered);
    // Bold comes before the slant in the file names: both together give DejaVuSans-BoldOblique.ttf
    // or DejaVuSerif-BoldItalic.ttf.
    std::string style;
    if (bold)
        style = "Bold";
    if (italic)
        style += bold && std::string(family.italicSuffix) == "Italic" ? "Italic" : family.italicSuffix;
    if (!style.empty()) {
        const std::string styled = InFolder(std::string(family.file) + "-" + style + ".ttf");
        // When the styled file is missing the plain one is returned, and Open imitates the style
        // from the flags that face lacks.
        if (Exists(styled))
            return styled;
    }
    const std::string plain = InFolder(std::string(family.file) + ".ttf");
    return Exists(plain) ? plain : std::string();
}

struct TRUETYPE_TEXT::FACE {
    // A styled, rendered glyph: its advance in 26.6 pixels and its coverage.
    struct GLYPH {
        FT_Pos advance = 0;
        // left and top run from the pen to the bitmap's top left pixel, top counted upwards from
        // the baseline.
        int left = 0, top = 0, width = 0, rows = 0;
        // One byte per pixel, rows packed without padding, so a row starts at row * width.
        std::vector<std::uint8_t> coverage;
    };

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string file;
    TEXT_STYLE style;
    bool emboldens = false;  // bold asked, the file is not a bold face
    bool shears = false;     // italic asked, the file is not an italic face
    int ascent = 0;
    int descent = 0;
    // Keyed by glyph index alone, which holds because style and size stay fixed once Open has
    // finished.
    mutable std::unordered_map<FT_UInt, GLYPH> glyphs;

    // The face goes before the library that made it. Either may still be null when Open gives up
    // halfway.
    ~FACE() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The glyph, loaded, styled and rendered on first use; null when the
    // face cannot load it.
    const GLYPH* Glyph(FT_UInt index) const {
        const auto found = glyphs.find(index);
        if (found != glyphs.end())
            return &found->second;
        // Embedded bitmaps are refused because the imitated bold and italic below work on outlines
        // only.
        const FT_Int32 flags = style.antialias ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO;
        if (FT_Load_Glyph(face, index, flags | FT_LOAD_NO_BITMAP) != 0)
            return nullptr;
        FT_GlyphSlot slot = face->glyph;
        GLYPH glyph;
        glyph.advance = slot->advance.x;
        // Styling has to precede FT_Render_Glyph, which replaces the slot's outline with a bitmap.
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (emboldens) {
                // The strength is in 26.6 units, so ppem * 4 is a sixteenth of the size: at 16
                // pixels it is 64, one whole pixel. The advance grows by the same amount to keep
                // the thicker glyphs apart.
                FT_Outline_Embolden(&slot->outline, face->size->metrics.y_ppem * 4);
                glyph.advance += face->size->metrics.y_ppem * 4;
            }
            if (shears) {
                // A 16.16 matrix: 0x3800 / 0x10000 is 0.21875, so a point 16 pixels above the
                // baseline moves 3.5 pixels right. The advance is unchanged.
                FT_Matrix shear = {0x10000, 0x3800, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        // If rendering fails the glyph is still cached with its advance and no coverage, so it
        // takes up space without drawing.
        if (FT_Render_Glyph(slot, style.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.rows = static_cast<int>(bitmap.rows);
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
            for (int row = 0; row < glyph.rows; ++row) {
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                // Mono bitmaps hold eight pixels per byte, highest bit first: column 10 is byte 1,
                // bit 5. Set bits become 255, so both modes share one coverage format.
                for (int column = 0; column < glyph.width; ++column)
                    glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] =
                        bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0)
                            : source[column];
            }
        }
        // Elements of an unordered_map keep their address when it grows, so pointers handed out
        // earlier stay valid.
        return &glyphs.emplace(index, std::move(glyph)).first->second;
    }

    // Walks the characters with the pen in 26.6 pixels: visit(glyph, pen).
    template <class VISIT>
    FT_Pos Walk(const char16_t* text, int count, VISIT visit) const {
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t code = text[i];
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An
            // unpaired half is looked up as its own code.
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            const FT_UInt index = FT_Get_Char_Index(face, code);
            // Index 0 means the face has no such character, so it takes no part in kerning on
            // either side.
            if (previous && index && FT_HAS_KERNING(face)) {
                FT_Vector kerning{};
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0)
                    pen += kerning.x;
            }
            // A glyph that cannot be loaded is skipped and adds nothing to the pen.
            if (const GLYPH* glyph = Glyph(index)) {
                visit(*glyph, pen);
                pen += glyph->advance;
            }
            previous = index;
        }
        return pen;
    }
};

TRUETYPE_TEXT::TRUETYPE_TEXT(std::unique_ptr<FACE> face) : face_(std::move(face)) {}

TRUETYPE_TEXT::~TRUETYPE_TEXT() = default;

std::unique_ptr<TRUETYPE_TEXT> TRUETYPE_TEXT::Open(const TEXT_STYLE& style) {
    // Held by unique_ptr from the start, so each early return below also releases whatever was
    // opened.
    auto face = std::make_unique<FACE>();
    face->style = style;
    face->file = FindFaceFile(style.faceName, style.bold, style.italic, style.charset);
    if (face->file.empty() || FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, face->file.c_str(), 0, &face->face) != 0)
        return nullptr;
    FT_Face f = face->face;
    // The opened file's own flags decide, not its name, so a face that is already bold is not
    // thickened twice.
    face->emboldens = style.bold && !(f->style_flags & FT_STYLE_FLAG_BOLD);
    face->shears = style.italic && !(f->style_flags & FT_STYLE_FLAG_ITALIC);
    // Heights beyond the largest pixel size are drawn at that size.
    const int height = std::clamp(style.height, -kLargestPixels, kLargestPixels);
    // The clamp above also keeps this negation from overflowing for the lowest int.
    int pixels = height < 0 ? -height : height;
    if (pixels == 0)
        pixels = kDefaultHeight;
    // A positive height covers ascent plus descent, so it is scaled down to the EM size FreeType
    // expects. With 2048 units per EM and a span of 2384, a height of 16 gives 16 * 2048 / 2384 =
    // 13 pixels.
    if (height > 0 && FT_IS_SCALABLE(f) && f->ascender - f->descender > 0)
        pixels = std::max(
            1, static_cast<int>(static_cast<long>(pixels) * f->units_per_EM / (f->ascender - f->descender)));
    // Limited again because the conversion above enlarges the size when the span is smaller than
    // the EM.
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::min(pixels, kLargestPixels))) != 0)
        return nullptr;
    // Both are rounded up so that no partial pixel row is lost. FreeType's descender is negative
    // below the baseline, hence the sign change.
    face->ascent = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
    face->descent = static_cast<int>((-f->size->metrics.descender + 63) >> 6);
    return std::unique_ptr<TRUETYPE_TEXT>(new TRUETYPE_TEXT(std::move(face)));
}

int TRUETYPE_TEXT::LineHeight() const {
    return face_->ascent + face_->descent;
}

const std::string& TRUETYPE_TEXT::FileName() const {
    return face_->file;
}

int TRUETYPE_TEXT::Measure(const char16_t* text, int count) const {
    if (!text || count <= 0)
        return 0;
    // Adding 32 rounds 26.6 to the nearest pixel: 100 units, about 1.56 pixels, become 132 >> 6 =
    // 2.
    return static_cast<int>((face_->Walk(text, count, [](const FACE::GLYPH&, FT_Pos) {}) + 32) >> 6);
}

void TRUETYPE_TEXT::Draw(const char16_t* text, int count, std::uint8_t* pixels, int pitch, int width,
                         int height, int x, int y) const {
    if (!text || count <= 0 || !pixels)
        return;
    const FACE& face = *face_;
    const int baseline = y + face.ascent;
    // Every write goes through here, which clips to the bitmap and keeps overlapping glyphs from
    // erasing each other.
    const auto plot = [&](int px, int py, std::uint8_t value) {
        if (px < 0 || py < 0 || px >= width || py >= height)
            return;
        std::uint8_t& target = pixels[static_cast<std::ptrdiff_t>(py) * pitch + px];
        target = std::max(target, value);
    };
    const FT_Pos end = face.Walk(text, count, [&](const FACE::GLYPH& glyph, FT_Pos pen) {
        // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along the string.
        const int left = x + static_cast<int>((pen + 32) >> 6) + glyph.left;
        const int top = baseline - glyph.top;
        for (int row = 0; row < glyph.rows; ++row)
            for (int column = 0; column < glyph.width; ++column)
                if (const std::uint8_t value =
                        glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column])
                    plot(left + column, top + row, value);
    });
    // Underline and strike-out lines across the advance.
    const int right = x + static_cast<int>((end + 32) >> 6);
    // A fourteenth of the cell height, at least one pixel: a cell of 42 gives 3.
    const int thickness = std::max(1, (face.ascent + face.descent) / 14);
    const auto line = [&](int top) {
        for (int row = top; row < top + thickness; ++row)
            for (int column = x; column < right; ++column) plot(column, row, 255);
    };
    // Half the descent below the baseline, but raised if needed to end inside the cell. With y 0,
    // ascent 15 and descent 4 the thickness is 1 and the line sits at min(17, 18) = 17.
    if (face.style.underline)
        line(std::min(baseline + std::max(1, face.descent / 2), y + face.ascent + face.descent - thickness));
    if (face.style.strikeOut)
        line(baseline - face.ascent / 3);
}

}  // namespace platform
