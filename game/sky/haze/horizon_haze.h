#pragma once

// The horizon haze's band texture: 256 x 64 pixels of (alpha << 24) | RGB,
// row 0 at the top. Rows 57-63 are opaque; above them each column fades
// linearly over a height that peaks at column 128 (turned toward the sun)
// and grows as the sun nears the horizon.

#include <cstdint>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

namespace SKY {

constexpr int kHazeWidth = 256;
constexpr int kHazeHeight = 64;

// The fade's strength toward the sun for a sun direction's height: 1 at the
// horizon, 0 from |z| = 0.3 on.
float HazeIntensity(float sunZ);
// The texture's pixels for the strength and the haze colour (0x00RRGGBB).
void MakeHazePixels(float intensity, std::uint32_t rgb, std::vector<std::uint32_t>& pixels);
// The turn about z that carries the band's -y side (column 128) onto the
// sun's horizontal direction (row vectors).
MATRIX4 HazeSunRotation(const VECTOR3& sunDirection);

}  // namespace SKY
