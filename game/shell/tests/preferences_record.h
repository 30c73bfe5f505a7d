#pragma once

// The preferences record of a program test's folder: "vexgame.cnf" of the
// writable-file container "Configs.cnf" written from a record in memory, and
// read back as a run left it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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

// The record the run left in the folder (defaults when there is none), and its bytes.
inline GAME_CONFIG StoredPreferencesRecord(const std::string& folder,
                                           std::vector<unsigned char>* saved = nullptr) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    GAME_CONFIG stored;
    if (GAME::WFILE_SYSTEM::Open("Configs.cnf") == 1) {
        GAME::WFILE file;
        file.Open("vexgame.cnf");
        std::vector<unsigned char> bytes(GAME_CONFIG::kSize);
        const int read = file.IsOpen() ? file.Read(bytes.data(), GAME_CONFIG::kSize) : 0;
        file.Close();
        stored.FromBytes(bytes.data(), static_cast<std::size_t>(read));
        if (saved != nullptr)
            saved->assign(bytes.begin(), bytes.begin() + read);
        GAME::WFILE_SYSTEM::Close();
    }
    std::filesystem::current_path(previous);
    return stored;
}

}  // namespace APP_TEST
