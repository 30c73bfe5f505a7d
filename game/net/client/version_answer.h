#pragma once

// The server's answer to the client's version announcement (message 222),
// copied whole, code byte included, for the start-up step's version check.

#include <array>
#include <cstdint>

namespace NET {

inline constexpr int kVersionAnswerLength = 33;
using VERSION_ANSWER = std::array<std::uint8_t, kVersionAnswerLength>;

VERSION_ANSWER& VersionAnswerBuffer();

}  // namespace NET
