#pragma once

// The two described structures of the Windows fonts: OLOGFONT, a logical
// font (face name, sizes, angles, weight, style flags, character set,
// precisions, quality, family, pitch), and WINDOWS_FONT1, the description
// file that names the file holding the OLOGFONT value. Both are read from
// typed text files and found by their type ids.

#include <cstdint>

#include "base/types/value_wrappers.h"
#include "core/text/strings.h"

inline constexpr std::uint32_t kOlogfontTypeId = 0x9402266;
inline constexpr std::uint32_t kWindowsFont1TypeId = 0x9402267;

struct OLOGFONT {
    enum class WEIGHT : std::int32_t {
        DONTCARE = 0,
        THIN = 100,
        EXTRALIGHT = 200,
        LIGHT = 300,
        NORMAL = 400,
        MEDIUM = 500,
        SEMIBOLD = 600,
        BOLD = 700,
        EXTRABOLD = 800,
        HEAVY = 900
    };
    enum class CHARSET : std::int32_t {
        ANSI = 0,
        DEFAULT = 1,
        SYMBOL = 2,
        MAC = 77,
        SHIFTJIS = 128,
        HANGUL = 129,
        JOHAB = 130,
        GB2312 = 134,
        CHINESEBIG5 = 136,
        GREEK = 161,
        TURKISH = 162,
        VIETNAMESE = 163,
        HEBREW = 177,
        ARABIC = 178,
        BALTIC = 186,
        RUSSIAN = 204,
        THAI = 222,
        EASTEUROPE = 238,
        OEM = 255
    };
    enum class OUT_PRECISION : std::int32_t {
        DEFAULT_PRECIS = 0,
        STRING_PRECIS = 1,
        CHARACTER_PRECIS = 2,
        STROKE_PRECIS = 3,
        TT_PRECIS = 4,
        DEVICE_PRECIS = 5,
        RASTER_PRECIS = 6,
        TT_ONLY_PRECIS = 7,
        OUTLINE_PRECIS = 8
    };
    enum class CLIP_PRECISION : std::int32_t {
        DEFAULT_PRECIS = 0,
        CHARACTER_PRECIS = 1,
        STROKE_PRECIS = 2,
        MASK = 15,
        LH_ANGLES = 16,
        TT_ALWAYS = 32,
        EMBEDDED = 128
    };
    enum class QUALITY : std::int32_t {
        DEFAULT = 0,
        DRAFT = 1,
        PROOF = 2,
        NONANTIALIASED = 3,
        ANTIALIASED = 4
    };
    enum class FAMILY : std::int32_t {
        DONTCARE = 0,
        ROMAN = 16,
        SWISS = 32,
        MODERN = 48,
        SCRIPT = 64,
        DECORATIVE = 80
    };
    enum class PITCH : std::int32_t { DEFAULT = 0, FIXED = 1, VARIABLE = 2 };

    CORE::STRING FaceName;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::int32_t Escapement = 0;
    std::int32_t Orientation = 0;
    WEIGHT Weight = WEIGHT::DONTCARE;
    std::int32_t Italic = 0;
    std::int32_t Underline = 0;
    std::int32_t StrikeOut = 0;
    CHARSET Charset = CHARSET::DEFAULT;
    OUT_PRECISION OutPrecision = OUT_PRECISION::DEFAULT_PRECIS;
    CLIP_PRECISION ClipPrecision = CLIP_PRECISION::DEFAULT_PRECIS;
    QUALITY Quality = QUALITY::DEFAULT;
    FAMILY Family = FAMILY::DONTCARE;
    PITCH Pitch = PITCH::DEFAULT;
};

// The description file of a Windows font: the name of the file with the
// OLOGFONT value, relative to the description's folder.
struct WINDOWS_FONT1 {
    CORE::STRING OLogFont;
};

namespace OTI {

// The value-name tables of the OLOGFONT enumerations, in table order.
extern const VALUE_NAME kWeightNames[];
extern const VALUE_NAME kCharsetNames[];
extern const VALUE_NAME kOutPrecisionNames[];
extern const VALUE_NAME kClipPrecisionNames[];
extern const VALUE_NAME kQualityNames[];
extern const VALUE_NAME kFamilyNames[];
extern const VALUE_NAME kPitchNames[];

}  // namespace OTI
