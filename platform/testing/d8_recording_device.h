#pragma once

// The recording back-end of the device layer, for tests and benchmarks: an
// adapter and device held in memory that write every call with its arguments
// to a log ("SetRenderState(7, 1)", "CreateDevice(0, 1, 0x62, 800x600 21 75)").
// Everything the renderer asks of an adapter is configurable, and faults can
// be injected: the probe's queries failing, device creation failing a number
// of times, texture creation running out of video memory, the device lost.
//
//     D8::RECORDING_CONFIG config;
//     config.caps.maxSimultaneousTextures = 1;
//     auto adapter = std::make_unique<D8::RECORDING_DIRECT3D>(config);
//     ... adapter->Log().Contains("Present()") ...

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/d8/d8_device.h"
#include "platform/d8/memory_surface.h"

namespace D8 {

class RECORDING_LOG {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const { return Count(line) > 0; }
    int Count(const std::string& line) const;
    // Lines that start with prefix, in order.
    std::vector<std::string> StartingWith(const std::string& prefix) const;

private:
    std::vector<std::string> lines_;
};

struct RECORDING_CONFIG {
    RECORDING_CONFIG();

    ADAPTER_IDENTIFIER identifier;
    CAPS caps;
    std::vector<DISPLAYMODE> modes;
    DISPLAYMODE desktop{1024, 768, 60, FMT_X8R8G8B8};
    // The client size of a window (the fake has no real one).
    std::uint32_t windowWidth = 800;
    std::uint32_t windowHeight = 600;
    // Formats CheckDeviceFormat accepts for textures, depth buffers (with
    // CheckDepthStencilMatch) and back buffers (CheckDeviceType).
    std::set<std::uint32_t> textureFormats;
    std::set<std::uint32_t> depthFormats;
    std::set<std::uint32_t> backBufferFormats;
    std::uint32_t availableTextureMemory = 64u << 20;

    // Faults.
    RESULT identifierResult = D8_OK;
    RESULT capsResult = D8_OK;
    RESULT enumModesResult = D8_OK;
    RESULT displayModeResult = D8_OK;
    // The next n CreateDevice (and Reset) calls fail with createResult.
    int createFailures = 0;
    RESULT createResult = D8ERR_NOTAVAILABLE;
    int resetFailures = 0;
    // CreateTexture answers D8ERR_OUTOFVIDEOMEMORY.
    bool outOfVideoMemory = false;
    // The next n DrawPrimitive calls answer D8ERR_OUTOFVIDEOMEMORY (the
    // vertex upload found no room).
    int drawMemoryFailures = 0;
    // Present answers D8ERR_DEVICELOST and TestCooperativeLevel
    // D8ERR_DEVICENOTRESET until the device is reset.
    bool deviceLost = false;
    // BeginScene fails.
    bool beginSceneFails = false;
    // CreateVertexShader and CreatePixelShader refuse every program.
    bool refuseShaders = false;
};

class RECORDING_DEVICE;

class RECORDING_DIRECT3D : public DIRECT3D {
public:
    explicit RECORDING_DIRECT3D(const RECORDING_CONFIG& config = RECORDING_CONFIG());
    ~RECORDING_DIRECT3D() override;

    RECORDING_CONFIG& Config() { return config_; }
    RECORDING_LOG& Log() { return log_; }
    // The device made last (null before the first or after its end).
    RECORDING_DEVICE* Device() { return device_; }
    void DeviceGone(RECORDING_DEVICE* device);

    RESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                ADAPTER_IDENTIFIER& identifier) override;
    RESULT GetDeviceCaps(std::uint32_t adapter, DEVTYPE type, CAPS& caps) override;
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter) override;
    RESULT EnumAdapterModes(std::uint32_t adapter, std::uint32_t mode, DISPLAYMODE& out) override;
    RESULT GetAdapterDisplayMode(std::uint32_t adapter, DISPLAYMODE& out) override;
    RESULT CheckDeviceType(std::uint32_t adapter, DEVTYPE type, FORMAT displayFormat, FORMAT backBufferFormat,
                           int windowed) override;
    RESULT CheckDeviceFormat(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat, std::uint32_t usage,
                             RESOURCETYPE resource, FORMAT format) override;
    RESULT CheckDepthStencilMatch(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat,
                                  FORMAT renderTargetFormat, FORMAT depthStencilFormat) override;
    RESULT CreateDevice(std::uint32_t adapter, DEVTYPE type, void* window, std::uint32_t flags,
                        PRESENT_PARAMETERS& parameters, std::unique_ptr<DEVICE>& device) override;
    void GetClientSize(void* window, std::uint32_t& width, std::uint32_t& height) override;

private:
    RECORDING_CONFIG config_;
    RECORDING_LOG log_;
    RECORDING_DEVICE* device_ = nullptr;
};

class RECORDING_DEVICE : public DEVICE {
public:
    RECORDING_DEVICE(RECORDING_DIRECT3D& owner, const PRESENT_PARAMETERS& parameters);
    ~RECORDING_DEVICE() override;

    const PRESENT_PARAMETERS& Parameters() const { return parameters_; }
    MEMORY_SURFACE& BackBuffer() { return *backBuffer_; }
    const VIEWPORT& Viewport() const { return viewport_; }
    BASE_TEXTURE* BoundTexture(std::uint32_t stage) const { return stage < 8 ? textures_[stage] : nullptr; }
    // Values the device holds for states nobody set.
    std::uint32_t renderStates[256] = {};

    RESULT SetRenderState(RENDERSTATE state, std::uint32_t value) override;
    RESULT GetRenderState(RENDERSTATE state, std::uint32_t& value) override;
    RESULT SetTextureStageState(std::uint32_t stage, TEXTURESTAGESTATE type, std::uint32_t value) override;
    RESULT SetTexture(std::uint32_t stage, BASE_TEXTURE* texture) override;
    RESULT SetTransform(TRANSFORMSTATE state, const MATRIX& matrix) override;
    RESULT SetMaterial(const MATERIAL& material) override;
    RESULT SetLight(std::uint32_t index, const LIGHT& light) override;
    RESULT LightEnable(std::uint32_t index, int enable) override;
    RESULT SetViewport(const VIEWPORT& viewport) override;
    RESULT SetStreamSource(std::uint32_t stream, void* buffer, std::uint32_t stride) override;
    // Logs "DrawPrimitive(type, start, count, stride, fvf)".
    RESULT DrawPrimitive(PRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount,
                         const void* vertices, std::uint32_t stride, std::uint32_t fvf) override;
    RESULT Clear(std::uint32_t count, const RECT* rects, std::uint32_t flags, std::uint32_t color, float z,
                 std::uint32_t stencil) override;
    RESULT BeginScene() override;
    RESULT EndScene() override;
    RESULT Present() override;
    RESULT TestCooperativeLevel() override;
    RESULT Reset(PRESENT_PARAMETERS& parameters) override;
    RESULT GetBackBuffer(std::uint32_t index, std::shared_ptr<SURFACE>& surface) override;
    RESULT ReadDepth(const RECT& rect, float* out) override;
    // The depth plane, filled by Clear (the fake draws nothing else).
    std::vector<float>& Depth() { return depth_; }
    RESULT GetDeviceCaps(CAPS& caps) override;
    std::uint32_t GetAvailableTextureMem() override;
    RESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                         FORMAT format, POOL pool, std::shared_ptr<TEXTURE>& texture) override;
    // Logged as "CreateVertexShader(<instructions>) = <handle>",
    // "SetPixelShader(<handle>)", "SetVertexShaderConstant(<first>, <floats>)".
    RESULT CreateVertexShader(const std::uint32_t* declaration, const SHADER_CODE& code,
                              std::uint32_t& handle) override;
    RESULT CreatePixelShader(const SHADER_CODE& code, std::uint32_t& handle) override;
    RESULT DeleteVertexShader(std::uint32_t handle) override;
    RESULT DeletePixelShader(std::uint32_t handle) override;
    RESULT SetVertexShader(std::uint32_t handle) override;
    RESULT SetPixelShader(std::uint32_t handle) override;
    RESULT SetVertexShaderConstant(std::uint32_t first, const float* data, std::uint32_t count) override;
    RESULT SetPixelShaderConstant(std::uint32_t first, const float* data, std::uint32_t count) override;
    // The constants last set (four floats each) and the programs held now.
    const float* VertexConstant(int reg) const { return vertexConstants_[reg]; }
    const float* PixelConstant(int reg) const { return pixelConstants_[reg]; }
    const SHADER_CODE* Program(std::uint32_t handle) const;
    std::uint32_t CurrentPixelShader() const { return pixelShader_; }
    std::size_t LiveShaders() const { return programs_.size(); }

    // Refused like CreateTexture, and for a format the configuration lacks.
    RESULT CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t usage, FORMAT format,
                             POOL pool, std::shared_ptr<CUBE_TEXTURE>& texture) override;

private:
    void MakeBackBuffer();
    RESULT KeepProgram(const char* call, bool accepted, const SHADER_CODE& code, std::uint32_t& handle);
    RESULT SetConstants(const char* call, float (*store)[4], std::uint32_t slots, std::uint32_t first,
                        const float* data, std::uint32_t count);
    void FillDepth(const RECT& rect, float z);

    RECORDING_DIRECT3D& owner_;
    PRESENT_PARAMETERS parameters_;
    std::shared_ptr<MEMORY_SURFACE> backBuffer_;
    std::vector<float> depth_;
    VIEWPORT viewport_;
    BASE_TEXTURE* textures_[8] = {};
    std::map<std::uint32_t, SHADER_CODE> programs_;
    std::uint32_t nextShader_ = 1;
    std::uint32_t pixelShader_ = 0;
    float vertexConstants_[kVertexConstantSlots][4] = {};
    float pixelConstants_[kPixelConstantSlots][4] = {};
};

}  // namespace D8
