// Described screen fonts: the input holds a font description, the logical
// font file it may name ("lf") and a text, split at zero bytes. The
// description is read from a memory folder (names leaving the folder are
// refused), the font opened through FreeType and the text drawn into a frame
// exactly as wide as the draw limits (a write past them is a finding).
// Malformed typed text raises instead of ending the run.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/fatal_error.h"
#include "core/runtime/exception.h"
#include "fuzz_engine.h"
#include "screen2d/fonts/windows_font_description.h"
#include "screen2d/fonts/windows_screen_font.h"

namespace {

struct FATAL_ERROR_RAISED {};

[[noreturn]] void RaiseFatal(const char*) {
    throw FATAL_ERROR_RAISED{};
}

// Large sizes cost time, not findings.
constexpr int kLargestHeight = 200;
constexpr int kFrameWidth = 300;
constexpr std::uint32_t kGuard = 0xA5A5A5A5;

void DrawText(const OLOGFONT& font, const std::string& text) {
    WINDOWS_FONT screenFont(font);
    const int height = screenFont.GetHeight();
    if (height <= 0)
        return;
    const int columns = std::min(kFrameWidth, std::max(0, screenFont.GetTextWidth(text.c_str())));
    // The frame's rows run on past the limits; everything past them must stay.
    const int stride = kFrameWidth + 16;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(stride) * (height + 4), kGuard);
    screenFont.SetDrawLimits(columns, height);
    screenFont.Draw32(reinterpret_cast<std::uint8_t*>(frame.data()), stride * 4, text.c_str(), 0xFFFFFF);
    for (int y = 0; y < height + 4; ++y)
        for (int x = 0; x < stride; ++x)
            if ((x >= columns || y >= height) && frame[static_cast<std::size_t>(y) * stride + x] != kGuard)
                std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    FUZZ::FreshMemoryFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t first = std::min(bytes.find('\0'), bytes.size());
    const std::size_t second = std::min(bytes.find('\0', std::min(first + 1, bytes.size())), bytes.size());
    const std::string description = bytes.substr(0, first);
    const std::string logical = first < bytes.size() ? bytes.substr(first + 1, second - first - 1) : "";
    const std::string text = second < bytes.size() ? bytes.substr(second + 1) : "";
    FUZZ::PutMemFile("font.o6\\lf", reinterpret_cast<const std::uint8_t*>(logical.data()), logical.size());

    const CORE::FATAL_HANDLER saved = CORE::SetFatalHandler(RaiseFatal);
    try {
        OLOGFONT font = GAME::ParseFontDescription(CORE::STRING(description.c_str()), "!MEM\\fuzz\\font.o6\\",
                                                   "!MEM\\fuzz\\font.o6\\font2");
        font.Height = std::clamp(font.Height, -kLargestHeight, kLargestHeight);
        DrawText(font, text);
    } catch (const FATAL_ERROR_RAISED&) {
    } catch (const CORE::Exception&) {
    }
    CORE::SetFatalHandler(saved);
    return 0;
}
