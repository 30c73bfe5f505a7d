#pragma once

// Names of device values for messages, and the ITF codes of device formats.

#include "bitmaps/texture_format.h"
#include "core/text/strings.h"
#include "platform/d8/d8_types.h"

namespace RENDER {

// "D3DFMT_R5G6B5"; an unknown value "Unknown D3D format: 0x%08X".
CORE::STRING D3DFormatName(D8::FORMAT format);
// "D3DERR_DEVICELOST", "E_OUTOFMEMORY", ...; an unknown code "0x%08X".
CORE::STRING D3DErrorName(D8::RESULT result);
// The ITF code of a device format (0 for formats without one).
ITF FormatToItf(D8::FORMAT format);
// The device format of an ITF code (FMT_UNKNOWN for codes without one).
D8::FORMAT ItfToFormat(ITF code);

}  // namespace RENDER
