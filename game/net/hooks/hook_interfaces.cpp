/*
 * Gives the hook interfaces their virtual destructors, all defaulted because the interfaces hold
 * no state of their own. The headers only declare them, so an interface added there needs its
 * definition too, or the program that implements it fails to link.
 */
#include "net/hooks/airfield_messages.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/lobby_tabs.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/surface_object_makers.h"
#include "net/hooks/world_messages.h"

CONNECTION_WAIT::~CONNECTION_WAIT() = default;
MISSION_EXIT::~MISSION_EXIT() = default;
SERVER_TEXT_LOG::~SERVER_TEXT_LOG() = default;
NETWORK_OBJECT_MAKERS::~NETWORK_OBJECT_MAKERS() = default;
SURFACE_OBJECT_MAKERS::~SURFACE_OBJECT_MAKERS() = default;
ARENA_SCREENS::~ARENA_SCREENS() = default;
LOBBY_TABS::~LOBBY_TABS() = default;
WORLD_MESSAGES::~WORLD_MESSAGES() = default;
COMBAT_MESSAGES::~COMBAT_MESSAGES() = default;
AIRFIELD_MESSAGES::~AIRFIELD_MESSAGES() = default;
