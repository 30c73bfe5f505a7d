#pragma once

// A plane type's cockpit description built from its source form
// "<name>.cbn.txt", stored as "<name>" (scrambled like the .pli; the name
// is the one the type's .pli gives its cockpit). The source has
// "name = numbers" lines for the header's fields (modelOffset, eye, eyeMin,
// eyeMax, lookBackEye: three numbers; defaultPitch, defaultHeading,
// stickRoll, stickPitch, leverFactor, leverZero, lookBackAllowed: one;
// ambient: one number, the ARGB colour; gauge0 .. gauge16: low, high,
// offset, angle A, angle B, clamp, direction, axis, present) and
// "detailedModel = name" and "simpleModel = name" lines.

#include <string>

namespace GAMEDATA {

// The plain description (before scrambling); false with a message naming
// the line on an unknown field, a wrong count, an unsafe or missing
// detailed model name.
bool WriteCockpitDescrSource(const std::string& source, std::string* plain, std::string* error);

}  // namespace GAMEDATA
