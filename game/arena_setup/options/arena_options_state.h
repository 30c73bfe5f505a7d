#pragma once

// What the arena options dialog keeps from one opening to the next, for the
// whole program: the page shown last and the edited realism option sets with
// the edited realism level. The OPTIONS button takes the physics copy from
// the current game definition before it builds the dialog; the dialog gives
// it back when it closes (offline only).

#include <cstdint>

#include "flight/data/realism_options.h"
#include "ui/options/tab_strip.h"

class GAME_DEF;

namespace UI {

struct ARENA_OPTIONS_STATE {
    static constexpr int kLevels = 3;  // arcade, intermediate, realistic

    REMEMBERED_PAGE lastPageType;
    PLN_PHYS_OPTIONS editedPhysOptions[kLevels];
    std::int32_t editedRealism = 0;

    // The set the difficulty and limits pages edit (that of the edited
    // level; a level outside 0 .. 2 edits the realistic set).
    PLN_PHYS_OPTIONS& EditedSet();
};

ARENA_OPTIONS_STATE& ArenaOptionsState();
// Every set at its level's defaults, level 0, no page remembered (the
// program's start; tests between cases).
void InitEditedPhysOptions();

// The definition's three sets and its "Physics" level into the copy.
void TakePhysicsCopy(const GAME_DEF& definition);
// The copy's three sets and level into the definition.
void GivePhysicsCopyBack(GAME_DEF& definition);

}  // namespace UI
