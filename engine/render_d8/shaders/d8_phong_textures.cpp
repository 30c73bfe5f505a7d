/*
 * Builds the highlight textures on demand and keeps them by cache index. Get fills an empty slot
 * from PhongIntensity scaled by the colour, and later requests that map to the same index share
 * that texture until Clear.
 */
#include "render_d8/shaders/d8_phong_textures.h"

#include <algorithm>
#include <vector>

#include "render_d8/textures/d8_texture_sizes.h"

namespace RENDER {

namespace {

std::uint32_t Channel(float value) {
    // Truncates, then clamps: 0.5 gives 127, and 1.2 gives 306, held to 255.
    return static_cast<std::uint32_t>(std::clamp(static_cast<int>(value * 255.0f), 0, 255));
}

}  // namespace

GCPTR<TEXTURE> PHONG_TEXTURE_CACHE::Get(INTERFACE& renderer, float red, float green, float blue,
                                        float power) {
    GCPTR<TEXTURE>& entry = entries_[PhongCacheIndex(red, green, blue, power)];
    if (entry)
        return entry;
    TEXTURE* texture = renderer.CreateTexture();
    // The slot stays empty, so the next request tries again.
    if (!texture)
        return entry;
    entry = texture;
    texture->hasAlpha = 0;
    std::vector<std::uint32_t> texels(128 * 128);
    for (int i = 0; i < 128; ++i)
        for (int j = 0; j < 128; ++j) {
            const float h = PhongIntensity(i, j, power);
            texels[static_cast<size_t>(i) * 128 + static_cast<size_t>(j)] =
                Channel(h * red) << 16 | Channel(h * green) << 8 | Channel(h * blue);
        }
    texture->Load32(texels.data(), 128, 128);
    return entry;
}

void PHONG_TEXTURE_CACHE::Clear() {
    for (GCPTR<TEXTURE>& entry : entries_) entry = nullptr;
}

}  // namespace RENDER
