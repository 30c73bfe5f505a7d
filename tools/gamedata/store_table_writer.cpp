/*
 * Builds the binary tables of bombs, rockets, drop tanks and torpedoes from "name = value" text.
 * Each kind is described by a STORE_TABLE_FORMAT, and the code that parses and writes is the same
 * for all four. WriteStoreTableSource collects the records as key maps, and WriteStoreTable then
 * places their values at the offsets the format gives. StoreTableFormatOf picks the format by the
 * source's file name.
 */
#include "gamedata/store_table_writer.h"

#include <cstring>
#include <sstream>

namespace GAMEDATA {

namespace {

// The table starts with a two-byte record count, so this is the largest it can state.
constexpr std::size_t kMaxRecords = 0xFFFF;

// Decides whether the parser keeps a value as text or reads it as numbers.
bool IsNameField(const STORE_TABLE_FORMAT& format, const std::string& key) {
    for (const STORE_NAME_FIELD& field : format.names)
        if (key == field.name)
            return true;
    return false;
}

// Writes one record's texts into the image at base. Fields not given keep the zeros the image was
// created with.
bool StoreNames(std::string& image, std::size_t base, const STORE_TABLE_FORMAT& format,
                const std::map<std::string, std::string>& names, std::string* error) {
    for (const auto& [key, text] : names) {
        const STORE_NAME_FIELD* found = nullptr;
        for (const STORE_NAME_FIELD& field : format.names)
            if (key == field.name)
                found = &field;
        // Sources parsed below pass only known names here, since IsNameField has sorted them; this
        // catches records built by other callers.
        if (found == nullptr) {
            *error = std::string("unknown ") + format.section + " field " + key;
            return false;
        }
        if (text.size() > static_cast<std::size_t>(found->width)) {
            *error = std::string(format.section) + " field " + key + " is longer than " +
                     std::to_string(found->width) + " bytes";
            return false;
        }
        // Replaces as many bytes as it writes, so the image keeps its size and later records do
        // not shift. A shorter text leaves zeros behind it.
        image.replace(base + static_cast<std::size_t>(found->offset), text.size(), text);
    }
    return true;
}

}  // namespace

// The format is built on the first call and lives until the program ends, so pointers to it stay
// valid. Offsets and widths must fill the record exactly: 13 + 241 = 254, and 254 + 34 = 288.
const STORE_TABLE_FORMAT& BombTableFormat() {
    using K = PHYS_KIND;
    static const STORE_TABLE_FORMAT format = {"bomb",
                                              ".TBB",
                                              288,
                                              {{"kind", 0, K::kUint8, 1},
                                               {"country", 1, K::kUint8, 1},
                                               {"mass", 2, K::kUint16, 1},
                                               {"calibre", 4, K::kUint16, 1},
                                               {"length", 6, K::kUint16, 1},
                                               {"charge", 8, K::kInt32, 1},
                                               {"blastRadius", 12, K::kUint8, 1}},
                                              {{"modelName", 13, 241}, {"displayName", 254, 34}}};
    return format;
}

// Bytes 6 and 7 belong to no field and stay zero. The charge takes two bytes here, but four in a
// bomb record.
const STORE_TABLE_FORMAT& RocketTableFormat() {
    using K = PHYS_KIND;
    static const STORE_TABLE_FORMAT format = {
        "rocket",
        ".TBR",
        526,
        {{"kind", 0, K::kUint8, 1},
         {"country", 1, K::kUint8, 1},
         {"mass", 2, K::kUint16, 1},
         {"calibre", 4, K::kUint16, 1},
         {"charge", 8, K::kUint16, 1},
         {"burnSteps", 10, K::kUint16, 1},
         {"scatter", 12, K::kUint8, 1}},
        {{"carriedModelName", 13, 241}, {"flightModelName", 254, 241}, {"displayName", 495, 31}}};
    return format;
}

// Has a "key" byte where the other three formats have "country", and a single text: 6 + 242 = 248.
const STORE_TABLE_FORMAT& DropTankTableFormat() {
    using K = PHYS_KIND;
    static const STORE_TABLE_FORMAT format = {"droptank",
                                              ".TBF",
                                              248,
                                              {{"kind", 0, K::kUint8, 1},
                                               {"key", 1, K::kUint8, 1},
                                               {"emptyMass", 2, K::kUint8, 1},
                                               {"calibre", 3, K::kUint8, 1},
                                               {"length", 4, K::kUint16, 1}},
                                              {{"modelName", 6, 242}}};
    return format;
}

// The eighth number moves the texts to 14, one byte later than in bombs and rockets: 14 + 241 =
// 255, 255 + 241 = 496, 496 + 32 = 528.
const STORE_TABLE_FORMAT& TorpedoTableFormat() {
    using K = PHYS_KIND;
    static const STORE_TABLE_FORMAT format = {
        "torpedo",
        ".TBT",
        528,
        {{"kind", 0, K::kUint8, 1},
         {"country", 1, K::kUint8, 1},
         {"mass", 2, K::kUint16, 1},
         {"calibre", 4, K::kUint16, 1},
         {"length", 6, K::kUint16, 1},
         {"charge", 8, K::kUint16, 1},
         {"runSteps", 10, K::kUint16, 1},
         {"runSpeed", 12, K::kUint16, 1}},
        {{"modelName", 14, 241}, {"runModelName", 255, 241}, {"displayName", 496, 32}}};
    return format;
}

// Matches the end of the name, case-sensitively, so "x.TBB.txt" gives the bomb format. A name that
// is only the ending, or has another one, gives null.
const STORE_TABLE_FORMAT* StoreTableFormatOf(const std::string& sourceName) {
    for (const STORE_TABLE_FORMAT* format :
         {&BombTableFormat(), &RocketTableFormat(), &DropTankTableFormat(), &TorpedoTableFormat()}) {
        const std::string ending = std::string(format->extension) + ".txt";
        if (sourceName.size() > ending.size() &&
            sourceName.compare(sourceName.size() - ending.size(), ending.size(), ending) == 0)
            return format;
    }
    return nullptr;
}

bool WriteStoreTable(const STORE_TABLE_FORMAT& format, const std::vector<STORE_RECORD_SOURCE>& records,
                     std::string* table, std::string* error) {
    if (records.size() > kMaxRecords) {
        *error = std::string("a ") + format.section + " table holds at most 65535 records, not " +
                 std::to_string(records.size());
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(format.recordBytes);
    // Built apart from *table, which is set only when every record has been stored.
    std::string out(2 + bytes * records.size(), '\0');
    // The count, low byte first: 300 records give 0x2C, 0x01.
    out[0] = static_cast<char>(records.size() & 0xFF);
    out[1] = static_cast<char>(records.size() >> 8);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The first record follows the count at 2; the third bomb record starts at 2 + 288 * 2 =
        // 578.
        const std::size_t base = 2 + bytes * i;
        if (!StoreFields(out, static_cast<int>(base), format.numbers, records[i].numbers, format.section,
                         error) ||
            !StoreNames(out, base, format, records[i].names, error))
            return false;
    }
    *table = std::move(out);
    return true;
}

bool WriteStoreTableSource(const STORE_TABLE_FORMAT& format, const std::string& source, std::string* table,
                           std::string* error) {
    std::vector<STORE_RECORD_SOURCE> records;
    const std::string section = std::string("[") + format.section + "]";
    std::istringstream in(source);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        line = TrimSpace(line);
        // A '#' counts only at the start of a line; further on it is part of the value.
        if (line.empty() || line[0] == '#')
            continue;
        if (line == section) {
            // Later fields go to this record until the next section line.
            records.emplace_back();
            continue;
        }
        // Splits at the first '=', so a text value may contain more of them.
        const std::size_t equals = line.find('=');
        if (records.empty() || equals == std::string::npos) {
            *error = where + "expected " + section + " or 'name = value' inside a " + section + " record";
            return false;
        }
        const std::string key = TrimSpace(line.substr(0, equals));
        const std::string value = TrimSpace(line.substr(equals + 1));
        bool fresh = false;
        if (IsNameField(format, key)) {
            fresh = records.back().names.emplace(key, value).second;
        } else {
            std::vector<double> row;
            // Any key that is not a text field ends up here, so a misspelt text key with a worded
            // value is reported as needing numbers.
            if (!ParseNumbers(value, &row)) {
                *error = where + key + " needs numbers";
                return false;
            }
            // emplace does not overwrite, so a repeated key in one record leaves fresh false and
            // is refused below.
            fresh = records.back().numbers.emplace(key, row).second;
        }
        if (!fresh) {
            *error = where + key + " given twice";
            return false;
        }
    }
    // The unknown keys and sizes are checked after all lines are read, when line numbers are gone,
    // so the message names the section instead. A source without records gives a table of just the
    // zero count.
    if (!WriteStoreTable(format, records, table, error)) {
        *error = "in " + section + " records: " + *error;
        return false;
    }
    return true;
}

}  // namespace GAMEDATA
