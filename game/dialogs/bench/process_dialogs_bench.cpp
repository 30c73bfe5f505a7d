// The per-frame dialog pass over one dialog of 200 controls (static texts,
// half of them with a background picture) on a counting host, against the
// same rectangles, pictures and texts sent straight to the host: the
// untextured rectangles in one batch, then the pictures and texts. Counters:
// host draw calls per frame for both, and the ratio of times "vs_peer".

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "dialogs/static_text.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/units.h"

namespace {

constexpr int kControls = 200;

// Counts the draws instead of logging them.
class COUNTING_HOST : public UI_TESTING::RECORDING_HOST {
public:
    void DrawVertices(const CORE::ARRAY<RENDER::VERTEX2D>& vertices) override {
        ++calls;
        benchmark::DoNotOptimize(vertices.Count());
    }
    void DrawQuad(float, float, float, float, TEXTURE_ANIMATION*, std::uint32_t, const float[4][2]) override {
        ++calls;
    }
    TEXTURE_ANIMATION* LoadPicture(const char*, const char*) override { return nullptr; }
    void DrawText(int, int, int, int, const char* text) override {
        ++calls;
        benchmark::DoNotOptimize(text);
    }
    void FireDueTimedEvents(std::uint32_t) override {}
    void UpdateSounds() override {}
    void Trace(const char*) override {}
    long calls = 0;
};

UI::RECT Cell(int i) {
    const int x = (i % 20) * 40, y = (i / 20) * 60;
    return UI::RECT{x, y, x + 37, y + 55};
}

void BuildDialog() {
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    dialog->cursor.visible = 0;
    for (int i = 0; i < kControls; ++i) {
        auto* text = new UI::STATIC_TEXT(Cell(i), 1);
        text->owned = 1;
        text->SetText(("c" + std::to_string(i)).c_str());
        text->colour = 0xFF204060u;
        if (i % 2 == 0)
            text->background.file = "pic.tga";
    }
}

// The same picture straight to the host.
void Peer(COUNTING_HOST& host) {
    static const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < kControls; ++i)
        if (i % 2 != 0) {
            const UI::RECT r = Cell(i);
            UI::FillRectUnits(0xFF204060u, r.left, r.top, r.right, r.bottom);
        }
    UI::FlushSpriteBatch();
    for (int i = 0; i < kControls; i += 2) {
        const UI::RECT r = Cell(i);
        host.DrawQuad(UI::UnitsToNdcX(static_cast<float>(r.left)), UI::UnitsToNdcY(static_cast<float>(r.top)),
                      UI::UnitsToNdcX(static_cast<float>(r.right)),
                      UI::UnitsToNdcY(static_cast<float>(r.bottom)), nullptr, 0xFFFFFFFFu, uv);
    }
    for (int i = 0; i < kControls; ++i) {
        const UI::RECT r = Cell(i);
        host.DrawText(1, 0, UI::UnitsToPixelsX(r.left + 2), UI::UnitsToPixelsY(r.top + 20),
                      ("c" + std::to_string(i)).c_str());
    }
}

void BM_ProcessDialogs(benchmark::State& state) {
    COUNTING_HOST host;
    BuildDialog();
    long frames = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        UI::ProcessDialogs();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long dialogCalls = host.calls;
    host.calls = 0;
    const auto peerBegin = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) Peer(host);
    const double peerSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    state.counters["calls_per_frame"] = static_cast<double>(dialogCalls) / static_cast<double>(frames);
    state.counters["peer_calls_per_frame"] = static_cast<double>(host.calls) / static_cast<double>(frames);
    state.counters["vs_peer"] = peerSeconds > 0 ? seconds / peerSeconds : 0.0;
    UI::CloseAllDialogs();
}
BENCHMARK(BM_ProcessDialogs);

}  // namespace
