#pragma once

// Test support: a current game definition whose camps fight by the given
// alliance text (such as "012-34"), made with the flight model's options at
// hand as the program makes it; the definition current before comes back
// at the end of the scope.

#include <memory>

#include "base/interfaces.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"

namespace GAME_TESTING {

class SCOPED_CURRENT_ALLIANCES {
public:
    explicit SCOPED_CURRENT_ALLIANCES(const char* camps) : saved_(TakeCurrentGameDef()) {
        FAKE_PHYSICS_OPTIONS physics;
        GAME::Install<PHYSICS_OPTIONS>(physics);
        auto definition = std::make_unique<GAME_DEF>();
        GAME::Remove<PHYSICS_OPTIONS>();
        definition->camps->SetText(camps);
        definition->camps->Parse();
        SetCurrentGameDef(std::move(definition));
    }
    ~SCOPED_CURRENT_ALLIANCES() { SetCurrentGameDef(std::move(saved_)); }
    SCOPED_CURRENT_ALLIANCES(const SCOPED_CURRENT_ALLIANCES&) = delete;
    SCOPED_CURRENT_ALLIANCES& operator=(const SCOPED_CURRENT_ALLIANCES&) = delete;

private:
    std::unique_ptr<GAME_DEF> saved_;
};

}  // namespace GAME_TESTING
