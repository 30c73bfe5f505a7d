#pragma once

// Sizes of the renderer's textures: power-of-two rounding, the mipmap chain
// and its fit to the device's maximum size, the choice of an image's format,
// the Phong highlight cache index and texels.

#include <cstdint>

#include "core/containers/array.h"
#include "render/device/render_interface.h"

namespace RENDER {

// The nearer power of two; the larger one on a tie (3 -> 4, 5 -> 4, 6 -> 8).
int NearestPowerOfTwo(int n);

// A 32-bit picture's texture: the power-of-two size, the chain's level count
// down to 1 x 1, the size after fitting to the maximum (both halved while
// either is above it) and the first chain level copied into the texture.
struct TEXTURE_PLAN {
    int chainWidth = 0, chainHeight = 0, chainLevels = 0;
    int width = 0, height = 0, levels = 0;
    int firstLevel = 0;
};
TEXTURE_PLAN PlanTexture(int width, int height, int maxSize);

// The image format LoadFromBitmap takes from an image's offered formats: the
// first 32-bit one, or the first DXT one when S3TC is usable and the image is
// at least 4 x 4; 0 when none qualifies.
ITF ChooseBitmapFormat(const CORE::ARRAY<ITF>& offered, int width, int height, bool s3tc);

// The cache entry (0..4095) of a Phong highlight of that colour and power.
int PhongCacheIndex(float red, float green, float blue, float power);
// The highlight's intensity (0..1) at row i, column j of the 128 x 128 texture.
float PhongIntensity(int i, int j, float power);

}  // namespace RENDER
