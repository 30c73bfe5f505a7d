#pragma once

// The preferences record of a program test's folder: "vexgame.cnf" of the
// writable-file container "Configs.cnf" written from a record in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/write_file_system.h"
#include "prefs/game_config.h"

namespace APP_TEST {

inline void WritePreferencesRecord(const std::string& folder, const GAME_CONFIG& config) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    ASSERT_EQ(GAME::WFILE_SYSTEM::Open("Configs.cnf"), 1);
    unsigned char bytes[GAME_CONFIG::kSize];
    config.ToBytes(bytes);
    GAME::WFILE file;
    file.Create("vexgame.cnf");
    file.SetSize(0);
    file.Write(bytes, GAME_CONFIG::kSize);
    file.Close();
    GAME::WFILE_SYSTEM::Close();
    std::filesystem::current_path(previous);
}

}  // namespace APP_TEST
