#pragma once

// The on-screen instruments' gauge models drawn in code, object files of
// the program's folder under "OBJECTS\ON_SCREEN\": the altimeter, the
// metric and British variometer and airspeed indicator, the compass and the
// artificial horizon. Each is a dark round dial in the x-z plane facing -y
// (towards the instrument camera), with white needles in front of it at
// the gauge's ids (altimeter 203, 204, 205; variometer 206; airspeed 200;
// compass card 207; horizon bank disc 209, pitch drum 210, slip pointer
// 211), every needle's pivot at the dial's centre.

#include <string>

namespace VEXDATA {

// The dial's colour (red, green, blue).
inline constexpr unsigned char kInstrumentDialColor[3] = {16, 16, 20};

// The seven model names under the program's folder, '/'-separated.
extern const char* const kInstrumentModels[7];

// Writes the seven object files; false with a message. Needs the engine
// core started (ENGINE_SESSION).
bool WriteInstrumentModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
