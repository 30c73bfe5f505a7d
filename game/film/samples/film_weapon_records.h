#pragma once

// The layouts of the weapons' film records, shared by the writer and the
// film: bullets and shells (48 straight, 49 ballistic with the body size),
// rockets (50), bombs (201), drop tanks (202) and torpedoes (203). The same
// record is a weapon's birth and its death.

#include <cstddef>
#include <cstdint>
#include <span>

#include "mission/weapons/weapon_film.h"

namespace FILM {

constexpr std::size_t kWeaponRecordMax = 53;
constexpr int kBulletNumbers = 2048;
constexpr int kWeaponNumbers = 256;

// The kind of a weapon record's opcode, older films' 51 (bomb), 52
// (torpedo) and 200 (drop tank) included; false for another opcode.
bool WeaponRecordKind(std::uint8_t opcode, WEAPON_FILM_KIND& kind);
bool IsOlderWeaponRecord(std::uint8_t opcode);
// 2048 for bullets, 256 for the other kinds.
int WeaponNumbers(WEAPON_FILM_KIND kind);
// The record of the weapon, written into out (room for kWeaponRecordMax).
void MakeWeaponRecord(int number, const WEAPON_FILM_SAMPLE& weapon, std::uint8_t* out);
// A weapon record read back; false for another opcode or a short record.
// The number is the record's, unchecked against the kind's numbers.
bool ReadWeaponRecord(std::span<const std::uint8_t> record, int& number, WEAPON_FILM_SAMPLE& weapon);
// Only the kind and number of such a record, false where ReadWeaponRecord is.
bool ReadWeaponNumber(std::span<const std::uint8_t> record, WEAPON_FILM_KIND& kind, int& number);
// A film bullet's tracer length from its distance per step: x 0.5 above
// 16, x 0.75 below 12, else x 0.6.
float TracerLength(float stepLength);

}  // namespace FILM
