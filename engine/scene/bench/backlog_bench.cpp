// The backlog's per-frame work over many resources: accounting every
// resource in a frame (with its one trim), a trim on its own, and recreating
// the recent resources after a device loss. Sizes sweep 1,000 to 50,000
// resources so that a cost above linear shows. No peer library keeps such a
// budget, so there is no ratio to print.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/base/engine_clock.h"
#include "render/device/backlog.h"
#include "render/device/backlog_geometric.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"

namespace {

constexpr int kResourceSize = 4096;

void NextFrame() {
    g_EngineClock.SetTime(g_EngineClock.time + 0.02);
}

class BLOCK : public RENDER::BACKLOGGED_RESOURCE {
public:
    BLOCK() : BACKLOGGED_RESOURCE(nullptr) { Account(); }
    void Unload() override {
        loaded = false;
        Account();
    }
    bool Recreate() override {
        loaded = true;
        Account();
        return true;
    }
    int GetDeviceSize() const override { return loaded ? kResourceSize : 0; }
    bool loaded = true;
};

std::vector<std::unique_ptr<BLOCK>> MakeBlocks(int count) {
    TESTING::StartEngineOnce();  // resources subscribe to the render events
    std::vector<std::unique_ptr<BLOCK>> blocks;
    blocks.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) blocks.push_back(std::make_unique<BLOCK>());
    return blocks;
}

int HalfOf(int count) {
    return std::max(count / 2 * kResourceSize, RENDER::BACKLOG_RM::kMinimumHeapSize + 1);
}

// A frame that uses every resource once: touch, reload what was dropped,
// account; the budget (half the total) makes the frame trim once.
void BM_AccountFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BLOCK>> blocks = MakeBlocks(count);
    RENDER::GetBacklogManager().SetHeapSize(HalfOf(count));
    for (auto _ : state) {
        NextFrame();
        for (const std::unique_ptr<BLOCK>& block : blocks) {
            block->Touch();
            block->loaded = true;
            block->Account();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    RENDER::GetBacklogManager().SetHeapSize(RENDER::BACKLOG_RM::kInitialHeapSize);
}
BENCHMARK(BM_AccountFrame)->Arg(1000)->Arg(10000)->Arg(50000);

// One trim of a full budget down to half, over resources of earlier frames.
void BM_Trim(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BLOCK>> blocks = MakeBlocks(count);
    RENDER::BACKLOG_RM& manager = RENDER::GetBacklogManager();
    for (auto _ : state) {
        state.PauseTiming();
        manager.SetHeapSize(RENDER::BACKLOG_RM::kInitialHeapSize);
        for (const std::unique_ptr<BLOCK>& block : blocks)
            if (!block->loaded)
                block->Recreate();
        NextFrame();
        state.ResumeTiming();
        manager.SetHeapSize(HalfOf(count));
    }
    state.SetItemsProcessed(state.iterations() * count);
    manager.SetHeapSize(RENDER::BACKLOG_RM::kInitialHeapSize);
}
BENCHMARK(BM_Trim)->Arg(1000)->Arg(10000)->Arg(50000);

// A source that fills a device geometric with one 100-vertex buffer.
class FILL : public RENDER::GEOMETRIC_BACKLOG {
public:
    void Fill(RENDER::BGEOMETRIC* geometric) override {
        geometric->CreateVertexBuffer(1, RENDER::MakeVertex2DFormat(), 100, 1, 1);
    }
};

// After a device loss every geometric of the last frames is made again.
void BM_RecreateRecentResources(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int count = static_cast<int>(state.range(0));
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup("Fake renderer", -1, nullptr, RENDER::SETTINGS());
    {
        std::vector<GCPTR<RENDER::GEOMETRIC>> geometrics;
        std::vector<GCPTR<FILL>> sources;
        for (int i = 0; i < count; ++i) {
            sources.push_back(new FILL());
            geometrics.push_back(new RENDER::GEOMETRIC(sources.back(), 1));
        }
        for (auto _ : state) {
            state.PauseTiming();
            RENDER_TESTING::LoseDevice();
            RENDER::UnloadBackloggedResources();
            RENDER_TESTING::CallLog().Clear();
            state.ResumeTiming();
            RENDER::RecreateRecentResources();
        }
        state.SetItemsProcessed(state.iterations() * count);
    }
    RENDER::Shutdown();
    RENDER_TESTING::CallLog().Clear();
}
BENCHMARK(BM_RecreateRecentResources)->Arg(1000)->Arg(10000)->Arg(50000);

}  // namespace
