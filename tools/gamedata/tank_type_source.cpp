/*
 * Parses the text form of a tank type line by line into a TANK_TYPE_FILE. A single pointer to the
 * current gun is the parser's state: while it is null, keys go to HeadKey, and after a section
 * line they go to GunKey, which fills the gun pointed at. Both helpers report through two results,
 * whether the key is known and whether its values could be read, so the loop can word the error.
 * The result is built in locals and handed over only after the last line has passed.
 */
#include "gamedata/tank_type_source.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace {

// Caps the "[gun]" sections of one source; the turret's gun is stored apart and doesn't count. The
// reader also reserves this many, so raising the cap keeps its gun pointer valid without further
// changes.
constexpr std::size_t kMostGuns = 16;

// Returns whether the values were read. A false result has two meanings, and known tells them
// apart: false for a key that isn't in the list, true for a listed key with bad values.
bool HeadKey(const std::string& key, std::istringstream& in, TANK_TYPE_FILE& t, bool& known) {
    known = true;
    if (key == "name")
        return ReadLineNumbers(in, &t.nameText, 1);
    if (key == "model")
        return ReadLineNumbers(in, &t.modelText, 1);
    if (key == "object")
        return ReadLineNumbers(in, &t.modelObjectText, 1);
    if (key == "wreck")
        return ReadLineNumbers(in, &t.wreckModelText, 1);
    if (key == "type")
        return ReadLineNumbers(in, &t.typeNumber, 1);
    if (key == "armour")
        return ReadLineNumbers(in, t.armour, 7);
    if (key == "zoneScale") {
        float scale[2];
        const bool ok = ReadLineNumbers(in, scale, 2);
        t.zoneScaleX = scale[0], t.zoneScaleZ = scale[1];
        return ok;
    }
    if (key == "resources")
        return ReadLineNumbers(in, t.resources, 2);
    if (key == "value")
        return ReadLineNumbers(in, &t.value, 1);
    if (key == "hitPoints")
        return ReadLineNumbers(in, &t.hitPoints, 1);
    if (key == "country")
        return ReadLineNumbers(in, &t.country, 1);
    if (key == "reverseSpeed")
        return ReadLineNumbers(in, &t.reverseSpeed, 1);
    if (key == "forwardSpeed")
        return ReadLineNumbers(in, &t.forwardSpeed, 1);
    if (key == "turnStep")
        return ReadLineNumbers(in, &t.turnStep, 1);
    if (key == "speedStep")
        return ReadLineNumbers(in, &t.speedStep, 1);
    known = false;
    return false;
}

// Follows the same contract as HeadKey, but writes to the gun of the current section.
bool GunKey(const std::string& key, std::istringstream& in, TANK_GUN_FILE& g, bool& known) {
    known = true;
    if (key == "elevationRate")
        return ReadLineNumbers(in, &g.elevationRate, 1);
    if (key == "traverseRate")
        return ReadLineNumbers(in, &g.traverseRate, 1);
    if (key == "fireRange")
        return ReadLineNumbers(in, &g.fireRange, 1);
    if (key == "targetClassMask")
        return ReadLineNumbers(in, &g.targetClassMask, 1);
    if (key == "sound")
        return ReadLineNumbers(in, &g.soundNumber, 1);
    if (key == "mount")
        return ReadLineNumbers(in, &g.mountWord, 1);
    if (key == "position")
        return ReadLineNumbers(in, g.position, 3);
    if (key == "restYaw")
        return ReadLineNumbers(in, &g.restYaw, 1);
    if (key == "restPitch")
        return ReadLineNumbers(in, &g.restPitch, 1);
    if (key == "muzzleFireModel")
        return ReadLineNumbers(in, &g.muzzleFireModel, 1);
    if (key == "muzzleFireNodes")
        return ReadLineNumbers(in, &g.muzzleFireNodes, 1);
    if (key == "elevationNodes")
        return ReadLineNumbers(in, &g.elevationNodes, 1);
    if (key == "traverseNodes")
        return ReadLineNumbers(in, &g.traverseNodes, 1);
    if (key == "gunNumber")
        return ReadLineNumbers(in, &g.gunNumber, 1);
    if (key == "round") {
        // shooter type and flags, then charge, muzzle speed, fuse and sizes
        double numbers[7];
        // All seven numbers are read as doubles first, then narrowed. Casting a double its target
        // type can't hold is undefined, so each one is tested before its cast.
        if (!ReadLineNumbers(in, numbers, 7) || !FitsIn<std::int32_t>(numbers[0]) ||
            !FitsIn<std::int32_t>(numbers[1]))
            return false;
        float values[5];
        for (int i = 0; i < 5; ++i) {
            // The five floats are numbers 2 to 6 of the line, so values[0] comes from numbers[2]
            // and values[4] from numbers[6].
            if (!FitsIn<float>(numbers[2 + i]))
                return false;
            values[i] = static_cast<float>(numbers[2 + i]);
        }
        SetTankGunRound(g, static_cast<std::int32_t>(numbers[0]), static_cast<std::int32_t>(numbers[1]),
                        values);
        return true;
    }
    known = false;
    return false;
}

}  // namespace

// On failure *error holds the line number and reason and *type is left as it was; on success
// *error isn't touched.
bool ReadTankTypeSource(const std::string& text, TANK_TYPE_FILE* type, std::string* error) {
    TANK_TYPE_FILE t;
    TANK_GUN_FILE* gun = nullptr;  // the section's gun; null in the head
    std::vector<TANK_GUN_FILE> guns;
    // gun points into this vector, so it must not reallocate while lines are read. The reserve and
    // the limit check below together ensure that.
    guns.reserve(kMostGuns);
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut is made at the first '#' wherever it stands, so no value can contain one.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key))
            continue;
        const auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // A repeated "[turret]" goes on filling the same gun, with later values replacing earlier
        // ones. No section line leads back to the head, so head keys must come before the first
        // section.
        if (key == "[turret]") {
            gun = &t.turret;
            continue;
        }
        if (key == "[gun]") {
            // With 16 guns stored, the 17th "[gun]" line fails here, before emplace_back could
            // move the vector.
            if (guns.size() == kMostGuns)
                return fail("too many guns");
            guns.emplace_back();
            gun = &guns.back();
            continue;
        }
        bool known = false;
        const bool ok = gun != nullptr ? GunKey(key, in, *gun, known) : HeadKey(key, in, t, known);
        // known has to be tested before ok, because an unknown key returns false as well and would
        // otherwise be reported as a bad value.
        if (!known)
            return fail("unknown key \"" + key + "\"" + (gun != nullptr ? " in a gun" : ""));
        if (!ok)
            return fail("bad value of \"" + key + "\"");
    }
    t.guns = std::move(guns);
    *type = std::move(t);
    return true;
}

}  // namespace GAMEDATA
