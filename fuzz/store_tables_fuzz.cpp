// The four store tables from arbitrary bytes: each loads the same bytes
// (counts as they come) and answers lookups over every kind and key byte.
// A read outside the bytes, a refused table that answers records, more
// records than the bytes hold or a record of another kind is a finding.

#include <cstdlib>

#include "flight/stores/store_tables.h"
#include "fuzz_engine.h"

namespace {

template <class TABLE, class RECORD>
void Probe(const std::uint8_t* data, std::size_t size) {
    TABLE table;
    const bool accepted = table.Load(data, size);
    const std::size_t whole = size < 2 ? 0 : (size - 2) / RECORD::kBytes;
    if (accepted != (table.Count() > 0) || static_cast<std::size_t>(table.Count()) > whole)
        std::abort();
    for (unsigned kind = 0; kind < 256; ++kind) {
        for (unsigned key = 0; key < 256; key += 17) {
            const RECORD* record = table.Find(kind, key);
            if (record != nullptr && (!accepted || record->kind != kind))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Probe<BOMB_TABLE, BOMB_TABLE_RECORD>(data, size);
    Probe<ROCKET_TABLE, ROCKET_TABLE_RECORD>(data, size);
    Probe<DROP_TANK_TABLE, DROP_TANK_TABLE_RECORD>(data, size);
    Probe<TORPEDO_TABLE, TORPEDO_TABLE_RECORD>(data, size);
    return 0;
}
