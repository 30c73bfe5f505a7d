/*
 * Converts the raw pixel sizes that a font reports into screen units, using services that can be
 * installed from outside. Each service is tested before its call, so text can be measured before
 * any are set.
 */
#include "gui/font2.h"

namespace RENDER_TEXT {

namespace {

SCREEN_SERVICES g_screen;

}  // namespace

void SetScreenServices(const SCREEN_SERVICES& services) {
    g_screen = services;
}

VECTOR3 GetPixelScale() {
    // The fallback counts 2 units across 640 by 480 pixels: a raw width of 32 gives 32 * 2 / 640 =
    // 0.1.
    VECTOR3 scale{2.0f / 640.0f, 2.0f / 480.0f, 0.0f};
    if (g_screen.getPixelScale)
        g_screen.getPixelScale(scale);
    return scale;
}

VECTOR3 SnapToPixel(const VECTOR3& point) {
    VECTOR3 out = point;
    if (g_screen.screenToPixel)
        g_screen.screenToPixel(out, point);
    return out;
}

int& NoOffsetSwitch() {
    static int value = 0;
    return value;
}

bool& CornerSnappedSwitch() {
    static bool value = false;
    return value;
}

float FONT2::GetHeight(float size, std::int32_t fixedSize) {
    return GetRawHeight(size, fixedSize) * GetPixelScale().y;
}

float FONT2::GetWidthW(float size, const char16_t* text, int length, float aspect, std::int32_t fixedSize) {
    return GetRawWidthW(size, text, length, aspect, fixedSize) * GetPixelScale().x;
}

float FONT2::GetWidth(float size, const char* text, int length, float aspect, std::int32_t fixedSize) {
    return GetRawWidth(size, text, length, aspect, fixedSize) * GetPixelScale().x;
}

}  // namespace RENDER_TEXT
