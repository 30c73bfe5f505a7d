#pragma once

// RENDER::D8_INTERFACE: the renderer interface on the device layer of
// platform/d8 (OpenGL 3.3 in the program, a recording device in tests). It
// probes the adapter (Init), opens the device with the chosen mode, depth
// and texture formats (Open), presents and resets, and sends every state
// change through its caches so that unchanged states cost no device call.
//
//     RENDER::D8_INTERFACE* d8 = new RENDER::D8_INTERFACE;  // enters the renderer list
//     if (!d8->Init()) delete d8;                           // adapter refused
//     d8->Open(-1, window, &settings);                       // windowed

#include <cstdint>
#include <memory>

#include "platform/d8/d8_device.h"
#include "render/device/render_interface.h"
#include "render_d8/d8_events.h"

namespace RENDER {

class PHONG_TEXTURE_CACHE;

class D8_INTERFACE : public INTERFACE,
                     public subscriber2<ENGINE_PREPARE_TO_FINALIZATION_EVENT>,
                     public subscriber2<ENGINE_ENUMERATE_RESOURCES_EVENT> {
public:
    static constexpr int kStages = 8;
    static constexpr int kLights = 32;
    static constexpr ITF kFrameBufferFormat = 0x18283848;

    // Takes the adapter from the installed device source (d8_device_source.h).
    D8_INTERFACE();
    ~D8_INTERFACE() override;

    // The adapter probe: 1 when the renderer can be offered.
    int Init();
    // The adapter's word: it can render in a window.
    int CanRenderWindowed() const;
    // "WINDOW_RESIZE", "DEVICE_LOST" or "USER_REQ_RESET".
    void ResetDevice(const CORE::STRING& reason);

    // ---- the caches ----
    void SetRenderStateCached(D8::RENDERSTATE state, std::uint32_t value);
    std::uint32_t GetRenderStateCached(D8::RENDERSTATE state);
    void SetTextureStageStateCached(int stage, D8::TEXTURESTAGESTATE type, std::uint32_t value);
    // The value last sent (0 for a stage or type outside the cache).
    std::uint32_t GetTextureStageStateCached(int stage, D8::TEXTURESTAGESTATE type) const;
    void SetTextureCached(int stage, const std::shared_ptr<D8::BASE_TEXTURE>& texture);
    void SetMaterialCached(const D8::MATERIAL& material);
    void SetTextureMatrixCached(int stage, const D8::MATRIX& matrix);
    void LightEnableCached(int index, int enable);
    int IsLightEnabled(int index) const;
    void SetLightCached(int index, const D8::LIGHT& light);
    // The light last set at an index (a default light outside the cache).
    const D8::LIGHT& GetCachedLight(int index) const;

    // ---- frame buffer in the interface's own form ----
    // width x height ARGB pixels, top row first; 1 x 1 red without a
    // lockable back buffer.
    void ReadFrameBuffer(int& width, int& height, CORE::ARRAY<std::uint32_t>& pixels);
    bool LockBackBuffer(D8::LOCKED_RECT& locked, std::uint32_t flags);
    void UnlockBackBuffer();

    // ---- what tests and the other renderer parts read ----
    D8::DIRECT3D* GetDirect3D() { return direct3D_.get(); }
    D8::DEVICE* GetDevice() { return device_.get(); }
    const D8::PRESENT_PARAMETERS& GetPresentParameters() const { return parameters_; }
    const D8::CAPS& GetDeviceCaps() const { return deviceCaps_; }
    const CAPS& GetCapsRecord() const { return caps_; }
    int GetStencilBits() const { return stencilBits_; }
    D8::FORMAT GetTextureFormat(bool alpha) const { return alpha ? alphaFormat_ : opaqueFormat_; }
    D8::FORMAT GetRenderTargetFormat() const { return renderTargetFormat_; }
    std::uint32_t GetCreationFlags() const { return creationFlags_; }
    int GetVertexLightCount() const { return vertexLights_; }
    float GetFarDistance() const { return farDistance_; }
    int IsWorldNotMirrored() const { return worldNotMirrored_; }
    int GetSceneDepth() const { return sceneDepth_; }
    void MarkFrameTouched() { frameTouched_ = 1; }
    // The Phong highlight textures, emptied by every Open and at the end.
    PHONG_TEXTURE_CACHE& GetPhongTextures() { return *phongTextures_; }
    // Releases the renormalisation cube and, with water enabled, makes it
    // again: 128 x 128 faces of unit vectors encoded as colours.
    void CreateRenormalizeCube();
    // Releases the reflection cube and, with water on, loads it from a DDS
    // cube file; a malformed file is a fatal error naming it. A file that
    // cannot be opened leaves no cube (water draws without reflections) and
    // is written to the debug log.
    void LoadReflectionCube(const CORE::STRING& path);
    // With water enabled: the reflection cube loaded from the reflection
    // map's path and the renormalisation cube made when needed, each only
    // when it is missing (after Open and after a reset).
    void MakeWaterCubes();
    // The same from a DDS file already in memory.
    void LoadReflectionCubeData(const std::uint8_t* file, std::size_t size, const char* name);
    const std::shared_ptr<D8::CUBE_TEXTURE>& GetReflectionCube() const { return reflectionCube_; }
    const std::shared_ptr<D8::CUBE_TEXTURE>& GetRenormalizeCube() const { return renormalizeCube_; }
    const MATRIX4& GetStoredView() const { return view_; }
    const MATRIX4& GetStoredProjection() const { return projection_; }
    const MATRIX4& GetStoredWorld() const { return world_; }
    // Binds an animated texture's current frame to a stage (none when null).
    void SetStageTexture(int stage, TEXTURE_ANIMATION* texture);
    // Binds a texture of this renderer (none when null or another kind).
    void BindStageTexture(int stage, TEXTURE* texture);
    // The lowest device light the "VERTEX" lights may find free (light 0 is
    // the sun).
    int& FirstFreeLight() { return firstFreeLight_; }
    int IsS3TC() const { return s3tc_; }
    const MATRIX4& GetShaderMatrix() const { return shaderMatrix_; }
    std::uint32_t GetPixelShaderVersion() const { return pixelShaderVersion_; }
    std::uint32_t GetVertexShaderVersion() const { return vertexShaderVersion_; }
    std::uint32_t GetVendorId() const { return vendorId_; }
    std::uint32_t GetDeviceId() const { return deviceId_; }

    // ---- RENDER::INTERFACE ----
    void EnableFog(int on) override;
    void SetWireframe(int on) override;
    void EnableZBuffer(int on) override;
    void EnableSunLight(int on) override;
    void SetClipPlanes(const CLIP_PLANES& planes) override;
    int RenderGeometric(BGEOMETRIC* geometric, SHADER* shader) override;
    void RenderParticleSystem(PARTICLE_SYSTEM* system) override;
    TEXTURE* CreateTexture() override;
    BGEOMETRIC* CreateGeometric() override;
    SHADER* CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) override;
    LIGHT* CreateLight(const LIGHT_DESC& desc) override;
    PARTICLE_SYSTEM* CreateParticleSystem() override;
    GCPTR<VERTEX_BUFFER4> CreateVertexBuffer4(int contentType, const VERTEX_FORMAT& format, int count,
                                              int word, int isStatic) override;
    bool SupportsShaders() override;
    bool IsWaterEnabled() override;
    TEXTURE* LoadDDSTexture(const CORE::STRING& fileName) override;
    void SetShaderMatrix(const MATRIX4* matrix) override;
    void SetProjectionMatrix(const MATRIX4* matrix) override;
    void SetViewMatrix(const MATRIX4* matrix) override;
    void SetWorldMatrix(const MATRIX4* matrix) override;
    void SetViewport(const VIEWPORT* viewport) override;
    void SetFog(const FOG* fog) override;
    void SetSunLight(const SUN_LIGHT* sun) override;
    void SetAmbientColor(std::uint32_t color) override;
    void SetRenderTarget(TEXTURE* target) override;
    bool ReadFrameBuffer(void* out, int size) override;
    void QueryBuffers(const CORE::ARRAY<SCREEN_POINT>& points, CORE::ARRAY<std::uint32_t>& colors,
                      CORE::ARRAY<float>& depths, int readColors, int readDepths) override;
    bool GetFrameBufferInfo(FRAMEBUFFER_INFO& info) override;
    std::uint8_t* LockFrameBuffer(FRAMEBUFFER_INFO& info) override;
    void UnlockFrameBuffer() override;
    void FlushDirectAccess() override {}
    void ScreenRectPixels(int, int, int, int, int, int, int, int) override {}
    void BeginScene() override;
    int Clear(const CLEAR_PARAMS* params) override;
    void EndScene() override;
    void Present() override;
    CAPS* GetCaps(CAPS& caps) override;
    PIXEL_FORMAT* GetPixelFormat(PIXEL_FORMAT& format) override;
    bool SupportsReflectionsAndLightmaps() override { return true; }
    bool SupportsGlossMaps() override { return true; }
    bool SupportsS3TC() override { return s3tc_ != 0; }
    bool IsTextureFormatSupported(ITF format) override;
    int GetMaxTextureSize() override { return static_cast<int>(maxTextureSize_); }
    int GetMaxTextureAspect() override;
    bool SupportsQuads() override { return false; }
    int GetMaxVertexLights() override { return vertexLights_ - 1; }
    int GetAvailableTextureMemory() override;
    void GetStateStatistics(CORE::STRING& text) override;
    void GetExtraStatistics(CORE::STRING& text) override { text = CORE::STRING(); }
    int Open(int modeIndex, void* window, SETTINGS* settings) override;
    void Resize(const SCREEN_RECT* rect) override;

    void OnEvent(ENGINE_PREPARE_TO_FINALIZATION_EVENT* event) override;
    void OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT* event) override;

    // True when the adapter takes textures of the format in that mode.
    bool CheckTextureFormat(D8::FORMAT adapterFormat, D8::FORMAT format);

private:
    // Open and reset.
    void ReleaseDeviceObjects();
    void BuildPresentParameters(void* window);
    D8::FORMAT ChooseDepthStencilFormat(D8::FORMAT target);
    int CountVertexLights() const;
    template <class CALL>
    void WithDepthFallback(const char* text, CALL call);
    void CreateDeviceWithFallback();
    void ResetWithFallback();
    void TakeBackBuffer();
    void ChooseTextureFormats();
    void InvalidateCaches();
    void SetDefaultStates();
    void SetDefaultStageStates(int stage);
    void ResendCachedStates();
    void ReapplyFrontEndStates();
    void UnbindStageTextures();
    // Raises RenderException "d8: failed to [call]: error".
    void Check(D8::RESULT result, const char* call) const;
    // Width and height of the render target (texture level 0 or back buffer).
    void GetTargetSize(int& width, int& height) const;
    void ApplyViewport();
    void CopyBackBufferToTexture(D8::TEXTURE& texture);

    std::unique_ptr<D8::DIRECT3D> direct3D_;
    std::unique_ptr<D8::DEVICE> device_;
    std::unique_ptr<PHONG_TEXTURE_CACHE> phongTextures_;
    std::shared_ptr<D8::CUBE_TEXTURE> renormalizeCube_;
    std::shared_ptr<D8::CUBE_TEXTURE> reflectionCube_;
    std::shared_ptr<D8::SURFACE> backBuffer_;
    std::shared_ptr<D8::TEXTURE> renderTarget_;
    void* window_ = nullptr;
    SETTINGS settings_;

    // The base's words this renderer fills.
    int clientWidth_ = 0, clientHeight_ = 0;
    int sceneDepth_ = 0;
    int frameTouched_ = 0;
    int canRenderWindowed_ = 1;
    int pureDevice_ = 0;
    std::uint32_t creationFlags_ = 0;
    int worldNotMirrored_ = 1;
    SUN_LIGHT sun_;
    MATRIX4 view_ = MATRIX4::Identity, projection_ = MATRIX4::Identity, world_ = MATRIX4::Identity,
            inverseView_ = MATRIX4::Identity;
    MATRIX4 shaderMatrix_{{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}}};

    VIEWPORT viewport_;
    float farDistance_ = 666666.0f;
    FOG fog_;
    std::uint32_t deviceId_ = 0, vendorId_ = 0;
    CAPS caps_;

    // Caches.
    std::uint32_t renderStates_[256] = {};
    std::uint8_t renderStateValid_[256] = {};
    std::uint32_t stageStates_[kStages * 32] = {};
    std::uint8_t stageStateValid_[kStages * 32] = {};
    std::shared_ptr<D8::BASE_TEXTURE> stageTextures_[kStages];
    D8::MATERIAL material_;
    D8::MATRIX textureMatrices_[kStages];
    int lightEnabled_[kLights] = {};
    D8::LIGHT lights_[kLights];

    std::uint32_t adapter_ = 0;
    D8::DEVTYPE deviceType_ = D8::DEVTYPE_HAL;
    CORE::ARRAY<D8::DISPLAYMODE> deviceModes_;
    int modeIndex_ = -1;
    std::uint32_t maxTextureSize_ = 0;
    D8::PRESENT_PARAMETERS parameters_;
    D8::CAPS deviceCaps_;
    int stencilBits_ = 0;
    int lockableBackBuffer_ = 0;
    int s3tc_ = 0;
    int alphaOnly_ = 0;
    D8::FORMAT opaqueFormat_ = D8::FMT_UNKNOWN;
    D8::FORMAT alphaFormat_ = D8::FMT_UNKNOWN;
    D8::FORMAT renderTargetFormat_ = D8::FMT_UNKNOWN;
    int force16Bit_ = 0;
    int vertexLights_ = 0;
    std::uint32_t pixelShaderVersion_ = 0;
    std::uint32_t vertexShaderVersion_ = 0;
    int wf16_ = -1;  // "wf16", read on first use
    int firstFreeLight_ = 1;
};

// True when the upper-left 3 x 3 part has a positive determinant.
bool IsNotMirrored(const MATRIX4& matrix);

// Called by the world loader: water allowed and on, or off.
void SetWaterEnabled(bool on);
// The program-wide water flags.
bool IsWaterEnabledFlag();
bool IsWaterAllowed();
bool IsRenormalizationNeeded();
// The reflection map's path: "K_MAPS\Autoreflect.dds" until LoadDDSTexture
// names another.
CORE::STRING& ReflectionMapPath();

}  // namespace RENDER
