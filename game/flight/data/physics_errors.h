#pragma once

// The flight model's one program-wide error state: the set-up records a code
// (1 no error, negative an error) and returns false; the report names the
// failing part by a place code and the data file concerned.

#include <string>

namespace FLIGHT {

enum PHYSICS_ERROR : int {
    kPhysicsOk = 1,
    kInvalidSourceData = -1,
    kFileNotFound = -2,
    kFileReadError = -3,
    kNotEnoughMemory = -4,
    kInvalidArgument = -5,
    kInvalidPointer = -6,
    kUnknownError = -7,
};

// The place's thousands band names the part (-3000 and below the elements,
// then the gear, the engine, above -1000 the physics); the rest is a line.
void SetPhysicsError(int code);
void SetPhysicsErrorPlace(int place, const char* fileName);
int PhysicsErrorCode();
// Back to code 1, no place and no file (each set-up's reset; tests).
void ResetPhysicsError();

// The message of the current code.
const char* PhysicsErrorMessage();
// The whole report: codes -1 and -3 with subject, file and line, -2 with
// subject and file, any other the message alone.
std::string FormatPhysicsError();

}  // namespace FLIGHT
