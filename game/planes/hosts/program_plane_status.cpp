/*
 * Flattens a plane into the byte record of its status report. FillPlaneStatus gathers a
 * PLANE_STATUS_INPUT: ElementOf copies the element tree recursively and GunOf converts each gun it
 * meets. PLAYER_PLANE_STATUS::Fill then builds the bytes, with PROGRAM_STORE_TABLES at hand for
 * its weapon lookups. The guns and the tables are locals that only need to live through that call.
 */
#include "planes/hosts/program_plane_status.h"

#include <cstring>
#include <deque>

#include "core/base/byte_order.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/store_tables.h"
#include "net/client/plane_status.h"
#include "planes/core/plane.h"

namespace PLANES {

namespace {

// A store record's kind, country and its third word (bytes 8-11 of the
// table file's record), as the status report carries them.
template <class RECORD>
bool Weapon(const RECORD* record, std::uint32_t thirdWord, NET::STATUS_WEAPON& weapon) {
    // A failed lookup returns false and leaves the caller's weapon as it was.
    if (record == nullptr)
        return false;
    weapon.kind = record->kind;
    weapon.country = record->country;
    weapon.value = thirdWord;
    return true;
}

// The first argument fills the low half: Words16(5, 2) is 5 + 2 * 65536 = 131077.
std::uint32_t Words16(std::uint16_t low, std::uint16_t high) {
    return static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
}

struct PROGRAM_STORE_TABLES : NET::STATUS_WEAPON_TABLES {
    bool FindBomb(int kind, int country, NET::STATUS_WEAPON& weapon) override {
        const BOMB_TABLE_RECORD* record = FindBombRecord(kind, country);
        // The argument is evaluated before Weapon can test the record, so the null check is needed
        // here too.
        return Weapon(record, record != nullptr ? static_cast<std::uint32_t>(record->charge) : 0, weapon);
    }
    bool FindRocket(int kind, int country, NET::STATUS_WEAPON& weapon) override {
        const ROCKET_TABLE_RECORD* record = FindRocketRecord(kind, country);
        return Weapon(record, record != nullptr ? Words16(record->charge, record->burnSteps) : 0, weapon);
    }
    bool FindTorpedo(int kind, int country, NET::STATUS_WEAPON& weapon) override {
        const TORPEDO_TABLE_RECORD* record = FindTorpedoRecord(kind, country);
        return Weapon(record, record != nullptr ? Words16(record->charge, record->runSteps) : 0, weapon);
    }
};

NET::STATUS_GUN GunOf(const PLN_GUN& gun) {
    NET::STATUS_GUN status;
    status.type = gun.gunByte;
    status.rate = gun.rateOfFire;
    status.value = gun.muzzleVelocity;
    status.count = static_cast<std::uint16_t>(gun.ammo);
    status.first = gun.calibre;
    status.second = gun.gunRecord.roundMass;
    status.third = gun.gunRecord.roundEnergy;
    status.kind = static_cast<std::uint8_t>(gun.gunRecord.gunKind);
    status.country = gun.gunTableId;
    status.ammunition = static_cast<std::uint16_t>(gun.fullAmmo);
    return status;
}

// The element tree as the report walks it; the guns' records live in guns.
NET::STATUS_ELEMENT ElementOf(const PLN_ELEM& element, std::deque<NET::STATUS_GUN>& guns) {
    NET::STATUS_ELEMENT status;
    status.kind = element.type;
    // Keeps the low byte of the id: 0x0102 is reported as 2.
    status.subId = element.id & 0xFF;
    status.value = element.strength;
    if (element.type == kElemGun) {
        // A deque's push_back leaves pointers to its earlier elements valid, so the gun pointers
        // already stored survive as the recursion adds more; a vector could move its elements and
        // break them.
        guns.push_back(GunOf(static_cast<const PLN_GUN&>(element)));
        status.gun = &guns.back();
    }
    // Null children are skipped, so a child's place in the report can be lower than its index in
    // the plane.
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (const PLN_ELEM* child = element.GetChild(i))
            status.children.push_back(ElementOf(*child, guns));
    return status;
}

}  // namespace

void FillPlaneStatus(const PLANES::PLANE& plane, std::uint8_t record[kPlaneStatusRecordSize]) {
    NET::PLANE_STATUS_INPUT input;
    input.options = plane.Pack();
    // The masks keep the mode within 0 to 7 and the engine kind within 0 to 3.
    input.mode = plane.simMode & 7;
    input.engineKind = plane.engineKind & 3;
    // Declared outside the loop because the elements in input point into it until Fill has run.
    std::deque<NET::STATUS_GUN> guns;
    for (int i = 0; i < plane.GetChildCount(); ++i)
        if (const PLN_ELEM* child = plane.GetChild(i))
            input.root.children.push_back(ElementOf(*child, guns));
    // Two words per station, laid end to end: station 2, word 1 lands at index 5.
    for (int station = 0; station < 3; ++station)
        for (int word = 0; word < 2; ++word)
            input.loads[static_cast<std::size_t>(2 * station + word)] = plane.chosenLoad[station][word];
    // The plane's side serves as the country for all three store lookups.
    const int country = plane.Side();
    input.bombCountry = input.rocketCountry = input.torpedoCountry = country;
    input.status = static_cast<std::uint8_t>(plane.flightState);
    PROGRAM_STORE_TABLES tables;
    NET::PLAYER_PLANE_STATUS status;
    status.Fill(input, tables);
    // The length comes from status.bytes and not from the parameter's declared size, so the
    // caller's record must have room for all of it.
    std::memcpy(record, status.bytes.data(), status.bytes.size());
}

}  // namespace PLANES
