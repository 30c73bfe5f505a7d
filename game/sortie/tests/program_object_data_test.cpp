// The ground units' object data online: a local ship's damage box smoke
// becomes its smoke entry, which the mission's network step sends a second
// later as message 12; a copy handed that message by its session record
// takes the box state as its own (its smoke and fire), and an emptied entry
// ends it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/testing/scoped_interface.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/hosts/program_mission_network.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "net/testing/fake_network_client.h"
#include "sortie/world/program_object_services.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/testing/ship_effects_recorder.h"
#include "units/tests/ship_fixture.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// One process plays both ends: the owner's ship and its copy stand side by side, and the test
// hands each captured message to the copy itself, so no server is involved.
TEST(ProgramObjectData, AShipsBoxSmokeReachesItsCopyThroughMessage12) {
    GAME::TIME_EVENTS::Reset();
    SHIP_TEST::FIXTURE ships;
    ASSERT_TRUE(ships.Add("cargo1", SHIP_TEST::FIXTURE::Plain(), 100));
    // Never passed to anything below, yet it counts the effects of both ships, so it has to exist
    // before either one smokes.
    AI::SHIP_EFFECTS_RECORDER effects;
    NET_TESTING::FAKE_LIBRARY library;
    ASSERT_NE(NET::VNET::StartClient(library, NET::VNET::OPTIONS()), nullptr);
    bool session = true;
    std::vector<BYTES> sent;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    // Captured by reference, so clearing `session` later changes the answer without installing
    // another network.
    network.gameClientExists = [&] { return session; };
    network.send = [&](const std::uint8_t* bytes, int length) { sent.emplace_back(bytes, bytes + length); };
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkInstalled{network};
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{nullptr};
    SORTIE::PROGRAM_OBJECT_SERVICES services(mission);
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    {
        // The block ends the ship's life while the services and the client set up above are still
        // in place.
        AI::SHIP_MEMBER owner(std::make_unique<AI::SHIP>(*ships.types.FindRequested("cargo1"),
                                                         VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}));
        owner.SetNumber(77);
        AI::SURFACE_UNIT_MAKERS makers(nullptr, &ships.types);
        std::uint8_t record[AI::SHIP_CREATION::kBytes];
        AI::WriteShipCreation(AI::CreationOf(owner), record);
        auto* copyRecord =
            dynamic_cast<AI::UNIT_NET_OBJECT*>(makers.MakeObject(6, 0, 2, 78, record, sizeof record).object);
        ASSERT_NE(copyRecord, nullptr);
        auto* copy = dynamic_cast<AI::SHIP_MEMBER*>(copyRecord->Unit());
        ASSERT_NE(copy, nullptr);

        MISSION_LOOP::PROGRAM_MISSION_NETWORK step;
        // Send times are counted from this frame time and passed in, so the test never waits: 999
        // ms after the change nothing goes out, at 1000 ms the message does.
        const std::uint32_t frame = GAME::GAME_TIME::GetFrameTime();
        // The second argument picks the entry and the first becomes its kind; the clearing call
        // further down passes 0 as the third and still empties entry 1.
        owner.Ship().OnBoxState(3, 1, 1, VECTOR3{-2, 10, 1});
        ASSERT_EQ(owner.SmokePoints().size(), 4u);
        EXPECT_EQ(owner.SmokePoints()[1].kind, 3);
        step.SendObjectData(frame + 999);
        EXPECT_TRUE(sent.empty()) << "a second after the change";
        step.SendObjectData(frame + 1000);
        ASSERT_EQ(sent.size(), 1u);
        // The ship's number 77 is stored low byte first; the entries start at byte 4, hence the
        // offset in the calls below.
        EXPECT_EQ(BYTES(sent[0].begin(), sent[0].begin() + 4), (BYTES{12, 1, 77, 0}));

        // The copy's session record hands it the owner's entries.
        copyRecord->OnState(1, sent[0].data() + 4, static_cast<int>(sent[0].size()) - 4);
        // Kind 3 in the owner's entry 1 shows on the copy as smoke effect 14.
        EXPECT_EQ(copy->Ship().smokeEffect[1], 14);
        EXPECT_TRUE(copy->Ship().fireSound[1]);
        copyRecord->OnState(1, sent[0].data() + 4, static_cast<int>(sent[0].size()) - 4);
        EXPECT_EQ(effects.CountStarting("smoke 14"), 2) << "the owner's and the copy's, once";
        copyRecord->OnState(1, sent[0].data() + 4, 2);  // cut short: no entry read whole
        // A partial entry must not be taken for an empty one, which would put the smoke out.
        EXPECT_EQ(copy->Ship().smokeEffect[1], 14);

        owner.Ship().OnBoxState(0, 1, 0, VECTOR3{});
        EXPECT_EQ(owner.SmokePoints()[1].kind, 0);
        // An emptied entry has to be sent too, or the copy would go on burning.
        step.SendObjectData(frame + 3000);
        ASSERT_EQ(sent.size(), 2u);
        copyRecord->OnState(1, sent[1].data() + 4, static_cast<int>(sent[1].size()) - 4);
        EXPECT_EQ(copy->Ship().smokeEffect[1], 0);
        EXPECT_FALSE(copy->Ship().fireSound[1]);
        makers.RemoveObject(copyRecord);
        // Set before the closing brace, so the destructors that run there find no game client.
        session = false;
    }
    GAME_OBJECT_SERVICES::SetCurrent(previous);
    // The client runs on the local `library`, so it must stop before the test returns.
    NET::VNET::StopClient();
    GAME::TIME_EVENTS::Reset();
}

}  // namespace
