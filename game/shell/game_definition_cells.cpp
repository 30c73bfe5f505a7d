/*
 * Connects other modules' empty callbacks to the program's current game definition. The functions
 * look up CurrentGameDef at each call and hold no pointer, so a definition read or deleted later
 * is seen without filling the cells again, and each has an answer for when there is none.
 */
#include "shell/game_definition_cells.h"

#include <string>
#include <vector>

#include "hud/chat_log.h"
#include "shell/start_seams.h"
#include "shell/transition_seams.h"
#include "world/defs/game_def.h"
#include "world/world_queries.h"

namespace SHELL {

namespace {

// A cell that is already set is left alone, so a second call changes nothing.
template <class CELL, class FILL>
void FillEmpty(CELL& cell, FILL fill) {
    if (!cell)
        cell = fill;
}

bool ReadDefinition(const char* path) {
    return ReadCurrentGameDef(path);
}

// No definition gives an empty vector; otherwise the packed bytes are copied out, so the result
// outlives the definition.
std::vector<std::uint8_t> PackedDefinition() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return {};
    const CORE::ARRAY<std::uint8_t>& packed = definition->Packed();
    return std::vector<std::uint8_t>(packed.begin(), packed.end());
}

std::string DefinitionName() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->name.c_str() : "";
}

}  // namespace

void FillGameDefinitionCells() {
    START_SEAMS& start = StartSeams();
    FillEmpty(start.readGameDefinition, &ReadDefinition);
    FillEmpty(start.packGameDefinition, &PackedDefinition);
    FillEmpty(start.gameDefinitionPicture, [] {
        const GAME_DEF* definition = CurrentGameDef();
        return std::string(definition != nullptr ? definition->backgroundName.c_str() : "");
    });
    TRANSITION_SEAMS& transitions = TransitionSeams();
    FillEmpty(transitions.hasGameDefinition, [] { return CurrentGameDef() != nullptr; });
    FillEmpty(transitions.readGameDefinition, &ReadDefinition);
    FillEmpty(transitions.gameDefinitionTerrain, [] {
        const GAME_DEF* definition = CurrentGameDef();
        // Terrain 0 is also the answer without a definition; hasGameDefinition tells the two
        // apart.
        return definition != nullptr ? definition->terrain : 0;
    });
    FillEmpty(transitions.allowsPlane, [](int plane, int side) {
        const GAME_DEF* definition = CurrentGameDef();
        // Without a definition no plane is allowed.
        return definition != nullptr && definition->AllowsPlane(plane, side);
    });
    FillEmpty(transitions.deleteGameDefinition, [] { SetCurrentGameDef(nullptr); });
    FillEmpty(WorldQuerySeams().gameName, [](std::string& name) {
        // Answers false and leaves name untouched, so the caller can tell a missing definition
        // from one with an empty name. The chat log's cell gets just the empty text.
        if (CurrentGameDef() == nullptr)
            return false;
        name = DefinitionName();
        return true;
    });
    FillEmpty(ChatLogSeams().arenaName, &DefinitionName);
}

}  // namespace SHELL
