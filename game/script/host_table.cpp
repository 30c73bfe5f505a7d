/*
 * Keeps one program-wide array of host entries that registration writes by index and lookup reads,
 * and decodes the signature codes stored beside the functions. An index outside the table is
 * ignored on a write and answered with null on a lookup.
 */
#include "script/host_table.h"

#include <array>

namespace SCRIPT {
namespace {

// Built on first use, so registration also works during static initialization.
std::array<HOST_ENTRY, kHostSlots>& Table() {
    static std::array<HOST_ENTRY, kHostSlots> table;
    return table;
}

}  // namespace

void RegisterHostFunction(int index, int signature, HOST_FUNCTION function) {
    if (index < 0 || index >= kHostSlots)
        return;
    Table()[static_cast<std::size_t>(index)] = HOST_ENTRY{function, signature};
}

void UnregisterHostFunction(int index) {
    if (index >= 0 && index < kHostSlots)
        Table()[static_cast<std::size_t>(index)] = HOST_ENTRY();
}

void ClearHostFunctions() {
    Table().fill(HOST_ENTRY());
}

const HOST_ENTRY* FindHostFunction(int index) {
    if (index < 0 || index >= kHostSlots)
        return nullptr;
    const HOST_ENTRY& entry = Table()[static_cast<std::size_t>(index)];
    return entry.function != nullptr ? &entry : nullptr;
}

int HostArgumentCount(int signature) {
    switch (signature) {
        case 1:
        case 2:
        case 6:
        case 11:
            return 1;
        case 3:
        case 14:
        case 7:
        case 12:
        case 13:
            return 2;
        case 8:
            return 3;
        case 4:
        case 9:
            return 4;
        case 10:
            return 5;
        // Code 5 ends here with 0: it takes no words, yet HostHasResult(5) is true.
        default:
            return 0;
    }
}

bool HostHasResult(int signature) {
    return signature >= 5 && signature <= 13;
}

}  // namespace SCRIPT
