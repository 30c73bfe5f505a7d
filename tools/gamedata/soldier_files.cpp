/*
 * Turns the text source of a soldier type into its 152-byte record. ReadSoldierTypeSource goes
 * through the text line by line and hands each key to SoldierKey, which fills a struct that starts
 * out with its defaults. WriteSoldierType lays such a struct out at fixed offsets. The two sides
 * share only SOLDIER_TYPE_FILE, so a new source key also needs an offset in the writer to reach
 * the file.
 */
#include "gamedata/soldier_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace {

// Expects in to stand just past the key. A false result with known set means a bad value, with
// known cleared an unknown key. A refused value may already be stored in t, so the caller must
// drop t on failure.
bool SoldierKey(const std::string& key, std::istringstream& in, SOLDIER_TYPE_FILE& t, bool& known) {
    known = true;
    SOLDIER_GUN_FILE& g = t.gun;
    if (key == "name")
        return ReadLineNumbers(in, &t.nameText, 1);
    if (key == "model")
        return ReadLineNumbers(in, &t.modelText, 1);
    if (key == "object")
        return ReadLineNumbers(in, &t.modelObjectText, 1);
    if (key == "type")
        return ReadLineNumbers(in, &t.typeNumber, 1) && t.typeNumber >= 0 && t.typeNumber <= 255;
    if (key == "armour")
        return ReadLineNumbers(in, &t.armour, 1);
    if (key == "value")
        return ReadLineNumbers(in, &t.value, 1);
    if (key == "hitPoints")
        return ReadLineNumbers(in, &t.hitPoints, 1) && t.hitPoints > 0 && t.hitPoints <= 32767;
    if (key == "side")
        return ReadLineNumbers(in, &t.side, 1) && t.side >= -1 && t.side <= 4;
    if (key == "forwardSpeed")  // the state record carries speeds below 1 m/s
        return ReadLineNumbers(in, &t.forwardSpeed, 1) && t.forwardSpeed >= 0 && t.forwardSpeed < 1.0f;
    if (key == "turnRate")
        return ReadLineNumbers(in, &t.turnRate, 1);
    if (key == "muzzleSpeed") {
        float speed = 0;
        const bool ok = ReadLineNumbers(in, &speed, 1) && speed > 0;
        // The source gives metres a second, the record holds the inverse: 750 becomes about
        // 0.00133. Testing speed > 0 first also keeps zero out of the division.
        g.inverseMuzzleSpeed = ok ? 1.0f / speed : g.inverseMuzzleSpeed;
        return ok;
    }
    if (key == "turnRates") {
        float rates[2];
        const bool ok = ReadLineNumbers(in, rates, 2);
        // Pitch comes first in the source, then yaw.
        g.pitchRate = rates[0], g.yawRate = rates[1];
        return ok;
    }
    if (key == "range") {
        float range[2];
        const bool ok = ReadLineNumbers(in, range, 2);
        g.minRange = range[0], g.maxRange = range[1];
        return ok;
    }
    if (key == "penetration")
        return ReadLineNumbers(in, &g.penetration, 1);
    if (key == "fireInterval")
        return ReadLineNumbers(in, &g.fireInterval, 1) && g.fireInterval > 0;
    if (key == "dispersion")
        return ReadLineNumbers(in, &g.dispersion, 1);
    if (key == "gunSound")
        return ReadLineNumbers(in, &t.gunSound, 1);
    if (key == "gunPosition")
        return ReadLineNumbers(in, t.gunPosition, 3);
    if (key == "muzzleFireModel")
        return ReadLineNumbers(in, &t.muzzleFireModel, 1);
    if (key == "muzzleFireNodes")
        return ReadLineNumbers(in, &t.muzzleFireNodes, 1);
    known = false;
    return false;
}

}  // namespace

std::string WriteSoldierType(const SOLDIER_TYPE_FILE& t) {
    // Full size and zeroed at once: the bytes that no field covers (12 to 19, 120 to 123, 140 to
    // 143) stay zero.
    std::string out(kSoldierTypeBytes, '\0');
    PutInt32At(out, 0, t.nameText);
    PutInt32At(out, 4, t.modelText);
    PutInt32At(out, 8, t.modelObjectText);
    PutInt32At(out, 20, t.typeNumber);
    PutInt32At(out, 24, t.armour);
    PutInt32At(out, 28, t.value);
    PutInt32At(out, 32, t.hitPoints);
    PutInt32At(out, 36, t.side);
    PutFloat32At(out, 40, t.forwardSpeed);
    PutFloat32At(out, 44, t.turnRate);
    const SOLDIER_GUN_FILE& g = t.gun;
    // The order here is the file's layout: sixteen floats from 48 end at 112, where the fire
    // interval follows. The angle limits, barrel length and round spacing have no source key, so a
    // parsed type carries their defaults.
    const float floats[] = {g.inverseMuzzleSpeed, g.pitchRate,      g.yawRate,        g.pitchLimitA[0],
                            g.pitchLimitA[1],     g.pitchLimitB[0], g.pitchLimitB[1], g.yawLimitA[0],
                            g.yawLimitA[1],       g.yawLimitB[0],   g.yawLimitB[1],   g.minRange,
                            g.maxRange,           g.penetration,    g.barrelLength,   g.roundSpacing};
    std::size_t at = 48;
    for (const float value : floats) {
        PutFloat32At(out, at, value);
        at += 4;
    }
    PutInt32At(out, at, g.fireInterval);
    PutFloat32At(out, at + 4, g.dispersion);
    PutInt32At(out, 124, t.gunSound);
    for (int i = 0; i < 3; ++i) PutFloat32At(out, 128 + 4 * static_cast<std::size_t>(i), t.gunPosition[i]);
    PutInt32At(out, 144, t.muzzleFireModel);
    PutInt32At(out, 148, t.muzzleFireNodes);
    return out;
}

bool ReadSoldierTypeSource(const std::string& text, SOLDIER_TYPE_FILE* type, std::string* error) {
    // Filled locally and copied out only at the end, so a refused source leaves *type as it was.
    // Keys not given keep their defaults, and a repeated key takes its last value.
    SOLDIER_TYPE_FILE t;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t hash = line.find('#');
        // Cuts the comment wherever it starts, so one may follow a value.
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string key;
        // Nothing but blanks is left, which includes a lone carriage return.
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
