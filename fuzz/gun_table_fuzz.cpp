// The gun table from arbitrary bytes: loaded (counts and sizes as they come)
// and its records looked up by every id a gun record can name. A read
// outside the bytes, a refused table that answers records or an accepted one
// outside 1..100 records is a finding.

#include <cstdlib>

#include "flight/stores/gun_table.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GUN_TABLE table;
    const bool accepted = table.Load(data, size);
    if (accepted != (table.Count() > 0) || table.Count() > GUN_TABLE::kMaxRecords)
        std::abort();
    for (int id = -1; id <= 256; ++id) {
        const GUN_TABLE_RECORD* record = table.Find(id);
        if ((record != nullptr) != (accepted && id > 0))
            std::abort();
    }
    return 0;
}
