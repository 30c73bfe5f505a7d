/*
 * Holds the one program-wide options state and moves the physics sets between it and a game
 * definition. Taking unpacks three sets and the level; giving back packs them again. The
 * remembered page is left alone by both and cleared only by the reset.
 */
#include "arena_setup/options/arena_options_state.h"

#include "defs/game_def.h"

namespace UI {

// Only the index is limited, not the stored level: a level of 7 edits set 2, yet
// GivePhysicsCopyBack still writes 7.
PLN_PHYS_OPTIONS& ARENA_OPTIONS_STATE::EditedSet() {
    const int level = editedRealism >= 0 && editedRealism < kLevels ? editedRealism : kLevels - 1;
    return editedPhysOptions[level];
}

ARENA_OPTIONS_STATE& ArenaOptionsState() {
    static ARENA_OPTIONS_STATE state;
    return state;
}

void InitEditedPhysOptions() {
    ARENA_OPTIONS_STATE& state = ArenaOptionsState();
    for (PLN_PHYS_OPTIONS& set : state.editedPhysOptions) set.SetDefaults(2);
    state.editedPhysOptions[0].SetArcadeDefaults();
    state.editedPhysOptions[1].SetIntermediateDefaults();
    state.editedPhysOptions[2].SetRealisticDefaults();
    state.editedRealism = 0;
    state.lastPageType.reset();
}

void TakePhysicsCopy(const GAME_DEF& definition) {
    ARENA_OPTIONS_STATE& state = ArenaOptionsState();
    for (int i = 0; i < ARENA_OPTIONS_STATE::kLevels; ++i) {
        // A fresh set: Unpack fills every field but the version marker.
        PLN_PHYS_OPTIONS set;
        set.Unpack(definition.physics[i]);
        state.editedPhysOptions[i] = set;
    }
    state.editedRealism = definition.physicsLevel;
}

void GivePhysicsCopyBack(GAME_DEF& definition) {
    ARENA_OPTIONS_STATE& state = ArenaOptionsState();
    for (int i = 0; i < ARENA_OPTIONS_STATE::kLevels; ++i)
        definition.physics[i] = state.editedPhysOptions[i].Pack();
    definition.physicsLevel = state.editedRealism;
}

}  // namespace UI
