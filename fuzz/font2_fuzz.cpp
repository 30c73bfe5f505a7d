// Bitmap-font files ("font2"): the header and glyph block read from the
// input (with a two-name string pool), then a text measured and its glyph
// quads written, clipped, into a buffer of exactly the room given. A write
// past that room, or past the 256-glyph table, is a finding.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "gui/fonts/font2_data.h"
#include "scene/testing/bytes_stream.h"

namespace {

void Emit(const RENDER_TEXT::FONT2_DATA& data, const std::string& text) {
    constexpr int kRoom = 8;
    std::vector<RENDER::VERTEX2D> vertices(kRoom * 6);
    RENDER_TEXT::GLYPH_RUN run;
    run.text = text.c_str();
    run.length = static_cast<int>(text.size());
    run.pen = VECTOR3{-1.0f, 1.0f, 0.0f};
    run.scale = RENDER_TEXT::ScaleOf(data, 64, 1.0f, 0.8f, 0);
    run.cursorOn = true;
    int count = 0;
    RENDER_TEXT::EmitGlyphs(data, run, RENDER_TEXT::TEXT_RECT{-0.5f, 0.5f, 0.5f, -0.5f, 0}, vertices.data(),
                            kRoom, count);
    if (count < 0 || count > kRoom * 6)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    SCENE_TESTING::BYTES_ISTREAM stream(std::string(reinterpret_cast<const char*>(data), size),
                                        {"colour.tga", "alpha.tga"});
    try {
        const GCPTR<RENDER_TEXT::FONT2_DATA> font = RENDER_TEXT::ReadFont2Data(stream);
        std::string text;
        for (int code = 1; code < 256; ++code) text += static_cast<char>(code);
        RENDER_TEXT::RawWidth(*font, 64, 1.0f, text.c_str(), static_cast<int>(text.size()), 0.8f, 1);
        Emit(*font, text);
    } catch (const CORE::Exception&) {
        // refused: short file, bad first glyph, bad pool index
    }
    return 0;
}
