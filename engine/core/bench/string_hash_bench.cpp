// STRING_HASH lookups of names that differ only in their last characters (as
// console variables do), beside std::unordered_map<std::string> finding the
// same names. Table sizes sweep from 10 to 100,000 entries so that a lookup
// cost growing with the table shows.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/bench/bench_compare.h"
#include "core/containers/string_hash.h"

namespace {

constexpr int kLookups = 1000;

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("console_variable_" + std::to_string(i));
    return names;
}

// Every line looks up the same kLookups names, spread over the table, as
// separate buffers (the caller's text, not the stored key).
std::vector<std::string> Probes(const std::vector<std::string>& names) {
    std::vector<std::string> probes;
    for (int i = 0; i < kLookups; ++i)
        probes.push_back(names[static_cast<std::size_t>(i) * 7919 % names.size()]);
    return probes;
}

void BM_StringHashFind(benchmark::State& state) {
    const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
    CORE::STRING_HASH<int> table;
    std::unordered_map<std::string, int> peer;
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.Insert(CORE::STRING(names[i].c_str()), static_cast<int>(i));
        peer.emplace(names[i], static_cast<int>(i));
    }
    const std::vector<std::string> probes = Probes(names);
    std::vector<CORE::STRING> engineProbes;
    for (const std::string& p : probes) engineProbes.emplace_back(p.c_str());
    state.SetLabel("peer: std::unordered_map<std::string>");
    BENCH::Compare(
        state,
        [&] {
            for (const CORE::STRING& p : engineProbes) benchmark::DoNotOptimize(table.Find(p));
        },
        [&] {
            for (const std::string& p : probes) benchmark::DoNotOptimize(peer.find(p));
        });
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_StringHashFind)->RangeMultiplier(10)->Range(10, 100000)->UseManualTime();

}  // namespace
