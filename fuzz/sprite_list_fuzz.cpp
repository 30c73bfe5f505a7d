// A sprite picture list's text from arbitrary bytes: every frame line is
// checked against the game's data tree without reading past the text.

#include <cstdint>
#include <string>

#include "effects/sprites.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)EFFECTS::SpriteListInDataTree(text);
    return 0;
}
