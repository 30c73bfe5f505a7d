#pragma once

// The four bomb craters drawn in code, object files of the program's folder
// named by entries 1 to 4 of the objects' name table (the folder
// "OBJECTS\CRATERS", "Crater1.o6" to "Crater4.o6"), kind 0 the smallest.
// Each is a ring of churned earth raised round a dark, shallow floor, lying
// on its origin in the x-y plane: a crater is laid on the ground, so
// nothing of it lies below z = 0.

#include <string>

namespace VEXDATA {

inline constexpr const char* kCraterModels[] = {"OBJECTS/CRATERS/Crater1.o6", "OBJECTS/CRATERS/Crater2.o6",
                                                "OBJECTS/CRATERS/Crater3.o6", "OBJECTS/CRATERS/Crater4.o6"};

// The rim's crest radius of each kind, metres.
inline constexpr float kCraterRadius[] = {1.5f, 2.5f, 4.0f, 6.0f};

// Writes the object files into folder; false with a message. Needs the
// engine core started (ENGINE_SESSION).
bool WriteCraterModels(const std::string& folder, std::string* message);

}  // namespace VEXDATA
