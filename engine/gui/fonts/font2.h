#pragma once

// The abstract font of every engine text, the text rectangle and the text
// style. Coordinates are normalised screen units: x from -1 (left) to 1
// (right), y from 1 (top) to -1 (bottom), plus a depth.

#include <cstdint>

#include "core/maths/vector.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace RENDER_TEXT {

struct TEXT_RECT {
    float left = 0, top = 0, right = 0, bottom = 0, depth = 0;
};

class FONT2;

// The font part of a style, carried by every laid-out run.
struct FONT_SPEC {
    GCPTR<FONT2> font;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float size = 1.0f;
    float aspect = 0.8f;
    std::int32_t fixedSize = 0;
};

struct TEXT_STYLE : FONT_SPEC {
    std::int32_t horizontal = 0;  // 0 left, 1 centre, 3 right
    std::int32_t vertical = 0;    // 0 top, 1 centre, 3 bottom
    std::int32_t depthTest = 0;
    std::int32_t depthWrite = 0;
    std::int32_t sourceBlend = 5;       // source alpha
    std::int32_t destinationBlend = 6;  // inverse source alpha
    std::int32_t reserved = 2;
    std::int32_t deferred = 1;
    std::int32_t clip = 1;
};

class FONT2 : public REFERENCEABLE {
public:
    // Raw sizes are in the font's own units; lengths count characters and
    // the text may end earlier at a zero character.
    virtual float GetRawHeight(float size, std::int32_t fixedSize) = 0;
    virtual float GetRawWidthW(float size, const char16_t* text, int length, float aspect,
                               std::int32_t fixedSize) = 0;
    virtual float GetRawWidth(float size, const char* text, int length, float aspect,
                              std::int32_t fixedSize) = 0;
    virtual void DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                           const TEXT_RECT& clip) = 0;
    virtual void DrawText(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                          const TEXT_RECT& clip) = 0;
    virtual GCPTR<FONT2> Clone() = 0;
    virtual CORE::STRING GetTypeName() const = 0;

    // The raw sizes in normalised screen units (times the pixel scale).
    float GetHeight(float size, std::int32_t fixedSize);
    float GetWidthW(float size, const char16_t* text, int length, float aspect, std::int32_t fixedSize);
    float GetWidth(float size, const char* text, int length, float aspect, std::int32_t fixedSize);
};

// The render front-end's pixel scale (2 / screen width, 2 / screen height).
VECTOR3 PixelScale();

// Switches shared by the layout and the fonts: origins left unsnapped
// (r_newfonts_nooffset) and the corner already snapped by the layout.
int& NoOffsetSwitch();
bool& CornerSnappedSwitch();

}  // namespace RENDER_TEXT
