#include "gamedata/roadcar_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace GAMEDATA {

namespace {

constexpr std::size_t kMostBarrels = 16;

void PutCarInt(std::string& out, std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutCarFloat(std::string& out, std::size_t at, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutCarInt(out, at, static_cast<std::int32_t>(bits));
}

void WriteCarGun(std::string& out, std::size_t at, const CAR_GUN_FILE& g) {
    const float head[] = {g.inverseMuzzleSpeed, g.pitchRate,      g.yawRate,        g.pitchLimitA[0],
                          g.pitchLimitA[1],     g.pitchLimitB[0], g.pitchLimitB[1], g.yawLimitA[0],
                          g.yawLimitA[1],       g.yawLimitB[0],   g.yawLimitB[1],   g.minRange,
                          g.maxRange,           g.penetration,    g.barrelLength,   g.roundSpacing};
    std::size_t p = at;
    for (float value : head) PutCarFloat(out, p, value), p += 4;
    PutCarInt(out, p, g.fireInterval);
    PutCarFloat(out, p + 4, g.dispersion);
    PutCarFloat(out, p + 8, g.minFuseRange);
    PutCarInt(out, at + 80, g.soundNumber);
    for (int i = 0; i < 3; ++i) PutCarFloat(out, at + 84 + 4 * i, g.mount[i]);
    PutCarFloat(out, at + 96, g.startYaw);
    PutCarFloat(out, at + 100, g.startPitch);
    std::memcpy(&out[at + 104], g.ammunition, sizeof g.ammunition);
    PutCarInt(out, at + 132, g.flashText);
    PutCarInt(out, at + 136, g.fireNodeText);
    PutCarInt(out, at + 140, g.raiseNodeText);
    PutCarInt(out, at + 144, g.turnNodeText);
    PutCarInt(out, at + 148, static_cast<std::int32_t>(g.barrels.size() / 2));
    for (std::size_t i = 0; i + 1 < g.barrels.size(); i += 2) {
        PutCarFloat(out, at + 152 + 4 * i, g.barrels[i]);
        PutCarFloat(out, at + 156 + 4 * i, g.barrels[i + 1]);
    }
}

template <class T>
bool CarFits(double value) {
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

template <class T>
bool CarNumbers(std::istringstream& in, T* out, int count) {
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !CarFits<T>(value))
            return false;
        out[i] = static_cast<T>(value);
    }
    std::string rest;
    return !(in >> rest);
}

bool CarKey(const std::string& key, std::istringstream& in, CAR_TYPE_FILE& t, bool& known) {
    known = true;
    CAR_GUN_FILE& g = t.gun;
    struct INT_KEY {
        const char* name;
        std::int32_t* field;
    };
    const INT_KEY ints[] = {{"name", &t.nameText},
                            {"model", &t.modelText},
                            {"collision", &t.collisionText},
                            {"wreck", &t.wreckText},
                            {"wreckCollision", &t.wreckCollisionText},
                            {"objectNumber", &t.objectNumber},
                            {"cost", &t.cost},
                            {"hitPoints", &t.hitPoints},
                            {"fireInterval", &g.fireInterval},
                            {"sound", &g.soundNumber},
                            {"flash", &g.flashText},
                            {"fireNodes", &g.fireNodeText},
                            {"raiseNodes", &g.raiseNodeText},
                            {"turnNodes", &g.turnNodeText}};
    for (const INT_KEY& k : ints)
        if (key == k.name)
            return CarNumbers(in, k.field, 1);
    struct FLOAT_KEY {
        const char* name;
        float* field;
        int count;
    };
    const FLOAT_KEY floats[] = {{"armour", &t.armour, 1},
                                {"frontLength", &t.frontLength, 1},
                                {"rearLength", &t.rearLength, 1},
                                {"aimHeight", &t.aimHeight, 1},
                                {"reverseSpeed", &t.reverseSpeed, 1},
                                {"forwardSpeed", &t.forwardSpeed, 1},
                                {"muzzleTime", &g.inverseMuzzleSpeed, 1},
                                {"pitchRate", &g.pitchRate, 1},
                                {"yawRate", &g.yawRate, 1},
                                {"pitchUp", g.pitchLimitA, 2},
                                {"pitchDown", g.pitchLimitB, 2},
                                {"yawRight", g.yawLimitA, 2},
                                {"yawLeft", g.yawLimitB, 2},
                                {"minRange", &g.minRange, 1},
                                {"maxRange", &g.maxRange, 1},
                                {"penetration", &g.penetration, 1},
                                {"barrelLength", &g.barrelLength, 1},
                                {"roundSpacing", &g.roundSpacing, 1},
                                {"dispersion", &g.dispersion, 1},
                                {"minFuseRange", &g.minFuseRange, 1},
                                {"mount", g.mount, 3},
                                {"startYaw", &g.startYaw, 1},
                                {"startPitch", &g.startPitch, 1}};
    for (const FLOAT_KEY& k : floats)
        if (key == k.name)
            return CarNumbers(in, k.field, k.count);
    if (key == "guns")
        return CarNumbers(in, &t.gunCount, 1) && t.gunCount >= 0 && t.gunCount <= 3;
    if (key == "trailer") {
        t.engine = false;
        std::string rest;
        return !(in >> rest);
    }
    if (key == "barrel") {
        float offsets[2];
        if (!CarNumbers(in, offsets, 2) || g.barrels.size() / 2 >= kMostBarrels)
            return false;
        g.barrels.push_back(offsets[0]);
        g.barrels.push_back(offsets[1]);
        return true;
    }
    known = false;
    return false;
}

}  // namespace

std::string WriteCarType(const CAR_TYPE_FILE& t) {
    const std::size_t gunAt = t.engine ? kCarTypeHeadBytes + kCarEngineBytes : kCarTypeHeadBytes;
    std::string out(gunAt + kCarGunBytes + 4 * (t.gun.barrels.size() / 2) * 2, '\0');
    PutCarInt(out, 0, t.nameText);
    PutCarInt(out, 4, t.modelText);
    PutCarInt(out, 8, t.collisionText);
    PutCarInt(out, 12, t.wreckText);
    PutCarInt(out, 16, t.wreckCollisionText);
    PutCarInt(out, 20, (t.gunCount & 3) | (t.engine ? 4 : 0));
    PutCarInt(out, 24, t.objectNumber);
    PutCarFloat(out, 28, t.armour);
    PutCarInt(out, 44, t.cost);
    PutCarInt(out, 48, t.hitPoints);
    PutCarFloat(out, 52, t.frontLength);
    PutCarFloat(out, 56, t.rearLength);
    PutCarFloat(out, 60, t.aimHeight);
    if (t.engine) {
        PutCarFloat(out, kCarTypeHeadBytes + 8, t.reverseSpeed);
        PutCarFloat(out, kCarTypeHeadBytes + 12, t.forwardSpeed);
    }
    WriteCarGun(out, gunAt, t.gun);
    return out;
}

bool ReadCarTypeSource(const std::string& text, CAR_TYPE_FILE* type, std::string* error) {
    CAR_TYPE_FILE t;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t note = line.find('#');
        if (note != std::string::npos)
            line.resize(note);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key))
            continue;
        bool known = false;
        if (!CarKey(key, in, t, known)) {
            *error = "line " + std::to_string(number) + ": " +
                     (known ? "bad numbers for \"" + key + "\"" : "unknown key \"" + key + "\"");
            return false;
        }
    }
    *type = std::move(t);
    return true;
}

}  // namespace GAMEDATA
