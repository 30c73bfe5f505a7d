/*
 * Plays a graphics adapter and its device without hardware, for tests. RECORDING_DIRECT3D answers
 * from its RECORDING_CONFIG and creates RECORDING_DEVICE objects, which write into the same log
 * and read the same configuration through owner_. Calls usually leave their text line before the
 * answer is chosen, so refused calls can be found too. Failures are staged in the configuration,
 * either as counters that run down or as switches and results that persist. Some calls also keep
 * state, such as the back buffer, depth values, shader programs and constants.
 */
#include "platform/testing/d8_recording_device.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace D8 {

namespace {

std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Text(const char* format, ...) {
    // vsnprintf keeps at most 511 characters. A constant upload of 64 registers has 256 values of
    // at least one character with spaces between, which already exceeds that, so the end of its
    // line is missing.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Values separated by spaces, "%g" each.
std::string Floats(const float* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        // "%g" keeps six significant digits and drops trailing zeros, so expected lines must be
        // written that way: 1.0f appears as 1 and 0.1234567f as 0.123457.
        text += Text("%g", values[i]);
    }
    return text;
}

}  // namespace

int RECORDING_LOG::Count(const std::string& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

std::vector<std::string> RECORDING_LOG::StartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    // Matches keep the order of the log. A line shorter than the prefix does not match, and an
    // empty prefix returns the whole log.
    for (const std::string& line : lines_)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// A capable adapter: hardware transform and lighting, windowed rendering,
// 4 texture units, 8 lights, shaders 1.1 / 1.4, every format the renderer asks.
RECORDING_CONFIG::RECORDING_CONFIG() {
    identifier.driver = "recording.drv";
    identifier.description = "Recording adapter";
    identifier.driverVersionHigh = (4u << 16) | 13u;
    identifier.driverVersionLow = (1u << 16) | 2u;
    identifier.vendorId = 0x1234;
    identifier.deviceId = 0x5678;
    caps.caps2 = CAPS2_CANRENDERWINDOWED;
    caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT | DEVCAPS_PUREDEVICE;
    caps.textureCaps = PTEXTURECAPS_ALPHA;
    caps.shadeCaps = PSHADECAPS_COLORGOURAUDRGB | PSHADECAPS_ALPHAGOURAUDBLEND;
    caps.rasterCaps = PRASTERCAPS_ANISOTROPY;
    // CreateTexture checks against both limits and CreateCubeTexture against the width, so
    // changing them also changes which textures can be made.
    caps.maxTextureWidth = 2048;
    caps.maxTextureHeight = 2048;
    caps.maxTextureAspectRatio = 0;
    caps.maxAnisotropy = 8;
    caps.maxSimultaneousTextures = 4;
    caps.maxActiveLights = 8;
    caps.stencilCaps = STENCILCAPS_ALL;
    caps.primitiveMiscCaps = PMISCCAPS_COLORWRITEENABLE;
    caps.vertexShaderVersion = 0xFFFE0101;
    caps.pixelShaderVersion = 0xFFFF0104;
    modes = {{640, 480, 60, FMT_R5G6B5}, {800, 600, 60, FMT_X8R8G8B8}, {1024, 768, 75, FMT_X8R8G8B8}};
    textureFormats = {FMT_A8R8G8B8, FMT_X8R8G8B8, FMT_R5G6B5, FMT_X1R5G5B5, FMT_A1R5G5B5, FMT_A4R4G4B4,
                      FMT_X4R4G4B4, FMT_A8,       FMT_DXT1,   FMT_DXT3,     FMT_DXT5};
    depthFormats = {FMT_D24S8, FMT_D24X8, FMT_D16};
    backBufferFormats = {FMT_A8R8G8B8, FMT_X8R8G8B8, FMT_R5G6B5, FMT_X1R5G5B5, FMT_A1R5G5B5};
}

// ---- adapter ----

RECORDING_DIRECT3D::RECORDING_DIRECT3D(const RECORDING_CONFIG& config) : config_(config) {}

RECORDING_DIRECT3D::~RECORDING_DIRECT3D() = default;

// Called from the device's destructor. The comparison matters when a newer device was created
// before the older one dies: the pointer to the newer one must survive.
void RECORDING_DIRECT3D::DeviceGone(RECORDING_DEVICE* device) {
    if (device_ == device)
        device_ = nullptr;
}

RESULT RECORDING_DIRECT3D::GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                                ADAPTER_IDENTIFIER& identifier) {
    log_.Add(Text("GetAdapterIdentifier(%u, %u)", adapter, flags));
    // On a staged failure the caller's structure keeps its old contents.
    if (!Failed(config_.identifierResult))
        identifier = config_.identifier;
    return config_.identifierResult;
}

RESULT RECORDING_DIRECT3D::GetDeviceCaps(std::uint32_t adapter, DEVTYPE type, CAPS& caps) {
    log_.Add(Text("GetDeviceCaps(%u, %u)", adapter, type));
    if (!Failed(config_.capsResult))
        caps = config_.caps;
    return config_.capsResult;
}

std::uint32_t RECORDING_DIRECT3D::GetAdapterModeCount(std::uint32_t adapter) {
    log_.Add(Text("GetAdapterModeCount(%u)", adapter));
    return static_cast<std::uint32_t>(config_.modes.size());
}

RESULT RECORDING_DIRECT3D::EnumAdapterModes(std::uint32_t adapter, std::uint32_t mode, DISPLAYMODE& out) {
    log_.Add(Text("EnumAdapterModes(%u, %u)", adapter, mode));
    // A staged failure wins over the range check, so even a valid index gets it.
    if (Failed(config_.enumModesResult))
        return config_.enumModesResult;
    if (mode >= config_.modes.size())
        return D8ERR_INVALIDCALL;
    out = config_.modes[mode];
    return D8_OK;
}

RESULT RECORDING_DIRECT3D::GetAdapterDisplayMode(std::uint32_t adapter, DISPLAYMODE& out) {
    log_.Add(Text("GetAdapterDisplayMode(%u)", adapter));
    if (!Failed(config_.displayModeResult))
        out = config_.desktop;
    return config_.displayModeResult;
}

// Only the back buffer format decides; the other arguments are merely logged.
RESULT RECORDING_DIRECT3D::CheckDeviceType(std::uint32_t adapter, DEVTYPE type, FORMAT displayFormat,
                                           FORMAT backBufferFormat, int windowed) {
    log_.Add(Text("CheckDeviceType(%u, %u, %u, %u, %d)", adapter, type, displayFormat, backBufferFormat,
                  windowed));
    return config_.backBufferFormats.count(backBufferFormat) ? D8_OK : D8ERR_NOTAVAILABLE;
}

RESULT RECORDING_DIRECT3D::CheckDeviceFormat(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat,
                                             std::uint32_t usage, RESOURCETYPE resource, FORMAT format) {
    log_.Add(Text("CheckDeviceFormat(%u, %u, %u, %u, %u, %u)", adapter, type, adapterFormat, usage, resource,
                  format));
    // The depth-stencil usage bit chooses the table: by default FMT_D16 is accepted with it and
    // refused without it.
    const std::set<std::uint32_t>& accepted =
        (usage & USAGE_DEPTHSTENCIL) ? config_.depthFormats : config_.textureFormats;
    return accepted.count(format) ? D8_OK : D8ERR_NOTAVAILABLE;
}

RESULT RECORDING_DIRECT3D::CheckDepthStencilMatch(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat,
                                                  FORMAT renderTargetFormat, FORMAT depthStencilFormat) {
    log_.Add(Text("CheckDepthStencilMatch(%u, %u, %u, %u, %u)", adapter, type, adapterFormat,
                  renderTargetFormat, depthStencilFormat));
    return config_.depthFormats.count(depthStencilFormat) ? D8_OK : D8ERR_NOTAVAILABLE;
}

RESULT RECORDING_DIRECT3D::CreateDevice(std::uint32_t adapter, DEVTYPE type, void* window,
                                        std::uint32_t flags, PRESENT_PARAMETERS& parameters,
                                        std::unique_ptr<DEVICE>& device) {
    log_.Add(Text("CreateDevice(%u, %u, 0x%x, %ux%u %u %u)", adapter, type, flags, parameters.backBufferWidth,
                  parameters.backBufferHeight, parameters.backBufferFormat,
                  parameters.autoDepthStencilFormat));
    (void)window;
    // With createFailures at 2, two calls return createResult and leave device untouched, and the
    // third succeeds.
    if (config_.createFailures > 0) {
        --config_.createFailures;
        return config_.createResult;
    }
    auto made = std::make_unique<RECORDING_DEVICE>(*this, parameters);
    // The raw pointer is taken before the move empties made. The caller owns the device, whose
    // destructor logs and resets device_ through the adapter, so the adapter must outlive its
    // devices.
    device_ = made.get();
    device = std::move(made);
    return D8_OK;
}

void RECORDING_DIRECT3D::GetClientSize(void*, std::uint32_t& width, std::uint32_t& height) {
    width = config_.windowWidth;
    height = config_.windowHeight;
}

// ---- device ----

RECORDING_DEVICE::RECORDING_DEVICE(RECORDING_DIRECT3D& owner, const PRESENT_PARAMETERS& parameters)
    : owner_(owner), parameters_(parameters) {
    MakeBackBuffer();
}

RECORDING_DEVICE::~RECORDING_DEVICE() {
    owner_.Log().Add("Release(device)");
    owner_.DeviceGone(this);
}

// Runs at creation and in each successful Reset, so that back buffer, depth values and viewport
// start out with the same size. Depth begins at 1.0 everywhere.
void RECORDING_DEVICE::MakeBackBuffer() {
    const RECORDING_CONFIG& config = owner_.Config();
    std::uint32_t width = parameters_.backBufferWidth, height = parameters_.backBufferHeight;
    // Each zero side takes the window's size on its own: 0x480 in an 800x600 window becomes
    // 800x480. The zeros stay in parameters_, and outside windowed mode they are used as they are.
    if (parameters_.windowed && width == 0)
        width = config.windowWidth;
    if (parameters_.windowed && height == 0)
        height = config.windowHeight;
    backBuffer_ = std::make_shared<MEMORY_SURFACE>(parameters_.backBufferFormat, width, height);
    depth_.assign(static_cast<size_t>(width) * height, 1.0f);
    viewport_ = {0, 0, width, height, 0.0f, 1.0f};
}

RESULT RECORDING_DEVICE::SetRenderState(RENDERSTATE state, std::uint32_t value) {
    owner_.Log().Add(Text("SetRenderState(%u, %u)", state, value));
    // States from 256 up are logged and accepted but not stored; GetRenderState answers 0 for
    // them.
    if (state < 256)
        renderStates[state] = value;
    return D8_OK;
}

RESULT RECORDING_DEVICE::GetRenderState(RENDERSTATE state, std::uint32_t& value) {
    owner_.Log().Add(Text("GetRenderState(%u)", state));
    value = state < 256 ? renderStates[state] : 0;
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetTextureStageState(std::uint32_t stage, TEXTURESTAGESTATE type,
                                              std::uint32_t value) {
    owner_.Log().Add(Text("SetTextureStageState(%u, %u, %u)", stage, type, value));
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetTexture(std::uint32_t stage, BASE_TEXTURE* texture) {
    owner_.Log().Add(Text("SetTexture(%u, %s)", stage, texture ? "texture" : "null"));
    // Stages 0 to 7 remember the texture; a higher one is logged and still answers D8_OK.
    if (stage < 8)
        textures_[stage] = texture;
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetTransform(TRANSFORMSTATE state, const MATRIX& matrix) {
    owner_.Log().Add(Text("SetTransform(%u, %s)", state, Floats(matrix.m, 16).c_str()));
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetMaterial(const MATERIAL& material) {
    // The copy needs MATERIAL to begin with 17 floats without gaps; reordering its members changes
    // the logged line.
    float values[17];
    std::memcpy(values, &material, sizeof values);
    owner_.Log().Add(Text("SetMaterial(%s)", Floats(values, 17).c_str()));
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetLight(std::uint32_t index, const LIGHT& light) {
    float values[25];
    // The copy starts at diffuse because type, logged separately, is not a float. The 25 floats
    // from there on must lie next to each other, so the member order of LIGHT is part of the log
    // format.
    std::memcpy(values, &light.diffuse, sizeof values);
    owner_.Log().Add(Text("SetLight(%u, %u, %s)", index, light.type, Floats(values, 25).c_str()));
    return D8_OK;
}

RESULT RECORDING_DEVICE::LightEnable(std::uint32_t index, int enable) {
    owner_.Log().Add(Text("LightEnable(%u, %d)", index, enable));
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetViewport(const VIEWPORT& viewport) {
    owner_.Log().Add(Text("SetViewport(%u, %u, %u, %u, %g, %g)", viewport.x, viewport.y, viewport.width,
                          viewport.height, viewport.minZ, viewport.maxZ));
    viewport_ = viewport;
    return D8_OK;
}

RESULT RECORDING_DEVICE::DrawPrimitive(PRIMITIVETYPE type, std::uint32_t startVertex,
                                       std::uint32_t primitiveCount, const void*, std::uint32_t stride,
                                       std::uint32_t fvf) {
    owner_.Log().Add(
        Text("DrawPrimitive(%u, %u, %u, %u, 0x%X)", type, startVertex, primitiveCount, stride, fvf));
    // Nothing is drawn and the vertex pointer goes unused. The counter drops with each refused
    // draw, which lets a caller's retry succeed: at 1, the first draw fails and the second passes.
    if (owner_.Config().drawMemoryFailures > 0) {
        --owner_.Config().drawMemoryFailures;
        return D8ERR_OUTOFVIDEOMEMORY;
    }
    return D8_OK;
}

RESULT RECORDING_DEVICE::CreateVertexShader(const std::uint32_t* declaration, const SHADER_CODE& code,
                                            std::uint32_t& handle) {
    return KeepProgram("CreateVertexShader",
                       code.kind == SHADER_KIND::VERTEX && CheckVertexDeclaration(declaration, 16), code,
                       handle);
}

RESULT RECORDING_DEVICE::CreatePixelShader(const SHADER_CODE& code, std::uint32_t& handle) {
    return KeepProgram("CreatePixelShader", code.kind == SHADER_KIND::PIXEL, code, handle);
}

RESULT RECORDING_DEVICE::KeepProgram(const char* call, bool accepted, const SHADER_CODE& code,
                                     std::uint32_t& handle) {
    // A refused program leaves handle unchanged, and its log line says refused in place of a
    // number.
    if (owner_.Config().refuseShaders || !accepted) {
        owner_.Log().Add(Text("%s(%zu) refused", call, code.instructions.size()));
        return D8ERR_INVALIDCALL;
    }
    // Vertex and pixel programs draw from one counter and share one map, so two live programs do
    // not get the same handle. Deleting a program does not turn the counter back.
    handle = nextShader_++;
    programs_[handle] = code;
    owner_.Log().Add(Text("%s(%zu) = %u", call, code.instructions.size(), handle));
    return D8_OK;
}

RESULT RECORDING_DEVICE::DeleteVertexShader(std::uint32_t handle) {
    owner_.Log().Add(Text("DeleteVertexShader(%u)", handle));
    // erase() returns how many entries went, so a second delete of the same handle gives
    // D8ERR_INVALIDCALL.
    return programs_.erase(handle) ? D8_OK : D8ERR_INVALIDCALL;
}

RESULT RECORDING_DEVICE::DeletePixelShader(std::uint32_t handle) {
    owner_.Log().Add(Text("DeletePixelShader(%u)", handle));
    return programs_.erase(handle) ? D8_OK : D8ERR_INVALIDCALL;
}

RESULT RECORDING_DEVICE::SetVertexShader(std::uint32_t handle) {
    owner_.Log().Add(Text("SetVertexShader(%u)", handle));
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetPixelShader(std::uint32_t handle) {
    owner_.Log().Add(Text("SetPixelShader(%u)", handle));
    pixelShader_ = handle;
    return D8_OK;
}

RESULT RECORDING_DEVICE::SetVertexShaderConstant(std::uint32_t first, const float* data,
                                                 std::uint32_t count) {
    return SetConstants("SetVertexShaderConstant", vertexConstants_, kVertexConstantSlots, first, data,
                        count);
}

RESULT RECORDING_DEVICE::SetPixelShaderConstant(std::uint32_t first, const float* data, std::uint32_t count) {
    return SetConstants("SetPixelShaderConstant", pixelConstants_, kPixelConstantSlots, first, data, count);
}

RESULT RECORDING_DEVICE::SetConstants(const char* call, float (*store)[4], std::uint32_t slots,
                                      std::uint32_t first, const float* data, std::uint32_t count) {
    // Subtracting instead of adding avoids wraparound: with 8 slots, first 6 and count 3 compare 3
    // against 2 and are refused, and a huge count cannot wrap to a small sum. A refused call
    // returns before the log line is written.
    if (!data || first > slots || count > slots - first)
        return D8ERR_INVALIDCALL;
    std::memcpy(store[first], data, sizeof(float) * 4 * count);
    owner_.Log().Add(Text("%s(%u, %s)", call, first, Floats(data, static_cast<int>(4 * count)).c_str()));
    return D8_OK;
}

// Null for a handle that is unknown or already deleted. The pointer leads into the stored entry,
// so it must not be used after the program is deleted.
const SHADER_CODE* RECORDING_DEVICE::Program(std::uint32_t handle) const {
    const auto found = programs_.find(handle);
    return found == programs_.end() ? nullptr : &found->second;
}

RESULT RECORDING_DEVICE::SetStreamSource(std::uint32_t stream, void* buffer, std::uint32_t stride) {
    owner_.Log().Add(Text("SetStreamSource(%u, %s, %u)", stream, buffer ? "buffer" : "null", stride));
    return D8_OK;
}

RESULT RECORDING_DEVICE::Clear(std::uint32_t count, const RECT* rects, std::uint32_t flags,
                               std::uint32_t color, float z, std::uint32_t stencil) {
    owner_.Log().Add(Text("Clear(%u, %u, 0x%08X, %g, %u)", count, flags, color, z, stencil));
    // Only the colour target changes; z and stencil reach the log alone, and depth_ keeps its
    // values.
    if (flags & CLEAR_TARGET) {
        // RECT takes edges, not sizes: a viewport at 10, 20 of 100 by 50 becomes 10, 20, 110, 70.
        RECT whole{static_cast<std::int32_t>(viewport_.x), static_cast<std::int32_t>(viewport_.y),
                   static_cast<std::int32_t>(viewport_.x + viewport_.width),
                   static_cast<std::int32_t>(viewport_.y + viewport_.height)};
        // Without rectangles the viewport is filled, also when count is positive but rects is
        // null. Given rectangles are not cut to the viewport here.
        if (count == 0 || !rects)
            backBuffer_->Fill(whole, color);
        for (std::uint32_t i = 0; rects && i < count; ++i) backBuffer_->Fill(rects[i], color);
    }
    return D8_OK;
}

RESULT RECORDING_DEVICE::BeginScene() {
    owner_.Log().Add("BeginScene()");
    return owner_.Config().beginSceneFails ? D8ERR_INVALIDCALL : D8_OK;
}

RESULT RECORDING_DEVICE::EndScene() {
    owner_.Log().Add("EndScene()");
    return D8_OK;
}

RESULT RECORDING_DEVICE::Present() {
    owner_.Log().Add("Present()");
    // While deviceLost is set, Present reports D8ERR_DEVICELOST and TestCooperativeLevel reports
    // D8ERR_DEVICENOTRESET, the sign that a Reset may be tried. A successful Reset ends both.
    return owner_.Config().deviceLost ? D8ERR_DEVICELOST : D8_OK;
}

RESULT RECORDING_DEVICE::TestCooperativeLevel() {
    owner_.Log().Add("TestCooperativeLevel()");
    return owner_.Config().deviceLost ? D8ERR_DEVICENOTRESET : D8_OK;
}

RESULT RECORDING_DEVICE::Reset(PRESENT_PARAMETERS& parameters) {
    owner_.Log().Add(Text("Reset(%ux%u %u %u)", parameters.backBufferWidth, parameters.backBufferHeight,
                          parameters.backBufferFormat, parameters.autoDepthStencilFormat));
    RECORDING_CONFIG& config = owner_.Config();
    // A staged failure returns the same createResult as CreateDevice and comes before anything
    // else changes, so the old back buffer stays and a lost device remains lost.
    if (config.resetFailures > 0) {
        --config.resetFailures;
        return config.createResult;
    }
    config.deviceLost = false;
    parameters_ = parameters;
    MakeBackBuffer();
    return D8_OK;
}

RESULT RECORDING_DEVICE::GetBackBuffer(std::uint32_t index, std::shared_ptr<SURFACE>& surface) {
    owner_.Log().Add(Text("GetBackBuffer(%u)", index));
    // The index is only logged. Shared ownership keeps a surface fetched earlier alive after
    // Reset, though the device then fills a new one.
    surface = backBuffer_;
    return D8_OK;
}

void RECORDING_DEVICE::FillDepth(const RECT& rect, float z) {
    const SURFACE_DESC desc = backBuffer_->GetDesc();
    // The rectangle is cut to the buffer, so parts outside are ignored. Rows lie one after
    // another: in a buffer 640 wide, x 3 and y 2 is element 2 * 640 + 3 = 1283.
    for (std::int32_t y = std::max(rect.top, 0); y < std::min<std::int32_t>(rect.bottom, desc.height); ++y)
        for (std::int32_t x = std::max(rect.left, 0); x < std::min<std::int32_t>(rect.right, desc.width); ++x)
            depth_[static_cast<size_t>(y) * desc.width + static_cast<size_t>(x)] = z;
}

RESULT RECORDING_DEVICE::ReadDepth(const RECT& rect, float* out) {
    owner_.Log().Add(Text("ReadDepth(%d, %d, %d, %d)", rect.left, rect.top, rect.right, rect.bottom));
    const SURFACE_DESC desc = backBuffer_->GetDesc();
    // Unlike FillDepth, this refuses a rectangle that sticks out or is inverted. An empty one
    // inside the buffer passes and writes nothing.
    if (rect.left < 0 || rect.top < 0 || rect.right > static_cast<std::int32_t>(desc.width) ||
        rect.bottom > static_cast<std::int32_t>(desc.height) || rect.left > rect.right ||
        rect.top > rect.bottom)
        return D8ERR_INVALIDCALL;
    // out is filled row by row without gaps and needs room for the whole rectangle: left 2, top 1,
    // right 5, bottom 3 gives 3 * 2 = 6 values.
    for (std::int32_t y = rect.top; y < rect.bottom; ++y)
        for (std::int32_t x = rect.left; x < rect.right; ++x)
            *out++ = depth_[static_cast<size_t>(y) * desc.width + static_cast<size_t>(x)];
    return D8_OK;
}

RESULT RECORDING_DEVICE::GetDeviceCaps(CAPS& caps) {
    owner_.Log().Add("GetDeviceCaps()");
    caps = owner_.Config().caps;
    return D8_OK;
}

std::uint32_t RECORDING_DEVICE::GetAvailableTextureMem() {
    // Not logged, and creating textures does not lower it.
    return owner_.Config().availableTextureMemory;
}

RESULT RECORDING_DEVICE::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                       std::uint32_t usage, FORMAT format, POOL pool,
                                       std::shared_ptr<TEXTURE>& texture) {
    owner_.Log().Add(
        Text("CreateTexture(%u, %u, %u, %u, %u, %u)", width, height, levels, usage, format, pool));
    // A switch, not a counter: creation keeps failing until the configuration changes.
    if (owner_.Config().outOfVideoMemory)
        return D8ERR_OUTOFVIDEOMEMORY;
    // A side equal to the limit is allowed: by default 2048 passes and 2049 does not.
    if (width == 0 || height == 0 || width > owner_.Config().caps.maxTextureWidth ||
        height > owner_.Config().caps.maxTextureHeight)
        return D8ERR_INVALIDCALL;
    texture = std::make_shared<MEMORY_TEXTURE>(format, width, height, levels);
    return D8_OK;
}

RESULT RECORDING_DEVICE::CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                                           FORMAT format, POOL pool, std::shared_ptr<CUBE_TEXTURE>& texture) {
    owner_.Log().Add(Text("CreateCubeTexture(%u, %u, %u, %u, %u)", edge, levels, usage, format, pool));
    if (owner_.Config().outOfVideoMemory)
        return D8ERR_OUTOFVIDEOMEMORY;
    // One edge serves for both sides of the square faces, so the width limit alone is checked; the
    // format must also be in textureFormats.
    if (edge == 0 || edge > owner_.Config().caps.maxTextureWidth ||
        owner_.Config().textureFormats.count(format) == 0)
        return D8ERR_INVALIDCALL;
    texture = std::make_shared<MEMORY_CUBE_TEXTURE>(format, edge, levels);
    return D8_OK;
}

}  // namespace D8
