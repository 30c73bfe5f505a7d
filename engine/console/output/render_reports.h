#pragma once

// The console's render reports (render_state, render_caps, render_name).
// The render front-end lies above the console, so it hands the console what
// the reports need through RENDER_INFO_SOURCE, installed while a renderer
// runs; without one the reports say that no renderer is there.

#include "core/text/strings.h"

namespace CONSOLE {

// Renderer switches: as requested by the settings, or as the device can.
struct RENDER_SWITCHES {
    int tripleBuffering = 0;
    int vsync = 0;
    int stencilBuffer = 0;
    int lockableBackBuffer = 0;
    int s3tc = 0;
    int phongAndReflections = 0;
    int glossiness = 0;
    int maxTextureSize = 0;
    int maxTextureUnits = 0;
    float maxAnisotropy = 0;
    int eyeDistanceFog = 0;
    int textureFilter = 0;  // 0..5, requested only
    int maxVertexLights = 0;
    int force16BitTextures = 0;  // requested only
};

struct RENDER_CAPS_REPORT {
    CORE::STRING interfaceName;
    int displayMode = -1;  // -1: window mode
    int alphaBits = 0, redBits = 0, greenBits = 0, blueBits = 0, depthBits = 0, stencilBits = 0;
    RENDER_SWITCHES requested;
    RENDER_SWITCHES device;
    int supportsReflectionsAndLightmaps = 0;
    int supportsGlossMaps = 0;
    int supportsS3TC = 0;
    int supportsQuads = 0;
    float pixelCenterX = 0, pixelCenterY = 0;
    int maxVertexLights = 0;
    int maxTextureSize = 0;
    int maxTextureAspect = 0;
    CORE::STRING vertexColorFormat;  // name of the vertex-buffer colour format
};

class RENDER_INFO_SOURCE {
public:
    virtual ~RENDER_INFO_SOURCE() = default;
    // Name of the current render interface.
    virtual CORE::STRING GetRenderName() = 0;
    virtual void GetCapsReport(RENDER_CAPS_REPORT& out) = 0;
    // Adds the renderer's resources to the count and the video-memory bytes
    // (the front-end sends its resource enumeration event).
    virtual void EnumerateResources(int& count, int& videoMemoryBytes) = 0;
};

// "NEAREST" ... "LINEAR_MIPMAP_LINEAR" for the texture filters 0..5;
// "unknown" for any other value.
const char* TextureFilterName(int filter);

// Installs the source (null: none); answers the previous one.
RENDER_INFO_SOURCE* SetRenderInfoSource(RENDER_INFO_SOURCE* source);

// render_name: the current interface's name, empty without a renderer.
CORE::STRING GetRenderName();
// render_state: "Render resources enumerated" and "(%d resources, %.2fM vmem)".
void PrintRenderState();
// render_caps: the capability report; "render_caps: no render interface"
// without a renderer.
void PrintRenderCaps();

}  // namespace CONSOLE
