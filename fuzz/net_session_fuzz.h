#pragma once

// The game client over the recording library, for the session and game
// message targets: the input's first byte picks the mode (bit 0: AI host),
// then messages follow, each a little-endian u16 length and its bytes.

#include <cstddef>
#include <cstdint>

namespace NET_FUZZ {

// Runs every message of the input through deliver (client, message, length),
// then a frame of the session's own work (creation queue, tick update,
// packers); a fresh client each time.
using DELIVER = void (*)(void* client, const std::uint8_t* message, int length);
void RunMessages(const std::uint8_t* data, std::size_t size, DELIVER deliver);

}  // namespace NET_FUZZ
