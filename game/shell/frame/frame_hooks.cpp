/*
 * Keeps one open-scene flag around the renderer's begin, end and present calls, so a repeated
 * Begin or End does nothing. It also holds the frame's picture requests in one shared object and
 * builds the sun flare's matrix.
 */
#include "shell/frame/frame_hooks.h"

#include <cmath>

#include "render/frontend/render_frontend.h"

namespace {

int g_sceneOpen = 0;

VECTOR3 Normalised(const VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Avoids a division by zero. SunFlareMatrix meets this for a vertical sun such as (0, 0, 1),
    // where rows a and c both come out as zero.
    if (length == 0.0f)
        return v;
    return VECTOR3{v.x / length, v.y / length, v.z / length};
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

namespace SCENE_FRAME {

void Begin(const char*) {
    if (g_sceneOpen || RENDER::GetInterface() == nullptr)
        return;
    RENDER::BeginScene();
    RENDER::CLEAR_PARAMS clear;
    clear.clearTarget = 1;
    clear.clearDepth = 1;
    clear.color = 0xFF000000u;
    RENDER::Clear(&clear);
    g_sceneOpen = 1;
}

void End(const char*) {
    if (!g_sceneOpen)
        return;
    // Cleared even when the renderer is gone, so that a later Begin is not blocked by a scene
    // nobody can end.
    g_sceneOpen = 0;
    if (RENDER::GetInterface() != nullptr)
        RENDER::EndScene();
}

int Present() {
    if (g_sceneOpen)
        return g_sceneOpen;
    if (RENDER::GetInterface() != nullptr)
        RENDER::Present();
    return 0;
}

int IsOpen() {
    return g_sceneOpen;
}

}  // namespace SCENE_FRAME

FRAME_REQUESTS& FrameRequests() {
    static FRAME_REQUESTS requests;
    return requests;
}

MATRIX4 SunFlareMatrix(const VECTOR3& s) {
    // Swapping x and y with one sign changed gives a vector at right angles to s. For s = (3, 0,
    // 4), a = (0, -1, 0), b = (0.6, 0, 0.8) and c = (0.8, 0, -0.6).
    const VECTOR3 a = Normalised(VECTOR3{s.y, -s.x, 0.0f});
    const VECTOR3 b = Normalised(s);
    const VECTOR3 c = Cross(b, a);
    MATRIX4 m;
    const float rows[4][4] = {{a.x, a.y, a.z, 0}, {c.x, c.y, c.z, 0}, {b.x, b.y, b.z, 0}, {0, 0, 0, 1}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) m.m[row][column] = rows[row][column];
    return m;
}
