/*
 * Fills a record of flight-model switches and limits from built-in values per level, from a
 * configuration file or from a 16-byte packed record. Loading starts with SetDefaults; Read then
 * walks two sections and hands each key to table-driven helpers that turn a letter into its index
 * or a number into a scaled float, and text they cannot use leaves the field as it was. Pack and
 * Unpack have to agree on every bit position and scale. Unpack sends the limits through the
 * clamping setters, whose ranges equal those of the number table after scaling.
 */
#include "flight/data/realism_options.h"

#include <strings.h>
#include <cctype>
#include <cmath>
#include <cstring>

#include "files/cfg_file.h"
#include "files/read_file_system.h"

namespace {

// Both bounds are inclusive, and low must not exceed high.
float Clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

// The scaled limit as its byte, rounded to the nearest integer (ties to even).
std::uint8_t ScaledByte(float value, float scale) {
    // The range check is done on the long before the cast, so a value past either end sticks at 0
    // or 255 instead of wrapping.
    const long n = std::lrintf(value * scale);
    return static_cast<std::uint8_t>(n < 0 ? 0 : (n > 255 ? 255 : n));
}
// The signed twin of ScaledByte: the result is a two's complement byte. For -0.25 at scale 100 it
// is -25, stored as 231.
std::uint8_t SignedScaledByte(float value, float scale) {
    const long n = std::lrintf(value * scale);
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(n < -128 ? -128 : (n > 127 ? 127 : n)));
}

// The leading decimal integer of a value (blanks and a sign first); false
// without digits. Long runs of digits saturate instead of overflowing.
bool LeadingInteger(const char* text, int* value) {
    while (*text == ' ' || *text == '\t') ++text;
    // The sign is noted before it is stepped over. Blanks after it are not skipped, so "- 5" has
    // no digits and fails.
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // The cast matters: isdigit is undefined for a negative char. On failure *value is left
    // untouched.
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    // At most nine digits are taken in, which fits a 32-bit int: "1234567890" gives 123456789, the
    // tenth digit being dropped.
    long n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        n = n < 100000000 ? n * 10 + (*text - '0') : n;
    *value = static_cast<int>(negative ? -n : n);
    // Text after the digits is ignored, so "25%" gives 25 and "1.5" gives 1.
    return true;
}

// Ties a key name to a switch. The position of a letter in the string is the value stored, so
// reordering the letters changes what existing files mean: in "rmca" an "m" stores 1 and an "a"
// stores 3.
struct LETTER_KEY {
    const char* name;
    const char* letters;  // the letter of each value in order; '\0' skips a value
    std::int32_t PLN_PHYS_OPTIONS::*field;
};

// Yes/no keys take "y" and "n".
const LETTER_KEY kPhysicsLetterKeys[] = {
    {"Wind", "ny", &PLN_PHYS_OPTIONS::wind},
    {"HitMoments", "ny", &PLN_PHYS_OPTIONS::hitMoments},
    {"PayloadWeight", "ny", &PLN_PHYS_OPTIONS::payloadWeight},
    {"PayloadDrag", "ny", &PLN_PHYS_OPTIONS::payloadDrag},
    {"PayloadMoments", "ny", &PLN_PHYS_OPTIONS::payloadMoments},
    {"FlapsOverspeedDamage", "ny", &PLN_PHYS_OPTIONS::flapsOverspeedDamage},
    {"TouchDownSpeedLimit", "ny", &PLN_PHYS_OPTIONS::touchDownSpeedLimit},
    {"TaxiingSpeedLimit", "ny", &PLN_PHYS_OPTIONS::taxiingSpeedLimit},
    {"EngineOverrunDamage", "ny", &PLN_PHYS_OPTIONS::engineOverrunDamage},
    {"NegativeGEngineStall", "ny", &PLN_PHYS_OPTIONS::negativeGEngineStall},
    {"RandomEngineFailure", "ny", &PLN_PHYS_OPTIONS::randomEngineFailure},
    {"FiringMoments", "ny", &PLN_PHYS_OPTIONS::firingMoments},
    {"Model", "air", &PLN_PHYS_OPTIONS::level},
    {"GearOverspeedDamage", "omf", &PLN_PHYS_OPTIONS::gearOverspeedDamage},
    {"gForceHullDamage", "omf", &PLN_PHYS_OPTIONS::gForceHullDamage},
    {"OverspeedHullDamage", "omf", &PLN_PHYS_OPTIONS::overspeedHullDamage},
    {"Trimmers", "rmca", &PLN_PHYS_OPTIONS::trimmers},
};
// Kept apart from the physics table because Read looks these up only in the "RealisticPhysics"
// section; a "Torque" key under "Physics" matches nothing and is ignored.
const LETTER_KEY kRealisticLetterKeys[] = {
    {"Torque", "ny", &PLN_PHYS_OPTIONS::torque},
    {"Compressibility", "ny", &PLN_PHYS_OPTIONS::compressibility},
    {"Stall", "ny", &PLN_PHYS_OPTIONS::stall},
};

// Ties a key name to a limit. The inclusive range is in the units of the file, before scaling:
// "Overspeed" with 110 passes 100 to 150 and is stored as 1.1.
struct NUMBER_KEY {
    const char* name;
    int low, high;
    float scale;
    float PLN_PHYS_OPTIONS::*field;
};
// Each range times its scale equals the range of the matching setter, for example 75 to 100 at
// 0.01 and 0.75 to 1.0 in SetGForce. Change both together, or a value accepted here will be
// altered by a trip through Pack and Unpack.
const NUMBER_KEY kNumberKeys[] = {
    {"gForce", 75, 100, 0.01f, &PLN_PHYS_OPTIONS::gForce},
    {"Overspeed", 100, 150, 0.01f, &PLN_PHYS_OPTIONS::overspeed},
    {"SoftTouchdown", 3, 15, 1.0f, &PLN_PHYS_OPTIONS::softTouchdown},
    {"CrashTouchdown", 7, 20, 1.0f, &PLN_PHYS_OPTIONS::crashTouchdown},
    {"Taxiing1", 2, 50, 1.0f, &PLN_PHYS_OPTIONS::taxiing1},
    {"Taxiing2", 5, 60, 1.0f, &PLN_PHYS_OPTIONS::taxiing2},
    {"DragOnAOA", 10, 100, 0.01f, &PLN_PHYS_OPTIONS::dragOnAOA},
    {"CriticalAOA", 100, 150, 0.01f, &PLN_PHYS_OPTIONS::criticalAOA},
    {"FuselMomPart", 30, 100, 0.01f, &PLN_PHYS_OPTIONS::fuselMomPart},
    {"TailMomPart", 10, 100, 0.01f, &PLN_PHYS_OPTIONS::tailMomPart},
    {"TailEffIncr", -50, 50, 0.01f, &PLN_PHYS_OPTIONS::tailEffIncr},
};

// A letter key sets the value whose letter the text begins with (any case).
bool ApplyLetterKey(PLN_PHYS_OPTIONS& o, const LETTER_KEY* keys, std::size_t count, const char* name,
                    const char* value) {
    // The result tells whether the name belongs to this table, not whether a value was stored.
    for (std::size_t i = 0; i < count; ++i) {
        if (strcasecmp(name, keys[i].name) != 0)
            continue;
        // Only the first character counts, so "Yes", "y" and "YES" are the same.
        const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
        // The test for '\0' is needed because strchr also finds the terminator: an empty text
        // would otherwise match at index 2 of "ny" and store 2.
        const char* at = first != '\0' ? std::strchr(keys[i].letters, first) : nullptr;
        if (at != nullptr)
            o.*keys[i].field = static_cast<std::int32_t>(at - keys[i].letters);
        // An unknown letter still counts as handled. The field keeps its earlier value and the
        // caller does not try its other tables with this name.
        return true;
    }
    return false;
}

// Tries the letter table, then the one special key, then the numbers; the first name that matches
// ends the search. An unknown name is ignored without a report.
void ApplyPhysicsKey(PLN_PHYS_OPTIONS& o, const char* name, const char* value) {
    if (ApplyLetterKey(o, kPhysicsLetterKeys, std::size(kPhysicsLetterKeys), name, value))
        return;
    // This key is outside the letter table because two letters share the value 2, which a position
    // in a string cannot express.
    if (strcasecmp(name, "EngineHeating") == 0) {
        // "n" none, "a" 1, "s" or "r" 2.
        const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
        if (first == 'n')
            o.engineHeating = 0;
        else if (first == 'a')
            o.engineHeating = 1;
        else if (first == 's' || first == 'r')
            o.engineHeating = 2;
        return;
    }
    for (const NUMBER_KEY& key : kNumberKeys) {
        if (strcasecmp(name, key.name) != 0)
            continue;
        int n = 0;
        // A number out of range is dropped, not clamped: "gForce" with 70 leaves the level's
        // default in place, while SetGForce(0.7f) would store 0.75.
        if (LeadingInteger(value, &n) && n >= key.low && n <= key.high)
            o.*key.field = static_cast<float>(n) * key.scale;
        return;
    }
}

}  // namespace

void PLN_PHYS_OPTIONS::SetDefaults(int levelWanted) {
    // A level outside 0 to 2, negative ones included, becomes 2, so the stored level is one the
    // rest of the code knows.
    const int l = levelWanted == 0 || levelWanted == 1 ? levelWanted : 2;
    // Columns: arcade, intermediate, realistic.
    const auto pick = [l](auto arcade, auto intermediate, auto realistic) {
        // The three arguments of a call need a common type, which is why the float rows carry the
        // f suffix throughout.
        return l == 0 ? arcade : (l == 1 ? intermediate : realistic);
    };
    version = 2;
    level = l;
    fuelUse = pick(0, 1, 1);
    wind = pick(0, 1, 1);
    hitMoments = 1;
    payloadWeight = 1;
    payloadDrag = pick(0, 1, 1);
    payloadMoments = pick(0, 0, 1);
    flapsOverspeedDamage = pick(0, 1, 1);
    gearOverspeedDamage = pick(0, 1, 2);
    gForceHullDamage = pick(0, 1, 2);
    overspeedHullDamage = pick(0, 1, 2);
    touchDownSpeedLimit = pick(0, 1, 1);
    taxiingSpeedLimit = pick(0, 1, 1);
    engineOverrunDamage = pick(0, 1, 1);
    // These are positions in the "rmca" letters of the key table: 3 is "a" and 1 is "m".
    trimmers = pick(3, 3, 1);
    negativeGEngineStall = 1;
    engineHeating = pick(0, 1, 2);
    randomEngineFailure = pick(0, 1, 0);
    firingMoments = pick(0, 0, 1);
    torque = pick(0, 0, 1);
    compressibility = pick(0, 0, 1);
    stall = pick(0, 0, 1);
    // This row and fuelUse hold the same values that Read derives from the level, so a load with
    // or without a file ends alike for them unless the file changes the level.
    ammoMultiplier = pick(0, 2, 1);
    gForce = pick(0.75f, 0.8f, 1.0f);
    overspeed = pick(1.5f, 1.1f, 1.0f);
    softTouchdown = pick(10.0f, 10.0f, 6.0f);
    crashTouchdown = pick(15.0f, 15.0f, 10.0f);
    taxiing1 = pick(40.0f, 25.0f, 15.0f);
    taxiing2 = pick(60.0f, 40.0f, 35.0f);
    dragOnAOA = pick(0.5f, 0.5f, 1.0f);
    criticalAOA = pick(1.25f, 1.25f, 1.0f);
    fuselMomPart = pick(0.5f, 0.5f, 1.0f);
    tailMomPart = pick(0.2f, 0.2f, 1.0f);
    tailEffIncr = pick(-0.25f, 0.05f, 0.0f);
}

namespace {

// A level's defaults under the set's own level and version marker.
void SetLevelValues(PLN_PHYS_OPTIONS& options, int levelWanted) {
    // SetDefaults writes both of these fields, so they are saved first and put back after. A
    // record of level 2 can thereby hold the arcade values and still report level 2.
    const std::int32_t keptVersion = options.version, keptLevel = options.level;
    options.SetDefaults(levelWanted);
    options.version = keptVersion, options.level = keptLevel;
}

}  // namespace

void PLN_PHYS_OPTIONS::SetArcadeDefaults() {
    SetLevelValues(*this, 0);
}

void PLN_PHYS_OPTIONS::SetIntermediateDefaults() {
    SetLevelValues(*this, 1);
}

void PLN_PHYS_OPTIONS::SetRealisticDefaults() {
    SetLevelValues(*this, 2);
}

int PLN_PHYS_OPTIONS::LoadLevelFile(int levelWanted) {
    // The defaults go in first because Read changes only what the file names. If the file is
    // missing, the plain defaults remain and the answer is 0.
    SetDefaults(levelWanted);
    const char* const files[3] = {"PLANES\\PH_ARCAD.CFG", "PLANES\\PH_INTER.CFG", "PLANES\\PH_REAL.CFG"};
    // The same fallback as in SetDefaults keeps the index within the three names.
    return Read(files[levelWanted == 0 || levelWanted == 1 ? levelWanted : 2]);
}

int PLN_PHYS_OPTIONS::Read(const char* path) {
    // Set before the file is tested, so the version becomes 2 even when the answer is 0. The other
    // fields are then unchanged.
    version = 2;
    // The temporary only tests that the file can be opened. It is destroyed at the end of this
    // condition, before the configuration reader is constructed on the same path.
    if (path == nullptr || GAME::RFILE(path).IsOpen() == 0)
        return 0;
    GAME::CFG_FILE file(path);
    // Values are looked at in place: a first letter or a leading number.
    file.SetSection("Physics", "*");
    // Keys are applied as they are found, so when a name occurs twice the one found later wins.
    while (file.FindNext()) {
        const GAME::CFG_FILE::KEY* key = file.CurrentKey();
        // Empty names and values are passed over, which leaves the current setting alone.
        if (key != nullptr && key->name != nullptr && key->name[0] != '\0' && !key->value.IsEmpty())
            ApplyPhysicsKey(*this, key->name, key->value.c_str());
    }
    // Only Torque, Compressibility and Stall are known here; other names in this section have no
    // effect.
    file.SetSection("RealisticPhysics", "*");
    while (file.FindNext()) {
        const GAME::CFG_FILE::KEY* key = file.CurrentKey();
        if (key != nullptr && key->name != nullptr && key->name[0] != '\0' && !key->value.IsEmpty())
            ApplyLetterKey(*this, kRealisticLetterKeys, std::size(kRealisticLetterKeys), key->name,
                           key->value.c_str());
    }
    // What the level implies for fuel and ammunition.
    if (level == 0) {
        // Done after both sections because the "Model" key may have changed the level. No key of
        // the tables sets these two fields, so nothing read from the file is overwritten.
        fuelUse = 0, ammoMultiplier = 0;
    } else if (level == 1) {
        fuelUse = 1, ammoMultiplier = 2;
    } else if (level == 2) {
        fuelUse = 1, ammoMultiplier = 1;
    }
    return 1;
}

// The upper bound of 15 is the largest number the four bits in Pack can hold.
int PLN_PHYS_OPTIONS::SetAmmoMultiplier(int value) {
    return ammoMultiplier = value < 0 ? 0 : (value > 15 ? 15 : value);
}
float PLN_PHYS_OPTIONS::SetGForce(float value) {
    return gForce = Clamp(value, 0.75f, 1.0f);
}
float PLN_PHYS_OPTIONS::SetOverspeed(float value) {
    return overspeed = Clamp(value, 1.0f, 1.5f);
}
float PLN_PHYS_OPTIONS::SetSoftTouchdown(float value) {
    return softTouchdown = Clamp(value, 3.0f, 15.0f);
}
float PLN_PHYS_OPTIONS::SetCrashTouchdown(float value) {
    return crashTouchdown = Clamp(value, 7.0f, 20.0f);
}
float PLN_PHYS_OPTIONS::SetTaxiing1(float value) {
    return taxiing1 = Clamp(value, 2.0f, 50.0f);
}
float PLN_PHYS_OPTIONS::SetTaxiing2(float value) {
    return taxiing2 = Clamp(value, 5.0f, 60.0f);
}
float PLN_PHYS_OPTIONS::SetDragOnAOA(float value) {
    return dragOnAOA = Clamp(value, 0.1f, 1.0f);
}
float PLN_PHYS_OPTIONS::SetCriticalAOA(float value) {
    return criticalAOA = Clamp(value, 1.0f, 1.5f);
}
float PLN_PHYS_OPTIONS::SetFuselMomPart(float value) {
    return fuselMomPart = Clamp(value, 0.3f, 1.0f);
}
float PLN_PHYS_OPTIONS::SetTailMomPart(float value) {
    return tailMomPart = Clamp(value, 0.1f, 1.0f);
}
// The one limit that may be negative, hence the signed byte in the packed form.
float PLN_PHYS_OPTIONS::SetTailEffIncr(float value) {
    return tailEffIncr = Clamp(value, -0.5f, 0.5f);
}

PLN_PHYS_OPTIONS_PACKED PLN_PHYS_OPTIONS::Pack() const {
    // The mask is applied before the shift, so a value too large for its field loses its high bits
    // instead of spilling into the neighbouring field.
    const auto bits = [](std::int32_t value, std::uint32_t mask, int at) {
        return (static_cast<std::uint32_t>(value) & mask) << at;
    };
    // The fields fill exactly 16 bits. With the realistic defaults the word is 0xEAFE, so byte 0
    // is 0xFE and byte 1 is 0xEA.
    const std::uint32_t first =
        bits(level, 3, 0) | bits(wind, 1, 2) | bits(hitMoments, 1, 3) | bits(payloadWeight, 1, 4) |
        bits(payloadDrag, 1, 5) | bits(payloadMoments, 1, 6) | bits(flapsOverspeedDamage, 1, 7) |
        bits(gearOverspeedDamage, 3, 8) | bits(gForceHullDamage, 3, 10) | bits(overspeedHullDamage, 3, 12) |
        bits(touchDownSpeedLimit, 1, 14) | bits(taxiingSpeedLimit, 1, 15);
    // Here torque comes before firingMoments, unlike the order of the members; Unpack repeats this
    // layout. The realistic defaults give 0x1FAB.
    const std::uint32_t second = bits(engineOverrunDamage, 1, 0) | bits(trimmers, 3, 1) |
                                 bits(negativeGEngineStall, 1, 3) | bits(engineHeating, 3, 4) |
                                 bits(randomEngineFailure, 1, 6) | bits(torque, 1, 7) |
                                 bits(firingMoments, 1, 8) | bits(compressibility, 1, 9) |
                                 bits(stall, 1, 10) | bits(fuelUse, 1, 11) | bits(ammoMultiplier, 15, 12);
    PLN_PHYS_OPTIONS_PACKED p{};
    // The bytes are split by shifts, so the layout does not depend on the byte order of the
    // machine.
    p[0] = static_cast<std::uint8_t>(first), p[1] = static_cast<std::uint8_t>(first >> 8);
    p[2] = static_cast<std::uint8_t>(second), p[3] = static_cast<std::uint8_t>(second >> 8);
    // A constant, not the version member.
    p[4] = 2;
    // The scales let the top of each range fit a byte: 1.5 gives 150, 20 gives 200 at scale 10 and
    // 60 gives 240 at scale 4. The price is resolution: a taxiing limit of 15.1 packs as 60 and
    // comes back as 15.0.
    p[5] = ScaledByte(gForce, 100.0f);
    p[6] = ScaledByte(overspeed, 100.0f);
    p[7] = ScaledByte(softTouchdown, 10.0f);
    p[8] = ScaledByte(crashTouchdown, 10.0f);
    p[9] = ScaledByte(taxiing1, 4.0f);
    p[10] = ScaledByte(taxiing2, 4.0f);
    p[11] = ScaledByte(dragOnAOA, 100.0f);
    p[12] = ScaledByte(criticalAOA, 100.0f);
    p[13] = ScaledByte(fuselMomPart, 100.0f);
    p[14] = ScaledByte(tailMomPart, 100.0f);
    p[15] = SignedScaledByte(tailEffIncr, 100.0f);
    return p;
}

void PLN_PHYS_OPTIONS::Unpack(const PLN_PHYS_OPTIONS_PACKED& p) {
    const std::uint32_t first = p[0] | static_cast<std::uint32_t>(p[1]) << 8;
    const std::uint32_t second = p[2] | static_cast<std::uint32_t>(p[3]) << 8;
    const auto bits = [](std::uint32_t word, int at, std::uint32_t mask) {
        return static_cast<std::int32_t>((word >> at) & mask);
    };
    // Two bits can hold 3, which is not a level; it is taken as 2 here, before anything uses it.
    level = bits(first, 0, 3);
    if (level == 3)
        level = 2;
    wind = bits(first, 2, 1);
    hitMoments = bits(first, 3, 1);
    payloadWeight = bits(first, 4, 1);
    payloadDrag = bits(first, 5, 1);
    payloadMoments = bits(first, 6, 1);
    flapsOverspeedDamage = bits(first, 7, 1);
    gearOverspeedDamage = bits(first, 8, 3);
    gForceHullDamage = bits(first, 10, 3);
    overspeedHullDamage = bits(first, 12, 3);
    touchDownSpeedLimit = bits(first, 14, 1);
    taxiingSpeedLimit = bits(first, 15, 1);
    engineOverrunDamage = bits(second, 0, 1);
    trimmers = bits(second, 1, 3);
    negativeGEngineStall = bits(second, 3, 1);
    engineHeating = bits(second, 4, 3);
    randomEngineFailure = bits(second, 6, 1);
    torque = bits(second, 7, 1);
    firingMoments = bits(second, 8, 1);
    compressibility = bits(second, 9, 1);
    stall = bits(second, 10, 1);
    fuelUse = bits(second, 11, 1);
    SetAmmoMultiplier(bits(second, 12, 15));
    // Bytes may hold more than the range allows, and the setter brings them back: a byte of 0
    // gives 0.75 here. The factors are the inverses of the scales in Pack.
    SetGForce(p[5] * 0.01f);
    SetOverspeed(p[6] * 0.01f);
    SetSoftTouchdown(p[7] * 0.1f);
    SetCrashTouchdown(p[8] * 0.1f);
    SetTaxiing1(p[9] * 0.25f);
    SetTaxiing2(p[10] * 0.25f);
    SetDragOnAOA(p[11] * 0.01f);
    SetCriticalAOA(p[12] * 0.01f);
    SetFuselMomPart(p[13] * 0.01f);
    SetTailMomPart(p[14] * 0.01f);
    // The cast to a signed byte has to come before the multiplication: 231 becomes -25 and then
    // -0.25. Unsigned it would be 2.31 and end at the upper bound of 0.5.
    SetTailEffIncr(static_cast<std::int8_t>(p[15]) * 0.01f);
}
