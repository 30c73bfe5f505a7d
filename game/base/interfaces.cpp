/*
 * Keeps a small table of implementations by name, in order of installation, and searches it
 * linearly. Install and Remove move g_changes whenever they alter the table, which makes the
 * cached look-ups of the header ask Find again.
 */
#include "base/interfaces.h"

#include <cstring>

#include "core/base/fatal_error.h"

namespace GAME::INTERFACES {

std::uint64_t DETAIL::g_changes = 0;

namespace {

struct ENTRY {
    // Only the pointer is kept, so the string must live as long as the entry.
    const char* name;
    int version;
    void* implementation;
};

struct TABLE {
    ENTRY entries[kMaxInterfaces];
    int count = 0;
};

TABLE& Table() {
    static TABLE table;
    return table;
}

ENTRY* Lookup(const char* name) {
    TABLE& table = Table();
    for (int i = 0; i < table.count; ++i) {
        if (std::strcmp(table.entries[i].name, name) == 0)
            return &table.entries[i];
    }
    return nullptr;
}

}  // namespace

void Install(const char* name, int version, void* implementation) {
    if (Lookup(name) != nullptr)
        CORE::FatalError("Interface %s is installed twice", name);
    TABLE& table = Table();
    if (table.count == kMaxInterfaces)
        CORE::FatalError("Interface %s: no room for more than %d interfaces", name, kMaxInterfaces);
    table.entries[table.count++] = ENTRY{name, version, implementation};
    ++DETAIL::g_changes;
}

void Remove(const char* name) {
    TABLE& table = Table();
    for (int i = 0; i < table.count; ++i) {
        if (std::strcmp(table.entries[i].name, name) == 0) {
            // Closes the gap by shifting, not by moving the last entry in, so the indices of
            // InstalledName and InstalledVersion still follow the installation order.
            for (int j = i + 1; j < table.count; ++j) table.entries[j - 1] = table.entries[j];
            --table.count;
            ++DETAIL::g_changes;
            return;
        }
    }
}

void* Find(const char* name, int version) {
    const ENTRY* entry = Lookup(name);
    if (entry == nullptr)
        return nullptr;
    // Versions must be equal; a newer one does not serve an older request.
    if (entry->version != version)
        CORE::FatalError("Interface %s: version %d asked, version %d installed", name, version,
                         entry->version);
    return entry->implementation;
}

void Missing(const char* name, int version) {
    CORE::FatalError("Interface %s (version %d) was not installed", name, version);
}

int InstalledCount() {
    return Table().count;
}

const char* InstalledName(int index) {
    // An index out of range answers null, and InstalledVersion answers 0.
    return index >= 0 && index < Table().count ? Table().entries[index].name : nullptr;
}

int InstalledVersion(int index) {
    return index >= 0 && index < Table().count ? Table().entries[index].version : 0;
}

}  // namespace GAME::INTERFACES
