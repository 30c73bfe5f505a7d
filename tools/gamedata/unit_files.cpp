/*
 * Builds tank types and roads in memory and turns them into byte strings; nothing here opens a
 * file. A tank type has fixed offsets, so WriteTankType makes a zeroed string of the final size
 * and fills fields in place. A road's labels vary in length, so WriteRoadFile appends its fields
 * in file order instead. The two preset functions fill a tank type ready for WriteTankType, and
 * the second starts from the result of the first.
 */
#include "gamedata/unit_files.h"

#include <cmath>
#include <cstring>

#include "gamedata/record_fields.h"

namespace GAMEDATA {

namespace {

// Shifts put the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void AppendUnitLE32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Copies the bit pattern rather than converting the number, so 1.0f (0x3F800000) is written as 00
// 00 80 3F.
void AppendUnitFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendUnitLE32(out, bits);
}

}  // namespace

// Replaces the whole round, so nothing of an earlier one survives. The caller must pass five
// readable floats; they land at offsets 8, 12, 16, 20 and 24, and the last ends exactly at byte
// 28, the size of the array.
void SetTankGunRound(TANK_GUN_FILE& gun, std::int32_t shooterType, std::int32_t flags,
                     const float values[5]) {
    std::string bytes(sizeof gun.ammunition, '\0');
    PutInt32At(bytes, 0, shooterType);
    PutInt32At(bytes, 4, flags);
    for (int i = 0; i < 5; ++i) PutFloat32At(bytes, 8 + 4 * static_cast<std::size_t>(i), values[i]);
    std::memcpy(gun.ammunition, bytes.data(), sizeof gun.ammunition);
}

namespace {

// Here at is the start of the record within the whole file. Offsets 0-3, 12-47 and 56-75 are not
// written and keep the zeros the string was made with.
void PutUnitGun(std::string& out, std::size_t at, const TANK_GUN_FILE& gun) {
    PutFloat32At(out, at + 4, gun.elevationRate);
    PutFloat32At(out, at + 8, gun.traverseRate);
    PutFloat32At(out, at + 48, gun.fireRange);
    PutInt32At(out, at + 52, gun.targetClassMask);
    PutInt32At(out, at + 76, gun.soundNumber);
    PutInt32At(out, at + 80, gun.mountWord);
    for (int i = 0; i < 3; ++i) PutFloat32At(out, at + 84 + 4 * i, gun.position[i]);
    PutFloat32At(out, at + 96, gun.restYaw);
    PutFloat32At(out, at + 100, gun.restPitch);
    // These bytes already have their file layout, so they are copied as they are to offsets
    // 104-131. The string must already reach that far, because memcpy does not grow it.
    std::memcpy(&out[at + 104], gun.ammunition, sizeof gun.ammunition);
    PutInt32At(out, at + 132, gun.muzzleFireModel);
    PutInt32At(out, at + 136, gun.muzzleFireNodes);
    PutInt32At(out, at + 140, gun.elevationNodes);
    PutInt32At(out, at + 144, gun.traverseNodes);
    PutInt32At(out, at + 148, gun.gunNumber);
}

}  // namespace

std::string WriteTankType(const TANK_TYPE_FILE& type) {
    // The full size is needed before any field is placed; a type with two guns takes 284 + 2 x 152
    // = 588 bytes. Bytes that no line below sets stay 0.
    std::string out(kTankTypeHeadBytes + kTankGunRecordBytes * type.guns.size(), '\0');
    PutInt32At(out, 0, type.nameText);
    PutInt32At(out, 4, type.modelText);
    PutInt32At(out, 8, type.modelObjectText);
    PutInt32At(out, 12, type.wreckModelText);
    PutInt32At(out, 16, type.typeNumber);
    // Seven values fill offsets 20-47; the next field starts at 72, and the gap between stays 0.
    for (int i = 0; i < 7; ++i) PutInt32At(out, 20 + 4 * i, type.armour[i]);
    PutFloat32At(out, 72, type.zoneScaleX);
    PutFloat32At(out, 76, type.zoneScaleZ);
    PutInt32At(out, 88, type.resources[0]);
    PutInt32At(out, 92, type.resources[1]);
    PutInt32At(out, 96, type.value);
    PutInt32At(out, 100, type.hitPoints);
    PutInt32At(out, 104, type.country);
    PutFloat32At(out, 108, type.reverseSpeed);
    PutFloat32At(out, 112, type.forwardSpeed);
    PutFloat32At(out, 120, type.turnStep);
    PutFloat32At(out, 124, type.speedStep);
    // The turret uses the same record layout as the other guns but lies inside the head: 128 + 152
    // = 280, right where the gun count follows. It is not included in that count.
    PutUnitGun(out, 128, type.turret);
    PutInt32At(out, 280, static_cast<std::int32_t>(type.guns.size()));
    // Records follow the head without gaps, in vector order: gun 0 starts at 284 and gun 1 at 436.
    for (std::size_t i = 0; i < type.guns.size(); ++i)
        PutUnitGun(out, kTankTypeHeadBytes + kTankGunRecordBytes * i, type.guns[i]);
    return out;
}

std::string WriteRoadFile(const ROAD_FILE& road) {
    std::string out;
    out.push_back(static_cast<char>(road.reservedA));
    out.push_back(static_cast<char>(road.kind));
    out.push_back(static_cast<char>(road.closed));
    out.push_back(static_cast<char>(road.reservedB));
    // The count comes from the vector itself, so it cannot disagree with the points written below.
    AppendUnitLE32(out, static_cast<std::uint32_t>(road.points.size()));
    for (const ROAD_FILE_POINT& point : road.points) {
        // Stops at the first zero inside the label. A zero copied from within it would end the
        // label early for a reader, which would then take the remaining characters for
        // coordinates.
        out.append(point.label.c_str(), std::strlen(point.label.c_str()));
        out.push_back('\0');
        // Six 4-byte fields follow each label, so a point with an empty label takes 1 + 24 = 25
        // bytes.
        AppendUnitFloat(out, point.forwardX);
        AppendUnitFloat(out, point.forwardY);
        AppendUnitFloat(out, point.backwardX);
        AppendUnitFloat(out, point.backwardY);
        AppendUnitFloat(out, point.height);
        AppendUnitLE32(out, point.flags);
    }
    return out;
}

// The direction is scaled to length 1, so only its heading matters. At (10, 20), travelling along
// (0, 1) with halfWidth 3, the right vector is (1, 0): the forward lane is at (13, 20) and the
// backward lane at (7, 20). The label stays empty for the caller to fill.
ROAD_FILE_POINT RoadPointAt(float x, float y, float dx, float dy, float halfWidth, float height,
                            std::uint32_t flags) {
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero direction, as from two equal points, would divide 0 by 0 and give NaN; instead both
    // lanes fall on (x, y).
    const float rx = length > 0 ? dy / length : 0.0f;  // right of the travel
    const float ry = length > 0 ? -dx / length : 0.0f;
    ROAD_FILE_POINT point;
    point.forwardX = x + rx * halfWidth;
    point.forwardY = y + ry * halfWidth;
    point.backwardX = x - rx * halfWidth;
    point.backwardY = y - ry * halfWidth;
    point.height = height;
    point.flags = flags;
    return point;
}

namespace {

// The game texts of the tank models' gun nodes and of the muzzle fire.
constexpr std::int32_t kMuzzleFireText = 4842;  // the particle flash
constexpr std::int32_t kMuzzleNodeText = 4843;
constexpr std::int32_t kGunNodeText = 4855;
constexpr std::int32_t kHullGunNodeText = 4856;
constexpr std::int32_t kHullMuzzleNodeText = 4857;

}  // namespace

// Fields not set here keep the defaults of their structs, such as the guns' turning rates and
// target mask.
TANK_TYPE_FILE MediumTankType(std::int32_t nameText, std::int32_t modelText, std::int32_t wreckText) {
    TANK_TYPE_FILE type;
    type.nameText = nameText;
    type.modelText = modelText;
    type.modelObjectText = nameText;
    type.wreckModelText = wreckText;
    type.typeNumber = 1;
    const std::int32_t armour[7] = {20, 45, 40, 40, 40, 20, 15};
    std::memcpy(type.armour, armour, sizeof armour);
    type.zoneScaleX = 1.0f;
    type.zoneScaleZ = 1.2f;
    type.resources[0] = 30;
    type.resources[1] = 10;
    type.value = 60;
    type.hitPoints = 300;
    type.country = 2;
    // Speeds are metres in a 0.02 s step, so m/s is the value times 50: 0.08 x 50 = 4 and 0.24 x
    // 50 = 12.
    type.reverseSpeed = 0.08f;  // 4 m/s
    type.forwardSpeed = 0.24f;  // 12 m/s
    type.turnStep = 0.0017f;    // about 0.1 degree
    type.speedStep = 0.004f;
    type.turret.soundNumber = 510;
    type.turret.fireRange = 1500;
    type.turret.position[2] = 1.8f;
    type.turret.gunNumber = 666;
    // A 75 mm high-explosive shell at 620 m/s: a direct hit's 80 beats the
    // front armour by 35 (some nine hits kill a medium tank).
    const float shell[5] = {80.0f, 620.0f, 0.0f, 0.075f, 0.3f};
    // Shooter type 0 and flags 1, explosive without a time fuse, which agrees with the fuse
    // distance of 0 in the third value.
    SetTankGunRound(type.turret, 0, 1, shell);
    // The model's turret node turns with the turret itself; the gun records
    // name the barrels that tilt and the muzzles that flash.
    type.turret.elevationNodes = kGunNodeText;
    type.turret.muzzleFireModel = kMuzzleFireText;
    type.turret.muzzleFireNodes = kMuzzleNodeText;
    // No round and no node names are set for this gun, so its ammunition bytes and node fields are
    // written as 0.
    TANK_GUN_FILE coaxial;
    coaxial.soundNumber = 525;
    coaxial.fireRange = 600;
    coaxial.mountWord = 0;
    coaxial.position[0] = 0.3f;
    coaxial.position[1] = 1.5f;
    coaxial.gunNumber = 0;
    TANK_GUN_FILE hull;
    hull.soundNumber = 525;
    hull.fireRange = 600;
    // The low two bits give kind 1; the bits above are 0, so k is 0 and every tank carries the
    // gun.
    hull.mountWord = 1;
    hull.position[0] = 0.6f;
    hull.position[1] = 2.6f;
    hull.position[2] = 1.0f;
    hull.elevationNodes = kHullGunNodeText;
    hull.muzzleFireModel = kMuzzleFireText;
    hull.muzzleFireNodes = kHullMuzzleNodeText;
    hull.gunNumber = 1;
    // The order here is the record order in the file, and it matches the gun numbers 0 and 1 set
    // above.
    type.guns = {coaxial, hull};
    return type;
}

// Starts as a medium tank and overrides what differs, so a change to the zone scales, resources,
// country, reverse speed or steps there also reaches this type.
TANK_TYPE_FILE AntiAircraftTankType(std::int32_t nameText, std::int32_t modelText, std::int32_t wreckText) {
    TANK_TYPE_FILE type = MediumTankType(nameText, modelText, wreckText);
    type.typeNumber = 2;
    const std::int32_t armour[7] = {10, 20, 15, 15, 15, 8, 8};
    std::memcpy(type.armour, armour, sizeof armour);
    type.value = 40;
    type.hitPoints = 180;
    type.forwardSpeed = 0.28f;  // 14 m/s
    type.turret.soundNumber = 525;
    type.turret.fireRange = 2000;
    // Without this the turret would keep the medium tank's 75 mm shell.
    std::memset(type.turret.ammunition, 0,
                sizeof type.turret.ammunition);  // its turret turns the twin cannon
    // The twin gun below names these same nodes, so the turret record must give them up.
    type.turret.elevationNodes = type.turret.muzzleFireModel = type.turret.muzzleFireNodes = 0;
    TANK_GUN_FILE twin;
    twin.soundNumber = 525;
    twin.fireRange = 2000;
    twin.mountWord = 2;
    twin.position[2] = 0.4f;
    twin.restPitch = 0.6f;
    twin.elevationNodes = kGunNodeText;
    twin.muzzleFireModel = kMuzzleFireText;
    twin.muzzleFireNodes = kMuzzleNodeText;
    twin.gunNumber = 0;
    // Replaces both inherited guns, leaving one record and a file of 284 + 152 = 436 bytes.
    type.guns = {twin};
    return type;
}

}  // namespace GAMEDATA
