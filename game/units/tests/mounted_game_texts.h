#pragma once

// Test support: the run folder's game archives mounted and the game texts
// loaded (the unit types' texts name their models), for one test's life.

#include "files/game_texts.h"
#include "files/read_file_system.h"

namespace UNITS_TESTING {

// The mount's answer is the test's to check (1: the archives mounted).
struct MOUNTED_GAME_TEXTS {
    MOUNTED_GAME_TEXTS() : mounted(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20)) {
        GAME::LoadGameTexts();
    }
    ~MOUNTED_GAME_TEXTS() {
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    MOUNTED_GAME_TEXTS(const MOUNTED_GAME_TEXTS&) = delete;
    MOUNTED_GAME_TEXTS& operator=(const MOUNTED_GAME_TEXTS&) = delete;
    int mounted;
};

}  // namespace UNITS_TESTING
