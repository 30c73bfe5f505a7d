#pragma once

// Fixed-size bit formats of positions, offsets, unit directions, orientations
// and hit points, as they travel in game messages and film records. Records
// are little-endian bit strings (bit 0 is the low bit of byte 0). Packing
// scales a float, rounds the product to single precision and then to the
// nearest integer (ties to even) and clamps it to the field's range, so an
// out-of-range value arrives at the nearest edge instead of wrapping.

#include <cstdint>

namespace GAME {

inline constexpr int POSITION_FINE_SIZE = 9;
inline constexpr int POSITION_COARSE_SIZE = 7;
inline constexpr int OFFSET_SHORT_SIZE = 5;
inline constexpr int DIRECTION_SIZE = 4;
inline constexpr int DIRECTION_FINE_SIZE = 6;
inline constexpr int ORIENTATION_SIZE = 9;

// x, y within +-268,435.456 (unit 0.016); z from -500 to 66,608.848.
void PackPositionFine(std::uint8_t* out, const float v[3]);
void UnpackPositionFine(const std::uint8_t* in, float v[3]);

// x, y in units of 0.032; z in steps of 25 from -500 to 5875.
void PackPositionCoarse(std::uint8_t* out, const float v[3]);
void UnpackPositionCoarse(const std::uint8_t* in, float v[3]);

// Unit 0.025: y and z within +-204.8, x within +-51.2.
void PackOffsetShort(std::uint8_t* out, const float v[3]);
void UnpackOffsetShort(const std::uint8_t* in, float v[3]);

// Unit vectors: the largest component is rebuilt from the two stored ones.
// A stored index of 3 (only in damaged data) unpacks as the zero vector.
void PackDirection(std::uint8_t* out, const float v[3]);
void UnpackDirection(const std::uint8_t* in, float v[3]);
void PackDirectionFine(std::uint8_t* out, const float v[3]);
void UnpackDirectionFine(const std::uint8_t* in, float v[3]);

// A pair of perpendicular unit vectors: the forward axis a and the second
// axis b, stored as a fine direction and one component of b.
void PackOrientation(std::uint8_t* out, const float a[3], const float b[3]);
void UnpackOrientation(const std::uint8_t* in, float a[3], float b[3]);
// As UnpackOrientation, with c = b x a.
void UnpackOrientationMatrix(const std::uint8_t* in, float a[3], float b[3], float c[3]);

// a in 11 bits, b in 12 bits, c in 9 bits, all signed.
std::uint32_t PackHitPoint(int a, int b, int c);
void UnpackHitPoint(std::uint32_t word, int* a, int* b, int* c);

}  // namespace GAME
