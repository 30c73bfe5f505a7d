#pragma once

// Model names the unit types take from the game's texts are opened only
// inside the data tree: a name that is empty, begins with a separator or
// the "!" of a device, has a drive letter or a ".." component is refused.

#include <string>

namespace AI {

bool IsDataModelName(const std::string& name);

}  // namespace AI
