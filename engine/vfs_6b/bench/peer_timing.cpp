/*
 * Turns the seconds collected for each iteration into two medians in milliseconds and their ratio.
 */
#include "peer_timing.h"

#include <algorithm>

namespace VFS_BENCH {

namespace {

// Sorts its own copy, so the recorded order survives; 1, 9, 2, 4 gives (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void PEER_TIMING::Report(benchmark::State& state) {
    const double own = Median(own_);
    const double peer = Median(peer_);
    state.counters["own_ms"] = own * 1000;
    state.counters["peer_ms"] = peer * 1000;
    state.counters["ratio"] = peer > 0 ? own / peer : 0;
}

}  // namespace VFS_BENCH
