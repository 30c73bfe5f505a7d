/*
 * Keeps one error state for the program and turns it into text. The code and the place with its
 * file name are set by separate calls, and neither clears the other, so an old place stays until
 * it is overwritten or the state is reset. The report is composed from the state at the moment it
 * is asked for.
 */
#include "flight/data/physics_errors.h"

#include <cstdio>

namespace FLIGHT {
namespace {

struct ERROR_STATE {
    int code = kPhysicsOk;
    int place = 0;
    std::string fileName;
};

// The state is built on the first call, so it can be used even while other files' static objects
// are being set up.
ERROR_STATE& State() {
    static ERROR_STATE state;
    return state;
}

const char* MessageOf(int code) {
    switch (code) {
        case kPhysicsOk:
            return "No errors found, OK.";
        case kInvalidSourceData:
            return "Invalid source data ";
        case kFileNotFound:
            return "File not found ";
        case kFileReadError:
            return "Error reading file ";
        case kNotEnoughMemory:
            return "Not enough memory ";
        case kInvalidArgument:
            return "Invalid argument of function ";
        case kInvalidPointer:
            return "Invalid pointer ";
        case kUnknownError:
            return "Unknown error ";
        default:
            return "Undefined error code ";
    }
}

}  // namespace

void SetPhysicsError(int code) {
    State().code = code;
}

void SetPhysicsErrorPlace(int place, const char* fileName) {
    // The place is a 16-bit code.
    State().place = static_cast<short>(place);
    // The name is copied, so the caller's string need not outlive the call; null becomes an empty
    // name.
    State().fileName = fileName != nullptr ? fileName : "";
}

int PhysicsErrorCode() {
    return State().code;
}

void ResetPhysicsError() {
    State() = ERROR_STATE{};
}

const char* PhysicsErrorMessage() {
    return MessageOf(State().code);
}

std::string FormatPhysicsError() {
    const ERROR_STATE& s = State();
    const char* message = MessageOf(s.code);
    if (s.code != kInvalidSourceData && s.code != kFileNotFound && s.code != kFileReadError)
        return message;
    const char* subject;
    int line;
    if (s.place <= -3000) {
        subject = "plane elements", line = -(s.place + 3000);
    } else if (s.place <= -2000) {
        subject = "plane gear", line = -(s.place + 2000);
    } else if (s.place <= -1000) {
        subject = "plane engine", line = -(s.place + 1000);
    } else {
        subject = "plane physics", line = -s.place;
    }
    std::string text = std::string(message) + " for " + subject + " : " + s.fileName;
    if (s.code != kFileNotFound)
        text += ", line " + std::to_string(line);
    return text;
}

}  // namespace FLIGHT
