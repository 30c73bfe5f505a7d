/*
 * Reads the shooter from the projectile itself: the view keeps only a reference, so the shot must
 * outlive it, and the blast helpers treat a source that is no PROJTILE as having no player and no
 * side.
 */
#include "units/mission/shot_view.h"

#include "core/base/debug_log.h"
#include "mission/weapons/projectile.h"

namespace AI {

int SHOT_VIEW::Kind() const {
    return shot_.GetKind();
}

int SHOT_VIEW::Side() const {
    return shot_.OwnerSide();
}

bool SHOT_VIEW::FromPlayerPlane() const {
    return shot_.Owner() != nullptr && shot_.Owner()->IsPlayer();
}

void SHOT_VIEW::ReportFriendlyDamage(float damage) {
    DebugLogPrintf(GetDebugLog(), "Friendly fire: the player's shot of kind %i did %.0f to a friend\n",
                   shot_.GetKind(), static_cast<double>(damage));
}

bool BlastFromPlayer(BLAST_SOURCE& source) {
    auto* shot = dynamic_cast<PROJTILE*>(&source);
    return shot != nullptr && shot->Owner() != nullptr && shot->Owner()->IsPlayer();
}

int BlastSide(BLAST_SOURCE& source) {
    auto* shot = dynamic_cast<PROJTILE*>(&source);
    return shot != nullptr ? shot->OwnerSide() : -1;
}

// Another shooter keeps client -1 even in a running game, so the client number alone does not tell
// why it is missing.
UNIT_ATTACKER ShotAttacker(int side, bool player) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return UNIT_ATTACKER{side, player && services != nullptr ? services->PlayerClient() : -1, player};
}

}  // namespace AI
