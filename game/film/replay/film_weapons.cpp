/*
 * Plays weapon records into FILM_REPLAY, keeping one bit per film number that tells whether the
 * next record is a birth or a death. Handle sorts records by opcode: burn-outs and torpedo runs
 * change a live weapon, older records go straight to Toggle, and current ones have their number
 * read first, so that a death needs no further decoding. Rocket and torpedo birth values are kept
 * beside the bits because backward play needs them.
 */
#include "film/replay/film_weapons.h"

#include <cmath>

#include "base/packed_positions.h"
#include "film/reader/film_replay.h"
#include "film/samples/film_weapon_records.h"

namespace FILM {
namespace {

// A rocket without thrust: gravity per step on the body's vertical axis.
constexpr std::array<float, 3> kGravityOnly{0.0f, -0.1962f, 0.0f};

float Length(const std::array<float, 3>& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// World axes (z up) to body axes (y up).
std::array<float, 3> Body(const std::array<float, 3>& world) {
    // The y and z components trade places: world (1, 2, 3) becomes body (1, 3, 2).
    return {world[0], world[2], world[1]};
}

}  // namespace

FILM_WEAPONS::FILM_WEAPONS(FILM_REPLAY& replay)
    : replay_(replay),
      rockets_(std::make_unique<std::array<BORN, 256>>()),
      torpedoes_(std::make_unique<std::array<BORN, 256>>()) {}

FILM_WEAPONS::~FILM_WEAPONS() = default;

bool FILM_WEAPONS::Exists(WEAPON_FILM_KIND kind, int number) const {
    // std::bitset::test throws for a position out of range, and a bullet record's 14-bit number
    // can reach 16383, so the range is checked first.
    if (number < 0 || number >= WeaponNumbers(kind))
        return false;
    if (kind == WEAPON_FILM_KIND::BULLET)
        return bullets_.test(static_cast<std::size_t>(number));
    // Bullets have their own larger bitset, so the other kinds index this array by their value
    // less one.
    return others_[static_cast<std::size_t>(kind) - 1].test(static_cast<std::size_t>(number));
}

int FILM_WEAPONS::Count(WEAPON_FILM_KIND kind) const {
    if (kind == WEAPON_FILM_KIND::BULLET)
        return static_cast<int>(bullets_.count());
    return static_cast<int>(others_[static_cast<std::size_t>(kind) - 1].count());
}

void FILM_WEAPONS::Toggle(WEAPON_FILM_KIND kind, int number, const WEAPON_FILM_SAMPLE& weapon,
                          std::span<const std::uint8_t> older) {
    if (number < 0 || number >= WeaponNumbers(kind))
        return;
    if (Exists(kind, number)) {
        Remove(kind, number);
        return;
    }
    const auto n = static_cast<std::size_t>(number);
    if (kind == WEAPON_FILM_KIND::BULLET)
        bullets_.set(n);
    else
        others_[static_cast<std::size_t>(kind) - 1].set(n);
    // The saved values outlive Remove until the next birth of that number overwrites them; BurnOut
    // and Run test Exists before using them.
    if (kind == WEAPON_FILM_KIND::ROCKET)
        (*rockets_)[n].weapon = weapon;
    else if (kind == WEAPON_FILM_KIND::TORPEDO)
        (*torpedoes_)[n].weapon = weapon;
    FILM_REPLAY::WEAPON_BIRTH birth;
    birth.number = number;
    birth.weapon = weapon;
    birth.weapon.kind = kind;
    if (kind == WEAPON_FILM_KIND::BULLET)
        birth.tracerLength = TracerLength(Length(weapon.velocity));
    // This span views the caller's record bytes without owning them. It is empty for current
    // records, whose values are already decoded into weapon.
    birth.older = older;
    replay_.CreateWeapon(birth);
}

// Makes no range check of its own: both callers have already seen Exists return true for this
// number.
void FILM_WEAPONS::Remove(WEAPON_FILM_KIND kind, int number) {
    const auto n = static_cast<std::size_t>(number);
    if (kind == WEAPON_FILM_KIND::BULLET)
        bullets_.reset(n);
    else
        others_[static_cast<std::size_t>(kind) - 1].reset(n);
    replay_.DestroyWeapon(kind, number);
}

void FILM_WEAPONS::BurnOut(std::span<const std::uint8_t> record, bool forward) {
    if (record.size() < 2 || !Exists(WEAPON_FILM_KIND::ROCKET, record[1]))
        return;
    const auto& born = (*rockets_)[record[1]].weapon;
    replay_.SetRocketAcceleration(record[1], forward ? kGravityOnly : Body(born.acceleration));
}

void FILM_WEAPONS::Run(std::span<const std::uint8_t> record, bool forward) {
    // Opcode, number, nine position bytes from 2 and nine orientation bytes from 11 make up the
    // 20.
    if (record.size() < 20 || !Exists(WEAPON_FILM_KIND::TORPEDO, record[1]))
        return;
    const int number = record[1];
    if (!forward) {
        const auto& born = (*torpedoes_)[static_cast<std::size_t>(number)].weapon;
        replay_.SetTorpedoState(number, born.position, born.forward, born.up, born.running);
        return;
    }
    std::array<float, 3> position{}, ahead{}, up{};
    GAME::UnpackPositionFine(record.data() + 2, position.data());
    GAME::UnpackOrientation(record.data() + 11, ahead.data(), up.data());
    replay_.SetTorpedoState(number, position, ahead, up, true);
}

bool FILM_WEAPONS::Handle(std::span<const std::uint8_t> record, bool forward) {
    if (record.empty())
        return false;
    const std::uint8_t op = record[0];
    if (op == 53) {
        BurnOut(record, forward);
        return true;
    }
    if (op == 54) {
        Run(record, forward);
        return true;
    }
    WEAPON_FILM_KIND kind{};
    if (!WeaponRecordKind(op, kind))
        return false;
    if (IsOlderWeaponRecord(op)) {
        if (record.size() >= 2)
            Toggle(kind, record[1], WEAPON_FILM_SAMPLE{.kind = kind}, record);
        return true;
    }
    // A weapon alive is taken away by its record: only a birth is read whole.
    int number = 0;
    // A record cut short still returns true, since its opcode alone makes it a weapon's.
    if (!ReadWeaponNumber(record, kind, number))
        return true;
    if (Exists(kind, number)) {
        Remove(kind, number);
        return true;
    }
    WEAPON_FILM_SAMPLE weapon;
    if (ReadWeaponRecord(record, number, weapon))
        Toggle(weapon.kind, number, weapon, {});
    return true;
}

}  // namespace FILM
