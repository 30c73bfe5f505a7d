#pragma once

// One film recorded in the mission, listed for the save-films dialog.

#include <string>

namespace MISSION_LOOP {

struct RECORDED_FILM {
    std::string name;  // without folder and extension
    std::string path;  // folder/name.Vex
    int renamed = 0;   // the player renamed it
    int start = 0;     // minutes since the mission's start, 0..1439
};

}  // namespace MISSION_LOOP
