#pragma once

// The game client's options as the program has them: the start options of
// the command line and the program's folder, where the network library keeps
// its files and finds the ticket. Read when the client starts (after the
// command line).

#include "net/client/game_client.h"

namespace MISSION_LOOP {

NET::VNET::OPTIONS NetworkOptions();

}  // namespace MISSION_LOOP
