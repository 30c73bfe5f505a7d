/*
 * Converts a train van type between its forms: ReadVanTypeSource parses the text source into a
 * VAN_TYPE_FILE, and WriteVanType lays that out as the binary record. Parsing goes line by line,
 * handing a key to VanHeadKey until the first "[gun]" and to VanGunKey from then on. Keys that do
 * not occur keep the defaults of the structs.
 */
#include "gamedata/train_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace {

// The parser's limit on guns. WriteVanType does not apply it and writes as many as it is given.
constexpr std::size_t kMostVanGuns = 8;

// Reports two things: known tells whether the key exists, and the result whether its value was
// read. An unknown key also returns false, so the caller must look at known first.
bool VanHeadKey(const std::string& key, std::istringstream& in, VAN_TYPE_FILE& t, bool& known) {
    known = true;
    struct INT_KEY {
        const char* name;
        std::int32_t* field;
    };
    // The table pairs names with pointers into t, so a match is read straight into its field.
    // Integers and floats need separate tables because the pointer types differ.
    for (const INT_KEY& k : {INT_KEY{"name", &t.nameText}, INT_KEY{"model", &t.modelText},
                             INT_KEY{"collision", &t.collisionText}, INT_KEY{"wreck", &t.wreckText},
                             INT_KEY{"cargoKind", &t.cargoKind}, INT_KEY{"object", &t.objectNumber},
                             INT_KEY{"capacity", &t.capacity}, INT_KEY{"cost", &t.cost},
                             INT_KEY{"hitPoints", &t.hitPoints}, INT_KEY{"side", &t.side}})
        if (key == k.name)
            return ReadLineNumbers(in, k.field, 1);
    struct FLOAT_KEY {
        const char* name;
        float* field;
    };
    for (const FLOAT_KEY& k :
         {FLOAT_KEY{"armour", &t.armour}, FLOAT_KEY{"aimHeight", &t.aimHeight},
          FLOAT_KEY{"frontLength", &t.frontLength}, FLOAT_KEY{"rearLength", &t.rearLength},
          FLOAT_KEY{"maxSpeed", &t.maxSpeed}, FLOAT_KEY{"acceleration", &t.acceleration}})
        if (key == k.name)
            return ReadLineNumbers(in, k.field, 1);
    known = false;
    return false;
}

// Uses known and the result in the same way as VanHeadKey. There is no key for the ammunition, so
// guns read from text keep its zero bytes.
bool VanGunKey(const std::string& key, std::istringstream& in, VAN_GUN_FILE& g, bool& known) {
    known = true;
    if (key == "elevationRate")
        return ReadLineNumbers(in, &g.elevationRate, 1);
    if (key == "traverseRate")
        return ReadLineNumbers(in, &g.traverseRate, 1);
    if (key == "fireRange")
        return ReadLineNumbers(in, &g.fireRange, 1);
    if (key == "mount")
        return ReadLineNumbers(in, g.mount, 3);
    if (key == "startYaw")
        return ReadLineNumbers(in, &g.startYaw, 1);
    if (key == "startPitch")
        return ReadLineNumbers(in, &g.startPitch, 1);
    known = false;
    return false;
}

}  // namespace

std::string WriteVanType(const VAN_TYPE_FILE& type) {
    // The string gets its full size filled with zeros and is then written in place. Bytes that no
    // call below touches, such as 28 to 35 and 48 to 51 of the head, therefore stay zero.
    std::string out(kVanTypeHeadBytes + kVanGunRecordBytes * type.guns.size(), '\0');
    PutInt32At(out, 0, type.nameText);
    PutInt32At(out, 4, type.modelText);
    PutInt32At(out, 8, type.collisionText);
    PutInt32At(out, 12, type.wreckText);
    PutInt32At(out, 16, type.cargoKind);
    PutInt32At(out, 20, type.objectNumber);
    PutFloat32At(out, 24, type.armour);
    PutInt32At(out, 36, type.capacity);
    PutInt32At(out, 40, type.cost);
    PutInt32At(out, 44, type.hitPoints);
    PutInt32At(out, 52, type.side);
    PutFloat32At(out, 56, type.aimHeight);
    PutFloat32At(out, 60, type.frontLength);
    PutFloat32At(out, 64, type.rearLength);
    PutFloat32At(out, 68, type.maxSpeed);
    PutFloat32At(out, 72, type.acceleration);
    // An acceleration of 0.5 stores 2. Zero or a negative value stores 0, which avoids dividing by
    // zero.
    PutFloat32At(out, 76, type.acceleration > 0 ? 1.0f / type.acceleration : 0.0f);
    PutInt32At(out, 80, static_cast<std::int32_t>(type.guns.size()));
    for (std::size_t i = 0; i < type.guns.size(); ++i) {
        const VAN_GUN_FILE& gun = type.guns[i];
        // The second gun starts at 84 + 148 = 232, so its mount point is at 232 + 84 = 316.
        const std::size_t at = kVanTypeHeadBytes + kVanGunRecordBytes * i;
        PutFloat32At(out, at + 4, gun.elevationRate);
        PutFloat32At(out, at + 8, gun.traverseRate);
        PutFloat32At(out, at + 48, gun.fireRange);
        for (int k = 0; k < 3; ++k) PutFloat32At(out, at + 84 + 4 * k, gun.mount[k]);
        PutFloat32At(out, at + 96, gun.startYaw);
        PutFloat32At(out, at + 100, gun.startPitch);
        // The 28 bytes end at 132 of the 148, and the rest of the record stays zero.
        std::memcpy(&out[at + 104], gun.ammunition, sizeof gun.ammunition);
    }
    return out;
}

// Works on a local copy and assigns *type only at the end, so a refused source leaves the caller's
// value untouched. On success *error is not written.
bool ReadVanTypeSource(const std::string& text, VAN_TYPE_FILE* type, std::string* error) {
    VAN_TYPE_FILE t;
    VAN_GUN_FILE* gun = nullptr;
    std::vector<VAN_GUN_FILE> guns;
    guns.reserve(kMostVanGuns);
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted as well, which keeps the reported number equal to the
    // one an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string key;
        if (!(in >> key))
            continue;
        // Returns false so that a fault can be reported and the function left in a single
        // statement.
        const auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (key == "[gun]") {
            // Tested before adding, so the ninth "[gun]" is refused on its own line.
            if (guns.size() == kMostVanGuns)
                return fail("too many guns");
            guns.emplace_back();
            gun = &guns.back();
            continue;
        }
        bool known = false;
        const bool ok = gun != nullptr ? VanGunKey(key, in, *gun, known) : VanHeadKey(key, in, t, known);
        // Must come before the test of ok, which is false for an unknown key too and would report
        // it as a bad value.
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
