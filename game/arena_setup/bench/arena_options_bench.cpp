// The arena options dialog's body (its pages as they exist, the tab bar, the
// copies) built in a dialog and destroyed, against the same number of plain
// toolkit buttons built and destroyed in a dialog; then the per-frame pass
// while the dialog stays open, with the heap allocations per frame
// ("allocs_per_frame") beside those of a dialog of as many plain buttons
// ("peer_allocs_per_frame", the toolkit's own pass). The first argument is
// the page shown (0 settings, 1 visible, 2 weather, 3 difficulty with the
// flight model, 4 limits with it). The host answers no picture, so with the
// second argument 1 the tabs ask for theirs at every draw; 0 takes the tab
// picture away, the steady state of a loaded one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <typeindex>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/tests/quiet_host.h"
#include "base/testing/scoped_interface.h"
#include "core/bench/bench_compare.h"
#include "core/memory/allocator.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "flight/data/realism_option_sets.h"
#include "net/testing/fake_network_client.h"

namespace {

// The allocations of the engine's heap (every operator new) so far.
std::uint64_t Allocations() {
    const CORE::ALLOCATOR_STATS stats = CORE::GetAllocatorStats();
    return stats.smallAllocs + stats.mediumAllocs + stats.largeAllocs;
}

using ARENA_SETUP_TESTS::QUIET_HOST;

class OPTIONS_HOST : public UI::DIALOG, public UI::ARENA_OPTIONS {
public:
    OPTIONS_HOST() : DIALOG(UI::RECT{0, 0, 799, 599}) {}
    BODY body;
};

// As many toolkit controls as the body makes (the strip and its five tabs).
void BuildPeer() {
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    for (int i = 0; i < 6; ++i) {
        auto* button = new UI::BUTTON(UI::RECT{58 + 80 * i, 50, 137 + 80 * i, 69}, 1);
        button->owned = 1;
        button->SetText("tab");
    }
    benchmark::DoNotOptimize(dialog);
    UI::CloseAllDialogs();
}

void BM_BuildAndDestroy(benchmark::State& state) {
    QUIET_HOST host;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> scope{network};
    // The edited realism sets start from the level defaults.
    REALISM_OPTION_SETS physics;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> physicsScope{physics};
    BENCH::Compare(
        state,
        [] {
            benchmark::DoNotOptimize(new OPTIONS_HOST());
            UI::CloseAllDialogs();
        },
        [] { BuildPeer(); });
    UI::InitEditedPhysOptions();
}
BENCHMARK(BM_BuildAndDestroy)->UseManualTime();

void BM_OpenFrame(benchmark::State& state) {
    QUIET_HOST host;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> scope{network};
    // The edited realism sets start from the level defaults.
    REALISM_OPTION_SETS physics;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> physicsScope{physics};
    static const std::type_index kPages[] = {
        typeid(UI::ARENA_OPTIONS::SETTINGS), typeid(UI::ARENA_OPTIONS::VISIBLE),
        typeid(UI::ARENA_OPTIONS::WEATHER), typeid(UI::ARENA_OPTIONS::DIFFICULTY),
        typeid(UI::ARENA_OPTIONS::LIMITS)};
    UI::ArenaOptionsState().lastPageType = kPages[state.range(0)];
    OPTIONS_HOST* open = new OPTIONS_HOST();
    if (state.range(1) == 0)
        open->body.tabs.SetTabsTexture(nullptr, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < 10; ++i) UI::ProcessDialogs();  // the first draws load what they need
    long frames = 0;
    const std::uint64_t before = Allocations();
    for (auto _ : state) {
        UI::ProcessDialogs();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(Allocations() - before) / static_cast<double>(frames) : 0.0;
    UI::CloseAllDialogs();
    // The toolkit's own share: a dialog of as many plain buttons.
    auto* peer = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    for (int i = 0; i < 6; ++i) (new UI::BUTTON(UI::RECT{58 + 80 * i, 50, 137 + 80 * i, 69}, 1))->owned = 1;
    benchmark::DoNotOptimize(peer);
    for (int i = 0; i < 10; ++i) UI::ProcessDialogs();
    const std::uint64_t peerBefore = Allocations();
    for (long i = 0; i < frames; ++i) UI::ProcessDialogs();
    state.counters["peer_allocs_per_frame"] =
        frames > 0 ? static_cast<double>(Allocations() - peerBefore) / static_cast<double>(frames) : 0.0;
    UI::CloseAllDialogs();
    UI::InitEditedPhysOptions();
}
BENCHMARK(BM_OpenFrame)->ArgNames({"page", "tab_picture"})->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}});

}  // namespace
