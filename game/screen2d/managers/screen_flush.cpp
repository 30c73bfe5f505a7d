/*
 * Ends a stretch of 2D drawing by either flushing a screen manager or discarding what it has
 * queued, and counts which of the two happened. A manager that needs no lock is flushed directly.
 * For one that does, the renderer's frame buffer is opened first and its address and pixel layout
 * are written into the manager's SCREEN_INFO, valid only until the access ends.
 */
#include "screen2d/managers/screen_flush.h"

#include "base/interfaces.h"
#include "bitmaps/texture_format.h"
#include "core/runtime/events.h"
#include "prefs/start_options.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_frontend_events.h"
#include "screen2d/application_state.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

// The renderer's descriptions keep what it last wrote into them.
RENDER::FRAMEBUFFER_INFO& FrameBufferDescription() {
    static RENDER::FRAMEBUFFER_INFO description;
    return description;
}

RENDER::DIRECT_ACCESS_INFO& AccessDescription() {
    static RENDER::DIRECT_ACCESS_INFO description{-666, -666, -666, -666, -666, ITF_X8R8G8B8};
    return description;
}

void Draw(SCREEN_MANAGER& manager) {
    manager.Flush();
    ++ScreenFlushCounts().drawn;
}

void Discard(SCREEN_MANAGER& manager) {
    manager.Discard();
    ++ScreenFlushCounts().discarded;
}

void FillScreenInfo(SCREEN_INFO& info, std::uint8_t* address, const RENDER::DIRECT_ACCESS_INFO& access) {
    info.address = address;
    info.width = access.width;
    info.height = access.height;
    info.pitch = access.pitch;
    // The starting values describe 32-bit pixels with eight bits a colour and hold for whatever
    // the call leaves unset.
    int bits = 32;
    std::uint32_t alpha = 0, red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    GetItfPixelLayout(access.format, bits, alpha, red, green, blue);
    // Gives the shift from pixels to bytes: 32 bits make 2 (four bytes) and 16 bits make 1.
    info.pixelShift = bits >> 4;
    info.redMask = red, info.greenMask = green, info.blueMask = blue;
}

void FlushThroughDirectAccess(SCREEN_MANAGER& manager, RENDER::INTERFACE* renderer) {
    RENDER::FRAMEBUFFER_INFO& frame = FrameBufferDescription();
    // No access has begun on this path, so it leaves without EndDirectAccess.
    if (renderer == nullptr || !renderer->BeginDirectAccess(frame)) {
        Discard(manager);
        return;
    }
    RENDER::DIRECT_ACCESS_INFO& access = AccessDescription();
    std::uint8_t* address = renderer->GetDirectAccessPointer(0, 0, frame.width, frame.height, access);
    SCREEN_INFO& info = manager.GetScreenInfo();
    FillScreenInfo(info, address, access);
    if (address != nullptr)
        Draw(manager);
    else
        Discard(manager);
    // The record never keeps an address past the access.
    info.address = nullptr;
    // Reached with a null address too, because an access that has begun must be ended either way.
    renderer->FlushDirectAccess();
    renderer->EndDirectAccess();
}

}  // namespace

SCREEN_FLUSH_COUNTS& ScreenFlushCounts() {
    static SCREEN_FLUSH_COUNTS counts;
    return counts;
}

void FlushScreenDrawing(SCREEN_MANAGER& manager, RENDER::INTERFACE* renderer,
                        const SCREEN_FLUSH_STATE& state) {
    // The active and paused flags count only when an application is present; a lock mode of 0
    // discards for every manager, even one that needs no lock.
    if ((state.application && (state.paused || !state.active)) || state.lockMode == 0) {
        Discard(manager);
        return;
    }
    if (!manager.NeedsLock()) {
        Draw(manager);
        // Sent after the manager's own drawing, so text still held by the engine's text renderers
        // follows it.
        RENDER_TEXT::FLUSH_BUFFERS flush;
        subscriber2<RENDER_TEXT::FLUSH_BUFFERS>::Send(flush);
        return;
    }
    FlushThroughDirectAccess(manager, renderer);
}

SCREEN_FLUSH_STATE ProgramFlushState() {
    SCREEN_FLUSH_STATE state;
    if (GAME::IsInstalled<APPLICATION_STATE>()) {
        APPLICATION_STATE& application = GAME::Use<APPLICATION_STATE>();
        state.application = true;
        state.active = application.IsActive();
        state.paused = application.IsPaused();
    }
    state.lockMode = StartOptions().screenLockMode;
    return state;
}

void FlushScreenDrawing() {
    if (VEX_SCREEN_MANAGER* holder = GetVexScreenManager())
        holder->Flush();
}

void DrawScreenDrawingSoFar() {
    // A copy, not a reference: putting it back afterwards keeps this extra flush out of the
    // counts.
    const SCREEN_FLUSH_COUNTS counted = ScreenFlushCounts();
    FlushScreenDrawing();
    ScreenFlushCounts() = counted;
}
