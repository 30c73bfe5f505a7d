#include "console/output/render_reports.h"

#include "console/output/console_output.h"

namespace CONSOLE {

namespace {

RENDER_INFO_SOURCE* g_source = nullptr;

const char* Enabled(int flag) {
    return flag != 0 ? "ENABLED" : "DISABLED";
}
const char* Supported(int flag) {
    return flag != 0 ? "SUPPORTED" : "UNSUPPORTED";
}
const char* Truth(int flag) {
    return flag != 0 ? "TRUE" : "FALSE";
}

void PrintSwitches(const RENDER_SWITCHES& want, const RENDER_SWITCHES& can) {
    PrintfInfo("  TripleBuffering:       %s (%s)", Enabled(want.tripleBuffering),
               Supported(can.tripleBuffering));
    PrintfInfo("  VSync:                 %s (%s)", Enabled(want.vsync), Supported(can.vsync));
    PrintfInfo("  StencilBuffer:         %s (%s)", Enabled(want.stencilBuffer), Supported(can.stencilBuffer));
    PrintfInfo("  LockableBackBuffer:    %s (%s)", Enabled(want.lockableBackBuffer),
               Supported(can.lockableBackBuffer));
    PrintfInfo("  S3TC:                  %s (%s)", Enabled(want.s3tc), Supported(can.s3tc));
    PrintfInfo("  Phong & refl:          %s (%s)", Enabled(want.phongAndReflections),
               Supported(can.phongAndReflections));
    PrintfInfo("  Glossiness:            %s (%s)", Enabled(want.glossiness), Supported(can.glossiness));
    PrintfInfo("  MaxTextureSize:        %d (%d)", want.maxTextureSize, can.maxTextureSize);
    PrintfInfo("  MaxTextureUnits:       %d (%d)", want.maxTextureUnits, can.maxTextureUnits);
    PrintfInfo("  MaxTextureAnisotropy:  %.2f (%.2f)", want.maxAnisotropy, can.maxAnisotropy);
    PrintfInfo("  EyeDistanceFogCalc:    %s (%s)", Enabled(want.eyeDistanceFog),
               Supported(can.eyeDistanceFog));
    PrintfInfo("  Texture filter:        %s", TextureFilterName(want.textureFilter));
    PrintfInfo("  MaxActiveVertexLights: %d (%d)", want.maxVertexLights, can.maxVertexLights);
    PrintfInfo("  Force16BitTextures:    %s", Enabled(want.force16BitTextures));
}

}  // namespace

const char* TextureFilterName(int filter) {
    static const char* const names[] = {"NEAREST",
                                        "LINEAR",
                                        "NEAREST_MIPMAP_NEAREST",
                                        "LINEAR_MIPMAP_NEAREST",
                                        "NEAREST_MIPMAP_LINEAR",
                                        "LINEAR_MIPMAP_LINEAR"};
    return filter >= 0 && filter < 6 ? names[filter] : "unknown";
}

RENDER_INFO_SOURCE* SetRenderInfoSource(RENDER_INFO_SOURCE* source) {
    RENDER_INFO_SOURCE* previous = g_source;
    g_source = source;
    return previous;
}

CORE::STRING GetRenderName() {
    return g_source != nullptr ? g_source->GetRenderName() : CORE::STRING();
}

void PrintRenderState() {
    int count = 0;
    int bytes = 0;
    if (g_source != nullptr)
        g_source->EnumerateResources(count, bytes);
    PrintfInfo("Render resources enumerated");
    PrintfInfo("(%d resources, %.2fM vmem)", count, bytes / 1048576.0);
}

void PrintRenderCaps() {
    if (g_source == nullptr) {
        Printf("render_caps: no render interface");
        return;
    }
    RENDER_CAPS_REPORT r;
    g_source->GetCapsReport(r);
    PrintfInfo("Render interface [%s]", r.interfaceName.c_str());
    PrintfInfo("Display mode: %d%s", r.displayMode, r.displayMode == -1 ? " (window mode)" : "");
    PrintfInfo("Pixel format: ARGB=%d+%d+%d+%d Z=%d S=%d", r.alphaBits, r.redBits, r.greenBits, r.blueBits,
               r.depthBits, r.stencilBits);
    PrintSwitches(r.requested, r.device);
    PrintfInfo("Supports refl and lightmaps: %s", Truth(r.supportsReflectionsAndLightmaps));
    PrintfInfo("Supports glossmaps: %s", Truth(r.supportsGlossMaps));
    PrintfInfo("Supports S3TC: %s", Truth(r.supportsS3TC));
    PrintfInfo("Supports QUADs: %s", Truth(r.supportsQuads));
    PrintfInfo("Pixel center offset: (%.2f,%.2f)", r.pixelCenterX, r.pixelCenterY);
    PrintfInfo("Max vertex lights: %d + sun", r.maxVertexLights);
    PrintfInfo("Max texture size: %d", r.maxTextureSize);
    PrintfInfo("Max texture aspect: %d", r.maxTextureAspect);
    PrintfInfo("VB color format: %s", r.vertexColorFormat.c_str());
}

}  // namespace CONSOLE
