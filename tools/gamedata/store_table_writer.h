#pragma once

// The store tables "PLANES\WPN\BOMBTBL.TBB", "ROCKTBL.TBR", "FUELTBL.TBF"
// and "TORPTBL.TBT" built from their source forms "<name>.txt": a section
// line ("[bomb]", "[rocket]", "[droptank]" or "[torpedo]") starts each
// record, followed by "name = numbers" lines for its number fields and
// "name = text" lines for its model and display names. A table is an unsigned 16-bit
// record count and that many fixed-size little-endian records, laid out as
// the flight model reads them (game/flight/store_tables.h).

#include <map>
#include <string>
#include <vector>

#include "gamedata/phys_data_writer.h"

namespace GAMEDATA {

struct STORE_NAME_FIELD {
    const char* name;
    int offset;
    int width;  // bytes; a name of this width has no terminator
};

struct STORE_TABLE_FORMAT {
    const char* section;    // "bomb", ...
    const char* extension;  // ".TBB", ...
    int recordBytes;
    std::vector<PHYS_FIELD_INFO> numbers;
    std::vector<STORE_NAME_FIELD> names;
};

const STORE_TABLE_FORMAT& BombTableFormat();
const STORE_TABLE_FORMAT& RocketTableFormat();
const STORE_TABLE_FORMAT& DropTankTableFormat();
const STORE_TABLE_FORMAT& TorpedoTableFormat();
// The format whose extension the file name ends with (before ".txt"), or none.
const STORE_TABLE_FORMAT* StoreTableFormatOf(const std::string& sourceName);

struct STORE_RECORD_SOURCE {
    std::map<std::string, std::vector<double>> numbers;
    std::map<std::string, std::string> names;
};

// The table of the records given; false with a message for an unknown
// field, a wrong count, a name longer than its field, or more than 65,535
// records.
bool WriteStoreTable(const STORE_TABLE_FORMAT& format, const std::vector<STORE_RECORD_SOURCE>& records,
                     std::string* table, std::string* error);
// The same from the source form; the message names the line.
bool WriteStoreTableSource(const STORE_TABLE_FORMAT& format, const std::string& source, std::string* table,
                           std::string* error);

}  // namespace GAMEDATA
