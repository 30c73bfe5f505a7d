#pragma once

// COST_TABLE: the server's values per object type (game message 96): seven
// general values and 256 entries, of which the second value is the type's
// cost. At most one table exists in the program (CurrentCostTable).

#include <cstdint>
#include <memory>

class COST_TABLE {
public:
    static constexpr int kEntries = 256;
    static constexpr int kGeneralValues = 7;
    static constexpr std::uint8_t kMessageCode = 96;

    struct ENTRY {
        std::int32_t first = -1;  // -1: the message did not give the entry
        std::int32_t cost = 0;
        std::int32_t third = 0;
        std::int32_t fourth = 0;
    };

    // Reads a message body (the bytes after the code byte): one byte not
    // read, the general values, then runs of [first index][count - 1] and
    // 7-byte records. Every entry starts as {-1, 0, 0, 0}; records past entry
    // 255 are skipped and a run cut short stops the reading at the end of
    // the body. Answers the bytes read.
    int Read(const std::uint8_t* body, int length);

    const ENTRY& Entry(int type) const { return entries[type & (kEntries - 1)]; }

    std::int32_t general[kGeneralValues] = {};
    // The highest entry index the last message set, 0 when none.
    std::int32_t highestIndex = 0;
    ENTRY entries[kEntries];
};

// The program's table (null while none has arrived).
COST_TABLE* CurrentCostTable();
// The handler's part: a message 96 (code byte included) replaces the table.
void ReplaceCostTable(const std::uint8_t* message, int length);
void DeleteCostTable();
// The cost of an object type (its index in the table): the server's when
// its table gives the entry, else the type record's.
std::int32_t ServerCostOr(int type, std::int32_t recordCost);
