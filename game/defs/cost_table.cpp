/*
 * Keeps the one table of object costs the server sent and answers lookups from it.
 * ReplaceCostTable skips the code byte, lets Read fill a new table and then swaps it in, so a
 * lookup finds a finished table. ServerCostOr falls back to the caller's cost while no table
 * exists or the entry was not given.
 */
#include "defs/cost_table.h"

#include "core/base/byte_order.h"

namespace {

constexpr int kHead = 1 + 2 * COST_TABLE::kGeneralValues;
constexpr int kRecord = 7;

std::unique_ptr<COST_TABLE>& Current() {
    static std::unique_ptr<COST_TABLE> table;
    return table;
}

}  // namespace

int COST_TABLE::Read(const std::uint8_t* body, int length) {
    for (ENTRY& entry : entries) entry = ENTRY{};
    highestIndex = 0;
    if (length < kHead) {
        for (std::int32_t& value : general) value = 0;
        return 0;
    }
    for (int i = 0; i < kGeneralValues; ++i) general[i] = CORE::LoadLE16(body + 1 + 2 * i);
    int at = kHead;
    while (length - at >= 2) {
        const int first = body[at];
        const int count = body[at + 1] + 1;
        at += 2;
        int n = 0;
        for (; n < count && length - at >= kRecord; ++n, at += kRecord) {
            const int index = first + n;
            // A skipped record still moves n and at on, which keeps later runs aligned: first 250
            // with count byte 9 sets 250 to 255 and passes over 256 to 259.
            if (index >= kEntries)
                continue;
            ENTRY& entry = entries[index];
            entry.first = body[at];
            entry.cost = CORE::LoadLE16(body + at + 1);
            entry.third = CORE::LoadLE16(body + at + 3);
            entry.fourth = CORE::LoadLE16(body + at + 5);
            if (index > highestIndex)
                highestIndex = index;
        }
        if (n < count)
            break;  // the last run is cut short
    }
    return at;
}

COST_TABLE* CurrentCostTable() {
    return Current().get();
}

std::int32_t ServerCostOr(int type, std::int32_t recordCost) {
    const COST_TABLE* table = CurrentCostTable();
    if (table != nullptr && table->Entry(type).first != -1)
        return table->Entry(type).cost;
    return recordCost;
}

void ReplaceCostTable(const std::uint8_t* message, int length) {
    // A null or one-byte message still installs a table, its entries at first -1, so costs come
    // from the type records again.
    auto table = std::make_unique<COST_TABLE>();
    if (message != nullptr && length > 1)
        table->Read(message + 1, length - 1);
    Current() = std::move(table);
}

void DeleteCostTable() {
    Current().reset();
}
