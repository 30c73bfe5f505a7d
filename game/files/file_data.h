#pragma once

// A whole file of the game's archives: its bytes (held by the read file
// system for the rest of the run) and size; null and 0 when missing.

#include <cstddef>
#include <cstdint>

struct FILE_DATA {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    void Load(const char* name);
};
