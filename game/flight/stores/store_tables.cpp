/*
 * Turns the raw bytes of the four store tables into records and answers lookups by kind and key.
 * Load decodes one table through its record type's Decode; the Find functions search the program's
 * tables, and the name functions go through them. Tables still empty can be filled on demand by an
 * installed loader, which has to be set before LoadMissingStoreTables can load anything. The
 * lookups hand out pointers into the tables, so these hold only until the table is loaded again or
 * freed.
 */
#include "flight/stores/store_tables.h"

#include <cstring>

#include "core/base/byte_order.h"

namespace {

constexpr std::size_t kCountBytes = 2;

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(CORE::LoadLE16(p));
}

// Copies a name of at most width bytes; the field's last byte stays the
// terminator.
template <std::size_t N>
void CopyName(char (&to)[N], const unsigned char* from) {
    // The array is one longer than the field in the file. A name that fills its field completely
    // is therefore kept whole and still gets a terminator.
    const std::size_t width = N - 1;
    const void* end = std::memchr(from, 0, width);
    const std::size_t length =
        end == nullptr ? width : static_cast<std::size_t>(static_cast<const unsigned char*>(end) - from);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// Keeps the low 8 bits, so -1 becomes 255, which is above every table's limits and finds nothing,
// while 257 becomes 1.
unsigned Byte(int value) {
    return static_cast<unsigned>(value) & 0xFFu;
}

}  // namespace

// Reads a full record without checking the length, so the caller must provide kBytes bytes. The
// array sizes have to match the offsets: the model name covers 13 to 253, and the display name 254
// to 287, the end of the record.
BOMB_TABLE_RECORD BOMB_TABLE_RECORD::Decode(const unsigned char* r) {
    BOMB_TABLE_RECORD record;
    record.kind = r[0];
    record.country = r[1];
    record.mass = U16(r + 2);
    record.calibre = U16(r + 4);
    record.length = U16(r + 6);
    record.charge = CORE::LoadLEInt32(r + 8);
    record.blastRadius = r[12];
    CopyName(record.modelName, r + 13);
    CopyName(record.displayName, r + 254);
    return record;
}

ROCKET_TABLE_RECORD ROCKET_TABLE_RECORD::Decode(const unsigned char* r) {
    ROCKET_TABLE_RECORD record;
    record.kind = r[0];
    record.country = r[1];
    record.mass = U16(r + 2);
    record.calibre = U16(r + 4);
    // The two bytes at offset 6 are passed over; the other tables with this layout keep a length
    // there.
    record.charge = U16(r + 8);
    record.burnSteps = U16(r + 10);
    record.scatter = r[12];
    CopyName(record.carriedModelName, r + 13);
    CopyName(record.flightModelName, r + 254);
    CopyName(record.displayName, r + 495);
    return record;
}

DROP_TANK_TABLE_RECORD DROP_TANK_TABLE_RECORD::Decode(const unsigned char* r) {
    DROP_TANK_TABLE_RECORD record;
    record.kind = r[0];
    record.key = r[1];
    // Mass and calibre are single bytes here, so the fields after them lie earlier than in the
    // other tables.
    record.emptyMass = r[2];
    record.calibre = r[3];
    record.length = U16(r + 4);
    CopyName(record.modelName, r + 6);
    return record;
}

TORPEDO_TABLE_RECORD TORPEDO_TABLE_RECORD::Decode(const unsigned char* r) {
    TORPEDO_TABLE_RECORD record;
    record.kind = r[0];
    record.country = r[1];
    record.mass = U16(r + 2);
    record.calibre = U16(r + 4);
    record.length = U16(r + 6);
    record.charge = U16(r + 8);
    record.runSteps = U16(r + 10);
    record.runSpeed = U16(r + 12);
    CopyName(record.modelName, r + 14);
    CopyName(record.runModelName, r + 255);
    CopyName(record.displayName, r + 496);
    return record;
}

template <class RECORD>
bool STORE_TABLE<RECORD>::Load(const unsigned char* bytes, std::size_t size) {
    // Done before any check, so a failed load leaves an empty table, not the old one. Pointers to
    // earlier records become invalid here.
    Free();
    // This also keeps the subtraction below from wrapping around.
    if (bytes == nullptr || size < kCountBytes + 1)
        return false;
    const std::size_t stated = CORE::LoadLE16(bytes);
    // The count in the file is only an upper bound. With 10 bombs stated but 1000 bytes given, 998
    // / 288 leaves 3 records, and the cut-off rest is ignored.
    const std::size_t present = (size - kCountBytes) / RECORD::kBytes;
    const std::size_t count = stated < present ? stated : present;
    if (stated == 0)
        return false;
    records_.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records_.push_back(RECORD::Decode(bytes + kCountBytes + RECORD::kBytes * i));
    // False also when records are stated but not even one is complete.
    return !records_.empty();
}

template <class RECORD>
const RECORD* STORE_TABLE<RECORD>::Find(unsigned kind, unsigned key) const {
    if (records_.empty() || kind == 0 || kind > RECORD::kKindLimit || key > RECORD::kKeyLimit)
        return nullptr;
    // Remembers the fallback while the search for the exact key goes on. With keys 1 and 4 present
    // for a kind, asking for 3 gives the record of key 1.
    const RECORD* first = nullptr;
    for (const RECORD& record : records_) {
        if (record.kind != kind)
            continue;
        // Among duplicates of the same kind and key, the first in the file wins.
        if (record.Key() == key)
            return &record;
        if (first == nullptr)
            first = &record;
    }
    return first;
}

// The templates are defined only in this source and declared extern in the header, so a new record
// type needs its own line here to link.
template class STORE_TABLE<BOMB_TABLE_RECORD>;
template class STORE_TABLE<ROCKET_TABLE_RECORD>;
template class STORE_TABLE<DROP_TANK_TABLE_RECORD>;
template class STORE_TABLE<TORPEDO_TABLE_RECORD>;

// The table is created at the first call, so it can be used during the start-up of other globals
// whatever their order.
BOMB_TABLE& LoadedBombTable() {
    static BOMB_TABLE table;
    return table;
}

ROCKET_TABLE& LoadedRocketTable() {
    static ROCKET_TABLE table;
    return table;
}

DROP_TANK_TABLE& LoadedDropTankTable() {
    static DROP_TANK_TABLE table;
    return table;
}

TORPEDO_TABLE& LoadedTorpedoTable() {
    static TORPEDO_TABLE table;
    return table;
}

namespace {

// Holds the installed loader. It returns a reference so that SetStoreTableLoader can assign
// through it.
STORE_TABLE_LOADER& Loader() {
    static STORE_TABLE_LOADER loader = nullptr;
    return loader;
}

// The loader reports nothing back, so success is judged by the table having records afterwards. It
// is called without a null check, which LoadMissingStoreTables makes first.
template <class RECORD>
bool LoadIfEmpty(STORE_TABLE<RECORD>& table) {
    if (table.Count() == 0)
        Loader()(RECORD::kPath);
    return table.Count() != 0;
}

}  // namespace

// Replaces the previous loader; null removes it.
void SetStoreTableLoader(STORE_TABLE_LOADER loader) {
    Loader() = loader;
}

// Can be called repeatedly: filled tables are skipped and those still empty are tried again.
bool LoadMissingStoreTables() {
    if (Loader() == nullptr)
        return true;
    return LoadIfEmpty(LoadedBombTable()) && LoadIfEmpty(LoadedRocketTable()) &&
           LoadIfEmpty(LoadedDropTankTable()) && LoadIfEmpty(LoadedTorpedoTable());
}

// Through the fallback in Find, the record may belong to another nation than the one asked for.
const BOMB_TABLE_RECORD* FindBombRecord(int kind, int nation) {
    return LoadedBombTable().Find(Byte(kind), Byte(nation));
}

const ROCKET_TABLE_RECORD* FindRocketRecord(int kind, int nation) {
    return LoadedRocketTable().Find(Byte(kind), Byte(nation));
}

const DROP_TANK_TABLE_RECORD* FindDropTankRecord(int kind, int key) {
    return LoadedDropTankTable().Find(Byte(kind), Byte(key));
}

const TORPEDO_TABLE_RECORD* FindTorpedoRecord(int kind, int nation) {
    return LoadedTorpedoTable().Find(Byte(kind), Byte(nation));
}

// The name lies inside the table's record, so the caller must neither free it nor keep it beyond
// the next load.
const char* GetBombModelName(int kind, int nation) {
    const BOMB_TABLE_RECORD* record = FindBombRecord(kind, nation);
    return record == nullptr ? nullptr : record->modelName;
}

const char* GetRocketCarriedModelName(int kind, int nation) {
    const ROCKET_TABLE_RECORD* record = FindRocketRecord(kind, nation);
    return record == nullptr ? nullptr : record->carriedModelName;
}

const char* GetRocketFlightModelName(int kind, int nation) {
    const ROCKET_TABLE_RECORD* record = FindRocketRecord(kind, nation);
    return record == nullptr ? nullptr : record->flightModelName;
}

const char* GetDropTankModelName(int kind, int key) {
    const DROP_TANK_TABLE_RECORD* record = FindDropTankRecord(kind, key);
    return record == nullptr ? nullptr : record->modelName;
}

const char* GetTorpedoModelName(int kind, int nation) {
    const TORPEDO_TABLE_RECORD* record = FindTorpedoRecord(kind, nation);
    return record == nullptr ? nullptr : record->modelName;
}

const char* GetTorpedoRunModelName(int kind, int nation) {
    const TORPEDO_TABLE_RECORD* record = FindTorpedoRecord(kind, nation);
    return record == nullptr ? nullptr : record->runModelName;
}
