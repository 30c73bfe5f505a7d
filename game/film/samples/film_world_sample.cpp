/*
 * Decodes the film's world header into WORLD_VALUES by fixed byte offsets. WorldHeaderValues
 * checks the length once, then reads the first fields itself and hands the same record to three
 * helpers for consecutive stretches, so none of them checks bounds again.
 */
#include "film/samples/film_world_sample.h"

#include <cstring>

#include "film/stream/film_records.h"

namespace FILM {

namespace {

// The last field is the 16-bit value at offset 236, which ends at 238.
constexpr std::size_t kWorldHeaderSize = 238;

std::int16_t GetI16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(GetU16(at));
}

std::string GetText(const std::uint8_t* at, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(at);
    // The text may fill its field with no terminating zero, so strnlen stops at the field's end.
    return std::string(text, strnlen(text, size));
}

void Reality(WORLD_VALUES& w, const std::uint8_t* r) {
    w.day = r[23];
    w.month = r[24];
    w.year = GetI16(r + 25);
    w.hour = r[27];
    w.minute = r[28];
    // Stored raised by 1440: 1500 reads as 60, and 1380 as -60.
    w.timeZone = GetI16(r + 29) - 1440;
    w.timeSpeed = GetF32(r + 31);
    w.nightSpeed = GetF32(r + 35);
    w.latitude = GetF32(r + 39);
    w.longitude = GetF32(r + 43);
}

void Weather(WORLD_VALUES& w, const std::uint8_t* r) {
    w.windName = GetText(r + 47, 16);
    w.windParam = GetText(r + 63, 100);
    w.cloudsType = r[163];
    w.cloudsDensity = r[164];
    w.cloudsMinHeight = GetI16(r + 165);
    w.cloudsMaxHeight = GetI16(r + 167);
    w.rain = r[169];
}

void Arena(WORLD_VALUES& w, const std::uint8_t* r) {
    w.killCreditPercent = r[170];
    w.aa = r[171];
    w.aaQuality = r[172];
    w.bomberGunnerQuality = r[173];
    w.tankSpeed = GetF32(r + 174);
    w.shipSpeed = GetF32(r + 178);
    w.trainSpeed = GetF32(r + 182);
    w.fighterRange = GetF32(r + 186);
    w.bomberRange = GetF32(r + 190);
    w.tankRange = GetF32(r + 194);
    w.planeTagRange = GetF32(r + 198);
    w.otherTagRange = GetF32(r + 202);
    w.radarRange = GetF32(r + 206);
    w.oxygen = r[210] != 0;
    w.oxygenLevel1 = GetF32(r + 211);
    w.oxygenLevel2 = GetF32(r + 215);
    w.headLimited = r[219] != 0;
    // The next field starts at 228, so camps has room for eight bytes here.
    std::memcpy(w.camps.data(), r + 220, w.camps.size());
}

}  // namespace

WORLD_VALUES WorldHeaderValues(std::span<const std::uint8_t> record) {
    WORLD_VALUES w;
    // A short record gives the defaults as a whole, never a partly filled result. A longer one is
    // accepted and its extra bytes ignored.
    if (record.size() < kWorldHeaderSize)
        return w;
    const std::uint8_t* r = record.data();
    w.startTime = GetU32(r + 1);
    w.sidesRelated = r[5] != 0;
    w.physics = r[6];
    std::memcpy(w.realism.data(), r + 7, w.realism.size());
    Reality(w, r);
    Weather(w, r);
    Arena(w, r);
    w.frameTime = static_cast<std::int32_t>(GetU32(r + 228));
    w.localMinutes = GetI16(r + 236);
    return w;
}

}  // namespace FILM
