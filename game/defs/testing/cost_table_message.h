#pragma once

// A server cost table (message 96, code byte included) giving the costs of
// the listed type indexes, one run of one record each; every other entry
// is not given.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "defs/cost_table.h"

namespace COST_TABLE_TESTING {

// (type index, cost) pairs.
inline std::vector<std::uint8_t> CostTableMessage(std::initializer_list<std::pair<int, int>> costs) {
    std::vector<std::uint8_t> message(2 + 2 * COST_TABLE::kGeneralValues, 0);
    message[0] = COST_TABLE::kMessageCode;
    for (const auto& [type, cost] : costs) {
        const std::uint8_t run[] = {static_cast<std::uint8_t>(type),
                                    0,
                                    1,
                                    static_cast<std::uint8_t>(cost),
                                    static_cast<std::uint8_t>(cost >> 8),
                                    0,
                                    0,
                                    0,
                                    0};
        message.insert(message.end(), std::begin(run), std::end(run));
    }
    return message;
}

// Replaces the program's table with one of the listed costs.
inline void UseCostTable(std::initializer_list<std::pair<int, int>> costs) {
    const std::vector<std::uint8_t> message = CostTableMessage(costs);
    ReplaceCostTable(message.data(), static_cast<int>(message.size()));
}

}  // namespace COST_TABLE_TESTING
