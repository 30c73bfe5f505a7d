/*
 * Turns a fighter's image into a multi-engine one by overwriting fixed byte offsets in a copy.
 * Integers and bytes are written first, then a table of offset and value pairs goes through
 * PutFloat; bytes not named here keep the fighter's values.
 */
#include "flight/testing/multi_engine_type.h"

#include <cstdint>
#include <cstring>

#include "core/base/byte_order.h"

namespace FLIGHT_TESTING {

namespace {

// Writes four bytes from offset on, in little-endian order whatever the host's; offset + 4 must
// not pass the image's end.
void PutFloat(std::string& image, int offset, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    CORE::StoreLE32(reinterpret_cast<unsigned char*>(&image[static_cast<std::size_t>(offset)]), bits);
}

}  // namespace

std::string MultiEngineImage(const PLN_PHYS_DATA& fighter, int engineCount) {
    // The size check covers the writes below, the last of which ends at byte 540 (offset 536 plus
    // 4).
    if (fighter.bytes == nullptr || fighter.size < 900)
        return std::string();
    std::string image(reinterpret_cast<const char*>(fighter.bytes), fighter.size);
    CORE::StoreLEInt32(reinterpret_cast<unsigned char*>(&image[316]), 2);  // plane class
    // Kept as a single byte and stored as given, so the caller chooses a count that suits the
    // type.
    image[326] = static_cast<char>(engineCount);                           // engine count
    image[327] = 1;                                                        // on the wings
    const struct {
        int offset;
        float value;
    } floats[] = {
        {328, 0.8f},                                        // engine z
        {336, 3.2f},                                        // engine span
        {356, 24.0f},                                       // span
        {376, 55.0f},                                       // wing area
        {496, 9000.0f},                                     // empty mass
        {512, 90000.0f}, {516, 60000.0f}, {520, 80000.0f},  // inertias
        {532, 2000.0f},  {536, 1500.0f},                    // fuel capacity and default load
    };
    for (const auto& f : floats) PutFloat(image, f.offset, f.value);
    return image;
}

}  // namespace FLIGHT_TESTING
