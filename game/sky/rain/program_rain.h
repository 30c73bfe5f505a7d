#pragma once

// The program's rain: the world's rain pass draws it round the camera with
// the wind of the installed weather and the velocity of the player's plane.

#include "core/maths/matrix.h"

namespace SKY {

class RAIN_DRAWING;

// Draws the rain under a layered deck (made on the first draw of a world).
void DrawProgramRain(const MATRIX4& camera);
// The world went: the next one starts its rain afresh.
void ProgramRainGone();
// The rain of the world now (null before its first draw).
const RAIN_DRAWING* ProgramRain();

}  // namespace SKY
