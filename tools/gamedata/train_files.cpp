#include "gamedata/train_files.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace GAMEDATA {

namespace {

constexpr std::size_t kMostVanGuns = 8;

void PutVanLE32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void PutVanInt(std::string& out, std::size_t at, std::int32_t value) {
    PutVanLE32(out, at, static_cast<std::uint32_t>(value));
}
void PutVanFloat(std::string& out, std::size_t at, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutVanLE32(out, at, bits);
}

template <class T>
bool VanFits(double value) {
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           value <= static_cast<double>(std::numeric_limits<T>::max());
}

template <class T>
bool VanNumbers(std::istringstream& in, T* out, int count) {
    for (int i = 0; i < count; ++i) {
        double value = 0;
        if (!(in >> value) || !VanFits<T>(value))
            return false;
        out[i] = static_cast<T>(value);
    }
    std::string rest;
    return !(in >> rest);
}

bool VanHeadKey(const std::string& key, std::istringstream& in, VAN_TYPE_FILE& t, bool& known) {
    known = true;
    struct INT_KEY {
        const char* name;
        std::int32_t* field;
    };
    for (const INT_KEY& k : {INT_KEY{"name", &t.nameText}, INT_KEY{"model", &t.modelText},
                             INT_KEY{"collision", &t.collisionText}, INT_KEY{"wreck", &t.wreckText},
                             INT_KEY{"cargoKind", &t.cargoKind}, INT_KEY{"object", &t.objectNumber},
                             INT_KEY{"capacity", &t.capacity}, INT_KEY{"cost", &t.cost},
                             INT_KEY{"hitPoints", &t.hitPoints}, INT_KEY{"side", &t.side}})
        if (key == k.name)
            return VanNumbers(in, k.field, 1);
    struct FLOAT_KEY {
        const char* name;
        float* field;
    };
    for (const FLOAT_KEY& k :
         {FLOAT_KEY{"armour", &t.armour}, FLOAT_KEY{"aimHeight", &t.aimHeight},
          FLOAT_KEY{"frontLength", &t.frontLength}, FLOAT_KEY{"rearLength", &t.rearLength},
          FLOAT_KEY{"maxSpeed", &t.maxSpeed}, FLOAT_KEY{"acceleration", &t.acceleration}})
        if (key == k.name)
            return VanNumbers(in, k.field, 1);
    known = false;
    return false;
}

bool VanGunKey(const std::string& key, std::istringstream& in, VAN_GUN_FILE& g, bool& known) {
    known = true;
    if (key == "elevationRate")
        return VanNumbers(in, &g.elevationRate, 1);
    if (key == "traverseRate")
        return VanNumbers(in, &g.traverseRate, 1);
    if (key == "fireRange")
        return VanNumbers(in, &g.fireRange, 1);
    if (key == "mount")
        return VanNumbers(in, g.mount, 3);
    if (key == "startYaw")
        return VanNumbers(in, &g.startYaw, 1);
    if (key == "startPitch")
        return VanNumbers(in, &g.startPitch, 1);
    known = false;
    return false;
}

}  // namespace

std::string WriteVanType(const VAN_TYPE_FILE& type) {
    std::string out(kVanTypeHeadBytes + kVanGunRecordBytes * type.guns.size(), '\0');
    PutVanInt(out, 0, type.nameText);
    PutVanInt(out, 4, type.modelText);
    PutVanInt(out, 8, type.collisionText);
    PutVanInt(out, 12, type.wreckText);
    PutVanInt(out, 16, type.cargoKind);
    PutVanInt(out, 20, type.objectNumber);
    PutVanFloat(out, 24, type.armour);
    PutVanInt(out, 36, type.capacity);
    PutVanInt(out, 40, type.cost);
    PutVanInt(out, 44, type.hitPoints);
    PutVanInt(out, 52, type.side);
    PutVanFloat(out, 56, type.aimHeight);
    PutVanFloat(out, 60, type.frontLength);
    PutVanFloat(out, 64, type.rearLength);
    PutVanFloat(out, 68, type.maxSpeed);
    PutVanFloat(out, 72, type.acceleration);
    PutVanFloat(out, 76, type.acceleration > 0 ? 1.0f / type.acceleration : 0.0f);
    PutVanInt(out, 80, static_cast<std::int32_t>(type.guns.size()));
    for (std::size_t i = 0; i < type.guns.size(); ++i) {
        const VAN_GUN_FILE& gun = type.guns[i];
        const std::size_t at = kVanTypeHeadBytes + kVanGunRecordBytes * i;
        PutVanFloat(out, at + 4, gun.elevationRate);
        PutVanFloat(out, at + 8, gun.traverseRate);
        PutVanFloat(out, at + 48, gun.fireRange);
        for (int k = 0; k < 3; ++k) PutVanFloat(out, at + 84 + 4 * k, gun.mount[k]);
        PutVanFloat(out, at + 96, gun.startYaw);
        PutVanFloat(out, at + 100, gun.startPitch);
        std::memcpy(&out[at + 104], gun.ammunition, sizeof gun.ammunition);
    }
    return out;
}

bool ReadVanTypeSource(const std::string& text, VAN_TYPE_FILE* type, std::string* error) {
    VAN_TYPE_FILE t;
    VAN_GUN_FILE* gun = nullptr;
    std::vector<VAN_GUN_FILE> guns;
    guns.reserve(kMostVanGuns);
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
        if (key == "[gun]") {
            if (guns.size() == kMostVanGuns)
                return fail("too many guns");
            guns.emplace_back();
            gun = &guns.back();
            continue;
        }
        bool known = false;
        const bool ok = gun != nullptr ? VanGunKey(key, in, *gun, known) : VanHeadKey(key, in, t, known);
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
