// The plane-arming screen's four loadout boxes rebuilt, as after every
// change, for a type with every mount and kind (rockets of four kinds,
// tanks, bombs of six kinds and both torpedoes on the wings and the centre),
// in the mount layout (A) and the kind layout (B), beside the same
// combinations enumerated into a plain vector without the rule checks.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/bench/bench_compare.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/testing/fake_loadout_plane.h"

namespace {

using HQ::LOADOUT_CHOICE;

std::uint32_t EveryRocket(unsigned tank) {
    std::uint32_t rack = tank;
    for (int k = 1; k <= 4; ++k) rack = LOADOUT_CHOICE::WithRocketCount(rack, k, 2);
    return rack;
}

std::uint32_t EveryBomb() {
    std::uint32_t bombs = LOADOUT_CHOICE::TorpedoBit(1) | LOADOUT_CHOICE::TorpedoBit(2);
    for (int k = 1; k <= 6; ++k) bombs = LOADOUT_CHOICE::WithBombCount(bombs, k, 2);
    return bombs;
}

PLANES::PLANE_TYPE_LOADOUT EveryMount(bool kindLayout) {
    PLANES::PLANE_TYPE_LOADOUT t;
    t.planeClass = 3;
    t.emptyMass = 8000;
    t.maxTakeoffMass = 30000;
    t.maxStoresMass = 20000;
    t.wingLoadLimit = 8000;
    t.centreLoadLimit = 12000;
    t.wingBombArm = 2.0f;
    t.wingRocketArm = 5.0f;
    t.wingTorpedoArm = 3.0f;
    const std::uint32_t centreRack = EveryRocket(400) | (kindLayout ? HQ::LOADOUT_BITS::kTop : 0u);
    t.maxima = {EveryRocket(300), EveryBomb(), centreRack, EveryBomb(), EveryRocket(300), EveryBomb()};
    return t;
}

// The elements' values alone, as many as the rules could offer.
void Enumerate(std::vector<std::uint32_t>& out) {
    out.clear();
    for (int k = 1; k <= 4; ++k)
        for (int group = 0; group < 3; ++group)
            for (int fuse = 1; fuse >= 0; --fuse)
                out.push_back(HQ::ROCKET_CHOICE{group != 0 ? k : 0, fuse, group != 1 ? k : 0, fuse}.Pack());
    for (std::uint32_t tanks : {400u, 300u << 16, (300u << 16) | 400u}) out.push_back(tanks);
    for (std::uint32_t option = 0; option < 3; ++option) out.push_back(option);
    for (int centre = 0; centre <= 8; ++centre)
        for (int wing = 0; wing <= 8; ++wing) {
            const auto bomb = [](int n) { return n >= 1 && n <= 6 ? n : 0; };
            const auto torpedo = [](int n) { return n >= 7 ? n - 6 : 0; };
            out.push_back(HQ::ORDNANCE_CHOICE_CODE::Ordnance(torpedo(wing), torpedo(centre), bomb(wing),
                                                             bomb(centre), 4)
                              .Pack());
        }
}

void BM_RebuildLoadoutBoxes(benchmark::State& loop) {
    if (!HQ_TESTING::FillLoadoutStoreTables()) {
        loop.SkipWithError("store tables refused");
        return;
    }
    const PLANES::PLANE_TYPE_LOADOUT type = EveryMount(loop.range(0) != 0);
    HQ_TESTING::FAKE_LOADOUT_PLANE plane(type, nullptr);
    plane.masses.fuel = 2000;
    PILOT_FILE_ENTRY working;
    HQ::LOADOUT_BOXES boxes(type, plane, working, HQ::LOADOUT_RULES{});
    std::vector<std::uint32_t> plain;
    plain.reserve(128);
    BENCH::Compare(
        loop,
        [&] {
            boxes.UpdateAll(nullptr);
            benchmark::DoNotOptimize(boxes.List(HQ::LOADOUT_BOX::kBombs).elements.data());
        },
        [&] {
            Enumerate(plain);
            benchmark::DoNotOptimize(plain.data());
        });
    loop.counters["elements"] = static_cast<double>(boxes.List(HQ::LOADOUT_BOX::kBombs).elements.size() +
                                                    boxes.List(HQ::LOADOUT_BOX::kRockets).elements.size() +
                                                    boxes.List(HQ::LOADOUT_BOX::kTanks).elements.size() + 3);
    HQ_TESTING::FreeLoadoutStoreTables();
}
BENCHMARK(BM_RebuildLoadoutBoxes)->Arg(0)->Arg(1)->ArgName("kind_layout")->UseManualTime();

}  // namespace
