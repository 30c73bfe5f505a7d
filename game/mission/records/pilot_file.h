#pragma once

// The pilots' settings records and their file: one record per pilot name
// (side, last view, display and chat options, plane set-up) with one entry
// per plane type flown (its last fuel, loadout and gun convergences). The
// file is the word 228, then each record's 228 bytes followed by its 52-byte
// entries, all little-endian, the whole scrambled word by word.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mission/records/pilot_records.h"

class PLN_PHYS;

// Pilot names compare without case (GAME::CompareNamesNoCase), each cut to the
// record's 31 characters.
bool SamePilotName(const char* a, const char* b);

// One plane type's last set-up (52 bytes in the file).
struct PILOT_FILE_ENTRY {
    static constexpr std::size_t kBytes = 52;
    static constexpr std::int32_t kMaxKey = 255;

    std::int32_t key = 0;  // the plane type number
    float fuel = 0.0f;
    std::array<std::uint32_t, 6> loadout = {};
    std::array<std::int16_t, 2> convergence = {};
    std::int32_t rocketFuse = 0;
    float bombSetting = 0.0f;
    std::int32_t value = 1;
    std::int32_t setting = 0;

    // The entry of a plane of the type as it stands: fuel, the six chosen
    // load words (the delay-fuse bit of every bomb word set while the plane
    // has a bomb delay), convergences, the rocket fuse (set when a rack
    // word asks for it), the bomb delay and the cargo kind. The weight
    // option is left as it was.
    void ReadFromPlane(const PLN_PHYS& plane, std::int32_t type);

    bool operator==(const PILOT_FILE_ENTRY&) const = default;
};

// The last view's settings a record keeps: the eight view angles
// (headings of the plane, ground, cockpit and full-screen views, then their
// pitches), the plane and ground view distances with the two chase
// distances, and the chase height offset.
struct PILOT_VIEW_SETTINGS {
    std::array<float, 8> angles = {};
    std::array<float, 4> distances = {20.0f, 20.0f, 20.0f, 20.0f};
    float heightOffset = 0.0f;
};

// One pilot's record (228 bytes in the file, then its entries). The side and
// the five planes per side come first, as the start steps read them.
struct PILOT_FILE : PILOT_CHOICE {
    static constexpr std::size_t kBytes = 228;

    std::array<char, 32> name = {};
    // The outside view's displays: the on-screen display mask, the
    // information layout, a word kept as read, the map views' airfield
    // highlighting.
    std::int32_t onScreenDisplay = 3;
    std::int32_t infoLayout = 1;
    std::int32_t spareDisplayWord = 0;
    std::int32_t highlightAirfields = 1;
    // The message lines' suppress switches of hit, player and computer-unit
    // events (logged and recorded, not shown).
    std::int32_t hideHitEvents = 0;
    std::int32_t hidePlayerEvents = 0;
    std::int32_t hideUnitEvents = 0;
    std::int32_t viewMode = 1;
    std::array<std::int32_t, 8> viewWords = {};
    std::array<float, 4> viewValues = {20.0f, 20.0f, 20.0f, 20.0f};
    std::int32_t viewParameter = 0;
    // The altimeter (0 above the start, 1 the ground, 2 sea level), the
    // airspeed (0 density-corrected, 1 true) and the message lines' place.
    std::int32_t altimeterMode = 1;
    std::int32_t airspeedKind = 1;
    std::int32_t messageLineMode = 1;
    std::int32_t playerFlags = 7;
    std::int32_t chatChannel = 0;
    // The five on-screen instrument places as kind + 1, 0 for none.
    std::array<std::int32_t, 5> instrumentPlaces = {1, 2, 3, 4, 5};
    std::int32_t instrumentsShown = 1;
    std::int32_t tagsShown = 1;
    std::int32_t largeInstruments = 1;
    std::int32_t fullScreenRadar = 1;
    std::int32_t spareInstrumentWord = 0;
    std::int32_t targetBracketsShown = 1;
    std::int32_t requestedTagFlags = 768;
    // The bomb salvo: bombs a release (signed), the seconds between them
    // and the release delay (seconds).
    std::int32_t salvoSize = 1;
    float salvoInterval = 0.2f;
    float releaseDelay = 0.0f;
    // The senders' squadron tags in front of the chat lines.
    std::int32_t squadronTagShown = 1;
    std::vector<PILOT_FILE_ENTRY> entries;

    // Every field back to its default, the name and entries emptied.
    void Clear() { *this = PILOT_FILE(); }
    // The name cut to 31 characters.
    void SetName(const char* text);
    // The view settings in the record's view words (each angle's bits),
    // view values and view parameter (the height offset's bits): stored
    // and read back exactly.
    void StoreViewSettings(const PILOT_VIEW_SETTINGS& settings);
    PILOT_VIEW_SETTINGS ViewSettings() const;
    std::string Name() const;
    const PILOT_FILE_ENTRY* FindEntry(std::int32_t key) const;
    // Replaces the entry with the same key or appends a copy.
    void StoreEntry(const PILOT_FILE_ENTRY& entry);
};

// How a pilot file read.
enum class PILOT_FILE_READ {
    Whole,     // records and entries end exactly at its end
    Unmarked,  // shorter than a record or not marked 228: nothing read
    Damaged,   // a key outside 0..255 or an entry count not of whole entries
    Cut,       // it ends inside a record or one of its entries
};

// The file's bytes (scrambled) for the records in list order; empty without records.
std::vector<unsigned char> WritePilotFileBytes(const std::vector<PILOT_FILE>& records);
// Reads the scrambled bytes; records come out in the reverse order of the
// file. Damaged and cut files keep what was read before the fault: the whole
// records, and a damaged record with its entries before the bad one.
PILOT_FILE_READ ReadPilotFileBytes(const unsigned char* bytes, std::size_t size,
                                   std::vector<PILOT_FILE>& records);

// A gun group's convergence as a plane takes it: 100..600, 0 for a group the type lacks.
std::int16_t ConvergenceFor(std::int32_t value, bool typeHasGroup);
// A fuel load under limited fuel: at most the capacity, at least a tenth of it.
float LimitedFuelLoad(float fuel, float capacity);
