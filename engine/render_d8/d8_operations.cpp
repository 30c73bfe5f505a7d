// The operations of RENDER::INTERFACE on the Direct3D 8 device: switches,
// matrices, viewport, fog, sun, scenes, clears, capabilities and the
// creation of device resources.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/output/performance_counters.h"
#include "core/base/debug_output.h"
#include "core/runtime/settings.h"
#include "render/particles/particle_budget.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_names.h"
#include "render_d8/geometry/d8_geometric.h"
#include "render_d8/geometry/d8_particle_system.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_shader_factory.h"
#include "render_d8/shaders/d8_stage_setup.h"
#include "render_d8/textures/d8_texture.h"

namespace RENDER {

namespace {

// Copies the elements bit for bit, so both types must store rows and columns in the same order;
// nothing is transposed.
D8::MATRIX ToDevice(const MATRIX4& matrix) {
    D8::MATRIX out;
    std::memcpy(out.m, matrix.m, sizeof out.m);
    return out;
}

// Codes outside 0 to 2, negative ones included, turn table fog off.
std::uint32_t FogModeToD3D(int mode) {
    switch (mode) {
        case 0:
            return D8::FOG_LINEAR;
        case 1:
            return D8::FOG_EXP;
        case 2:
            return D8::FOG_EXP2;
        default:
            return D8::FOG_NONE;
    }
}

// Expands the upper left 3x3 part along its first row, so translation plays no part. The identity
// gives 1, a scale of (-1, 1, 1) gives -1.
float Determinant3(const MATRIX4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

}  // namespace

// A mirroring transform reverses the winding of triangles, and the sign of the determinant shows
// it. Two mirrored axes cancel out: a scale of (-1, -1, 1) gives 1 and counts as not mirrored. A
// matrix that flattens space gives 0 and returns false.
bool IsNotMirrored(const MATRIX4& matrix) {
    return Determinant3(matrix) > 0.0f;
}

// ---- switches ----

void D8_INTERFACE::EnableFog(int on) {
    SetRenderStateCached(D8::RS_FOGENABLE, static_cast<std::uint32_t>(on));
}

void D8_INTERFACE::SetWireframe(int on) {
    SetRenderStateCached(D8::RS_FILLMODE, on ? D8::FILL_WIREFRAME : D8::FILL_SOLID);
}

void D8_INTERFACE::EnableZBuffer(int on) {
    SetRenderStateCached(D8::RS_ZENABLE, on != 0);
}

void D8_INTERFACE::EnableSunLight(int on) {
    device_->LightEnable(0, on);
}

void D8_INTERFACE::SetClipPlanes(const CLIP_PLANES&) {}

// ---- drawing and resources ----

// The shaders of this renderer draw; without them nothing is drawn.
int D8_INTERFACE::RenderGeometric(BGEOMETRIC* geometric, SHADER* shader) {
    // Direct3D draws only between BeginScene and EndScene, so outside a scene this returns before
    // the timer starts or the frame is marked as touched.
    if (sceneDepth_ <= 0)
        return 0;
    CONSOLE::PERF_SCOPE timer(CONSOLE::GetPerfCounter(CONSOLE::PERF_D8_RENDER_GEOMETRIC));
    frameTouched_ = 1;
    // A null shader also ends up as a null flavour, since dynamic_cast passes null through.
    auto* flavour = dynamic_cast<D8_SHADER_FLAVOUR*>(shader);
    if (!geometric || !flavour)
        return 0;
    return flavour->Render(*geometric);
}

void D8_INTERFACE::RenderParticleSystem(PARTICLE_SYSTEM* system) {
    if (auto* device = dynamic_cast<D8_PARTICLE_SYSTEM*>(system))
        device->Draw();
}

TEXTURE* D8_INTERFACE::CreateTexture() {
    return new D8_TEXTURE(*this);
}

BGEOMETRIC* D8_INTERFACE::CreateGeometric() {
    return new D8_GEOMETRIC(*this);
}

// Lets the subscribers build the shader: a factory that knows className fills event.result, as the
// UNIVERSAL factory does, which leaves an already filled result alone. A name nobody claims
// throws, so the caller does not get null.
SHADER* D8_INTERFACE::CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) {
    D8_SHADER_CREATION_EVENT event;
    event.className = className;
    event.renderer = this;
    event.stream = stream;
    subscriber2<D8_SHADER_CREATION_EVENT>::Send(event);
    if (!event.result)
        OXLIN_THROW(CORE::ClassNotFoundException("D8_RENDER/" + className + ": unknown shader class"));
    return event.result;
}

LIGHT* D8_INTERFACE::CreateLight(const LIGHT_DESC& desc) {
    D8_MAGIC_LIGHT_CREATION_EVENT event;
    event.desc = &desc;
    event.renderer = this;
    subscriber2<D8_MAGIC_LIGHT_CREATION_EVENT>::Send(event);
    if (!event.result)
        OXLIN_THROW(
            CORE::ClassNotFoundException("D8_RENDER/" + desc.lightClass + ": unknown magic light class"));
    return event.result;
}

PARTICLE_SYSTEM* D8_INTERFACE::CreateParticleSystem() {
    return new D8_PARTICLE_SYSTEM(*this);
}

// isStatic is inverted because the helper takes a dynamic flag; a nonzero word becomes its
// write-only flag.
GCPTR<VERTEX_BUFFER4> D8_INTERFACE::CreateVertexBuffer4(int contentType, const VERTEX_FORMAT& format,
                                                        int count, int word, int isStatic) {
    return CreateD8VertexBuffer(*this, contentType, format, count, isStatic == 0, word != 0);
}

// Both versions must lie above 0x100: 0x101 passes, 0x100 does not, and one capable unit alone is
// not enough.
bool D8_INTERFACE::SupportsShaders() {
    return vertexShaderVersion_ > 0x100 && pixelShaderVersion_ > 0x100;
}

bool D8_INTERFACE::IsWaterEnabled() {
    return IsWaterEnabledFlag();
}

// One string shared by all callers and built on the first call; assigning through the reference,
// as LoadDDSTexture does, changes the path for everyone.
CORE::STRING& ReflectionMapPath() {
    static CORE::STRING path("K_MAPS\\Autoreflect.dds");
    return path;
}

// The path becomes the reflection map's and the cube is loaded from it.
TEXTURE* D8_INTERFACE::LoadDDSTexture(const CORE::STRING& fileName) {
    const CORE::STRING path = fileName;  // may be the reflection map's path itself
    ReflectionMapPath() = path;
    LoadReflectionCube(path);
    return nullptr;
}

// ---- matrices ----

void D8_INTERFACE::SetShaderMatrix(const MATRIX4* matrix) {
    shaderMatrix_ = *matrix;
}

void D8_INTERFACE::SetProjectionMatrix(const MATRIX4* matrix) {
    projection_ = *matrix;
    device_->SetTransform(D8::TS_PROJECTION, ToDevice(*matrix));
    const float m33 = matrix->m[2][2];
    const float m43 = matrix->m[3][2];
    // An m33 of 0 would divide by zero in 1 / m33, an m33 of 1 in the last division. Such a matrix
    // leaves farDistance_ and the fog as they were.
    if (std::fabs(m33) < 0.00001f || std::fabs(m33 - 1.0f) < 0.00001f)
        return;
    // -m43 / m33 is the near distance, and near * m33 / (m33 - 1) the far one. For near 1 and far
    // 100, m33 is about 1.0101 and m43 about -1.0101, which gives 1 and then 100.
    farDistance_ = m33 * (m43 * (-1.0f / m33)) / (m33 - 1.0f);
    // Fog start and end were sent as multiples of the old far distance, so active fog has to be
    // sent again.
    if (farDistance_ > 0.0f && GetRenderStateCached(D8::RS_FOGENABLE))
        SetFog(&fog_);
}

void D8_INTERFACE::SetViewMatrix(const MATRIX4* matrix) {
    view_ = *matrix;
    device_->SetTransform(D8::TS_VIEW, ToDevice(*matrix));
    MatrixInverse(inverseView_, *matrix);
}

void D8_INTERFACE::SetWorldMatrix(const MATRIX4* matrix) {
    worldNotMirrored_ = IsNotMirrored(*matrix);
    world_ = *matrix;
    device_->SetTransform(D8::TS_WORLD, ToDevice(*matrix));
}

// ---- viewport, fog, sun, ambient ----

void D8_INTERFACE::GetTargetSize(int& width, int& height) const {
    // Both stay 0 when there is neither a render target nor a back buffer, or when the level query
    // fails. A render target takes precedence.
    width = height = 0;
    D8::SURFACE_DESC desc;
    if (renderTarget_) {
        if (!D8::Failed(renderTarget_->GetLevelDesc(0, desc))) {
            width = static_cast<int>(desc.width);
            height = static_cast<int>(desc.height);
        }
    } else if (backBuffer_) {
        desc = backBuffer_->GetDesc();
        width = static_cast<int>(desc.width);
        height = static_cast<int>(desc.height);
    }
}

// The viewport is stored first, so one set without a device is kept for a later ApplyViewport.
void D8_INTERFACE::SetViewport(const VIEWPORT* viewport) {
    viewport_ = *viewport;
    ApplyViewport();
}

// Maps corners in the range -1 to 1 to pixels of the current target, so the result depends on the
// target's size. On 800x600, x1 0, x2 1, y1 -1 and y2 0 give x 400, y 300, width 400 and height
// 300, the lower right quarter.
void D8_INTERFACE::ApplyViewport() {
    if (!device_)
        return;
    int width = 0, height = 0;
    GetTargetSize(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    D8::VIEWPORT device;
    device.x = static_cast<std::uint32_t>(w * (viewport_.x1 + 1.0f) * 0.5f);
    // Device rows count downwards while viewport y grows upwards, so the top edge comes from y2.
    device.y = static_cast<std::uint32_t>((1.0f - viewport_.y2) * h * 0.5f);
    device.width = static_cast<std::uint32_t>(w * (viewport_.x2 - viewport_.x1) * 0.5f);
    device.height = static_cast<std::uint32_t>(h * (viewport_.y2 - viewport_.y1) * 0.5f);
    device.minZ = viewport_.z1;
    device.maxZ = viewport_.z2;
    device_->SetViewport(device);
}

// start and end are fractions of the far distance: 0.5 with a farDistance_ of 200 is sent as 100.
// The floats travel as raw bits because render states are 32-bit integers. SetProjectionMatrix
// passes fog_ itself, so the first copy may be onto itself.
void D8_INTERFACE::SetFog(const FOG* fog) {
    fog_ = *fog;
    SetRenderStateCached(D8::RS_FOGCOLOR, fog->color);
    SetRenderStateCached(D8::RS_FOGTABLEMODE, FogModeToD3D(fog->mode));
    SetRenderStateCached(D8::RS_FOGSTART, FloatBits(fog->start * farDistance_));
    SetRenderStateCached(D8::RS_FOGEND, FloatBits(fog->end * farDistance_));
    SetRenderStateCached(D8::RS_FOGDENSITY, FloatBits(fog->density));
}

void D8_INTERFACE::SetSunLight(const SUN_LIGHT* sun) {
    sun_ = *sun;
    D8::LIGHT light;
    light.type = D8::LIGHT_DIRECTIONAL;
    light.diffuse = {sun->color.x, sun->color.y, sun->color.z, 1.0f};
    light.direction = {sun->direction.x, sun->direction.y, sun->direction.z};
    SetLightCached(0, light);
}

void D8_INTERFACE::SetAmbientColor(std::uint32_t color) {
    SetRenderStateCached(D8::RS_AMBIENT, color);
}

// ---- scenes ----

void D8_INTERFACE::BeginScene() {
    ParticleBudgetNewFrame();
    // Scenes nest, and only the outermost call opens one on the device. If that fails the count is
    // taken back, so RenderGeometric keeps refusing to draw.
    if (++sceneDepth_ == 1 && D8::Failed(device_->BeginScene())) {
        CORE::DebugBreak();
        --sceneDepth_;
    }
}

// The vertex stream and textures are unbound at inner levels too, so code that goes on drawing
// after an inner EndScene must bind them again.
void D8_INTERFACE::EndScene() {
    device_->SetStreamSource(0, nullptr, 0);
    UnbindStageTextures();
    if (--sceneDepth_ == 0)
        device_->EndScene();
}

int D8_INTERFACE::Clear(const CLEAR_PARAMS* params) {
    frameTouched_ = 1;
    std::uint32_t flags = 0;
    if (params->clearTarget)
        flags |= D8::CLEAR_TARGET;
    if (params->clearDepth)
        flags |= D8::CLEAR_ZBUFFER;
    // Direct3D fails the whole call when asked to clear a stencil buffer that does not exist, so
    // the flag is dropped then.
    if (params->clearStencil && stencilBits_ > 0)
        flags |= D8::CLEAR_STENCIL;
    if (renderTarget_) {
        int width = 0, height = 0;
        GetTargetSize(width, height);
        const D8::RECT rect{0, 0, width, height};
        device_->Clear(1, &rect, flags, params->color, params->depth,
                       static_cast<std::uint32_t>(params->stencil));
    } else {
        device_->Clear(0, nullptr, flags, params->color, params->depth,
                       static_cast<std::uint32_t>(params->stencil));
    }
    return 1;
}

// ---- what the device can do ----

CAPS* D8_INTERFACE::GetCaps(CAPS& caps) {
    caps = caps_;
    return &caps;
}

PIXEL_FORMAT* D8_INTERFACE::GetPixelFormat(PIXEL_FORMAT& format) {
    struct COLOR_BITS {
        D8::FORMAT format;
        int red, green, blue, alpha;
    };
    static const COLOR_BITS colors[] = {
        {D8::FMT_A8R8G8B8, 8, 8, 8, 8}, {D8::FMT_X8R8G8B8, 8, 8, 8, 0}, {D8::FMT_R5G6B5, 5, 6, 5, 0},
        {D8::FMT_X1R5G5B5, 5, 5, 5, 0}, {D8::FMT_A1R5G5B5, 5, 5, 5, 1}, {D8::FMT_A4R4G4B4, 4, 4, 4, 4},
        {D8::FMT_X4R4G4B4, 4, 4, 4, 0},
    };
    struct DEPTH_BITS {
        D8::FORMAT format;
        int stencil, depth;
    };
    static const DEPTH_BITS depths[] = {
        {D8::FMT_D16_LOCKABLE, 0, 16}, {D8::FMT_D16, 0, 16},   {D8::FMT_D32, 0, 32},
        {D8::FMT_D15S1, 1, 15},        {D8::FMT_D24S8, 8, 24}, {D8::FMT_D24X8, 0, 24},
        {D8::FMT_D24X4S4, 4, 24},
    };
    // Starting from zeros makes a format that is missing from the tables report 0 bits.
    format = PIXEL_FORMAT{0, 0, 0, 0, 0, 0};
    for (const COLOR_BITS& bits : colors)
        if (bits.format == parameters_.backBufferFormat) {
            format.redBits = bits.red;
            format.greenBits = bits.green;
            format.blueBits = bits.blue;
            format.alphaBits = bits.alpha;
        }
    for (const DEPTH_BITS& bits : depths)
        if (bits.format == parameters_.autoDepthStencilFormat) {
            format.stencilBits = bits.stencil;
            format.depthBits = bits.depth;
        }
    return &format;
}

bool D8_INTERFACE::IsTextureFormatSupported(ITF format) {
    // A negative wf16_ means the setting has not been read yet; after the first call the stored
    // value is used. With the setting off, the base class decides.
    if (wf16_ < 0)
        wf16_ = CORE::GetBoolSetting("wf16", 0);
    if (!wf16_)
        return INTERFACE::IsTextureFormatSupported(format);
    if (format == ITF_A8)
        return alphaOnly_ != 0;
    return CheckTextureFormat(parameters_.backBufferFormat, ItfToFormat(format));
}

int D8_INTERFACE::GetMaxTextureAspect() {
    // With a reported limit of 0 the answer is maxTextureSize_, the ratio of the longest texture
    // that is one texel high.
    return deviceCaps_.maxTextureAspectRatio ? static_cast<int>(deviceCaps_.maxTextureAspectRatio)
                                             : static_cast<int>(maxTextureSize_);
}

int D8_INTERFACE::GetAvailableTextureMemory() {
    // Clamped to the largest int: 3 GB, 0xC0000000, would otherwise turn negative.
    return device_ ? static_cast<int>(std::min<std::uint32_t>(device_->GetAvailableTextureMem(), 0x7FFFFFFF))
                   : 0;
}

void D8_INTERFACE::GetStateStatistics(CORE::STRING& text) {
    text.Format("RS(%d/%d) TSS(%d/%d) TEX(%d/%d) MAT(%d/%d) TXMX(%d/%d)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace RENDER
