// The front-end's frame: begin, clear, end and present, with the statistics.

#include <algorithm>

#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "core/runtime/events.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend_state.h"
#include "render/frontend/render_variables.h"

namespace RENDER {

namespace {

CONSOLE::PERF_COUNTER& Counter(CONSOLE::PERF_COUNTER_ID id) {
    return CONSOLE::GetPerfCounter(id);
}

void FlushText() {
    RENDER_TEXT::FLUSH_BUFFERS flush;
    subscriber2<RENDER_TEXT::FLUSH_BUFFERS>::Send(flush);
}

// The frame's settings from the console: Phong and glossiness unless switched
// off, and r_maxvertexlights + 1 vertex lights (at least one).
void ApplyFrameSettings() {
    const RENDER_VARIABLES& v = GetRenderVariables();
    const CAPS& caps = State().caps;
    SETTINGS& settings = GetSettings();
    // A feature needs both the console's consent and the device's capability, so a variable cannot
    // switch on what the caps deny.
    settings.reflectionsAndPhong = !v.noRefl && caps.reflectionsAndPhong;
    settings.glossiness = !v.noGloss && caps.glossiness;
    // A negative variable counts as 0 before the 1 is added, and the cap has the last word: 7 with
    // a cap of 4 gives 4.
    settings.maxVertexLights = std::min(std::max(v.maxVertexLights, 0) + 1, caps.maxVertexLights);
}

// Runs once per Present. The frame's four sums move into running totals, and these become
// per-second rates when at least a second has gone by.
void FoldStatistics() {
    STATISTICS& s = State().statistics;
    for (int& counter : s.frame) counter = 0;
    for (int i = 0; i < 4; ++i) {
        s.totals[i] += s.perFrame[i];
        s.perFrame[i] = 0;
    }
    const double elapsed = g_EngineClock.time - s.lastFold;
    if (elapsed >= 1.0) {
        s.lastFold += elapsed;
        for (int i = 0; i < 4; ++i) {
            // Dividing by the real elapsed time keeps the rate right when the interval overshoots:
            // a total of 120 over 1.5 seconds gives 80.
            s.rates[i] = static_cast<float>(s.totals[i] * (1.0 / elapsed));
            s.totals[i] = 0;
        }
    }
    s.extra[0] = s.extra[1] = 0;
}

}  // namespace

void BeginScene() {
    CONSOLE::PERF_SCOPE timed(Counter(CONSOLE::PERF_RENDER_BEGIN_SCENE));
    if (State().current != nullptr)
        State().current->BeginScene();
    // The count rises with or without a renderer, as endCount does in EndScene.
    ++State().beginCount;
    ApplyFrameSettings();
}

int Clear(const CLEAR_PARAMS* params) {
    CONSOLE::PERF_SCOPE timed(Counter(CONSOLE::PERF_RENDER_CLEAR));
    return State().current != nullptr ? State().current->Clear(params) : 0;
}

void EndScene() {
    // Text, flip subscribers and logo come before the renderer's EndScene so that whatever they
    // draw still belongs to this frame.
    FlushText();
    ENGINE_FLIP_EVENT flip;
    subscriber2<ENGINE_FLIP_EVENT>::Send(flip);
    DrawLogo();
    // The timer starts only here, which keeps the text flush, the event and the logo out of the
    // end-of-scene figure.
    CONSOLE::PERF_SCOPE timed(Counter(CONSOLE::PERF_RENDER_END_SCENE));
    if (State().current != nullptr)
        State().current->EndScene();
    ++State().endCount;
}

void Present() {
    CONSOLE::PERF_SCOPE timed(Counter(CONSOLE::PERF_RENDER_FLIP));
    INTERFACE* renderer = State().current;
    if (renderer != nullptr)
        renderer->Present();
    // Folding zeroes the per-frame sums, so anything that wants this frame's values must read them
    // before Present gets here.
    FoldStatistics();
    // The pixel format is read again after every present, so GetPixelFormat follows the renderer's
    // latest answer.
    if (renderer != nullptr)
        renderer->GetPixelFormat(State().pixelFormat);
}

int GetBeginCount() {
    return State().beginCount;
}
int GetEndCount() {
    return State().endCount;
}
STATISTICS& GetStatistics() {
    return State().statistics;
}
int* GetFrameCounters() {
    return State().frameCounters;
}

}  // namespace RENDER
