#pragma once

// The take-off arrow drawn in code: "OBJECTS\ARROW3D\Arrow3d.o6" of the
// program's folder (entry 6 of the objects' name table), a yellow arrow
// two units long pointing along +y, flat in the x-y plane.

#include <string>

namespace VEXDATA {

inline constexpr char kArrowModel[] = "OBJECTS/ARROW3D/Arrow3d.o6";
inline constexpr unsigned char kArrowColor[3] = {240, 200, 30};

// Needs the engine core started (ENGINE_SESSION); false with a message.
bool WriteArrowModel(const std::string& folder, std::string* message);

}  // namespace VEXDATA
