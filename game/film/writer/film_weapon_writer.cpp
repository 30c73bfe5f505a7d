/*
 * Gives weapons their film numbers and writes their birth and death records. A birth takes the
 * kind's next number and raises its count alive; the caller keeps that number and passes it back
 * at the death, which lowers the count again. A birth refused with -1 needs no death, since a
 * negative number is ignored there.
 */
#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "film/samples/film_weapon_records.h"
#include "film/writer/film_writer.h"

namespace FILM {

std::uint32_t WRITER::NextSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}

int WRITER::WriteWeaponBirth(const WEAPON_FILM_SAMPLE& weapon) {
    const auto kind = static_cast<std::size_t>(weapon.kind);
    const int numbers = WeaponNumbers(weapon.kind);
    if (!IsOpen() || (weapon.kind == WEAPON_FILM_KIND::BULLET && weapon.tracerClass < 0) ||
        weaponsAlive_[kind] >= numbers)
        return -1;
    const int number = weaponNext_[kind];
    // The numbers run in a ring, so one just given comes round again only after all the others:
    // with 4 numbers the order is 0, 1, 2, 3, 0.
    weaponNext_[kind] = (number + 1) % numbers;
    ++weaponsAlive_[kind];
    std::array<std::uint8_t, kWeaponRecordMax> record{};
    MakeWeaponRecord(number, weapon, record.data());
    WriteFrom(record.data());
    return number;
}

void WRITER::WriteWeaponDeath(int number, const WEAPON_FILM_SAMPLE& weapon) {
    const auto kind = static_cast<std::size_t>(weapon.kind);
    if (!IsOpen() || number < 0 || number >= WeaponNumbers(weapon.kind) || weaponsAlive_[kind] == 0)
        return;
    // The burnt-out record has to precede the death record, while the number still stands for this
    // rocket.
    if (weapon.kind == WEAPON_FILM_KIND::ROCKET && weapon.motorBurning)
        WriteRec53(number);
    std::array<std::uint8_t, kWeaponRecordMax> record{};
    MakeWeaponRecord(number, weapon, record.data());
    WriteFrom(record.data());
    --weaponsAlive_[kind];
}

void WRITER::WriteRec53(int number) {
    if (!IsOpen() || number < 0 || number > 255)
        return;
    const std::uint8_t record[2] = {53, static_cast<std::uint8_t>(number)};
    Write(record);
}

void WRITER::WriteRec54(int number, const WEAPON_FILM_SAMPLE& torpedo) {
    if (!IsOpen() || number < 0 || number > 255)
        return;
    // Two bytes, then 9 for the position and 9 for the orientation, make the 20.
    std::uint8_t record[20] = {54, static_cast<std::uint8_t>(number)};
    GAME::PackPositionFine(record + 2, torpedo.position.data());
    GAME::PackOrientation(record + 11, torpedo.forward.data(), torpedo.up.data());
    Write(record);
}

}  // namespace FILM
