/*
 * Converts pixels between the 32-bit common form and four 16-bit layouts, singly or as a rectangle
 * of rows. The public functions check the layout code, then send each pixel through the same two
 * bit-moving helpers, so single pixels and rows give equal results. ConvertRows walks the rows and
 * takes the conversion as a callable.
 */
#include "bitmaps/pixel_convert.h"

#include <cstring>

#include "core/base/fatal_error.h"

namespace {

[[noreturn]] void UnknownFormat(ITF code, const char* routine) {
    CORE::FatalError("%s: unknown 16-bit texture format (%s in nBitmapOX)\n", GetItfName(code).c_str(),
                     routine);
}

// Guards the two switches below, whose default branch treats whatever code is left as
// ITF_A4R4G4B4; a code added here needs its own case there.
bool IsKnown16(ITF code) {
    return code == ITF_R5G6B5 || code == ITF_X4R4G4B4 || code == ITF_A1R5G5B5 || code == ITF_A4R4G4B4;
}

// Fields are shifted up without filling the low bits, so 0xFFFF in ITF_R5G6B5 becomes 0x00F8FCF8,
// not 0x00FFFFFF.
std::uint32_t Bits16To32(ITF code, std::uint32_t v) {
    switch (code) {
        case ITF_R5G6B5:
            return (v >> 11) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
        case ITF_X4R4G4B4:
            return ((v >> 8) & 0xF) << 20 | ((v >> 4) & 0xF) << 12 | (v & 0xF) << 4;
        case ITF_A1R5G5B5:
            return (v >> 15) << 31 | ((v >> 10) & 0x1F) << 19 | ((v >> 5) & 0x1F) << 11 | (v & 0x1F) << 3;
        default:  // ITF_A4R4G4B4
            return (v >> 12) << 28 | ((v >> 8) & 0xF) << 20 | ((v >> 4) & 0xF) << 12 | (v & 0xF) << 4;
    }
}

std::uint32_t Bits32To16(ITF code, std::uint32_t p) {
    switch (code) {
        case ITF_R5G6B5:
            return ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F);
        case ITF_X4R4G4B4:
            return ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F);
        case ITF_A1R5G5B5:
            // The alpha bit is the top bit of the alpha byte: 0x80 sets it, 0x7F does not. The
            // pixel 0xFF8040C0 gives 0xC118.
            return ((p >> 16) & 0x8000) | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
        default:  // ITF_A4R4G4B4
            return ((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F);
    }
}

// Rows are addressed by byte pitch and may be unaligned: pixels are moved
// through memcpy.
template <class FROM, class TO, class CONVERT>
void ConvertRows(const void* source, void* destination, int width, int height, int sourcePitch,
                 int destinationPitch, CONVERT convert) {
    const auto* sourceRow = static_cast<const unsigned char*>(source);
    auto* destinationRow = static_cast<unsigned char*>(destination);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Widening from 16 to 32 bits cannot start at the same address in both buffers: output
            // pixel 0 covers input pixel 1.
            FROM in;
            std::memcpy(&in, sourceRow + x * sizeof(FROM), sizeof(FROM));
            const TO out = static_cast<TO>(convert(in));
            std::memcpy(destinationRow + x * sizeof(TO), &out, sizeof(TO));
        }
        // Pitches are added as they are, so padding after a row is not touched and a negative
        // pitch walks the rows upwards.
        sourceRow += sourcePitch;
        destinationRow += destinationPitch;
    }
}

}  // namespace

std::uint16_t Pixel32To16(ITF code, std::uint32_t pixel) {
    if (!IsKnown16(code))
        UnknownFormat(code, "Convert32To16");
    return static_cast<std::uint16_t>(Bits32To16(code, pixel));
}

std::uint32_t Pixel16To32(ITF code, std::uint16_t value) {
    if (!IsKnown16(code))
        UnknownFormat(code, "Convert16To32");
    return Bits16To32(code, value);
}

void Convert32To16(ITF code, const void* source, void* destination, int width, int height, int sourcePitch,
                   int destinationPitch) {
    // Checked once ahead of the loop, so an unknown code is fatal even when there are no rows to
    // convert.
    if (!IsKnown16(code))
        UnknownFormat(code, "Convert32To16");
    ConvertRows<std::uint32_t, std::uint16_t>(source, destination, width, height, sourcePitch,
                                              destinationPitch,
                                              [code](std::uint32_t p) { return Bits32To16(code, p); });
}

void Convert16To32(ITF code, const void* source, void* destination, int width, int height, int sourcePitch,
                   int destinationPitch) {
    if (!IsKnown16(code))
        UnknownFormat(code, "Convert16To32");
    ConvertRows<std::uint16_t, std::uint32_t>(source, destination, width, height, sourcePitch,
                                              destinationPitch,
                                              [code](std::uint16_t v) { return Bits16To32(code, v); });
}
