#include "gamedata/soldier_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace GAMEDATA {

namespace {

void PutSoldierLE32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void PutSoldierInt(std::string& out, std::size_t at, std::int32_t value) {
    PutSoldierLE32(out, at, static_cast<std::uint32_t>(value));
}
void PutSoldierFloat(std::string& out, std::size_t at, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutSoldierLE32(out, at, bits);
}

template <class T>
bool SoldierFits(double value) {
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

// Exactly count numbers of T from the rest of the line.
template <class T>
bool SoldierNumbers(std::istringstream& in, T* out, int count) {
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !SoldierFits<T>(value))
            return false;
        out[i] = static_cast<T>(value);
    }
    std::string rest;
    return !(in >> rest);
}

bool SoldierKey(const std::string& key, std::istringstream& in, SOLDIER_TYPE_FILE& t, bool& known) {
    known = true;
    SOLDIER_GUN_FILE& g = t.gun;
    if (key == "name")
        return SoldierNumbers(in, &t.nameText, 1);
    if (key == "model")
        return SoldierNumbers(in, &t.modelText, 1);
    if (key == "object")
        return SoldierNumbers(in, &t.modelObjectText, 1);
    if (key == "type")
        return SoldierNumbers(in, &t.typeNumber, 1) && t.typeNumber >= 0 && t.typeNumber <= 255;
    if (key == "armour")
        return SoldierNumbers(in, &t.armour, 1);
    if (key == "value")
        return SoldierNumbers(in, &t.value, 1);
    if (key == "hitPoints")
        return SoldierNumbers(in, &t.hitPoints, 1) && t.hitPoints > 0 && t.hitPoints <= 32767;
    if (key == "side")
        return SoldierNumbers(in, &t.side, 1) && t.side >= -1 && t.side <= 4;
    if (key == "forwardSpeed")  // the state record carries speeds below 1 m/s
        return SoldierNumbers(in, &t.forwardSpeed, 1) && t.forwardSpeed >= 0 && t.forwardSpeed < 1.0f;
    if (key == "turnRate")
        return SoldierNumbers(in, &t.turnRate, 1);
    if (key == "muzzleSpeed") {
        float speed = 0;
        const bool ok = SoldierNumbers(in, &speed, 1) && speed > 0;
        g.inverseMuzzleSpeed = ok ? 1.0f / speed : g.inverseMuzzleSpeed;
        return ok;
    }
    if (key == "turnRates") {
        float rates[2];
        const bool ok = SoldierNumbers(in, rates, 2);
        g.pitchRate = rates[0], g.yawRate = rates[1];
        return ok;
    }
    if (key == "range") {
        float range[2];
        const bool ok = SoldierNumbers(in, range, 2);
        g.minRange = range[0], g.maxRange = range[1];
        return ok;
    }
    if (key == "penetration")
        return SoldierNumbers(in, &g.penetration, 1);
    if (key == "fireInterval")
        return SoldierNumbers(in, &g.fireInterval, 1) && g.fireInterval > 0;
    if (key == "dispersion")
        return SoldierNumbers(in, &g.dispersion, 1);
    if (key == "gunSound")
        return SoldierNumbers(in, &t.gunSound, 1);
    if (key == "gunPosition")
        return SoldierNumbers(in, t.gunPosition, 3);
    if (key == "muzzleFireModel")
        return SoldierNumbers(in, &t.muzzleFireModel, 1);
    if (key == "muzzleFireNodes")
        return SoldierNumbers(in, &t.muzzleFireNodes, 1);
    known = false;
    return false;
}

}  // namespace

std::string WriteSoldierType(const SOLDIER_TYPE_FILE& t) {
    std::string out(kSoldierTypeBytes, '\0');
    PutSoldierInt(out, 0, t.nameText);
    PutSoldierInt(out, 4, t.modelText);
    PutSoldierInt(out, 8, t.modelObjectText);
    PutSoldierInt(out, 20, t.typeNumber);
    PutSoldierInt(out, 24, t.armour);
    PutSoldierInt(out, 28, t.value);
    PutSoldierInt(out, 32, t.hitPoints);
    PutSoldierInt(out, 36, t.side);
    PutSoldierFloat(out, 40, t.forwardSpeed);
    PutSoldierFloat(out, 44, t.turnRate);
    const SOLDIER_GUN_FILE& g = t.gun;
    const float floats[] = {g.inverseMuzzleSpeed, g.pitchRate,      g.yawRate,        g.pitchLimitA[0],
                            g.pitchLimitA[1],     g.pitchLimitB[0], g.pitchLimitB[1], g.yawLimitA[0],
                            g.yawLimitA[1],       g.yawLimitB[0],   g.yawLimitB[1],   g.minRange,
                            g.maxRange,           g.penetration,    g.barrelLength,   g.roundSpacing};
    std::size_t at = 48;
    for (const float value : floats) {
        PutSoldierFloat(out, at, value);
        at += 4;
    }
    PutSoldierInt(out, at, g.fireInterval);
    PutSoldierFloat(out, at + 4, g.dispersion);
    PutSoldierInt(out, 124, t.gunSound);
    for (int i = 0; i < 3; ++i) PutSoldierFloat(out, 128 + 4 * static_cast<std::size_t>(i), t.gunPosition[i]);
    PutSoldierInt(out, 144, t.muzzleFireModel);
    PutSoldierInt(out, 148, t.muzzleFireNodes);
    return out;
}

bool ReadSoldierTypeSource(const std::string& text, SOLDIER_TYPE_FILE* type, std::string* error) {
    SOLDIER_TYPE_FILE t;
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
        bool known = false;
        const bool ok = SoldierKey(key, in, t, known);
        if (!known || !ok) {
            *error = "line " + std::to_string(number) + ": " +
                     (known ? "bad value of \"" : "unknown key \"") + key + "\"";
            return false;
        }
    }
    *type = t;
    return true;
}

}  // namespace GAMEDATA
