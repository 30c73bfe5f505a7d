// Message 96, the server cost table: the body's runs against the 256
// entries and the end of the message (a read or write past either is a
// finding).

#include "defs/cost_table.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    COST_TABLE table;
    const int read = table.Read(data, static_cast<int>(size));
    if (read < 0 || read > static_cast<int>(size) || table.highestIndex < 0 ||
        table.highestIndex >= COST_TABLE::kEntries)
        __builtin_trap();
    ReplaceCostTable(data, static_cast<int>(size));
    DeleteCostTable();
    return 0;
}
