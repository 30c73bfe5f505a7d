#pragma once

// The program's soldier body: the type's model (its file named by the
// type's model text) in the world's scene, placed each step; its key tracks
// (those of the model and its children) are what the walk drives. A model
// that does not load leaves the soldier undrawn.

#include <memory>

#include "units/soldiers/soldier_unit.h"

namespace AI {

std::unique_ptr<SOLDIER_BODY> MakeWorldSoldierBody(const SOLDIER_TYPE& type);

}  // namespace AI
