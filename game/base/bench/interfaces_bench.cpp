// Interface look-ups over a table of the given size, the asked interface
// installed last (the far end of a walk by name). Ours: GAME::Use<T>()
// through its type's cached answer. The peer: the walk by name the table
// made on every call, strcmp over the same entries in the same order.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/interfaces.h"

namespace {

struct ASKED {
    static constexpr const char* kInterfaceName = "BENCH_ASKED_INTERFACE";
    static constexpr int kInterfaceVersion = 1;
    virtual ~ASKED() = default;
    virtual int Answer() const { return 1; }
};

struct ENTRY {
    const char* name;
    int version;
    void* implementation;
};

constexpr int kLookupsPerPass = 1000;

// Fills the table with `count - 1` others, then the asked one; removes them
// all when it goes. The names share the program's "GAME_" style prefix, so
// every compare reads a few bytes.
class FILLED_TABLE {
public:
    explicit FILLED_TABLE(int count) {
        for (int i = 0; i + 1 < count; ++i) names_.push_back("GAME_INTERFACE_" + std::to_string(i));
        for (const std::string& name : names_) GAME::INTERFACES::Install(name.c_str(), 1, &asked_);
        GAME::Install<ASKED>(asked_);
        for (int i = 0; i < GAME::INTERFACES::InstalledCount(); ++i)
            copy_.push_back(
                ENTRY{GAME::INTERFACES::InstalledName(i), GAME::INTERFACES::InstalledVersion(i), &asked_});
    }
    ~FILLED_TABLE() {
        GAME::Remove<ASKED>();
        for (const std::string& name : names_) GAME::INTERFACES::Remove(name.c_str());
    }
    FILLED_TABLE(const FILLED_TABLE&) = delete;
    FILLED_TABLE& operator=(const FILLED_TABLE&) = delete;

    // The old look-up: strcmp down the entries, the version checked on a hit.
    void* Walk(const char* name, int version) const {
        for (const ENTRY& entry : copy_)
            if (std::strcmp(entry.name, name) == 0)
                return entry.version == version ? entry.implementation : nullptr;
        return nullptr;
    }

private:
    ASKED asked_;
    std::vector<std::string> names_;
    std::vector<ENTRY> copy_;
};

// One pass of the peer, as long as one iteration of ours.
double WalkNsPerPass(const FILLED_TABLE& table) {
    constexpr int kPasses = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < kPasses; ++pass)
        for (int i = 0; i < kLookupsPerPass; ++i) {
            const char* name = ASKED::kInterfaceName;
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(table.Walk(name, ASKED::kInterfaceVersion));
        }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kPasses;
}

void InterfaceLookups(benchmark::State& state) {
    const FILLED_TABLE table(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int i = 0; i < kLookupsPerPass; ++i) benchmark::DoNotOptimize(&GAME::Use<ASKED>());
    state.SetItemsProcessed(state.iterations() * kLookupsPerPass);
    state.counters["peer_ns"] = WalkNsPerPass(table);
}

}  // namespace

BENCHMARK(InterfaceLookups)->Arg(8)->Arg(32)->Arg(84)->Arg(160);
