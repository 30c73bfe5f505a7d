#pragma once

// Test support: the session server's answer to message 222 that the
// program's version check accepts (this game's product, protocols and
// builds).

#include <cstdint>
#include <vector>

namespace APP_TEST {

inline std::vector<std::uint8_t> MatchingVersionAnswer() {
    std::vector<std::uint8_t> answer(33, 0);
    answer[0] = 222;
    const struct {
        int offset;
        std::uint32_t value;
    } fields[] = {{1, 109}, {5, 157}, {9, 1000}, {17, 150}, {21, 0}};
    for (const auto& field : fields)
        for (int b = 0; b < 4; ++b)
            answer[static_cast<std::size_t>(field.offset + b)] =
                static_cast<std::uint8_t>(field.value >> (8 * b));
    return answer;
}

}  // namespace APP_TEST
