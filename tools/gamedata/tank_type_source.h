#pragma once

// The text source of a tank type, "AIUNITS\<name>.tki.txt", from which the
// data tool writes "AIUNITS\<name>.tki". One "key value..." a line, '#'
// starts a comment; "[turret]" opens the turret's own gun, each "[gun]" a
// further gun; the keys are the fields of GAMEDATA::TANK_TYPE_FILE and
// GAMEDATA::TANK_GUN_FILE. An unknown key, a missing or malformed value or a
// key outside its section is refused with its line number.

#include <string>

#include "gamedata/unit_files.h"

namespace GAMEDATA {

bool ReadTankTypeSource(const std::string& text, TANK_TYPE_FILE* type, std::string* error);

}  // namespace GAMEDATA
