#pragma once

// A recording renderer for tests and benchmarks: RENDER::INTERFACE and its
// device resources held in memory, every call written to one program-wide
// call log with its arguments ("EnableFog(1)", "SetAmbientColor(0xFF666666)").
// Name, display modes, capabilities (with the filter list), vertex colour
// format and device light count are configurable, and faults can be
// injected: Open raising, vertex buffers turning invalid (a lost device).
//
//     RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({config});  // answers ENUMERATE_INTERFACES
//     RENDER::EnumerateInterfaces();
//     RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
//     EXPECT_TRUE(RENDER_TESTING::CallLog().Contains("EnableZBuffer(1)"));
//
// Device resources may outlive their renderer, except lights, which keep a
// pointer to the renderer whose device lights they claim.

#include <string>
#include <vector>

#include "core/runtime/events.h"
#include "render/device/render_interface.h"
#include "setup/render_setup.h"

namespace RENDER_TESTING {

// The program-wide record of calls, oldest first.
class CALL_LOG {
public:
    void Add(std::string line) {
        if (recording_)
            lines_.push_back(std::move(line));
    }
    // Off, calls are not written (nor their arguments formatted): a whole
    // program run on this renderer keeps no log nobody reads.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    // Lines that start with prefix, in order.
    std::vector<std::string> StartingWith(const std::string& prefix) const;
    // Index of the first line equal to line at or after from; -1 when none.
    int Find(const std::string& line, int from = 0) const;

private:
    std::vector<std::string> lines_;
    bool recording_ = true;
};
CALL_LOG& CallLog();

struct FAKE_RENDERER_CONFIG {
    CORE::STRING name = "Fake renderer";
    CORE::ARRAY<RENDER::DISPLAY_MODE> modes;
    // Default: every switch, 2048 texels, 4 units, anisotropy 8, 8 vertex
    // lights, filters LINEAR_MIPMAP_LINEAR, LINEAR, NEAREST.
    RENDER::CAPS caps = FullCaps();
    ITF vertexColorFormat = ITF_A8R8G8B8;
    RENDER::PIXEL_FORMAT pixelFormat{8, 8, 8, 8, 24, 8};
    // The back buffer GetFrameBufferInfo describes (when describesFrameBuffer).
    RENDER::FRAMEBUFFER_INFO frameBuffer{640, 480, 640 * 4, ITF_X8R8G8B8};
    bool describesFrameBuffer = true;
    // Open raises CORE::Exception("fake renderer: Open failed").
    bool openRaises = false;
    // The device path of the standard shaders it makes (FAKE_STANDARD_SHADER).
    unsigned supportedStages = 0xFFFF;
    bool glossInAlpha = false;
    // What IsWaterEnabled answers.
    bool waterEnabled = false;
    // What SupportsShaders answers.
    bool supportsShaders = true;

    static RENDER::CAPS FullCaps();
};

class FAKE_RENDERER : public RENDER::INTERFACE {
public:
    explicit FAKE_RENDERER(const FAKE_RENDERER_CONFIG& config = FAKE_RENDERER_CONFIG());
    ~FAKE_RENDERER() override;

    const FAKE_RENDERER_CONFIG& Config() const { return config_; }
    int GetSceneDepth() const { return sceneDepth_; }
    int IsOpen() const { return open_; }
    // Device lights claimed by vertex lights (index -> claimed).
    const std::vector<bool>& DeviceLights() const { return deviceLights_; }
    int ClaimDeviceLight();
    void ReleaseDeviceLight(int index);

    void EnableFog(int on) override;
    void SetWireframe(int on) override;
    void EnableZBuffer(int on) override;
    void EnableSunLight(int on) override;
    void SetClipPlanes(const RENDER::CLIP_PLANES& planes) override;
    int RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) override;
    void RenderParticleSystem(RENDER::PARTICLE_SYSTEM* system) override;
    RENDER::TEXTURE* CreateTexture() override;
    RENDER::BGEOMETRIC* CreateGeometric() override;
    RENDER::SHADER* CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) override;
    RENDER::LIGHT* CreateLight(const RENDER::LIGHT_DESC& desc) override;
    RENDER::PARTICLE_SYSTEM* CreateParticleSystem() override;
    GCPTR<RENDER::VERTEX_BUFFER4> CreateVertexBuffer4(int contentType, const RENDER::VERTEX_FORMAT& format,
                                                      int count, int word, int isStatic) override;
    bool SupportsShaders() override;
    bool IsWaterEnabled() override;
    RENDER::TEXTURE* LoadDDSTexture(const CORE::STRING& fileName) override;
    void SetShaderMatrix(const MATRIX4* matrix) override;
    void SetProjectionMatrix(const MATRIX4* matrix) override;
    void SetViewMatrix(const MATRIX4* matrix) override;
    void SetWorldMatrix(const MATRIX4* matrix) override;
    void SetViewport(const RENDER::VIEWPORT* viewport) override;
    void SetFog(const RENDER::FOG* fog) override;
    void SetSunLight(const RENDER::SUN_LIGHT* sun) override;
    void SetAmbientColor(std::uint32_t color) override;
    void SetRenderTarget(RENDER::TEXTURE* target) override;
    bool ReadFrameBuffer(void* out, int size) override;
    void QueryBuffers(const CORE::ARRAY<RENDER::SCREEN_POINT>& points, CORE::ARRAY<std::uint32_t>& colors,
                      CORE::ARRAY<float>& depths, int readColors, int readDepths) override;
    bool GetFrameBufferInfo(RENDER::FRAMEBUFFER_INFO& info) override;
    std::uint8_t* LockFrameBuffer(RENDER::FRAMEBUFFER_INFO& info) override;
    void UnlockFrameBuffer() override;
    void ScreenRectPixels(int x1, int y1, int x2, int y2, int width, int height, int a, int b) override;
    void BeginScene() override;
    int Clear(const RENDER::CLEAR_PARAMS* params) override;
    void EndScene() override;
    void Present() override;
    RENDER::CAPS* GetCaps(RENDER::CAPS& caps) override;
    RENDER::PIXEL_FORMAT* GetPixelFormat(RENDER::PIXEL_FORMAT& format) override;
    bool SupportsReflectionsAndLightmaps() override;
    bool SupportsGlossMaps() override;
    bool SupportsS3TC() override;
    bool IsTextureFormatSupported(ITF format) override;
    int GetMaxTextureSize() override;
    int GetMaxTextureAspect() override;
    void GetPixelCenterOffset(VECTOR3& offset) override;
    bool SupportsQuads() override;
    int GetMaxVertexLights() override;
    int GetAvailableTextureMemory() override;
    void GetStateStatistics(CORE::STRING& text) override;
    void GetExtraStatistics(CORE::STRING& text) override;
    int Open(int modeIndex, void* window, RENDER::SETTINGS* settings) override;
    void Resize(const RENDER::SCREEN_RECT* rect) override;

private:
    // The engine's standard shader of the class, read from the stream when
    // one is given.
    RENDER::SHADER* CreateStandardShader(const CORE::STRING& className, VFS::ISTREAM* stream);

    FAKE_RENDERER_CONFIG config_;
    int sceneDepth_ = 0;
    int open_ = 0;
    std::vector<bool> deviceLights_;
    std::vector<std::uint8_t> frameBuffer_;
};

// Answers RENDER::ENUMERATE_INTERFACES by making one FAKE_RENDERER per
// configuration, while it exists.
class FAKE_RENDERER_FACTORY : public subscriber2<RENDER::ENUMERATE_INTERFACES> {
public:
    explicit FAKE_RENDERER_FACTORY(std::vector<FAKE_RENDERER_CONFIG> configs)
        : configs_(std::move(configs)) {}
    void OnEvent(RENDER::ENUMERATE_INTERFACES*) override;

private:
    std::vector<FAKE_RENDERER_CONFIG> configs_;
};

// The device is lost: every live fake vertex buffer turns invalid (Lock
// answers null) until it is restored.
void LoseDevice();
// Live fake vertex buffers.
int GetLiveVertexBufferCount();

}  // namespace RENDER_TESTING
