/*
 * Translates device-layer numbers through constant tables: formats and result codes into Direct3D
 * names for text, and texture formats to and from ITF codes. Each lookup scans its table from the
 * top and returns the first match, so supporting another value takes a new row and no new code. A
 * value without a row still gets an answer: hexadecimal text from the name functions, 0 or
 * FMT_UNKNOWN from the two ITF conversions.
 */
#include "render_d8/d8_names.h"

namespace RENDER {

namespace {

struct NAMED {
    std::uint32_t value;
    const char* name;
};

constexpr NAMED kFormats[] = {
    {D8::FMT_UNKNOWN, "D3DFMT_UNKNOWN"},
    {D8::FMT_R8G8B8, "D3DFMT_R8G8B8"},
    {D8::FMT_A8R8G8B8, "D3DFMT_A8R8G8B8"},
    {D8::FMT_X8R8G8B8, "D3DFMT_X8R8G8B8"},
    {D8::FMT_R5G6B5, "D3DFMT_R5G6B5"},
    {D8::FMT_X1R5G5B5, "D3DFMT_X1R5G5B5"},
    {D8::FMT_A1R5G5B5, "D3DFMT_A1R5G5B5"},
    {D8::FMT_A4R4G4B4, "D3DFMT_A4R4G4B4"},
    {D8::FMT_R3G3B2, "D3DFMT_R3G3B2"},
    {D8::FMT_A8, "D3DFMT_A8"},
    {D8::FMT_A8R3G3B2, "D3DFMT_A8R3G3B2"},
    {D8::FMT_X4R4G4B4, "D3DFMT_X4R4G4B4"},
    {D8::FMT_A2B10G10R10, "D3DFMT_A2B10G10R10"},
    {D8::FMT_G16R16, "D3DFMT_G16R16"},
    {D8::FMT_A8P8, "D3DFMT_A8P8"},
    {D8::FMT_P8, "D3DFMT_P8"},
    {D8::FMT_L8, "D3DFMT_L8"},
    {D8::FMT_A8L8, "D3DFMT_A8L8"},
    {D8::FMT_A4L4, "D3DFMT_A4L4"},
    {D8::FMT_V8U8, "D3DFMT_V8U8"},
    {D8::FMT_L6V5U5, "D3DFMT_L6V5U5"},
    {D8::FMT_X8L8V8U8, "D3DFMT_X8L8V8U8"},
    {D8::FMT_Q8W8V8U8, "D3DFMT_Q8W8V8U8"},
    {D8::FMT_V16U16, "D3DFMT_V16U16"},
    {D8::FMT_W11V11U10, "D3DFMT_W11V11U10"},
    {D8::FMT_A2W10V10U10, "D3DFMT_A2W10V10U10"},
    {D8::FMT_UYVY, "D3DFMT_UYVY"},
    {D8::FMT_YUY2, "D3DFMT_YUY2"},
    {D8::FMT_DXT1, "D3DFMT_DXT1"},
    {D8::FMT_DXT2, "D3DFMT_DXT2"},
    {D8::FMT_DXT3, "D3DFMT_DXT3"},
    {D8::FMT_DXT4, "D3DFMT_DXT4"},
    {D8::FMT_DXT5, "D3DFMT_DXT5"},
    {D8::FMT_D16_LOCKABLE, "D3DFMT_D16_LOCKABLE"},
    {D8::FMT_D32, "D3DFMT_D32"},
    {D8::FMT_D15S1, "D3DFMT_D15S1"},
    {D8::FMT_D24S8, "D3DFMT_D24S8"},
    {D8::FMT_D16, "D3DFMT_D16"},
    {D8::FMT_D24X8, "D3DFMT_D24X8"},
    {D8::FMT_D24X4S4, "D3DFMT_D24X4S4"},
    {D8::FMT_VERTEXDATA, "D3DFMT_VERTEXDATA"},
    {D8::FMT_INDEX16, "D3DFMT_INDEX16"},
    {D8::FMT_INDEX32, "D3DFMT_INDEX32"},
};

// The casts fit the codes to the unsigned field of the shared row type. D3DErrorName casts its
// argument the same way, so codes with the high bit set still compare equal.
constexpr NAMED kErrors[] = {
    {static_cast<std::uint32_t>(D8::D8_OK), "S_OK"},
    {static_cast<std::uint32_t>(D8::D8ERR_OUTOFVIDEOMEMORY), "D3DERR_OUTOFVIDEOMEMORY"},
    {static_cast<std::uint32_t>(D8::D8ERR_DEVICELOST), "D3DERR_DEVICELOST"},
    {static_cast<std::uint32_t>(D8::D8ERR_DEVICENOTRESET), "D3DERR_DEVICENOTRESET"},
    {static_cast<std::uint32_t>(D8::D8ERR_NOTAVAILABLE), "D3DERR_NOTAVAILABLE"},
    {static_cast<std::uint32_t>(D8::D8ERR_INVALIDCALL), "D3DERR_INVALIDCALL"},
    {static_cast<std::uint32_t>(D8::D8ERR_OUTOFMEMORY), "E_OUTOFMEMORY"},
    {static_cast<std::uint32_t>(D8::D8ERR_FAIL), "E_FAIL"},
};

struct ITF_PAIR {
    D8::FORMAT format;
    ITF code;
};

// Searched in both directions, so a repeated format or code would be found only through its first
// row. DXT2 and DXT4 have names in kFormats but no row here, so FormatToItf returns 0 for them.
constexpr ITF_PAIR kItf[] = {
    {D8::FMT_A8R8G8B8, ITF_A8R8G8B8},   {D8::FMT_X8R8G8B8, ITF_X8R8G8B8},
    {D8::FMT_R5G6B5, ITF_R5G6B5},       {D8::FMT_X1R5G5B5, ITF_X1R5G5B5},
    {D8::FMT_A1R5G5B5, ITF_A1R5G5B5},   {D8::FMT_A4R4G4B4, ITF_A4R4G4B4},
    {D8::FMT_X4R4G4B4, ITF_X4R4G4B4},   {D8::FMT_DXT1, S3TC_DXT1_A0R8G8B8},
    {D8::FMT_DXT3, S3TC_DXT3_A8R8G8B8}, {D8::FMT_DXT5, S3TC_DXT5_A8R8G8B8},
};

}  // namespace

CORE::STRING D3DFormatName(D8::FORMAT format) {
    for (const NAMED& named : kFormats)
        if (named.value == format)
            return CORE::STRING(named.name);
    // Padded to eight digits: an unlisted 0x1234 reads "Unknown D3D format: 0x00001234".
    // FMT_UNKNOWN has its own row and doesn't get here.
    CORE::STRING text;
    text.Format("Unknown D3D format: 0x%08X", static_cast<unsigned>(format));
    return text;
}

CORE::STRING D3DErrorName(D8::RESULT result) {
    for (const NAMED& named : kErrors)
        if (named.value == static_cast<std::uint32_t>(result))
            return CORE::STRING(named.name);
    CORE::STRING text;
    text.Format("0x%08X", static_cast<unsigned>(result));
    return text;
}

ITF FormatToItf(D8::FORMAT format) {
    for (const ITF_PAIR& pair : kItf)
        if (pair.format == format)
            return pair.code;
    return 0;
}

D8::FORMAT ItfToFormat(ITF code) {
    for (const ITF_PAIR& pair : kItf)
        if (pair.code == code)
            return pair.format;
    // No row of kItf holds FMT_UNKNOWN, so this result always means the code was not found.
    return D8::FMT_UNKNOWN;
}

}  // namespace RENDER
