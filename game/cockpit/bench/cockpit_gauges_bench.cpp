// One frame of the cockpit controller in the cockpit view with every gauge
// present (two nodes a needle, the clock's hands and the stick and levers
// moving), against writing as many rotation matrices straight into the
// nodes: the floor of what the gauges can cost.

#include <benchmark/benchmark.h>

#include <vector>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "scene/objects/scene_object.h"

namespace {

constexpr int kNeedleIds[] = {200, 203, 204, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216,
                              217, 218, 219, 220, 221, 222, 223, 230, 231, 232, 233, 246, 255, 256};

struct SOURCE : COCKPIT::CBN_DRAW_SOURCE {
    COCKPIT::COCKPIT_DESCR header;
    mutable COCKPIT::CBN_DRAW_STATE state;
    const COCKPIT::COCKPIT_DESCR& Header() const override { return header; }
    void ReadCockpitState(COCKPIT::CBN_DRAW_STATE& s) const override {
        state.aileron = -state.aileron;  // the stick moves every frame
        state.meanThrottle = 1.0f - state.meanThrottle;
        s = state;
    }
};

struct FIXTURE {
    FIXTURE() {
        for (COCKPIT::COCKPIT_GAUGE_DESCR& g : source.header.gauges) {
            g.low = 0.0f, g.high = 100.0f, g.angleB = 5.0f, g.axis = 2, g.present = 1, g.clamp = 1,
            g.direction = 1;
        }
        source.state.viewMode = COCKPIT::CBN_DRAW_CNTRL::kViewCockpit;
        source.state.engineCount = 4;
        source.state.aileron = 0.5f;
        for (int id : kNeedleIds)
            for (int n = 0; n < 2; ++n) Add(id);
        for (int id : {247, 251, 252, 253, 254}) Add(id);
        controller.Attach(model);
    }
    void Add(int id) {
        auto* node = new OBJECT(MATRIX4::Identity);
        node->id = id;
        nodes.push_back(model.AdoptChild(node));
    }
    OBJECT model{MATRIX4::Identity};
    SOURCE source;
    COCKPIT::CBN_DRAW_CNTRL controller{&source};
    std::vector<OBJECT*> nodes;
};

void CockpitFrame(benchmark::State& state) {
    FIXTURE f;
    for (auto _ : state) {
        f.source.state.verticalSpeed += 0.01f;
        f.controller.Process(f.model);
        benchmark::DoNotOptimize(f.nodes[0]->localMatrix.m[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(f.nodes.size()));
}

void DirectMatrixWrites(benchmark::State& state) {
    FIXTURE f;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        for (OBJECT* node : f.nodes) {
            node->localMatrix.SetRotationZ(angle);
            node->worldCached = 0;
            node->inverseCached = 0;
        }
        benchmark::DoNotOptimize(f.nodes[0]->localMatrix.m[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(f.nodes.size()));
}

BENCHMARK(CockpitFrame);
BENCHMARK(DirectMatrixWrites);

}  // namespace
