// What the flying program's tests stand on: the option sets of the game
// definitions as the program has them, and the game client, its connection
// wait, the mission exit and the views' host as fakes; a test swaps any of
// them for its own.

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "cockpit/testing/fake_view_host.h"
#include "flight/data/realism_option_sets.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_network_client.h"

namespace {

class INTERFACE_FAKES : public ::testing::Environment {
public:
    void SetUp() override {
        GAME::Install<PHYSICS_OPTIONS>(options_);
        GAME::Install<NETWORK_CLIENT>(network_);
        GAME::Install<CONNECTION_WAIT>(wait_);
        GAME::Install<MISSION_EXIT>(exit_);
        GAME::Install<COCKPIT::VIEW_HOST>(views_);
    }
    void TearDown() override {
        GAME::Remove<COCKPIT::VIEW_HOST>();
        GAME::Remove<MISSION_EXIT>();
        GAME::Remove<CONNECTION_WAIT>();
        GAME::Remove<NETWORK_CLIENT>();
        GAME::Remove<PHYSICS_OPTIONS>();
    }

private:
    REALISM_OPTION_SETS options_;
    GAME_TESTING::FAKE_NETWORK_CLIENT network_;
    NET_TESTING::FAKE_CONNECTION_WAIT wait_;
    NET_TESTING::FAKE_MISSION_EXIT exit_;
    COCKPIT_TESTING::FAKE_VIEW_HOST views_;
};

[[maybe_unused]] ::testing::Environment* const g_fakes =
    ::testing::AddGlobalTestEnvironment(new INTERFACE_FAKES);

}  // namespace
