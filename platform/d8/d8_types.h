/*
 * Declares the constants and plain records that pass between the renderer and a back-end through
 * the DEVICE and DIRECT3D calls. State values sit in unnamed enums over 32-bit words, so they go
 * into SetRenderState and SetTextureStageState without a cast. The records start from defaults and
 * own nothing they point to. The few functions test a result code or pack vertex declaration
 * tokens. Since the numbers are a shared vocabulary, changing one here changes its meaning for
 * both sides at once.
 */
#pragma once

// Values and records of the device layer. The renderer above speaks in the
// numbering of the classic fixed-function device it was written for (render
// states, texture-stage states, formats, result codes), so the numbers here
// are that device's; the back-ends translate them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace D8 {

using RESULT = std::int32_t;

// Result codes.
constexpr RESULT D8_OK = 0;
// The error codes have their top bit set, so the cast to a signed 32-bit RESULT makes them
// negative; Failed relies on that.
constexpr RESULT D8ERR_OUTOFVIDEOMEMORY = static_cast<RESULT>(0x8876017Cu);
// In Direct3D a lost device cannot be reset yet, while the next code says that it can be reset
// now. A caller polling TestCooperativeLevel has to tell the two apart.
constexpr RESULT D8ERR_DEVICELOST = static_cast<RESULT>(0x88760868u);
constexpr RESULT D8ERR_DEVICENOTRESET = static_cast<RESULT>(0x88760869u);
constexpr RESULT D8ERR_NOTAVAILABLE = static_cast<RESULT>(0x8876086Au);
constexpr RESULT D8ERR_INVALIDCALL = static_cast<RESULT>(0x8876086Cu);
constexpr RESULT D8ERR_OUTOFMEMORY = static_cast<RESULT>(0x8007000Eu);
constexpr RESULT D8ERR_FAIL = static_cast<RESULT>(0x80004005u);

// Tests the sign alone, so zero and positive codes both count as success.
inline bool Failed(RESULT result) {
    return result < 0;
}

// Formats.
enum FORMAT : std::uint32_t {
    FMT_UNKNOWN = 0,
    FMT_R8G8B8 = 20,
    // Names list the channels from the highest bits down: A8R8G8B8 has alpha in bits 24 to 31 and
    // blue in bits 0 to 7, which lie in memory as B, G, R, A on a little-endian machine.
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
    FMT_A4R4G4B4 = 26,
    FMT_R3G3B2 = 27,
    FMT_A8 = 28,
    FMT_A8R3G3B2 = 29,
    FMT_X4R4G4B4 = 30,
    FMT_A2B10G10R10 = 31,
    FMT_G16R16 = 34,
    FMT_A8P8 = 40,
    FMT_P8 = 41,
    FMT_L8 = 50,
    FMT_A8L8 = 51,
    FMT_A4L4 = 52,
    FMT_V8U8 = 60,
    FMT_L6V5U5 = 61,
    FMT_X8L8V8U8 = 62,
    FMT_Q8W8V8U8 = 63,
    FMT_V16U16 = 64,
    FMT_W11V11U10 = 65,
    FMT_A2W10V10U10 = 67,
    FMT_D16_LOCKABLE = 70,
    FMT_D32 = 71,
    FMT_D15S1 = 73,
    FMT_D24S8 = 75,
    FMT_D16 = 80,
    FMT_D24X8 = 77,
    FMT_D24X4S4 = 79,
    FMT_VERTEXDATA = 100,
    FMT_INDEX16 = 101,
    FMT_INDEX32 = 102,
    // Four-character codes hold their first letter in the lowest byte: 0x55 'U', 0x59 'Y', 0x56
    // 'V', 0x59 'Y'. They lie far outside the small numbers above, so the formats cannot index a
    // dense table.
    FMT_UYVY = 0x59565955,  // 'UYVY'
    FMT_YUY2 = 0x32595559,  // 'YUY2'
    FMT_DXT1 = 0x31545844,  // 'DXT1'
    // DXT2 and DXT4 store colour already multiplied by alpha; DXT3 and DXT5 have the same block
    // layouts with plain colour.
    FMT_DXT2 = 0x32545844,
    FMT_DXT3 = 0x33545844,
    FMT_DXT4 = 0x34545844,
    FMT_DXT5 = 0x35545844,
};

enum DEVTYPE : std::uint32_t { DEVTYPE_HAL = 1, DEVTYPE_REF = 2, DEVTYPE_SW = 3 };
enum RESOURCETYPE : std::uint32_t { RTYPE_SURFACE = 1, RTYPE_TEXTURE = 3, RTYPE_CUBETEXTURE = 5 };
// In Direct3D, resources of the default pool must be released before a device reset, while managed
// and system-memory ones survive it.
enum POOL : std::uint32_t { POOL_DEFAULT = 0, POOL_MANAGED = 1, POOL_SYSTEMMEM = 2 };

constexpr std::uint32_t USAGE_RENDERTARGET = 0x1;
constexpr std::uint32_t USAGE_DEPTHSTENCIL = 0x2;

constexpr std::uint32_t CREATE_FPU_PRESERVE = 0x2;
constexpr std::uint32_t CREATE_PUREDEVICE = 0x10;
// Direct3D expects exactly one way of vertex processing among the creation flags; a pure device
// goes together with the hardware one.
constexpr std::uint32_t CREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr std::uint32_t CREATE_HARDWARE_VERTEXPROCESSING = 0x40;

constexpr std::uint32_t CAPS2_CANRENDERWINDOWED = 0x80000;
constexpr std::uint32_t DEVCAPS_SEPARATETEXTUREMEMORIES = 0x4000;
constexpr std::uint32_t DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
constexpr std::uint32_t DEVCAPS_PUREDEVICE = 0x100000;
constexpr std::uint32_t PTEXTURECAPS_ALPHA = 0x4;
constexpr std::uint32_t PTEXTURECAPS_SQUAREONLY = 0x20;
constexpr std::uint32_t PTEXTURECAPS_MIPCUBEMAP = 0x10000;
constexpr std::uint32_t PSHADECAPS_COLORGOURAUDRGB = 0x8;
constexpr std::uint32_t PSHADECAPS_ALPHAGOURAUDBLEND = 0x4000;
constexpr std::uint32_t PRASTERCAPS_MIPMAPLODBIAS = 0x2000;
constexpr std::uint32_t PRASTERCAPS_ANISOTROPY = 0x20000;
constexpr std::uint32_t TEXOPCAPS_MODULATEALPHA_ADDCOLOR = 0x20000;

// The clear flags combine: 0x3 clears colour and depth and leaves the stencil alone.
constexpr std::uint32_t CLEAR_TARGET = 0x1;
constexpr std::uint32_t CLEAR_ZBUFFER = 0x2;
constexpr std::uint32_t CLEAR_STENCIL = 0x4;

constexpr std::uint32_t LOCK_READONLY = 0x10;
constexpr std::uint32_t PRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;
constexpr std::uint32_t SWAPEFFECT_DISCARD = 1;
// A windowed device that waits for the display's refresh when it presents.
constexpr std::uint32_t SWAPEFFECT_COPY_VSYNC = 4;
constexpr std::uint32_t PRESENT_INTERVAL_DEFAULT = 0;
constexpr std::uint32_t PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Render states.
enum RENDERSTATE : std::uint32_t {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,
    RS_SHADEMODE = 9,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_LASTPIXEL = 16,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ZFUNC = 23,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_DITHERENABLE = 26,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_SPECULARENABLE = 29,
    RS_FOGCOLOR = 34,
    RS_FOGTABLEMODE = 35,
    // Start, end and density are floats passed as their bit pattern in the 32-bit value: 1.0 goes
    // in as 0x3F800000, not as 1.
    RS_FOGSTART = 36,
    RS_FOGEND = 37,
    RS_FOGDENSITY = 38,
    RS_ZBIAS = 47,
    RS_RANGEFOGENABLE = 48,
    RS_STENCILENABLE = 52,
    RS_STENCILFAIL = 53,
    RS_STENCILZFAIL = 54,
    RS_STENCILPASS = 55,
    RS_STENCILFUNC = 56,
    RS_STENCILREF = 57,
    RS_STENCILMASK = 58,
    RS_STENCILWRITEMASK = 59,
    RS_TEXTUREFACTOR = 60,
    // The first of eight consecutive states, one for each texture-coordinate set.
    RS_WRAP0 = 128,
    RS_CLIPPING = 136,
    RS_LIGHTING = 137,
    RS_AMBIENT = 139,
    RS_FOGVERTEXMODE = 140,
    RS_COLORVERTEX = 141,
    RS_LOCALVIEWER = 142,
    RS_NORMALIZENORMALS = 143,
    RS_DIFFUSEMATERIALSOURCE = 145,
    RS_SPECULARMATERIALSOURCE = 146,
    RS_AMBIENTMATERIALSOURCE = 147,
    RS_EMISSIVEMATERIALSOURCE = 148,
    RS_VERTEXBLEND = 151,
    RS_CLIPPLANEENABLE = 152,
    RS_MULTISAMPLEANTIALIAS = 161,
    RS_MULTISAMPLEMASK = 162,
    RS_COLORWRITEENABLE = 168,
    RS_BLENDOP = 171,
};

// Texture-stage states.
enum TEXTURESTAGESTATE : std::uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    // The bump matrix entries, the luminance scale and offset and the mipmap bias carry float bits
    // too, like the fog distances.
    TSS_BUMPENVMAT00 = 7,
    TSS_BUMPENVMAT01 = 8,
    TSS_BUMPENVMAT10 = 9,
    TSS_BUMPENVMAT11 = 10,
    // The low 16 bits choose the vertex's coordinate set and the high bits a generation mode:
    // 0x20001 is the camera-space position with set 1.
    TSS_TEXCOORDINDEX = 11,
    TSS_ADDRESSU = 13,
    TSS_ADDRESSV = 14,
    TSS_BORDERCOLOR = 15,
    TSS_MAGFILTER = 16,
    TSS_MINFILTER = 17,
    TSS_MIPFILTER = 18,
    TSS_MIPMAPLODBIAS = 19,
    TSS_MAXMIPLEVEL = 20,
    TSS_MAXANISOTROPY = 21,
    TSS_BUMPENVLSCALE = 22,
    TSS_BUMPENVLOFFSET = 23,
    TSS_TEXTURETRANSFORMFLAGS = 24,
    TSS_ADDRESSW = 25,
};

// Values of the states.
enum : std::uint32_t {
    // The incoming value stands on the left: CMP_LESS passes a pixel whose depth is less than the
    // stored one.
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};
// The value names the winding that is dropped, not the one that is kept.
enum : std::uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum : std::uint32_t { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum : std::uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };
enum : std::uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    // Colour is scaled by the smaller of source alpha and one minus destination alpha; alpha is
    // scaled by 1.
    BLEND_SRCALPHASAT = 11,
};
enum : std::uint32_t {
    BLENDOP_ADD = 1,
    // Subtract is source minus destination and the reverse form destination minus source. Minimum
    // and maximum ignore the blend factors.
    BLENDOP_SUBTRACT = 2,
    BLENDOP_REVSUBTRACT = 3,
    BLENDOP_MIN = 4,
    BLENDOP_MAX = 5,
};
enum : std::uint32_t {
    STENCILOP_KEEP = 1,
    STENCILOP_ZERO = 2,
    STENCILOP_REPLACE = 3,
    // The SAT forms stop at the limits, the plain ones wrap: with 8 stencil bits, 255 goes to 255
    // with INCRSAT and to 0 with INCR.
    STENCILOP_INCRSAT = 4,
    STENCILOP_DECRSAT = 5,
    STENCILOP_INVERT = 6,
    STENCILOP_INCR = 7,
    STENCILOP_DECR = 8,
};
enum : std::uint32_t { FOG_NONE = 0, FOG_EXP = 1, FOG_EXP2 = 2, FOG_LINEAR = 3 };
// Value of the four material-source states: the colour comes from the material and not from the
// vertex.
enum : std::uint32_t { MCS_MATERIAL = 0 };
enum : std::uint32_t {
    // As a stage's colour operation this ends the cascade: that stage and those after it do
    // nothing.
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    // Adds the arguments and takes off 0.5, so an argument of 0.5 changes nothing; ADDSMOOTH is a
    // + b - a * b.
    TOP_ADDSIGNED = 8,
    TOP_ADDSIGNED2X = 9,
    TOP_SUBTRACT = 10,
    TOP_ADDSMOOTH = 11,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14,
    TOP_BLENDTEXTUREALPHAPM = 15,
    TOP_BLENDCURRENTALPHA = 16,
    TOP_PREMODULATE = 17,
    TOP_MODULATEALPHA_ADDCOLOR = 18,
    TOP_MODULATECOLOR_ADDALPHA = 19,
    TOP_MODULATEINVALPHA_ADDCOLOR = 20,
    TOP_MODULATEINVCOLOR_ADDALPHA = 21,
};
enum : std::uint32_t {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4,
    // This and the next are modifiers ORed onto an argument: 0x12 is one minus the texture, 0x22
    // the texture's alpha in all channels.
    TA_COMPLEMENT = 0x10,
    TA_ALPHAREPLICATE = 0x20,
};
// The argument and coordinate value that names nothing: read as a zero
// argument and as no texture-coordinate generation.
constexpr std::uint32_t INVALID_VALUE = 666;
enum : std::uint32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2 };
enum : std::uint32_t { TADDRESS_WRAP = 1, TADDRESS_CLAMP = 3, TADDRESS_BORDER = 4 };
enum : std::uint32_t { TTFF_DISABLE = 0, TTFF_COUNT2 = 2 };
// Texture-coordinate generation, ORed into TEXCOORDINDEX.
constexpr std::uint32_t TSS_TCI_CAMERASPACENORMAL = 0x10000;
// These modes are values of one field and not separate flags: 0x30000 equals the two others ORed
// together, so compare the whole field.
constexpr std::uint32_t TSS_TCI_CAMERASPACEPOSITION = 0x20000;
constexpr std::uint32_t TSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000;
// Stencil capabilities and the colour-write capability.
constexpr std::uint32_t STENCILCAPS_INCRSAT = 0x8;
// Each bit is 1 shifted left by the stencil operation's number less one: DECRSAT is 5, giving
// 0x10, and DECR is 8, giving 0x80.
constexpr std::uint32_t STENCILCAPS_DECRSAT = 0x10;
constexpr std::uint32_t STENCILCAPS_INCR = 0x40;
constexpr std::uint32_t STENCILCAPS_DECR = 0x80;
constexpr std::uint32_t STENCILCAPS_ALL = 0xFF;
constexpr std::uint32_t PMISCCAPS_COLORWRITEENABLE = 0x80;
// Primitive types of DrawPrimitive.
enum PRIMITIVETYPE : std::uint32_t {
    // Draw calls count primitives, not vertices: three primitives take 3 vertices as points, 6 as
    // a line list, 4 as a line strip, 9 as a triangle list and 5 as a strip or fan.
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// Vertex declaration tokens (stream 0 only): VSD_STREAM(0), then one
// VSD_REG(register, type) per input, then VSD_END.
constexpr std::uint32_t VSD_END = 0xFFFFFFFFu;
enum : std::uint32_t { VSDT_FLOAT2 = 1, VSDT_FLOAT3 = 2, VSDT_D3DCOLOR = 4 };
// Marks the stream that the following register tokens read from; VsdStream(0) is 0x10000000.
constexpr std::uint32_t VsdStream(std::uint32_t stream) {
    return 0x10000000u | stream;
}
// Register 3 as FLOAT3 packs to 0x20020003. Nothing is masked, so a register of 0x10000 or more
// would run into the type bits.
constexpr std::uint32_t VsdReg(std::uint32_t reg, std::uint32_t type) {
    return 0x20000000u | (type << 16) | reg;
}

// Transform slots.
enum TRANSFORMSTATE : std::uint32_t { TS_VIEW = 2, TS_PROJECTION = 3, TS_TEXTURE0 = 16, TS_WORLD = 256 };

enum LIGHTTYPE : std::uint32_t { LIGHT_POINT = 1, LIGHT_SPOT = 2, LIGHT_DIRECTIONAL = 3 };

struct COLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};
struct VECTOR {
    float x = 0, y = 0, z = 0;
};

// 104 bytes, as the device takes it.
struct LIGHT {
    // A plain word instead of LIGHTTYPE; it holds one of that enum's values.
    std::uint32_t type = LIGHT_DIRECTIONAL;
    COLORVALUE diffuse;
    COLORVALUE specular;
    COLORVALUE ambient;
    VECTOR position;
    VECTOR direction;
    float range = 0, falloff = 0;
    // Direct3D divides by attenuation0 + attenuation1 * d + attenuation2 * d * d at distance d;
    // directional lights do not use it.
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    // Inner and outer cone angles in radians, used by spot lights only.
    float theta = 0, phi = 0;
};
// 4 bytes of type, 48 of colours, 24 of vectors and seven floats make 104; an added or moved
// member stops the build here.
static_assert(sizeof(LIGHT) == 104 && offsetof(LIGHT, diffuse) == 4);

// 17 floats.
struct MATERIAL {
    COLORVALUE diffuse;
    COLORVALUE ambient;
    COLORVALUE specular;
    COLORVALUE emissive;
    float power = 0;
};
static_assert(sizeof(MATERIAL) == 68);

// A 4 x 4 matrix of row vectors, row by row.
struct MATRIX {
    // Row r, column c is m[r * 4 + c], and with row vectors the translation sits in m[12] to
    // m[14]. The default is all zeros, not the identity.
    float m[16] = {};
};

struct VIEWPORT {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

struct RECT {
    // Right and bottom lie just outside the rectangle, so its width is right - left.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct LOCKED_RECT {
    // Bytes from one row to the next, which may exceed the width times the pixel size; step by it.
    // For block-compressed formats a row is a row of 4 x 4 blocks.
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

struct SURFACE_DESC {
    FORMAT format = FMT_UNKNOWN;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct DISPLAYMODE {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    FORMAT format = FMT_UNKNOWN;
};

// The 13 words of the presentation parameters. The window is the
// platform's window (an SDL window) or null for an off-screen device.
struct PRESENT_PARAMETERS {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    FORMAT backBufferFormat = FMT_UNKNOWN;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t swapEffect = 0;
    // A pointer, so on a 64-bit build the record is larger than 13 times 4 bytes; fill it by
    // member, not as an array of words.
    void* deviceWindow = nullptr;
    std::uint32_t windowed = 0;
    std::uint32_t enableAutoDepthStencil = 0;
    // Matters only when enableAutoDepthStencil is not zero.
    FORMAT autoDepthStencilFormat = FMT_UNKNOWN;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRateInHz = 0;
    std::uint32_t fullScreenPresentationInterval = 0;
};

struct ADAPTER_IDENTIFIER {
    std::string driver;
    std::string description;
    // High and low 32 bits of the driver version.
    std::uint32_t driverVersionHigh = 0;
    std::uint32_t driverVersionLow = 0;
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
};

// The capability words the renderer reads.
struct CAPS {
    // Capability words start at 0, so a feature the back-end does not report reads as absent.
    std::uint32_t caps2 = 0;
    std::uint32_t devCaps = 0;
    std::uint32_t textureCaps = 0;
    std::uint32_t shadeCaps = 0;
    std::uint32_t rasterCaps = 0;
    std::uint32_t textureOpCaps = 0;
    std::uint32_t maxTextureWidth = 0;
    std::uint32_t maxTextureHeight = 0;
    std::uint32_t maxTextureAspectRatio = 0;
    std::uint32_t maxAnisotropy = 0;
    std::uint32_t maxSimultaneousTextures = 0;
    std::uint32_t stencilCaps = 0;
    std::uint32_t primitiveMiscCaps = 0;
    std::uint32_t maxPrimitiveCount = 0xFFFFF;
    // Negative: unlimited (software vertex processing).
    std::int32_t maxActiveLights = 0;
    // 0xFFFE0101 style words; the renderer keeps the low 16 bits.
    std::uint32_t vertexShaderVersion = 0;
    // Major version in the second-lowest byte and minor in the lowest: 0x0104 in the low 16 bits
    // is 1.4.
    std::uint32_t pixelShaderVersion = 0;
};

}  // namespace D8
