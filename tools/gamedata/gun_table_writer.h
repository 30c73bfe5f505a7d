#pragma once

// The gun table "PLANES\WPN\GUNSTBL.TBG" built from its source form
// "GUNSTBL.tbg.txt": a "[gun]" line starts each record, followed by
// "name = numbers" lines for its fields (gunId, gunKind, roundMass,
// roundEnergy, specialCharge, projectileScale, minBeltLength). The table is
// an int32 record count and that many 84-byte little-endian records, laid
// out as the flight model reads them (game/flight/gun_table.h).

#include <map>
#include <string>
#include <vector>

#include "gamedata/phys_data_writer.h"

namespace GAMEDATA {

inline constexpr int kGunTableRecordBytes = 84;
inline constexpr int kGunTableMaxRecords = 100;

// The fields of a record by name.
const std::vector<PHYS_FIELD_INFO>& GunTableFields();

// The table of the records given (fields by name); false with a message for
// an unknown field, a wrong count, no record or more than 100.
bool WriteGunTable(const std::vector<std::map<std::string, std::vector<double>>>& records, std::string* table,
                   std::string* error);
// The same from the source form; the message names the line.
bool WriteGunTableSource(const std::string& source, std::string* table, std::string* error);

}  // namespace GAMEDATA
