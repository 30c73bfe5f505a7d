#pragma once

// A film recorded in the mission just left, as the save-films dialog
// shows it.

#include <string>

namespace UI {

struct JUST_RECORDED_FILM {
    std::string name;  // without folder and extension
    std::string path;  // the film folder's name.Vex
    int start = 0;     // minutes since the mission's start, 0..1439
};

}  // namespace UI
