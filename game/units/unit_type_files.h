#pragma once

// The unit type files of the mounted game data: each kind of unit reads its
// types from the files of one pattern in a folder ("AIUNITS\*.tki"), named
// by the file's stem.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace AI {

// "AIUNITS\MediumTank.tki" -> "MediumTank".
std::string UnitTypeStem(const std::string& path);

using UNIT_TYPE_FILE_VISIT = std::function<void(const std::string& stem, const std::uint8_t* data,
                                                std::size_t size, const char* path)>;

// Visits every file of the mounted archives in `folder` matching `pattern`
// (a missing size reads as 0 bytes).
void ForEachUnitTypeFile(const char* folder, const char* pattern, const UNIT_TYPE_FILE_VISIT& visit);

}  // namespace AI
