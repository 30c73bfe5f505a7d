/*
 * Draws text in a described TrueType face into 16-bit or 32-bit pixel memory. Both constructors
 * end in Open, which sets up the face, the line height and an 8-bit work image. Each draw widens
 * the text, rasterises it into that image and copies the inked pixels to the target in the given
 * colour. The image is reused and keeps its size between draws, so the part needed is cleared each
 * time. Without a face, measuring gives 0 and drawing does nothing.
 */
#include "screen2d/fonts/windows_screen_font.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/wakeup.h"
#include "screen2d/fonts/windows_font_description.h"

namespace {

class WINDOWS_FONT_VEX_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    WINDOWS_FONT_VEX_FACTORY() : FACTORY_BASE(SCREEN_FONT::kFamily, "ScreenFontWindows") {}
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS* params) override {
        const auto* name = dynamic_cast<const W3::FACTORY::OBJECT::TPARAMS<const char*>*>(params);
        return new WINDOWS_FONT(name && name->value ? name->value : "");
    }
};

WAKEUP<WINDOWS_FONT_VEX_FACTORY, 0> windowsFontFactory;

}  // namespace

WINDOWS_FONT::WINDOWS_FONT(const char* folder) {
    // Folder "fonts\big" reads the description "fonts\big\font2"; an exception from that read
    // leaves the constructor before a face is opened.
    Open(GAME::ReadFontDescription(CORE::STRING(folder) + "\\font2"));
}

WINDOWS_FONT::WINDOWS_FONT(const OLOGFONT& font) {
    Open(font);
}

WINDOWS_FONT::~WINDOWS_FONT() = default;

void WINDOWS_FONT::Open(const OLOGFONT& font) {
    text_ = GAME::OpenDescribedFont(font);
    height_ = text_ ? text_->LineHeight() : 0;
    // Square at first; grows with the widest string drawn.
    section_ = new BITMAP_SECTION;
    // A missing face has height 0; the section object then exists without an image.
    if (height_ > 0)
        section_->Create(ITF_A8, {height_, height_});
}

int WINDOWS_FONT::GetTextWidth(const char* text) {
    if (!text_ || !text)
        return 0;
    const std::u16string wide = GAME::Widen(text);
    return GAME::AdjustMeasuredWidth(text_->Measure(wide.data(), static_cast<int>(wide.size())));
}

// The limits hold for later draws until set again. A negative value means no limit, while 0 draws
// nothing.
void WINDOWS_FONT::SetDrawLimits(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
}

// Needs an open face, which Draw checks first. Returns how many columns of the section hold this
// text, or 0 when there is no image.
int WINDOWS_FONT::Rasterise(const std::u16string& text) {
    const int width = GAME::AdjustMeasuredWidth(text_->Measure(text.data(), static_cast<int>(text.size())));
    if (section_->GetSize().cx < width)
        section_->Grow({width, height_});
    if (!section_->IsValid())
        return 0;
    const int pitch = section_->GetPitch();
    // Clamped to the width the section really has, so clearing and drawing stay inside a row even
    // if it did not grow as far as asked.
    const int columns = std::min(width, section_->GetSize().cx);
    // The opaque black background under the text.
    for (int y = 0; y < height_; ++y)
        std::memset(section_->GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch, 0,
                    static_cast<std::size_t>(columns));
    text_->Draw(text.data(), static_cast<int>(text.size()), section_->GetPixels(), pitch, columns, height_, 0,
                0);
    return columns;
}

template <class PIXEL>
void WINDOWS_FONT::Draw(std::uint8_t* address, int pitch, const char* text, PIXEL pixel) {
    if (!text_ || !text || !address)
        return;
    int columns = Rasterise(GAME::Widen(text));
    int rows = height_;
    // The limit cuts the copy, not the rasterising: a 120-pixel text with a limit of 100 is
    // rendered whole and loses its last 20 columns here.
    if (columns_ >= 0)
        columns = std::min(columns, columns_);
    if (rows_ >= 0)
        rows = std::min(rows, rows_);
    const int sectionPitch = section_->GetPitch();
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* ink = section_->GetPixels() + static_cast<std::ptrdiff_t>(y) * sectionPitch;
        // The pitch counts bytes, so the row address is worked out before the cast to pixels.
        auto* row = reinterpret_cast<PIXEL*>(address + static_cast<std::ptrdiff_t>(y) * pitch);
        // Ink is a yes-or-no test: an antialiased edge value of 1 gets the same full colour as
        // 255, and zero leaves the target pixel alone.
        for (int x = 0; x < columns; ++x)
            if (ink[x])
                row[x] = pixel;
    }
}

void WINDOWS_FONT::Draw32(std::uint8_t* address, int pitch, const char* text, std::uint32_t pixel) {
    Draw(address, pitch, text, pixel);
}

void WINDOWS_FONT::Draw16(std::uint8_t* address, int pitch, const char* text, std::uint16_t pixel) {
    Draw(address, pitch, text, pixel);
}
