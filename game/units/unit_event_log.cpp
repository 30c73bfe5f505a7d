/*
 * Writes the log line of a player's hit and holds the two pointers through which the program
 * installs the tanks' and soldiers' session and event log.
 */
#include "units/unit_event_log.h"

#include "units/unit_damage_session.h"

#include "ai/framework/hostility.h"
#include "base/text_format.h"
#include "files/game_texts.h"

namespace AI {

namespace {

constexpr int kWeaponHitText = 151;
constexpr int kContactHitText = 150;

}  // namespace

void LogPlayerHit(UNIT_EVENT_LOG& log, int side, int attackerSide, int kindText, int weaponIndex) {
    if (!log.KillLogOn())
        return;
    // Weapon 3 reads table entry 2; 0 and below never reach the table.
    const char* weapon = weaponIndex >= 1 ? log.WeaponName(weaponIndex - 1) : nullptr;
    const char* sideName = log.SideName(side);
    const char* kind = GAME::GameText(kindText);
    const bool named = weapon != nullptr && *weapon != '\0';
    // The name decides, not the number: a numbered weapon with an empty name also takes the
    // contact text, which is filled with two values instead of three.
    const int text = named ? kWeaponHitText : kContactHitText;
    const CORE::STRING line = named ? GAME::FillText(GAME::GameText(text), {sideName, kind, weapon})
                                    : GAME::FillText(GAME::GameText(text), {sideName, kind});
    log.LogEvent(AreHostile(side, attackerSide) ? 10 : 4, text, line.c_str());
}

UNIT_DAMAGE_SESSION*& TankDamageSession() {
    static UNIT_DAMAGE_SESSION* session = nullptr;
    return session;
}

UNIT_EVENT_LOG*& TankEventLog() {
    static UNIT_EVENT_LOG* log = nullptr;
    return log;
}

}  // namespace AI
