/*
 * Reads a vehicle type from keyed text lines into a CAR_TYPE_FILE, and lays such a struct out as
 * the bytes of its record. ReadCarTypeSource cuts the text into lines and hands each key to
 * CarKey, which fills a working copy; the caller's struct is replaced once the whole text has
 * passed. WriteCarType sizes a zeroed record first and puts the fields at fixed offsets, with
 * WriteCarGun filling the gun part behind the head. Reading and writing meet in the struct alone,
 * so one filled in by code can be written too.
 */
#include "gamedata/roadcar_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace {

// Counted in pairs, not floats: the 17th "barrel" line is refused.
constexpr std::size_t kMostBarrels = 16;

// Fills the gun part from offset at. The string must already reach at + 152 plus 8 bytes a barrel,
// because the puts overwrite and do not grow it. Bytes 76 to 79 are not written and keep the
// caller's zeros.
void WriteCarGun(std::string& out, std::size_t at, const CAR_GUN_FILE& g) {
    // The order here is the file order: entry n lands at 4 * n, so pitchRate is at 4 and
    // roundSpacing, the last, at 60.
    const float head[] = {g.inverseMuzzleSpeed, g.pitchRate,      g.yawRate,        g.pitchLimitA[0],
                          g.pitchLimitA[1],     g.pitchLimitB[0], g.pitchLimitB[1], g.yawLimitA[0],
                          g.yawLimitA[1],       g.yawLimitB[0],   g.yawLimitB[1],   g.minRange,
                          g.maxRange,           g.penetration,    g.barrelLength,   g.roundSpacing};
    std::size_t p = at;
    for (float value : head) PutFloat32At(out, p, value), p += 4;
    // p is now at + 64, so these three take 64, 68 and 72 and end the gun parameters.
    PutInt32At(out, p, g.fireInterval);
    PutFloat32At(out, p + 4, g.dispersion);
    PutFloat32At(out, p + 8, g.minFuseRange);
    PutInt32At(out, at + 80, g.soundNumber);
    for (int i = 0; i < 3; ++i) PutFloat32At(out, at + 84 + 4 * i, g.mount[i]);
    PutFloat32At(out, at + 96, g.startYaw);
    PutFloat32At(out, at + 100, g.startPitch);
    // Copied raw, as the bytes are held in file order already. They run from 104 to 132, where
    // flashText follows.
    std::memcpy(&out[at + 104], g.ammunition, sizeof g.ammunition);
    PutInt32At(out, at + 132, g.flashText);
    PutInt32At(out, at + 136, g.fireNodeText);
    PutInt32At(out, at + 140, g.raiseNodeText);
    PutInt32At(out, at + 144, g.turnNodeText);
    // Halving drops an unpaired last float, and the i + 1 test of the loop below leaves out the
    // same one, so count and data agree.
    PutInt32At(out, at + 148, static_cast<std::int32_t>(g.barrels.size() / 2));
    // i counts floats: the second pair has i = 2 and goes to 160 and 164.
    for (std::size_t i = 0; i + 1 < g.barrels.size(); i += 2) {
        PutFloat32At(out, at + 152 + 4 * i, g.barrels[i]);
        PutFloat32At(out, at + 156 + 4 * i, g.barrels[i + 1]);
    }
}

// Stores one line's values in t. known separates the two failures: it stays true when the key was
// found but its numbers were bad, and turns false when no key matched. A field may be partly
// written on failure, so t must be a copy the caller can drop.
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
            return ReadLineNumbers(in, k.field, 1);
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
            return ReadLineNumbers(in, k.field, k.count);
    // The record keeps this count in two bits, hence the limit of 3.
    if (key == "guns")
        return ReadLineNumbers(in, &t.gunCount, 1) && t.gunCount >= 0 && t.gunCount <= 3;
    // Takes no numbers; anything after the key makes the line bad.
    if (key == "trailer") {
        t.engine = false;
        std::string rest;
        return !(in >> rest);
    }
    if (key == "round") {
        // The ammunition record: shooter type and flags, then charge, muzzle
        // speed, fuse distance and the two sizes.
        double n[7];
        // All seven are read as doubles so that one call also checks their count; the narrower
        // ranges are tested for each value after that.
        if (!ReadLineNumbers(in, n, 7) || !FitsIn<std::int32_t>(n[0]) || !FitsIn<std::int32_t>(n[1]))
            return false;
        // Built in a string because the put helpers write into one. Two integers at 0 and 4 and
        // five floats from 8 to 24 fill the 28 bytes exactly.
        std::string bytes(sizeof g.ammunition, '\0');
        PutInt32At(bytes, 0, static_cast<std::int32_t>(n[0]));
        PutInt32At(bytes, 4, static_cast<std::int32_t>(n[1]));
        for (std::size_t i = 0; i < 5; ++i) {
            if (!FitsIn<float>(n[2 + i]))
                return false;
            PutFloat32At(bytes, 8 + 4 * i, static_cast<float>(n[2 + i]));
        }
        std::memcpy(g.ammunition, bytes.data(), sizeof g.ammunition);
        return true;
    }
    if (key == "barrel") {
        float offsets[2];
        if (!ReadLineNumbers(in, offsets, 2) || g.barrels.size() / 2 >= kMostBarrels)
            return false;
        g.barrels.push_back(offsets[0]);
        g.barrels.push_back(offsets[1]);
        return true;
    }
    known = false;
    return false;
}

}  // namespace

// Makes the whole record at once. Places with no field, such as 32 to 43 and 64 to 67 of the head,
// stay zero from the string's construction.
std::string WriteCarType(const CAR_TYPE_FILE& t) {
    // The gun part starts at 92 with an engine block and at 68 without.
    const std::size_t gunAt = t.engine ? kCarTypeHeadBytes + kCarEngineBytes : kCarTypeHeadBytes;
    // A type with an engine and two barrels takes 92 + 152 + 16 = 260 bytes.
    std::string out(gunAt + kCarGunBytes + 4 * (t.gun.barrels.size() / 2) * 2, '\0');
    PutInt32At(out, 0, t.nameText);
    PutInt32At(out, 4, t.modelText);
    PutInt32At(out, 8, t.collisionText);
    PutInt32At(out, 12, t.wreckText);
    PutInt32At(out, 16, t.wreckCollisionText);
    // Gun count in the low two bits, engine in the third: two guns and an engine give 6.
    PutInt32At(out, 20, (t.gunCount & 3) | (t.engine ? 4 : 0));
    PutInt32At(out, 24, t.objectNumber);
    PutFloat32At(out, 28, t.armour);
    PutInt32At(out, 44, t.cost);
    PutInt32At(out, 48, t.hitPoints);
    PutFloat32At(out, 52, t.frontLength);
    PutFloat32At(out, 56, t.rearLength);
    PutFloat32At(out, 60, t.aimHeight);
    if (t.engine) {
        // The speeds land at 76 and 80; the first and last 8 bytes of the engine block stay zero.
        PutFloat32At(out, kCarTypeHeadBytes + 8, t.reverseSpeed);
        PutFloat32At(out, kCarTypeHeadBytes + 12, t.forwardSpeed);
    }
    WriteCarGun(out, gunAt, t.gun);
    return out;
}

// Keys may come in any order, and a field without a line keeps its default. A repeated key
// overwrites the earlier value, except "barrel", which adds a pair each time. On failure *type is
// left as it was.
bool ReadCarTypeSource(const std::string& text, CAR_TYPE_FILE* type, std::string* error) {
    CAR_TYPE_FILE t;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so the message gives the line as an editor shows
        // it.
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
