#pragma once

// The device layer under the Direct3D 8 renderer: an adapter object
// (DIRECT3D) that answers identity, capabilities, modes and formats and makes
// devices, and the device (DEVICE) with its states, transforms, lights,
// material, textures, clear, present, reset and the lost-device test, and
// its back buffer (SURFACE). Two back-ends implement it: OpenGL 3.3 core
// (gl_device.h) and a recording fake (testing/d8_recording_device.h, test support).
//
// Objects are shared: a texture or surface lives while someone holds it.
// Every call answers a RESULT as the original device calls do.

#include <cstdint>
#include <memory>

#include "platform/d8/d8_types.h"
#include "platform/d8/shader_assembly.h"

namespace D8 {

class SURFACE {
public:
    virtual ~SURFACE() = default;
    virtual SURFACE_DESC GetDesc() const = 0;
    // Rows top row first; rect null: the whole surface.
    virtual RESULT LockRect(LOCKED_RECT& locked, const RECT* rect, std::uint32_t flags) = 0;
    virtual RESULT UnlockRect() = 0;
};

class BASE_TEXTURE {
public:
    virtual ~BASE_TEXTURE() = default;
    virtual bool IsCube() const { return false; }
};

class TEXTURE : public BASE_TEXTURE {
public:
    virtual std::uint32_t GetLevelCount() const = 0;
    virtual RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const = 0;
    virtual RESULT LockRect(std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                            std::uint32_t flags) = 0;
    virtual RESULT UnlockRect(std::uint32_t level) = 0;
};

// The six faces in Direct3D's order: +X, -X, +Y, -Y, +Z, -Z (GL's cube
// map targets run in the same order). Face rows run top row first.
enum CUBEMAP_FACE : std::uint32_t {
    CUBEMAP_FACE_POSITIVE_X = 0,
    CUBEMAP_FACE_NEGATIVE_X = 1,
    CUBEMAP_FACE_POSITIVE_Y = 2,
    CUBEMAP_FACE_NEGATIVE_Y = 3,
    CUBEMAP_FACE_POSITIVE_Z = 4,
    CUBEMAP_FACE_NEGATIVE_Z = 5,
};

class CUBE_TEXTURE : public BASE_TEXTURE {
public:
    bool IsCube() const override { return true; }
    virtual std::uint32_t GetLevelCount() const = 0;
    virtual RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const = 0;
    virtual RESULT LockRect(CUBEMAP_FACE face, std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                            std::uint32_t flags) = 0;
    virtual RESULT UnlockRect(CUBEMAP_FACE face, std::uint32_t level) = 0;
};

class DEVICE {
public:
    virtual ~DEVICE() = default;

    virtual RESULT SetRenderState(RENDERSTATE state, std::uint32_t value) = 0;
    virtual RESULT GetRenderState(RENDERSTATE state, std::uint32_t& value) = 0;
    virtual RESULT SetTextureStageState(std::uint32_t stage, TEXTURESTAGESTATE type, std::uint32_t value) = 0;
    virtual RESULT SetTexture(std::uint32_t stage, BASE_TEXTURE* texture) = 0;
    virtual RESULT SetTransform(TRANSFORMSTATE state, const MATRIX& matrix) = 0;
    virtual RESULT SetMaterial(const MATERIAL& material) = 0;
    virtual RESULT SetLight(std::uint32_t index, const LIGHT& light) = 0;
    virtual RESULT LightEnable(std::uint32_t index, int enable) = 0;
    virtual RESULT SetViewport(const VIEWPORT& viewport) = 0;
    // Unbinds vertex stream 0 when buffer is null.
    virtual RESULT SetStreamSource(std::uint32_t stream, void* buffer, std::uint32_t stride) = 0;
    // Draws primitiveCount primitives of vertex data held in memory (stride
    // bytes per vertex, laid out as the FVF says), from startVertex on. The
    // renderer's vertex buffers keep their vertices in memory and hand them
    // here; a back-end without a vertex pipeline draws nothing.
    virtual RESULT DrawPrimitive(PRIMITIVETYPE, std::uint32_t, std::uint32_t, const void*, std::uint32_t,
                                 std::uint32_t) {
        return D8_OK;
    }

    // ---- shader programs (read by AssembleShader, shader_assembly.h) ----
    // Handles are never 0; a back-end without programs refuses. The
    // declaration lists the vertex registers the program reads (tokens
    // ending in VSD_END); the registers keep fixed attribute slots, so it
    // is checked, not stored.
    virtual RESULT CreateVertexShader(const std::uint32_t*, const SHADER_CODE&, std::uint32_t&) {
        return D8ERR_NOTAVAILABLE;
    }
    virtual RESULT CreatePixelShader(const SHADER_CODE&, std::uint32_t&) { return D8ERR_NOTAVAILABLE; }
    virtual RESULT DeleteVertexShader(std::uint32_t) { return D8ERR_INVALIDCALL; }
    virtual RESULT DeletePixelShader(std::uint32_t) { return D8ERR_INVALIDCALL; }
    // 0: the fixed-function vertex stage with the draw's FVF.
    virtual RESULT SetVertexShader(std::uint32_t) { return D8_OK; }
    // 0: the fixed-function texture stages.
    virtual RESULT SetPixelShader(std::uint32_t) { return D8_OK; }
    // count vectors of four floats from register first on.
    virtual RESULT SetVertexShaderConstant(std::uint32_t, const float*, std::uint32_t) { return D8_OK; }
    virtual RESULT SetPixelShaderConstant(std::uint32_t, const float*, std::uint32_t) { return D8_OK; }

    // Count 0 / rects null: the whole viewport.
    virtual RESULT Clear(std::uint32_t count, const RECT* rects, std::uint32_t flags, std::uint32_t color,
                         float z, std::uint32_t stencil) = 0;
    virtual RESULT BeginScene() = 0;
    virtual RESULT EndScene() = 0;
    virtual RESULT Present() = 0;
    virtual RESULT TestCooperativeLevel() = 0;
    virtual RESULT Reset(PRESENT_PARAMETERS& parameters) = 0;

    virtual RESULT GetBackBuffer(std::uint32_t index, std::shared_ptr<SURFACE>& surface) = 0;
    // Depth values 0..1 of a rectangle of the depth buffer, rows top row
    // first (width x height floats).
    virtual RESULT ReadDepth(const RECT& rect, float* out) = 0;
    virtual RESULT GetDeviceCaps(CAPS& caps) = 0;
    virtual std::uint32_t GetAvailableTextureMem() = 0;
    virtual RESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                 std::uint32_t usage, FORMAT format, POOL pool,
                                 std::shared_ptr<TEXTURE>& texture) = 0;
    // Levels 0: the full chain. A back-end without cube maps refuses.
    virtual RESULT CreateCubeTexture(std::uint32_t, std::uint32_t, std::uint32_t, FORMAT, POOL,
                                     std::shared_ptr<CUBE_TEXTURE>&) {
        return D8ERR_NOTAVAILABLE;
    }
};

class DIRECT3D {
public:
    virtual ~DIRECT3D() = default;

    virtual RESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                        ADAPTER_IDENTIFIER& identifier) = 0;
    virtual RESULT GetDeviceCaps(std::uint32_t adapter, DEVTYPE type, CAPS& caps) = 0;
    virtual std::uint32_t GetAdapterModeCount(std::uint32_t adapter) = 0;
    virtual RESULT EnumAdapterModes(std::uint32_t adapter, std::uint32_t mode, DISPLAYMODE& out) = 0;
    virtual RESULT GetAdapterDisplayMode(std::uint32_t adapter, DISPLAYMODE& out) = 0;
    virtual RESULT CheckDeviceType(std::uint32_t adapter, DEVTYPE type, FORMAT displayFormat,
                                   FORMAT backBufferFormat, int windowed) = 0;
    virtual RESULT CheckDeviceFormat(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat,
                                     std::uint32_t usage, RESOURCETYPE resource, FORMAT format) = 0;
    virtual RESULT CheckDepthStencilMatch(std::uint32_t adapter, DEVTYPE type, FORMAT adapterFormat,
                                          FORMAT renderTargetFormat, FORMAT depthStencilFormat) = 0;
    virtual RESULT CreateDevice(std::uint32_t adapter, DEVTYPE type, void* window, std::uint32_t flags,
                                PRESENT_PARAMETERS& parameters, std::unique_ptr<DEVICE>& device) = 0;
    // The drawable size of a window (null: the off-screen device's size).
    virtual void GetClientSize(void* window, std::uint32_t& width, std::uint32_t& height) = 0;
};

// Bytes per pixel of an uncompressed colour format (0 for others).
int BytesPerPixel(FORMAT format);
// Bytes of a 4 x 4 block of a compressed format (8 for DXT1, 16 for DXT2 to
// DXT5); 0 for the others.
int BlockBytes(FORMAT format);
// Bytes of a width x height level of the format (blocks for compressed ones).
std::int64_t LevelBytes(FORMAT format, std::uint32_t width, std::uint32_t height);

}  // namespace D8
