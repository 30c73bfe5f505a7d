// One console statement that sets a variable ("console_variable_<k> 5")
// while N variables are registered, N from 10 to 100,000: the statement finds
// its name in the registry, so a lookup that grows with N shows here. Beside
// it, the same name split off the same line, found in a
// std::unordered_map<std::string, int*> and the value parsed with atol.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/bench/bench_compare.h"

namespace {

void BM_StatementWithVariables(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<int> values(static_cast<std::size_t>(count));
    std::unordered_map<std::string, int*> peer;
    for (int i = 0; i < count; ++i) {
        const std::string name = "console_variable_" + std::to_string(i);
        CONSOLE::RegisterVariable(
            name.c_str(), "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&values[static_cast<std::size_t>(i)]));
        peer.emplace(name, &values[static_cast<std::size_t>(i)]);
    }
    const std::string line = "console_variable_" + std::to_string(count * 7 / 10) + " 5";
    const CORE::STRING consoleLine(line.c_str());
    state.SetLabel("peer: std::unordered_map and atol");
    BENCH::Compare(
        state, [&] { CONSOLE::Execute(consoleLine, 1); },
        [&] {
            const std::size_t space = line.find(' ');
            const auto found = peer.find(line.substr(0, space));
            *found->second = static_cast<int>(std::atol(line.c_str() + space + 1));
            benchmark::DoNotOptimize(found);
        });
    if (values[static_cast<std::size_t>(count * 7 / 10)] != 5)
        state.SkipWithError("the statement did not set the variable");
    CONSOLE::UnregisterVariables("console_variable_*");
}
BENCHMARK(BM_StatementWithVariables)->RangeMultiplier(10)->Range(10, 100000)->UseManualTime();

}  // namespace
