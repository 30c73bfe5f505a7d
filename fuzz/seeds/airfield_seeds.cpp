// Seeds of airfield_messages: a side byte, then messages framed with a
// little-endian u16 length (the host's requests, the player's answers).

#include <cstdint>
#include <string>
#include <vector>

#include "seeds.h"

namespace SEEDS {

using Bytes = std::vector<std::uint8_t>;

// Builds one seed for each direction: requests are saved under side value 1 and answers under 0,
// so each list must stay with its own value.
void WriteAirfieldSeeds() {
    // Numbers wider than a byte are spelled low byte first: 0xE8, 0x03 is 1000. One 59 message has
    // five bytes where the other two have nineteen, so lengths differ within a type.
    const std::vector<Bytes> requests = {
        {59, 1, 0, 0, 0x80, 10, 0, 100, 0, 0, 0, 200, 0, 200, 0, 120, 0, 120, 0},
        {59, 1, 0, 0, 0, 5, 0, 30, 0, 40, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {59, 1, 0, 0xFF, 0x7F},
        {106, 1, 0, 0, 0xC0, 0, 0, 30, 0, 25, 0},
        {106, 1, 0, 0, 0x40, 60, 0, 0xE8, 0x03, 0, 0},
        {113, 5, 2, 0, 0, 0},
        {113, 0xFE, 2, 0, 0, 0x80},
        {115, 0, 3},
        {118, 0, 0, 0, 0, 30, 0},
        {118, 0, 0, 0, 0, 0xFF, 0xFF},
    };
    // Read as a signed 16-bit value, 0xF6, 0xFF is -10. The last message stops after two bytes,
    // while the other 114 messages have four.
    const std::vector<Bytes> answers = {
        {60, 1, 0, 0x06, 0, 0, 0, 0},
        {60, 1, 0, 0x09, 100, 0, 50, 0},
        {60, 1, 0, 0x20, 0, 0, 0, 0},
        {107, 1, 0, 40, 0, 40, 0, 40, 0},
        {107, 1, 0, 50, 0, 0, 0, 5, 0},
        {107, 1, 0, 0xF6, 0xFF, 0, 0, 0, 0},
        {114, 1, 0, 3},
        {114, 1, 0, 0},
        {114, 1, 0, 0xFE},
        {114, 1},
    };
    Save("airfield_messages", "host", FramedMessages(1, requests));
    Save("airfield_messages", "player", FramedMessages(0, answers));
}

}  // namespace SEEDS
