#pragma once

// A recording renderer whose back buffer holds a known picture: pixel (x, y)
// has blue x, green y and red x + y (each modulo 256), alpha 0xFF.

#include <cstdint>
#include <cstring>

#include "render/testing/fake_renderer.h"

namespace RENDER_TESTING {

inline std::uint32_t FramePixel(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x & 0xFF) | static_cast<std::uint32_t>(y & 0xFF) << 8 |
           static_cast<std::uint32_t>((x + y) & 0xFF) << 16;
}

inline RENDER_TESTING::FAKE_RENDERER_CONFIG FrameOf(int width, int height) {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.frameBuffer = RENDER::FRAMEBUFFER_INFO{width, height, width * 4, ITF_X8R8G8B8};
    config.describesFrameBuffer = width > 0;
    return config;
}

class FRAME_RENDERER : public RENDER_TESTING::FAKE_RENDERER {
public:
    FRAME_RENDERER(int width, int height) : FAKE_RENDERER(FrameOf(width, height)) {}

    bool ReadFrameBuffer(void* out, int size) override {
        const int width = Config().describesFrameBuffer ? Config().frameBuffer.width : 1;
        const int height = Config().describesFrameBuffer ? Config().frameBuffer.height : 1;
        if (size < width * height * 4)
            return false;
        auto* pixels = static_cast<std::uint32_t*>(out);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[y * width + x] = FramePixel(x, y);
        return true;
    }
};

}  // namespace RENDER_TESTING
