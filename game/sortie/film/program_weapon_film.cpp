/*
 * Passes weapon events to the current film writer. A birth returns a slot holding the weapon's
 * number and the writer's serial; the later calls bring that slot back and are dropped unless the
 * same recording still runs.
 */
#include "sortie/film/program_weapon_film.h"

#include "film/writer/film_writer.h"

namespace SORTIE {

namespace {

// The recorder that gave the slot, or null.
FILM::WRITER* RecorderOf(const WEAPON_FILM_SLOT& slot) {
    FILM::WRITER* writer = FILM::Recorder();
    // A weapon born under serial 3 gets null once serial 4 records, so its number cannot hit
    // another weapon there.
    return writer != nullptr && slot.Filmed() && writer->Serial() == slot.recording ? writer : nullptr;
}

}  // namespace

WEAPON_FILM_SLOT PROGRAM_WEAPON_FILM::WeaponBirth(const WEAPON_FILM_SAMPLE& weapon) {
    FILM::WRITER* writer = FILM::Recorder();
    if (writer == nullptr)
        return {};
    // Number and serial are taken from one writer, so they always belong together.
    return {writer->WriteWeaponBirth(weapon), writer->Serial()};
}

void PROGRAM_WEAPON_FILM::WeaponDeath(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& weapon) {
    if (FILM::WRITER* writer = RecorderOf(slot))
        writer->WriteWeaponDeath(slot.number, weapon);
}

void PROGRAM_WEAPON_FILM::RocketBurnedOut(const WEAPON_FILM_SLOT& slot) {
    if (FILM::WRITER* writer = RecorderOf(slot))
        writer->WriteRec53(slot.number);
}

void PROGRAM_WEAPON_FILM::TorpedoRuns(const WEAPON_FILM_SLOT& slot, const WEAPON_FILM_SAMPLE& torpedo) {
    if (FILM::WRITER* writer = RecorderOf(slot))
        writer->WriteRec54(slot.number, torpedo);
}

}  // namespace SORTIE
