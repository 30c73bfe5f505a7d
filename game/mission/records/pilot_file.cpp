/*
 * Converts pilot records to and from the bytes of the pilot file, and holds the records' own
 * helpers for names, view settings and plane loads. The file is a mark word followed by the
 * records, each a fixed part and then its entries, with all words scrambled together at the end.
 * Writer and reader pass through the same two field lists, RecordFields and EntryFields, so their
 * order and the fields' types are the file format. The reader checks lengths before it takes bytes
 * and tells a whole, unmarked, cut or damaged file apart, handing back the records it could still
 * read.
 */
#include "mission/records/pilot_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/name_compare.h"
#include "files/word_scrambler.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"

namespace {

// The record size doubles as the mark: a file whose first word, once unscrambled, differs is not
// taken for a pilot file.
constexpr std::uint32_t kRecordMark = PILOT_FILE::kBytes;

// Little-endian words written after one another.
struct BYTE_WRITER {
    // The overload chosen by a field's type sets its width in the file, so changing a type in the
    // record changes the format.
    std::vector<unsigned char>& out;
    void Word(std::uint32_t value) {
        // Low byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
    void operator()(std::int32_t value) { Word(static_cast<std::uint32_t>(value)); }
    void operator()(std::uint32_t value) { Word(value); }
    void operator()(float value) {
        // The float's bits are copied unchanged, so the value comes back exactly.
        std::uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        Word(word);
    }
    void operator()(std::int16_t value) {
        const auto half = static_cast<std::uint16_t>(value);
        out.push_back(static_cast<unsigned char>(half));
        out.push_back(static_cast<unsigned char>(half >> 8));
    }
    template <typename T, std::size_t N>
    void operator()(const std::array<T, N>& values) {
        for (const T& value : values) (*this)(value);
    }
};

// Little-endian words read from a span the caller has checked is long enough.
struct BYTE_READER {
    // Moves on with each value read and knows no end; a read beyond the checked span would run out
    // of the buffer.
    const unsigned char* at;
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
        at += 4;
        return value;
    }
    void operator()(std::int32_t& value) { value = static_cast<std::int32_t>(Word()); }
    void operator()(std::uint32_t& value) { value = Word(); }
    void operator()(float& value) {
        const std::uint32_t word = Word();
        std::memcpy(&value, &word, 4);
    }
    void operator()(std::int16_t& value) {
        // Going through the unsigned half keeps the sign bit: the bytes FE FF give 0xFFFE, which
        // is -2.
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
        at += 2;
    }
    template <typename T, std::size_t N>
    void operator()(std::array<T, N>& values) {
        for (T& value : values) (*this)(value);
    }
};

// The entry's fields after its key, in file order (48 bytes).
template <typename ENTRY, typename VISIT>
void EntryFields(ENTRY& entry, VISIT&& visit) {
    // One list serves both reading and writing. Moving, adding or dropping a line shifts all that
    // follows and makes existing files read wrongly.
    visit(entry.fuel);
    visit(entry.loadout);
    visit(entry.convergence);
    visit(entry.rocketFuse);
    visit(entry.bombSetting);
    visit(entry.value);
    visit(entry.setting);
}

// The record's fields after its name, up to its entry byte count (192 bytes).
template <typename RECORD, typename VISIT>
void RecordFields(RECORD& record, VISIT&& visit) {
    visit(record.side);
    visit(record.planes);
    visit(record.onScreenDisplay);
    visit(record.infoLayout);
    // The spare words are read and written like the rest, as they hold the places of the fields
    // after them.
    visit(record.spareDisplayWord);
    visit(record.highlightAirfields);
    visit(record.hideHitEvents);
    visit(record.hidePlayerEvents);
    visit(record.hideUnitEvents);
    visit(record.viewMode);
    visit(record.viewWords);
    visit(record.viewValues);
    visit(record.viewParameter);
    visit(record.altimeterMode);
    visit(record.airspeedKind);
    visit(record.messageLineMode);
    visit(record.playerFlags);
    visit(record.chatChannel);
    visit(record.instrumentPlaces);
    visit(record.instrumentsShown);
    visit(record.tagsShown);
    visit(record.largeInstruments);
    visit(record.fullScreenRadar);
    visit(record.spareInstrumentWord);
    visit(record.targetBracketsShown);
    visit(record.requestedTagFlags);
    visit(record.salvoSize);
    visit(record.salvoInterval);
    visit(record.releaseDelay);
    visit(record.squadronTagShown);
}

constexpr std::size_t kNameBytes = 32;

}  // namespace

void PILOT_FILE::StoreViewSettings(const PILOT_VIEW_SETTINGS& settings) {
    // The angles are floats kept in integer words, so their bits are carried over and not their
    // value: 1.0 is held as 0x3F800000, while a conversion would turn 0.5 into 0. ViewSettings
    // turns them back the same way.
    for (std::size_t i = 0; i < viewWords.size(); ++i)
        viewWords[i] = std::bit_cast<std::int32_t>(settings.angles[i]);
    viewValues = settings.distances;
    viewParameter = std::bit_cast<std::int32_t>(settings.heightOffset);
}

PILOT_VIEW_SETTINGS PILOT_FILE::ViewSettings() const {
    PILOT_VIEW_SETTINGS settings;
    for (std::size_t i = 0; i < viewWords.size(); ++i)
        settings.angles[i] = std::bit_cast<float>(viewWords[i]);
    settings.distances = viewValues;
    settings.heightOffset = std::bit_cast<float>(viewParameter);
    return settings;
}

bool SamePilotName(const char* a, const char* b) {
    // A stored name has room for 31 characters and its terminator, so names that first differ at
    // the 32nd count as the same. Null equals null alone.
    constexpr std::size_t kMost = 31;
    if (a == nullptr || b == nullptr)
        return a == b;
    return GAME::CompareNamesNoCase(a, b, kMost) == 0;
}

void PILOT_FILE::SetName(const char* text) {
    // Clears the whole field, as all its bytes go to the file and the rest of a longer old name
    // would go with them. strncpy then leaves the last byte alone, so the name always ends. The
    // text must not point into this same name, which is wiped first.
    name.fill('\0');
    if (text != nullptr)
        std::strncpy(name.data(), text, name.size() - 1);
}

std::string PILOT_FILE::Name() const {
    // The length is bounded by the field, so a name without a terminator is still read within it.
    return std::string(name.data(), strnlen(name.data(), name.size()));
}

void PILOT_FILE_ENTRY::ReadFromPlane(const PLN_PHYS& plane, std::int32_t type) {
    constexpr std::uint32_t kRocketFuse = 0x08000000;  // bit 27 of a rack word
    key = type;
    fuel = plane.fuelLoad;
    rocketFuse = 0;
    // Each station fills two words, rack then bombs: station 2 goes to loadout 4 and 5. A fuse
    // delay above zero marks the bombs of all three stations, and a single rack with the rocket
    // bit is enough to set rocketFuse. The entry's value field is left as it was.
    for (std::size_t station = 0; station < 3; ++station) {
        const std::uint32_t rack = plane.chosenLoad[station][0];
        std::uint32_t bombs = plane.chosenLoad[station][1];
        if (plane.bombFuseDelay > 0.0f)
            bombs |= RACK_LOAD::kDelayFuse;
        loadout[2 * station] = rack;
        loadout[2 * station + 1] = bombs;
        if ((rack & kRocketFuse) != 0)
            rocketFuse = 1;
    }
    convergence = {plane.group1Convergence, plane.group2Convergence};
    bombSetting = plane.bombFuseDelay;
    setting = plane.cargoKind;
}

const PILOT_FILE_ENTRY* PILOT_FILE::FindEntry(std::int32_t key) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [key](const PILOT_FILE_ENTRY& entry) { return entry.key == key; });
    // Points into the entries, so a StoreEntry that adds one may make it invalid.
    return found != entries.end() ? &*found : nullptr;
}

void PILOT_FILE::StoreEntry(const PILOT_FILE_ENTRY& entry) {
    // An entry with the same key is replaced in its place, so storing adds no second entry for a
    // key.
    for (PILOT_FILE_ENTRY& held : entries)
        if (held.key == entry.key) {
            held = entry;
            return;
        }
    entries.push_back(entry);
}

std::vector<unsigned char> WritePilotFileBytes(const std::vector<PILOT_FILE>& records) {
    std::vector<unsigned char> bytes;
    // No records means no bytes at all, not even the mark.
    if (records.empty())
        return bytes;
    BYTE_WRITER write{bytes};
    write(kRecordMark);
    for (const PILOT_FILE& record : records) {
        bytes.insert(bytes.end(), record.name.begin(), record.name.end());
        RecordFields(record, write);
        // The count is in bytes, not entries: with 4 for the key and 48 for the fields, two
        // entries give 104.
        write(static_cast<std::int32_t>(record.entries.size() * PILOT_FILE_ENTRY::kBytes));
        for (const PILOT_FILE_ENTRY& entry : record.entries) {
            write(entry.key);
            EntryFields(entry, write);
        }
    }
    // Done last and over everything, mark included, so the reader has to unscramble before it can
    // test the mark.
    GAME::ScrambleWords(bytes.data(), bytes.size());
    return bytes;
}

PILOT_FILE_READ ReadPilotFileBytes(const unsigned char* scrambled, std::size_t size,
                                   std::vector<PILOT_FILE>& records) {
    // Makes sure there is a word to read for the mark. This answer and the next leave the caller's
    // records untouched; past the mark the list is cleared.
    if (size < PILOT_FILE::kBytes)
        return PILOT_FILE_READ::Unmarked;
    std::vector<unsigned char> bytes(scrambled, scrambled + size);
    GAME::UnscrambleWords(bytes.data(), bytes.size());
    if (BYTE_READER{bytes.data()}.Word() != kRecordMark)
        return PILOT_FILE_READ::Unmarked;
    records.clear();
    std::size_t at = 4;
    while (at < size) {
        // Covers the name, the fields and the entry count, so the reads below need no checks of
        // their own.
        if (size - at < PILOT_FILE::kBytes)
            return PILOT_FILE_READ::Cut;
        PILOT_FILE record;
        std::memcpy(record.name.data(), bytes.data() + at, kNameBytes);
        // The bytes come from outside and may lack a terminator; this one keeps SamePilotName and
        // the like within the field.
        record.name.back() = '\0';
        BYTE_READER read{bytes.data() + at + kNameBytes};
        RecordFields(record, read);
        const std::uint32_t entryBytes = read.Word();
        at += PILOT_FILE::kBytes;
        // A count that is no multiple of the entry size, or negative when read as signed, gives no
        // way to find the next record. This record is kept without entries and reading stops.
        if (entryBytes % PILOT_FILE_ENTRY::kBytes != 0 || entryBytes > 0x7FFFFFFFu) {
            records.insert(records.begin(), std::move(record));
            return PILOT_FILE_READ::Damaged;
        }
        // A record whose entries run past the end is left out whole.
        if (entryBytes > size - at)
            return PILOT_FILE_READ::Cut;
        for (std::uint32_t done = 0; done < entryBytes; done += PILOT_FILE_ENTRY::kBytes) {
            PILOT_FILE_ENTRY entry;
            BYTE_READER fields{bytes.data() + at};
            fields(entry.key);
            EntryFields(entry, fields);
            at += PILOT_FILE_ENTRY::kBytes;
            // With a bad key in the third entry the record is kept with its first two, and the
            // rest of the file is not read.
            if (entry.key < 0 || entry.key > PILOT_FILE_ENTRY::kMaxKey) {
                records.insert(records.begin(), std::move(record));
                return PILOT_FILE_READ::Damaged;
            }
            record.entries.push_back(entry);
        }
        // Each record goes in front of those before it: a file holding A, B, C gives the list C,
        // B, A.
        records.insert(records.begin(), std::move(record));
    }
    return PILOT_FILE_READ::Whole;
}

std::int16_t ConvergenceFor(std::int32_t value, bool typeHasGroup) {
    // Limited before it is narrowed, so 70000 becomes 600 and does not wrap; 50 becomes 100.
    return typeHasGroup ? static_cast<std::int16_t>(std::clamp(value, 100, 600)) : std::int16_t{0};
}

float LimitedFuelLoad(float fuel, float capacity) {
    if (fuel > capacity)
        return capacity;
    // At least a tenth of the tank: with a capacity of 500, a load of 30 becomes 50, 200 stays and
    // 600 becomes 500.
    return std::max(fuel, capacity / 10.0f);
}
