/*
 * Registers each fake under the interface it stands for and unregisters them in reverse order, so
 * the registrations last as long as the FAKE_HOOKS object.
 */
#include "net/testing/fake_hooks.h"

#include "base/interfaces.h"

namespace NET_TESTING {

FAKE_HOOKS::FAKE_HOOKS() {
    GAME::Install<CONNECTION_WAIT>(wait);
    GAME::Install<MISSION_EXIT>(exit);
    GAME::Install<SERVER_TEXT_LOG>(log);
    GAME::Install<NETWORK_OBJECT_MAKERS>(makers);
    // One object serves both maker interfaces, so its lists cover planes and surface units
    // together.
    GAME::Install<SURFACE_OBJECT_MAKERS>(makers);
    GAME::Install<ARENA_SCREENS>(screens);
    GAME::Install<LOBBY_TABS>(screens);
    GAME::Install<WORLD_MESSAGES>(world);
    GAME::Install<COMBAT_MESSAGES>(combat);
    GAME::Install<AIRFIELD_MESSAGES>(airfield);
}

FAKE_HOOKS::~FAKE_HOOKS() {
    // Runs before the members are destroyed, so no registration outlives its fake.
    GAME::Remove<AIRFIELD_MESSAGES>();
    GAME::Remove<COMBAT_MESSAGES>();
    GAME::Remove<WORLD_MESSAGES>();
    GAME::Remove<LOBBY_TABS>();
    GAME::Remove<ARENA_SCREENS>();
    GAME::Remove<SURFACE_OBJECT_MAKERS>();
    GAME::Remove<NETWORK_OBJECT_MAKERS>();
    GAME::Remove<SERVER_TEXT_LOG>();
    GAME::Remove<MISSION_EXIT>();
    GAME::Remove<CONNECTION_WAIT>();
}

}  // namespace NET_TESTING
