/*
 * Selects, opens, resizes and destroys the renderer, with all shared data in one FRONTEND_STATE
 * object. Setup narrows the candidate list to the chosen renderer, opens it and then publishes its
 * formats, name flags and pixel scale before announcing that it is ready. Shutdown sends its
 * finalization events first and deletes the renderers afterwards. Code that changes the screen
 * rectangle must also clear pixelScaleValid, or the old scale stays in use.
 */
#include "render/frontend/render_frontend.h"

#include "core/base/fatal_error.h"
#include "core/runtime/events.h"
#include "render/frontend/device_caps.h"
#include "render/frontend/render_frontend_state.h"
#include "render/textures/texture_animation.h"

namespace RENDER {

FRONTEND_STATE& State() {
    static FRONTEND_STATE state;
    return state;
}

CORE::ARRAY<INTERFACE*>& GetInterfaceList() {
    // Made on first use: renderers may enter it from any constructor.
    static CORE::ARRAY<INTERFACE*> list;
    return list;
}

INTERFACE* GetInterface() {
    return State().current;
}

namespace {

template <class EVENT>
void Announce(EVENT event = EVENT()) {
    subscriber2<EVENT>::Send(event);
}

// The candidate named name nearest the front of the list, or null.
INTERFACE* FindByName(const CORE::STRING& name) {
    for (INTERFACE* candidate : GetInterfaceList())
        if (candidate->name.Length() == name.Length() && candidate->name == name)
            return candidate;
    return nullptr;
}

INTERFACE* Choose(const CORE::STRING& name) {
    FRONTEND_STATE& state = State();
    if (INTERFACE* found = FindByName(name))
        return found;
    CORE::ARRAY<INTERFACE*>& list = GetInterfaceList();
    if (list.IsEmpty())
        CORE::FatalError("Render setup failed:\nNo such interface: [%s]\n\nGetInterfaces().Size()==0\n",
                         name.c_str());
    // The requested mode indexes the display modes of the renderer that was not found, so the
    // substitute starts in window mode.
    state.modeIndex = -1;
    return list[0];
}

// Deletes every candidate but keep; each one leaves the list as it goes.
void DeleteOthers(const INTERFACE* keep) {
    CORE::ARRAY<INTERFACE*>& list = GetInterfaceList();
    int i = 0;
    while (i < list.Count()) {
        if (list[i] == keep) {
            ++i;
            continue;
        }
        // The index stays put because the deleted renderer takes itself off the list, moving the
        // next candidate into this slot. A renderer that stayed listed would be deleted again.
        delete list[i];
    }
}

void StoreDeviceFormats(INTERFACE& renderer) {
    FRONTEND_STATE& state = State();
    renderer.GetPixelFormat(state.pixelFormat);
    state.vertexColorFormat = renderer.vertexColorFormat;
    // ITF_A8R8G8B8 matches the engine's ARGB words; for any other format the colours need red and
    // blue exchanged.
    state.swapRedBlue = renderer.vertexColorFormat != ITF_A8R8G8B8;
}

}  // namespace

void AnnounceFrameBufferFormat() {
    FRAMEBUFFER_INFO info;
    if (State().current->GetFrameBufferInfo(info)) {
        FRAMEBUFFERFORMAT_CHANGED event{&info};
        Announce(event);
    }
}

void Setup(const CORE::STRING& name, int modeIndex, void* window, const SETTINGS& settings) {
    FRONTEND_STATE& state = State();
    // The caller may pass the stored settings themselves.
    const SETTINGS requested = settings;
    state.pixelFormat = PIXEL_FORMAT();
    state.modeIndex = modeIndex;
    // An earlier Setup has deleted the unchosen candidates, so a repeated one tears everything
    // down and enumerates afresh. A first Setup with a filled list uses it as it is.
    if (state.current != nullptr || GetInterfaceList().IsEmpty()) {
        Shutdown();
        EnumerateInterfaces();
    }

    INTERFACE* chosen = Choose(name);
    // Checked only now because the valid range belongs to the chosen renderer: with 3 modes, 0 to
    // 2 are kept and 3 becomes -1, window mode.
    if (state.modeIndex < -1 || state.modeIndex >= chosen->displayModes.Count())
        state.modeIndex = -1;
    DeleteOthers(chosen);
    state.current = chosen;

    // In window mode the stored rectangle is left alone here; Resize supplies the window's.
    if (state.modeIndex != -1) {
        const DISPLAY_MODE& mode = chosen->displayModes[state.modeIndex];
        state.screen = SCREEN_RECT{0, 0, mode.width, mode.height};
    }
    *CORE::GetNoMessageBoxFlag() = state.modeIndex != -1;

    state.caps = CAPS();
    chosen->GetCaps(state.caps);
    SETTINGS& stored = GetSettings();
    stored = requested;
    // Clamping needs the capabilities read just above and must precede Open, which receives these
    // stored settings.
    stored.ClampToCaps(state.caps);
    chosen->Open(state.modeIndex, window, &stored);

    StoreDeviceFormats(*chosen);
    ParseDeviceCaps(chosen->name.c_str());
    ResetState();
    if (stored.lockableBackBuffer)
        AnnounceFrameBufferFormat();
    state.pixelScaleValid = 0;
    UpdatePixelScale();
    Announce<RENDER_INITIALIZATION_EVENT>();
}

void Shutdown() {
    FRONTEND_STATE& state = State();
    // Sent while the renderer still exists, so that subscribers can release what they hold from
    // it.
    Announce<RENDER_TEXT::FLUSH_BUFFERS>();
    Announce<ENGINE_PREPARE_TO_FINALIZATION_EVENT>();
    Announce<RENDER_FINALIZATION_EVENT>();
    // The pictures kept by name were made by this renderer: the next one
    // loads them afresh.
    TEXTURE_ANIMATION::ClearPrototypes();
    INTERFACE* current = state.current;
    // With no current renderer keep is null and matches no candidate, so the whole list goes and
    // the delete below does nothing.
    DeleteOthers(current);
    delete current;
    state.current = nullptr;
    state.renderTarget = nullptr;
    Announce(ENGINE_ENUMERATE_RESOURCES_EVENT{1, 0, 0});
}

void Resize(const SCREEN_RECT& windowRect) {
    FRONTEND_STATE& state = State();
    // Full-screen modes take their rectangle from the display mode in Setup, so window changes are
    // ignored there.
    if (state.modeIndex != -1 || state.current == nullptr)
        return;
    // A minimised window has no area: the pixel scale would divide by zero.
    if (windowRect.right <= windowRect.left || windowRect.bottom <= windowRect.top)
        return;
    state.screen = windowRect;
    state.current->Resize(&state.screen);
    state.current->GetPixelFormat(state.pixelFormat);
    AnnounceFrameBufferFormat();
    // The scale was computed from the old rectangle; without this reset UpdatePixelScale would
    // return at once.
    state.pixelScaleValid = 0;
    UpdatePixelScale();
}

void UpdatePixelScale() {
    FRONTEND_STATE& state = State();
    if (state.pixelScaleValid)
        return;
    const int width = state.screen.right - state.screen.left;
    const int height = state.screen.bottom - state.screen.top;
    if (width <= 0 || height <= 0)
        return;  // no area yet: keep the previous scale
    // Normalised coordinates span 2 units per axis, so at 800 by 600 one pixel is 0.0025 wide and
    // about 0.0033 high.
    state.pixelScale = VECTOR3{2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height), 1.0f};
    state.pixelScaleValid = 1;
}

int GetModeIndex() {
    return State().modeIndex;
}
int IsWindowMode() {
    return State().modeIndex == -1;
}
const SCREEN_RECT& GetScreenRect() {
    return State().screen;
}
void GetPixelScale(VECTOR3& scale) {
    // Retries a calculation that was put off while the rectangle had no area.
    UpdatePixelScale();
    scale = State().pixelScale;
}
const PIXEL_FORMAT& GetPixelFormat() {
    return State().pixelFormat;
}
const CAPS& GetCaps() {
    return State().caps;
}
ITF GetVertexColorFormat() {
    return State().vertexColorFormat;
}

}  // namespace RENDER
