/*
 * Edits the realism level in the shared arena options state and resets that level's set. Both
 * handlers change the state first and then call ReloadPhysicsPages, which makes the registered
 * pages read it again.
 */
#include "arena_setup/options/arena_options.h"
#include "files/game_texts.h"

namespace UI {

ARENA_OPTIONS::FLIGHT_MODEL::FLIGHT_MODEL()
    : ModelPrompt(1898, 146, 109, 200), Model(*this), SetDefaults(*this) {
    ModelPrompt.SetAlignment(1);
}

void ARENA_OPTIONS::FLIGHT_MODEL::ReloadPhysicsPages() {
    for (PHYSICS_PAGE* page : physicsPages) {
        if (page == nullptr)
            continue;
        // Values come first: UpdateEnabling then moves the crawlers of switched-off sliders to a
        // track end, which a later reload would undo.
        page->ReloadValues();
        page->UpdateEnabling();
    }
}

ARENA_OPTIONS::FLIGHT_MODEL::ModelTYPE::ModelTYPE(FLIGHT_MODEL& owner) : page(owner) {
    MoveTo(364, 109);
    SetSize(136, PHYS_CONTROLS::kLabelHeight);
    LoadValue();
}

void ARENA_OPTIONS::FLIGHT_MODEL::ModelTYPE::LoadValue() {
    FillChoice(*this, {1933, 1934, 1935}, ArenaOptionsState().editedRealism);
}

int ARENA_OPTIONS::FLIGHT_MODEL::ModelTYPE::OnSelChange(int index) {
    ArenaOptionsState().editedRealism = index;
    page.ReloadPhysicsPages();
    return 1;
}

ARENA_OPTIONS::FLIGHT_MODEL::SetDefaultsTYPE::SetDefaultsTYPE(FLIGHT_MODEL& owner) : page(owner) {
    SetText(GAME::GameText(1932));
    MoveTo(10, 544);
    SetSize(200, PHYS_CONTROLS::kLabelHeight);
}

// Resets only the set of the level being edited; the other two keep their values. A level outside
// 0 to 2 resets nothing, but the pages still reload.
int ARENA_OPTIONS::FLIGHT_MODEL::SetDefaultsTYPE::OnClick() {
    ARENA_OPTIONS_STATE& state = ArenaOptionsState();
    switch (state.editedRealism) {
        case 0:
            state.editedPhysOptions[0].SetArcadeDefaults();
            break;
        case 1:
            state.editedPhysOptions[1].SetIntermediateDefaults();
            break;
        case 2:
            state.editedPhysOptions[2].SetRealisticDefaults();
            break;
        default:
            break;
    }
    page.ReloadPhysicsPages();
    return 1;
}

}  // namespace UI
