#pragma once

// Sample keyword files of the destruction and weather controllers (armour,
// explosion, lightning, ZW path) for the worlds: CR LF text, each with the
// controller class its folder entry carries.

#include <string>
#include <vector>

namespace STARTUP_DATA {

struct KEYWORD_FILE {
    std::string path;       // under the data folder
    std::string className;  // "C_ARMOR", "C_EXPLOSION", "C_LIGHTNING", "C_ZW_PATH"
    std::string text;
};

std::vector<KEYWORD_FILE> DestructionKeywordFiles();

}  // namespace STARTUP_DATA
