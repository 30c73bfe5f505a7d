/*
 * Maps plane and group names to numbers, and plane indexes to countries. Both lookups build the
 * shared table when it holds no names, and ClearPlaneNames brings back that state.
 */
#include "defs/plane_names.h"

#include <memory>

#include "base/checksums.h"
#include "base/interfaces.h"
#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "defs/plane_types.h"

namespace PLANE_NAMES {

namespace {

struct PLANE_NAME : GAME::WHASH_NODE {
    CORE::STRING name;
    int index = -1;
    int country = -1;
    bool MatchesKey(const char* const& key) const { return GAME::EqualNoCase(name.c_str(), key) != 0; }
};

// The hash table links entries that the array owns, so an entry must stay in the array as long as
// it is linked.
struct TABLE {
    GAME::WHASH<PLANE_NAME, const char*> names{128, 1};
    CORE::ARRAY<std::unique_ptr<PLANE_NAME>> store;
    int countries[kPlaneTypes] = {};
};

TABLE& Table() {
    static TABLE table;
    return table;
}

void AddName(const char* name, int index, int country) {
    auto entry = std::make_unique<PLANE_NAME>();
    entry->name = name;
    entry->index = index;
    entry->country = country;
    entry->hash = GAME::Crc32NoCase(name);
    Table().names.Insert(entry.get());
    Table().store.Add(std::move(entry));
}

// The group names are added even if no plane type is listed, so the table is not empty afterwards
// and later lookups do not build it again. Plane types that appear after this are not seen until
// the table is cleared.
void BuildPlaneNameTable() {
    TABLE& table = Table();
    for (int& country : table.countries) country = -1;
    PLANE_TYPES& list = GAME::Use<PLANE_TYPES>();
    const int count = list.PlaneTypeCount();
    for (int index = 0; index < count && index < kPlaneTypes; ++index) {
        const char* name = list.PlaneTypeName(index);
        if (name == nullptr || *name == 0)
            continue;
        CORE::STRING plain(name);
        // A type shown as "Type A" is stored as "Type_A", and a lookup must use the underscore
        // form.
        for (int i = 0; i < plain.Length(); ++i)
            if (plain[i] == ' ')
                plain.SetAt(i, '_');
        const int country = list.PlaneTypeCountry(index);
        table.countries[index] = country;
        AddName(plain.c_str(), index, country);
    }
    const char* const groups[] = {"AllUS", "AllGB", "AllSU", "AllGE", "AllJP"};
    // The code is 200 plus the country, so "AllGE" gets 203, outside the plane indexes 0 to 127.
    for (int country = 0; country < 5; ++country)
        AddName(groups[country], kGroupOfCountry + country, country);
    AddName("All", kGroupAll, -1);
}

}  // namespace

int FindPlaneIndex(const char* name) {
    if (name == nullptr)
        return -1;
    if (Table().names.Count() == 0)
        BuildPlaneNameTable();
    const PLANE_NAME* found = Table().names.Find(GAME::Crc32NoCase(name), name);
    return found != nullptr ? found->index : -1;
}

void ClearPlaneNames() {
    // Unlinks the entries before the array destroys them. The countries stay as they are, but
    // PlaneCountry sees zero names and rebuilds them before reading.
    Table().names.Free();
    Table().store.Clear();
}

int PlaneCountry(int index) {
    if (index < 0 || index >= kPlaneTypes)
        return -1;
    if (Table().names.Count() == 0)
        BuildPlaneNameTable();
    return Table().countries[index];
}

}  // namespace PLANE_NAMES
