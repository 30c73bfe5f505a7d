// One image format, chosen by the file extension OXLIN_FUZZ_IMAGE (built
// once per format): every frame is opened and converted to 32-bit pixels.
// An IFL list sees two small images beside it, "a.tga" and "b.bmp". Pictures
// are limited to 4,096 pixels a side (the setting "maxbitmapside"), so that
// the fuzzer spends its time on decoding rather than on clearing pictures of
// the size the engine allows.

#include <string_view>

#include "bitmaps/codec_registry.h"
#include "core/runtime/settings.h"
#include "fuzz_engine.h"

namespace {

const char kInput[] = "input." OXLIN_FUZZ_IMAGE;
const bool kList = std::string_view(OXLIN_FUZZ_IMAGE) == "ifl";
const int kFrameLimit = 64;

void PutCompanionImages() {
    const std::uint32_t pixels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80808080u};
    for (const char* name : {"!MEM\\fuzz\\a.tga", "!MEM\\fuzz\\b.bmp"})
        BITMAPIO::WriteBitmapFile(name, 2, 2, BITMAPIO::PIXEL_BUFFER(pixels, 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool limited = (CORE::SetSetting("maxbitmapside", "4096"), true);
    (void)limited;
    FUZZ::FreshMemoryFolder();
    if (kList)
        PutCompanionImages();
    FUZZ::PutMemFile(kInput, data, size);
    try {
        GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(CORE::STRING("!MEM\\fuzz\\") + kInput);
        const int frames = reader->GetFrameCount();
        for (int i = 0; i < frames && i < kFrameLimit; ++i) reader->GetFrame(i)->GetPixels(ITF_X8R8G8B8);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
