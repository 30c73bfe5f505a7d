#pragma once

// The Phong highlight textures: 128 x 128 spots of a colour and power, one
// per cache entry (colour in eighths, power in sixths); an entry's texture is
// made once, with the colour and power of its first request, and lives until
// the cache is cleared (every Open and the interface's end).

#include "render/device/render_interface.h"

namespace RENDER {

class PHONG_TEXTURE_CACHE {
public:
    static constexpr int kEntries = 4096;

    GCPTR<TEXTURE> Get(INTERFACE& renderer, float red, float green, float blue, float power);
    void Clear();

private:
    GCPTR<TEXTURE> entries_[kEntries];
};

}  // namespace RENDER
