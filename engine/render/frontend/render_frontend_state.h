#pragma once

// The front-end's stored state, shared by its source files (not for users of
// the front-end: they read it through render_frontend.h).

#include "render/frontend/render_frontend.h"

namespace RENDER {

struct FRONTEND_STATE {
    INTERFACE* current = nullptr;
    int modeIndex = -1;
    SCREEN_RECT screen{-666, -666, 666, 666};
    VECTOR3 pixelScale{0.0f, 0.0f, 1.0f};
    int pixelScaleValid = 0;
    PIXEL_FORMAT pixelFormat;
    CAPS caps;
    ITF vertexColorFormat = ITF_A8R8G8B8;
    int swapRedBlue = 0;

    int fog = 0;
    int wireframe = 0;
    int zBuffer = 0;
    int sunLight = 0;
    MATRIX4 projection = MATRIX4::Identity;
    MATRIX4 view = MATRIX4::Identity;
    MATRIX4 world = MATRIX4::Identity;
    VIEWPORT viewport;
    FOG fogParams;
    SUN_LIGHT sun;
    std::uint32_t ambient = 0xFF666666u;
    TEXTURE* renderTarget = nullptr;
    CLIP_PLANES clipPlanes;

    TEXTURE_SIZE_CALLBACK textureSizeCallback = nullptr;
    int beginCount = 0;
    int endCount = 0;
    STATISTICS statistics;
    int frameCounters[2] = {0, 0};
};

FRONTEND_STATE& State();

// Recomputes the pixel scale when it is not valid.
void UpdatePixelScale();
// Sends FRAMEBUFFERFORMAT_CHANGED when the renderer describes its back buffer.
void AnnounceFrameBufferFormat();
// Every state through its wrapper, so the renderer receives all of them.
void ResetState();

}  // namespace RENDER
