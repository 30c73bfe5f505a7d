#pragma once

// The abstract renderer. Nothing in the program talks to a graphics device
// except through RENDER::INTERFACE and the device resources it makes
// (textures, geometrics, vertex buffers, shaders, lights, particle systems).
// A renderer's interface object enters the front-end's interface list when it
// is made and leaves it when it is destroyed; the front-end keeps one of them
// as the current renderer (render_frontend.h).
//
// The records passed through the interface are in-memory records; only
// VERTEX2D (the 2D vertex) and VERTEX_FORMAT have fixed layouts.

#include <cstddef>
#include <cstdint>

#include "bitmaps/texture_format.h"
#include "console/output/draw_interface.h"
#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/frontend/render_frontend_events.h"
#include "render/shaders/render_pass.h"
#include "setup/render_settings.h"

class TEXTURE_ANIMATION;

namespace BITMAPIO {
class ONE_FRAME3;
}  // namespace BITMAPIO

namespace VFS {
class ISTREAM;
}  // namespace VFS

namespace RENDER {

// ---- records ----------------------------------------------------------------

struct CLEAR_PARAMS {
    int clearDepth = 0;
    int clearTarget = 0;
    int clearStencil = 0;  // honoured only with a stencil buffer
    std::uint32_t color = 0;
    float depth = 1.0f;
    int stencil = 0;
};

// Two corners in normalised screen coordinates (-1..1, y upwards) with depths
// 0..1: (x1, y1, z1) and (x2, y2, z2).
struct VIEWPORT {
    float x1 = -1, y1 = -1, z1 = 0;
    float x2 = 1, y2 = 1, z2 = 1;
};

struct FOG {
    std::uint32_t color = 0xFFFFFFFFu;
    float start = 6666.0f;
    float end = 66666.0f;
    float density = 1.0f;
    int mode = 0;
};

// The sun: a directional light on device light 0.
struct SUN_LIGHT {
    VECTOR3 direction{666.0f, 666.0f, 666.0f};
    VECTOR3 color{1.0f, 1.0f, 1.0f};
};

// Bit counts of the back buffer.
struct PIXEL_FORMAT {
    int alphaBits = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
};

struct FRAMEBUFFER_INFO {
    int width = -666;
    int height = -666;
    int pitch = -666;  // bytes per row
    ITF format = ITF_X8R8G8B8;
};

// What GetDirectAccessPointer describes: the rectangle, the row pitch and the
// pixel format.
struct DIRECT_ACCESS_INFO {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    ITF format = 0;
};

// One user clip plane: a x + b y + c z + d = 0.
struct CLIP_PLANE {
    float a = 0, b = 0, c = 0, d = 0;
};
using CLIP_PLANES = CORE::ARRAY<CLIP_PLANE>;

// The screen rectangle in pixels (left, top, right, bottom).
using SCREEN_RECT = CONSOLE::SCREEN_RECT;

// A point of the screen for QueryBuffers, in pixels.
struct SCREEN_POINT {
    float x = 0;
    float y = 0;
};

// The 40-byte vertex layout of mesh records and vertex buffers: byte 0 the
// stride, then groups of three bytes {present, offset, type code} for the
// attributes after the position (blend 0-4 at 1, 4, 7, 10, 13; normal 16;
// colours 19, 22; texture coordinates 25, 28, 31, 34; extra vector 37).
struct VERTEX_FORMAT {
    static constexpr int kColor0 = 19;
    static constexpr int kTexture0 = 25;

    std::uint8_t bytes[40] = {};

    int GetStride() const { return bytes[0]; }
    void SetGroup(int offset, int attributeOffset, int typeCode) {
        bytes[offset] = 1;
        bytes[offset + 1] = static_cast<std::uint8_t>(attributeOffset);
        bytes[offset + 2] = static_cast<std::uint8_t>(typeCode);
    }
};
static_assert(sizeof(VERTEX_FORMAT) == 40);

// One draw from a shared vertex buffer: primitive kind (PRIMITIVE_KIND), first
// vertex, vertex count (0 ends the list). 12 bytes in mesh records.
struct VERTEX_SEGMENT {
    std::int32_t contentType = 0;
    std::int32_t firstVertex = 0;
    std::int32_t vertexCount = 0;
};
static_assert(sizeof(VERTEX_SEGMENT) == 12);

// A 2D vertex: position in normalised screen coordinates, an ARGB colour (as
// the caller writes it; the front-end converts it to device order) and
// texture coordinates.
struct VERTEX2D {
    float x = 0, y = 0, z = 0;
    std::uint32_t color = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(VERTEX2D) == 24);
static_assert(offsetof(VERTEX2D, x) == 0);
static_assert(offsetof(VERTEX2D, color) == 12);
static_assert(offsetof(VERTEX2D, u) == 16);

// The vertex format of VERTEX2D: stride 24, colour 0 at 12 (DWORD), texture
// coordinates 0 at 16 (two floats).
VERTEX_FORMAT MakeVertex2DFormat();

// Primitive kinds of a vertex buffer.
enum PRIMITIVE_KIND : int {
    PRIMITIVE_TRIANGLE_LIST = 1,
    PRIMITIVE_TRIANGLE_STRIP = 2,
    PRIMITIVE_LINE_LIST = 3,
    PRIMITIVE_LINE_STRIP = 4,
    PRIMITIVE_POINT_LIST = 5,
    PRIMITIVE_TRIANGLE_FAN = 7,
};

// What a renderer makes a device light from. Made without a record: colour
// (1, 1, 1), second colour (0, 0, 0), size 6.666, cone angles 0.666 and 0.999.
struct LIGHT_DESC {
    int type = 0;  // 0 point, 1 directional, 2 spot
    int secondSwitch = 0;
    int attenuation = 0;
    int reserved[2] = {0, 0};
    CORE::STRING lightClass;  // "VERTEX", "SUNSPECULAR"
    VECTOR3 color{1.0f, 1.0f, 1.0f};
    VECTOR3 secondColor{0.0f, 0.0f, 0.0f};
    float size = 6.666f;
    float coneAngle1 = 0.666f;
    float coneAngle2 = 0.999f;
};

// What a shader tells the lights about the surface being drawn.
struct SURFACE_INFO {
    VECTOR3 specular{0.0f, 0.0f, 0.0f};
    float power = 1.0f;
    int twoSided = 0;
    // The surface's main texture animation (the shader keeps it); may be null.
    const TEXTURE_ANIMATION* texture = nullptr;
    int lighting = 1;
};

// ---- device resources -------------------------------------------------------

// A device texture. Loaders set hasAlpha (the source has alpha bits) and
// hasColor (cleared by the alpha-only texture path). It counts itself into
// ENGINE_ENUMERATE_RESOURCES_EVENT: one texture, GetDeviceSize bytes.
class TEXTURE : public REFERENCEABLE, public subscriber2<ENGINE_ENUMERATE_RESOURCES_EVENT> {
public:
    int hasAlpha = 0;
    int hasColor = 1;

    // Loads a zero-filled width x height texture of 32-bit pixels through
    // Load32. Sizes below 1 or beyond an int byte count load nothing.
    virtual void LoadEmpty(int width, int height);
    // Loads an image frame in the format it offers.
    virtual void LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) = 0;
    // Loads width x height pixels of the given format (mip: build mipmaps).
    virtual void Load(ITF format, const void* pixels, int width, int height, int mip) = 0;
    // Loads 32-bit pixels as A8R8G8B8 when hasAlpha is set, else X8R8G8B8.
    virtual void Load32(const std::uint32_t* pixels, int width, int height);
    // Replaces the width x height rectangle at (x, y) of a texture loaded
    // with one level of this format, rows of pixels pitch bytes apart.
    // False, with nothing changed, when the texture cannot take it (nothing
    // loaded, another format or size, mipmaps, a rectangle outside it):
    // the caller loads the whole texture instead. Default: false.
    virtual bool LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height);
    // Optional loaders: a cube map or a normal map from a frame (default:
    // the frame is only released) or from pixels (default: nothing).
    virtual void LoadCubeMap(const GCPTR<BITMAPIO::ONE_FRAME3>& frame);
    virtual void LoadCubeMap(ITF format, const void* pixels, int width, int height, int mip);
    virtual void LoadNormalMap(const GCPTR<BITMAPIO::ONE_FRAME3>& frame);
    virtual void LoadNormalMap(ITF format, const void* pixels, int width, int height, int mip);
    // The device texture's format (0 when the renderer keeps none).
    virtual ITF GetFormat() const = 0;
    // Bytes held on the device, 0 when not loaded.
    virtual int GetDeviceSize() const = 0;

    void OnEvent(ENGINE_ENUMERATE_RESOURCES_EVENT* event) override;
};

class VERTEX_BUFFER4 : public REFERENCEABLE {
public:
    virtual const VERTEX_FORMAT& GetFormat() const = 0;
    // Vertices the buffer holds.
    virtual int GetCapacity() const = 0;
    // Makes the device data again after a loss.
    virtual void Restore() = 0;
    // The size the backlog accounts.
    virtual int GetSize() const = 0;
    virtual void* LockAll() = 0;
    virtual void UnlockAll() = 0;
    // The whole buffer; discard lets a dynamic buffer drop its contents.
    virtual void* Lock(int discard) = 0;
    virtual void Unlock() = 0;
    virtual void SetPrimitiveKind(int kind) = 0;
    // Vertices to draw.
    virtual void SetCount(int count) = 0;
    virtual bool IsValid() const = 0;
};
using VERTEX_BUFFER_LIST = CORE::ARRAY<GCPTR<VERTEX_BUFFER4>>;

// What a device geometric says about itself: a non-empty storage name when
// its vertex data live in a shared, named vertex store.
struct GEOMETRIC_DESCRIPTION {
    CORE::STRING storageName;
    // The vertex layout, the shared buffer (found through the storage name
    // when null) and the draws from it, for geometrics of a shared store.
    VERTEX_FORMAT format;
    GCPTR<VERTEX_BUFFER4> sharedBuffer;
    CORE::ARRAY<VERTEX_SEGMENT> segments;
};

// The in-memory geometry of an old mesh group that a device geometric takes
// whole (geometry_backlog.h).
struct DEPRECATED_GEOMETRY;

// A device geometric: a set of vertex buffers drawn together.
class BGEOMETRIC : public REFERENCEABLE {
public:
    // True when the device data cannot be dropped: nothing could reload them.
    virtual bool MustKeep() const = 0;
    // Drops the device buffers, keeps the object.
    virtual void ReleaseBuffer() = 0;
    // Makes the device buffers current again before drawing; answers them.
    virtual const VERTEX_BUFFER_LIST* AcquireBuffer() = 0;
    virtual const VERTEX_BUFFER_LIST& GetVertexBuffers() const = 0;
    virtual const GEOMETRIC_DESCRIPTION& GetDescription() const = 0;
    // A new vertex buffer of this geometric (word: 1 at every call).
    virtual GCPTR<VERTEX_BUFFER4> CreateVertexBuffer(int contentType, const VERTEX_FORMAT& format, int count,
                                                     int word, int isStatic) = 0;
    virtual BGEOMETRIC* Clone() const = 0;
    // Replaces the description (geometry backlogs of shared stores); ignored
    // by geometrics that keep none.
    virtual void SetDescription(const GEOMETRIC_DESCRIPTION&) {}
    // Takes in-memory geometry to draw from (flag 1: from a mesh record);
    // ignored by geometrics that cannot draw it.
    virtual void LoadDeprecatedGeometry(const DEPRECATED_GEOMETRY&, int) {}
};

// A shader: how a geometric's surfaces are drawn. The five base words are the
// distance flag, the intersection flag, a word and two header words.
class SHADER : public REFERENCEABLE {
public:
    int distanceFlag = 0;
    int intersectionFlag = 1;
    int word = 0;
    int header[2] = {0, 0};

    virtual void GetSurfaceInfo(SURFACE_INFO& info) const = 0;
    // The key of the shader's main texture, or empty.
    virtual void GetTextureName(CORE::STRING& name) const = 0;
    virtual bool IsTransparent() const = 0;
    virtual SHADER* Clone() const = 0;
};

// Colours of the UNIVERSAL shader: three RGBA colours and two floats.
struct UNIVERSAL_COLOR_BLOCK {
    float colors[3][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    float values[2] = {0.0f, 1.0f};
};

// Options of a shader, word by word: depth write, depth compare (1 never ...
// 8 always), stencil enable, stencil compare, stencil fail / depth-fail /
// pass operations (1 keep ... 8 decrement), stencil reference, stencil mask,
// stencil write mask, cull (0 none, 1 back, 2 front), lighting.
struct SHADER_OPTIONS {
    int depthWrite = 1;
    int depthCompare = 4;
    int stencilEnable = 0;
    int stencilCompare = 8;
    int stencilFail = 1;
    int stencilDepthFail = 1;
    int stencilPass = 1;
    int stencilReference = 0;
    std::uint32_t stencilMask = 0xFFFFFFFFu;
    std::uint32_t stencilWriteMask = 0xFFFFFFFFu;
    int cull = 1;
    int lighting = 1;
};

class SHADER_STANDARD;

// The UNIVERSAL shader: a colour block, an options block and a pass list that
// its owner rewrites and then announces (flag 1 from a material build, 0 from
// 2D drawing); the renderer reads them when it draws, the passes in order.
class SHADER_UNIVERSAL : public SHADER {
public:
    UNIVERSAL_COLOR_BLOCK colorBlock;
    SHADER_OPTIONS options;
    PASS_LIST passes;

    virtual void OnColorBlockChanged(const UNIVERSAL_COLOR_BLOCK& block, int flag) = 0;
    virtual void OnOptionsChanged(const SHADER_OPTIONS& options, int flag) = 0;
    virtual void OnPassesChanged(const PASS_LIST&, int) {}

    // Transparent when the first pass blends into what is drawn (its
    // destination blend is not "zero").
    bool IsTransparent() const override;

    // Rewrites colours, options and passes from a standard shader: depth
    // write when opaque, culling unless two-sided, one pass with map 1's
    // texture, unblended when opaque.
    void SetFromStandard(const SHADER_STANDARD& standard);
};

// A device light. The active light list writes its transform and scaled
// range when it registers the light.
class LIGHT : public REFERENCEABLE {
public:
    LIGHT_DESC desc;
    MATRIX4 transform = MATRIX4::Identity;
    float scaledRange = 0.0f;

    virtual LIGHT* Clone() const = 0;
    // Right after registration: a vertex light claims a free device light.
    virtual void Place() = 0;
    // For every drawn mesh group.
    virtual void Apply(const SURFACE_INFO& surface, const VECTOR3& center, float radius) = 0;
    // A vertex light switches its device light off and gives it back.
    virtual void SwitchOff() = 0;
};

// A device particle system (particle_system.h).
class PARTICLE_SYSTEM;

// ---- the renderer -----------------------------------------------------------

class INTERFACE {
public:
    using DISPLAY_MODE = RENDER::DISPLAY_MODE;

    // Full-screen modes the renderer offers; the front-end's mode index
    // selects one (-1: window mode).
    CORE::ARRAY<DISPLAY_MODE> displayModes;
    // Compared exactly by the front-end.
    CORE::STRING name;
    // The device's vertex colour order: ITF_A8R8G8B8 means ARGB words as the
    // engine writes them; anything else means red and blue are exchanged.
    ITF vertexColorFormat = ITF_A8R8G8B8;
    // Filled by BeginDirectAccess; lockedBase is null when not locked.
    FRAMEBUFFER_INFO lockInfo;
    std::uint8_t* lockedBase = nullptr;

    // Enters the front-end's interface list.
    INTERFACE();
    INTERFACE(const INTERFACE&) = delete;
    INTERFACE& operator=(const INTERFACE&) = delete;
    // Leaves the interface list.
    virtual ~INTERFACE();

    virtual void EnableFog(int on) = 0;
    virtual void SetWireframe(int on) = 0;
    virtual void EnableZBuffer(int on) = 0;
    virtual void EnableSunLight(int on) = 0;
    virtual void SetClipPlanes(const CLIP_PLANES& planes) = 0;
    virtual int RenderGeometric(BGEOMETRIC* geometric, SHADER* shader) = 0;
    virtual void RenderParticleSystem(PARTICLE_SYSTEM* system) = 0;

    // Empty device resources (reference count not yet raised).
    virtual TEXTURE* CreateTexture() = 0;
    virtual BGEOMETRIC* CreateGeometric() = 0;
    // A shader by class name ("UNIVERSAL", "STANDARD", "STANDARD10",
    // "STANDARD11", "TERRAIN_BLEND_STANDARD11",
    // "TERRAIN_FILTERBLEND_STANDARD11", "PODLO"), reading its record from the
    // stream when one is given. Another name raises CORE::ClassNotFoundException.
    virtual SHADER* CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) = 0;
    // A light of the class the description names; an unknown class raises
    // CORE::ClassNotFoundException.
    virtual LIGHT* CreateLight(const LIGHT_DESC& desc) = 0;
    virtual PARTICLE_SYSTEM* CreateParticleSystem() = 0;
    virtual GCPTR<VERTEX_BUFFER4> CreateVertexBuffer4(int contentType, const VERTEX_FORMAT& format, int count,
                                                      int word, int isStatic) = 0;

    virtual bool SupportsShaders() = 0;
    virtual bool IsWaterEnabled() = 0;
    virtual TEXTURE* LoadDDSTexture(const CORE::STRING& fileName) = 0;

    virtual void SetShaderMatrix(const MATRIX4* matrix) = 0;
    virtual void SetProjectionMatrix(const MATRIX4* matrix) = 0;
    virtual void SetViewMatrix(const MATRIX4* matrix) = 0;
    virtual void SetWorldMatrix(const MATRIX4* matrix) = 0;
    virtual void SetViewport(const VIEWPORT* viewport) = 0;
    virtual void SetFog(const FOG* fog) = 0;
    virtual void SetSunLight(const SUN_LIGHT* sun) = 0;
    virtual void SetAmbientColor(std::uint32_t color) = 0;
    // Null: the back buffer.
    virtual void SetRenderTarget(TEXTURE* target) = 0;

    // Copies the frame buffer into memory; false when it cannot.
    virtual bool ReadFrameBuffer(void* out, int size) = 0;
    // Reads back colour and depth at screen points.
    virtual void QueryBuffers(const CORE::ARRAY<SCREEN_POINT>& points, CORE::ARRAY<std::uint32_t>& colors,
                              CORE::ARRAY<float>& depths, int readColors, int readDepths) = 0;
    // True when the back buffer is described.
    virtual bool GetFrameBufferInfo(FRAMEBUFFER_INFO& info) = 0;
    // Direct pixel access when the back buffer is lockable; null otherwise.
    virtual std::uint8_t* LockFrameBuffer(FRAMEBUFFER_INFO& info) = 0;
    virtual void UnlockFrameBuffer() = 0;

    // Locks the frame buffer and keeps its description; true when locked.
    virtual bool BeginDirectAccess(FRAMEBUFFER_INFO& info);
    // The address of pixel (x, y) while locked, with the rectangle described
    // in out; null when not locked or when the rectangle leaves the buffer.
    virtual std::uint8_t* GetDirectAccessPointer(int x, int y, int width, int height,
                                                 DIRECT_ACCESS_INFO& out);
    virtual void FlushDirectAccess() {}
    virtual void EndDirectAccess();
    // Maps normalised corners and size to pixels with the front-end's pixel
    // scale and calls ScreenRectPixels.
    virtual void ScreenRectNormalized(const VECTOR3& corner1, const VECTOR3& corner2, const VECTOR3& size,
                                      int a, int b);
    virtual void ScreenRectPixels(int, int, int, int, int, int, int, int) {}

    virtual void BeginScene() = 0;
    virtual int Clear(const CLEAR_PARAMS* params) = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;

    virtual CAPS* GetCaps(CAPS& caps) = 0;
    virtual PIXEL_FORMAT* GetPixelFormat(PIXEL_FORMAT& format) = 0;
    virtual bool SupportsReflectionsAndLightmaps() = 0;
    virtual bool SupportsGlossMaps() = 0;
    virtual bool SupportsS3TC() = 0;
    // A8R8G8B8 and X8R8G8B8 always; the three DXT forms when SupportsS3TC.
    virtual bool IsTextureFormatSupported(ITF format);
    virtual int GetMaxTextureSize() = 0;
    virtual int GetMaxTextureAspect() = 0;
    // (-0.5, -0.5, 0).
    virtual void GetPixelCenterOffset(VECTOR3& offset);
    virtual bool SupportsQuads() { return false; }
    // Vertex lights besides the sun.
    virtual int GetMaxVertexLights() = 0;
    virtual int GetAvailableTextureMemory() = 0;
    virtual void GetStateStatistics(CORE::STRING& text) = 0;
    virtual void GetExtraStatistics(CORE::STRING& text) = 0;

    // Creates the device; failures are raised as exceptions.
    virtual int Open(int modeIndex, void* window, SETTINGS* settings) = 0;
    // Adapts to a new window size.
    virtual void Resize(const SCREEN_RECT* rect) = 0;
};

}  // namespace RENDER
