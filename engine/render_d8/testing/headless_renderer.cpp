/*
 * Finds the Direct3D 8 renderer in the freshly enumerated list and sets it up for tests, either in
 * a listed display mode or at a chosen headless size. The headless size is shared state that
 * outlives a setup, so a successful SetUpSizedRenderer needs a matching EndSizedRenderer.
 */
#include "render_d8/testing/headless_renderer.h"

#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"

namespace D8_TESTING {

RENDER::D8_INTERFACE* FindD8() {
    RENDER::EnumerateInterfaces();
    for (RENDER::INTERFACE* candidate : RENDER::GetInterfaceList())
        if (auto* found = dynamic_cast<RENDER::D8_INTERFACE*>(candidate))
            return found;
    return nullptr;
}

// Height is not compared, so the first 800-wide 32-bit entry wins.
int ModeIndex(const RENDER::INTERFACE& renderer) {
    for (int i = 0; i < renderer.displayModes.Count(); ++i)
        if (renderer.displayModes[i].width == 800 && renderer.displayModes[i].depth == 32)
            return i;
    return -1;
}

RENDER::D8_INTERFACE* SetUpRenderer() {
    RENDER::D8_INTERFACE* d8 = FindD8();
    const int mode = d8 != nullptr ? ModeIndex(*d8) : -1;
    if (mode < 0)
        return nullptr;
    RENDER::Setup(d8->name, mode, nullptr, RENDER::SETTINGS());
    return d8;
}

RENDER::D8_INTERFACE* SetUpSizedRenderer(int width, int height) {
    if (!D8::CreateGlDirect3D())
        return nullptr;
    D8::SetHeadlessSize(width, height);
    RENDER::D8_INTERFACE* d8 = FindD8();
    if (d8 == nullptr) {
        // The caller gets null and has nothing to end, so the size is reset here.
        D8::SetHeadlessSize(0, 0);
        return nullptr;
    }
    RENDER::Setup(d8->name, -1, nullptr, RENDER::SETTINGS());
    return d8;
}

void EndSizedRenderer() {
    RENDER::Shutdown();
    D8::SetHeadlessSize(0, 0);
}

void FinishDrawing() {
    D8::FinishGl();
}

}  // namespace D8_TESTING
