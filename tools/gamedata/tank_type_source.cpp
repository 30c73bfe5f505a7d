#include "gamedata/tank_type_source.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

namespace GAMEDATA {

namespace {

constexpr std::size_t kMostGuns = 16;

// Whether a number read fits the field's type (a field never wraps).
template <class T>
bool Fits(double value) {
    if (!std::isfinite(value))
        return false;
    return value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

// Reads exactly count numbers of T from the rest of the line, each within
// what T holds.
template <class T>
bool Numbers(std::istringstream& in, T* out, int count) {
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !Fits<T>(value))
            return false;
        out[i] = static_cast<T>(value);
    }
    std::string rest;
    return !(in >> rest);
}

bool HeadKey(const std::string& key, std::istringstream& in, TANK_TYPE_FILE& t, bool& known) {
    known = true;
    if (key == "name")
        return Numbers(in, &t.nameText, 1);
    if (key == "model")
        return Numbers(in, &t.modelText, 1);
    if (key == "object")
        return Numbers(in, &t.modelObjectText, 1);
    if (key == "wreck")
        return Numbers(in, &t.wreckModelText, 1);
    if (key == "type")
        return Numbers(in, &t.typeNumber, 1);
    if (key == "armour")
        return Numbers(in, t.armour, 7);
    if (key == "zoneScale") {
        float scale[2];
        const bool ok = Numbers(in, scale, 2);
        t.zoneScaleX = scale[0], t.zoneScaleZ = scale[1];
        return ok;
    }
    if (key == "resources")
        return Numbers(in, t.resources, 2);
    if (key == "value")
        return Numbers(in, &t.value, 1);
    if (key == "hitPoints")
        return Numbers(in, &t.hitPoints, 1);
    if (key == "country")
        return Numbers(in, &t.country, 1);
    if (key == "reverseSpeed")
        return Numbers(in, &t.reverseSpeed, 1);
    if (key == "forwardSpeed")
        return Numbers(in, &t.forwardSpeed, 1);
    if (key == "turnStep")
        return Numbers(in, &t.turnStep, 1);
    if (key == "speedStep")
        return Numbers(in, &t.speedStep, 1);
    known = false;
    return false;
}

bool GunKey(const std::string& key, std::istringstream& in, TANK_GUN_FILE& g, bool& known) {
    known = true;
    if (key == "elevationRate")
        return Numbers(in, &g.elevationRate, 1);
    if (key == "traverseRate")
        return Numbers(in, &g.traverseRate, 1);
    if (key == "fireRange")
        return Numbers(in, &g.fireRange, 1);
    if (key == "targetClassMask")
        return Numbers(in, &g.targetClassMask, 1);
    if (key == "sound")
        return Numbers(in, &g.soundNumber, 1);
    if (key == "mount")
        return Numbers(in, &g.mountWord, 1);
    if (key == "position")
        return Numbers(in, g.position, 3);
    if (key == "restYaw")
        return Numbers(in, &g.restYaw, 1);
    if (key == "restPitch")
        return Numbers(in, &g.restPitch, 1);
    if (key == "muzzleFireModel")
        return Numbers(in, &g.muzzleFireModel, 1);
    if (key == "muzzleFireNodes")
        return Numbers(in, &g.muzzleFireNodes, 1);
    if (key == "elevationNodes")
        return Numbers(in, &g.elevationNodes, 1);
    if (key == "traverseNodes")
        return Numbers(in, &g.traverseNodes, 1);
    if (key == "gunNumber")
        return Numbers(in, &g.gunNumber, 1);
    known = false;
    return false;
}

}  // namespace

bool ReadTankTypeSource(const std::string& text, TANK_TYPE_FILE* type, std::string* error) {
    TANK_TYPE_FILE t;
    TANK_GUN_FILE* gun = nullptr;  // the section's gun; null in the head
    std::vector<TANK_GUN_FILE> guns;
    guns.reserve(kMostGuns);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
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
        if (key == "[turret]") {
            gun = &t.turret;
            continue;
        }
        if (key == "[gun]") {
            if (guns.size() == kMostGuns)
                return fail("too many guns");
            guns.emplace_back();
            gun = &guns.back();
            continue;
        }
        bool known = false;
        const bool ok = gun != nullptr ? GunKey(key, in, *gun, known) : HeadKey(key, in, t, known);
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
