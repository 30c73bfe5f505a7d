#pragma once

// Store tables and rack load words for the racks' tests: a table filled
// from records the game data's writer encodes, the load words of a number
// of bombs or rockets of a kind, and the station flag of an external rack.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flight/stores/bay_or_rack.h"
#include "gamedata/store_table_writer.h"

namespace FLIGHT_TESTING {

// Named numbers of one record.
using STORE_FIELDS = std::vector<std::pair<const char*, double>>;

inline GAMEDATA::STORE_RECORD_SOURCE StoreRecord(const STORE_FIELDS& fields) {
    GAMEDATA::STORE_RECORD_SOURCE record;
    for (const auto& [name, value] : fields) record.numbers[name] = {value};
    return record;
}

template <class TABLE>
void Fill(TABLE& table, const GAMEDATA::STORE_TABLE_FORMAT& format,
          const std::vector<GAMEDATA::STORE_RECORD_SOURCE>& records) {
    std::string bytes, error;
    ASSERT_TRUE(GAMEDATA::WriteStoreTable(format, records, &bytes, &error)) << error;
    ASSERT_TRUE(table.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

template <class TABLE>
void Fill(TABLE& table, const GAMEDATA::STORE_TABLE_FORMAT& format,
          const std::vector<STORE_FIELDS>& records) {
    std::vector<GAMEDATA::STORE_RECORD_SOURCE> sources;
    for (const STORE_FIELDS& fields : records) sources.push_back(StoreRecord(fields));
    Fill(table, format, sources);
}

inline std::uint32_t Bombs(int kind, unsigned n) {
    return RACK_LOAD::WithBombCount(0, kind, n);
}
inline std::uint32_t Rockets(int kind, unsigned n) {
    return RACK_LOAD::WithRocketCount(0, kind, n);
}

// A station's word with its external-rack flag.
constexpr double kExternal = 2147483648.0;

}  // namespace FLIGHT_TESTING
