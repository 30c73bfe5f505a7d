/*
 * Builds a test type by changing two places in a flight-model image: a flag byte and a
 * little-endian float. DiveBrakeImage works on its own copy of the type's bytes and passes that to
 * FitDiveBrakes, so the source image stays as it was.
 */
#include "flight/testing/dive_brake_type.h"

#include <cstdint>
#include <cstring>

#include "core/base/byte_order.h"

namespace FLIGHT_TESTING {

namespace {

constexpr int kDiveBrakeDrag = 832;  // float, beside the flag

}  // namespace

bool FitDiveBrakes(unsigned char* image, std::size_t size, float drag) {
    if (image == nullptr || size < static_cast<std::size_t>(PHYS_FIELD::kHeaderSize))
        return false;
    image[PHYS_FIELD::kHasDiveBrakes] = 1;
    // The store takes an integer, so the float's bits are copied across unchanged: 0.03f is
    // 0x3CF5C28F and lands in the image as 8F C2 F5 3C.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &drag, sizeof bits);
    CORE::StoreLE32(image + kDiveBrakeDrag, bits);
    return true;
}

std::string DiveBrakeImage(const PLN_PHYS_DATA& type, float drag) {
    if (type.bytes == nullptr)
        return std::string();
    std::string image(reinterpret_cast<const char*>(type.bytes), type.size);
    if (!FitDiveBrakes(reinterpret_cast<unsigned char*>(image.data()), image.size(), drag))
        return std::string();
    return image;
}

}  // namespace FLIGHT_TESTING
