#pragma once

// What every arena set-up fixture installs: the definition fakes and the
// network client as a fake, offline unless a case connects it.

#include "base/testing/scoped_interface.h"
#include "defs/tests/game_def_test_support.h"
#include "net/testing/fake_network_client.h"

namespace ARENA_SETUP_TESTS {

struct OPTIONS_TEST_WORLD {
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkScope{network};
};

}  // namespace ARENA_SETUP_TESTS
