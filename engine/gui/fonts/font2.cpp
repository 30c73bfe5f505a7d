/*
 * Converts the raw sizes supplied by each concrete font to normalised screen units, reading the
 * pixel scale anew at each call, and holds the switches shared by layout and drawing.
 */
#include "gui/fonts/font2.h"

#include "render/frontend/render_frontend.h"

namespace RENDER_TEXT {

VECTOR3 PixelScale() {
    VECTOR3 scale;
    RENDER::GetPixelScale(scale);
    return scale;
}

// An int, not a bool, because its address is given to the console's BOOL_WRAPPER like those of the
// other int switches.
int& NoOffsetSwitch() {
    static int value = 0;
    return value;
}

bool& CornerSnappedSwitch() {
    static bool value = false;
    return value;
}

float FONT2::GetHeight(float size, std::int32_t fixedSize) {
    return GetRawHeight(size, fixedSize) * PixelScale().y;
}

float FONT2::GetWidthW(float size, const char16_t* text, int length, float aspect, std::int32_t fixedSize) {
    return GetRawWidthW(size, text, length, aspect, fixedSize) * PixelScale().x;
}

float FONT2::GetWidth(float size, const char* text, int length, float aspect, std::int32_t fixedSize) {
    return GetRawWidth(size, text, length, aspect, fixedSize) * PixelScale().x;
}

}  // namespace RENDER_TEXT
