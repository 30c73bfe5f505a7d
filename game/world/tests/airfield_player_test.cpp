/*
 * Checks what AIRFIELD_PLAYER sends and what it does to the plane when answers come back.
 * FakeWorld hands out one FakePlane, whose state the tests set directly and which lists calls as
 * strings in call order, so comparing the list also checks the order of steps. Requests land as
 * raw bytes in the fixture's out list, and answers are fed to OnMessage by hand. CargoCommand_
 * adds real production under scene 4, because without a server connection the player draws on the
 * storages itself. State carries over within a test, so later steps rely on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/byte_order.h"
#include "world/airfield/airfield_player.h"
#include "world/arena/production.h"

namespace {

using namespace AIRFIELD_SERVICES;
using CORE::LoadLE16;

// A plane that records what the services do to it.
class FakePlane : public SERVICE_PLANE {
public:
    float CurrentFuel() override { return fuel; }
    float FuelCapacity() override { return 400; }
    float OrderedFuel() override { return ordered; }
    float FullAmmunition() override { return 100; }
    float CurrentPayload() override { return payload; }
    float OrderedPayload() override { return orderedPayload; }
    int Cost() override { return 200; }
    int HealthPercent() override { return health; }
    int Camp() override { return 1; }
    VECTOR3 Position() override { return {0, 0, 0}; }
    bool Excluded() override { return false; }
    int AirfieldScene() override { return scene; }
    void StopEngines() override { calls.push_back("stop"); }
    void Repair(bool refit) override { calls.push_back(refit ? "repair refit" : "repair"); }
    void SendStateMessage() override { calls.push_back("state"); }
    void RefitKeepFuelDamage() override { calls.push_back("refit fuel"); }
    void SetFuel(float f) override { calls.push_back("fuel " + std::to_string(static_cast<int>(f))); }
    void SetFuelAboveBase(float f) override {
        calls.push_back("fuel above " + std::to_string(static_cast<int>(f)));
    }
    bool FuelDamaged() override { return false; }
    void RepairFuelDamage() override { calls.push_back("repair fuel"); }
    void RefitKeepArmamentDamage() override { calls.push_back("refit arms"); }
    void SetAmmunition(float a) override { calls.push_back("ammo " + std::to_string(static_cast<int>(a))); }
    void AddAmmunition(float a) override {
        calls.push_back("add ammo " + std::to_string(static_cast<int>(a)));
    }
    bool ArmamentDamaged() override { return true; }
    void RepairArmamentDamage() override { calls.push_back("repair arms"); }
    void MarkRearmed() override { calls.push_back("rearmed"); }
    int Role() override { return 5; }
    bool TypeCarriesCargo() override { return true; }
    float Speed() override { return speed; }
    // Fills the plane to fixed amounts: 4 men for type 1, otherwise 30 of each kind. It leaves no
    // entry in calls.
    bool LoadCargo() override {
        if (cargoType == 1)
            paratroopers = 4;
        else
            goods[0] = goods[1] = goods[2] = 30;
        return true;
    }
    int CargoType() override { return cargoType; }
    int Paratroopers() override { return paratroopers; }
    void Goods(float amounts[3]) override {
        for (int i = 0; i < 3; ++i) amounts[i] = goods[i];
    }
    void UnloadCargo() override {
        calls.push_back("unload");
        paratroopers = 0;
        goods[0] = goods[1] = goods[2] = 0;
    }
    void SetGoods(const float amounts[3], float taken[3]) override {
        // At most 50 of each kind fit, and taken reports what did. The goods member stays as it
        // was, so the limit shows only in the messages and the log.
        for (int i = 0; i < 3; ++i) taken[i] = std::min(amounts[i], 50.0f);
    }
    // A weight of 20 makes one man, rounded down, with 2 at most: 20 gives 1 and 60 gives 2.
    int SetParatrooperWeight(float weight) override { return std::min(static_cast<int>(weight) / 20, 2); }

    float speed = 0;
    // Leaves the plane 200 short of the ordered fuel, 300 short of its capacity of 400, and with
    // no payload missing.
    float fuel = 100, ordered = 300, payload = 100, orderedPayload = 100;
    int health = 100, scene = 3, cargoType = 0, paratroopers = 0;
    float goods[3] = {};
    std::vector<std::string> calls;
};

class FakeWorld : public PLAYER_WORLD {
public:
    SERVICE_PLANE* Plane() override { return hasPlane ? &plane : nullptr; }
    bool ServerConnected() override { return server; }
    bool CampaignGame() override { return true; }
    // Two different bytes, so that 3, 2 in a message shows the low byte goes first.
    int ClientNumber() override { return 0x0203; }
    std::uint32_t Now() override { return 5000; }
    void Log(int kind, int text, const std::string& argument) override {
        // An entry reads like 13:280 2. Without an argument there is no trailing space, which the
        // comparisons with whole strings rely on.
        logged.push_back(std::to_string(kind) + ":" + std::to_string(text) +
                         (argument.empty() ? "" : " " + argument));
    }
    int NearestScene(const VECTOR3&, int, float& d) override {
        d = distance;
        // Differs from the plane's own airfield scene 3, so the scene word of a message tells
        // which of the two lookups was used.
        return 4;
    }
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int) override { return production; }
    FakePlane plane;
    bool hasPlane = true;
    bool server = true;
    PRODUCTION::PRODUCTION_SCENE* production = nullptr;
    float distance = 100;
    std::vector<std::string> logged;
};

class AirfieldPlayer_ : public ::testing::Test {
protected:
    int Request(bool full, bool atAirfield) {
        return player.RequestAirfieldService(world, full, atAirfield, out);
    }
    void Answer(std::uint8_t flags, int fuel, int ammunition) {
        // Bytes 3 and 2 are FakeWorld's client number; fuel follows the flags at offset 4 and
        // ammunition at 6.
        std::uint8_t message[kServiceAnswerSize] = {kServiceAnswer, 3, 2, flags};
        CORE::StoreLE16(message + 4, static_cast<std::uint32_t>(fuel));
        CORE::StoreLE16(message + 6, static_cast<std::uint32_t>(ammunition));
        player.OnMessage(world, message, kServiceAnswerSize, out);
    }
    FakeWorld world;
    AIRFIELD_PLAYER player;
    MESSAGES out;
};

TEST_F(AirfieldPlayer_, AtAnAirfieldThePlaneAsksForWhatItLacks) {
    ASSERT_EQ(Request(false, true), 1);
    ASSERT_EQ(out.size(), 1u);
    const MESSAGE& m = out[0];
    ASSERT_EQ(m.size(), static_cast<std::size_t>(kServiceRequestSize));
    EXPECT_EQ(LoadLE16(m.data() + 1), 0x0203u);
    EXPECT_EQ(LoadLE16(m.data() + 3), 3u);
    // Value 200 at full health, fuel 300 - 100, no payload, full rooms 400 - 100 and 100 - 100,
    // then half rooms 400 / 2 - 100 and, since half of 100 is below the payload aboard, 0 instead
    // of -50.
    const std::uint32_t fields[7] = {200, 200, 0, 300, 0, 100, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(LoadLE16(m.data() + 5 + 2 * i), fields[i]) << i;
    // The mark is the time of the request, here the fixed 5000 of FakeWorld.
    EXPECT_EQ(player.ServicePending(), 5000u);
    EXPECT_EQ(world.plane.calls, (std::vector<std::string>{"stop"}));
    // A full service asks for the whole loadout.
    out.clear();
    // The first request is still pending and yet this one goes out: a waiting service does not
    // hold back another.
    ASSERT_EQ(Request(true, true), 1);
    EXPECT_EQ(LoadLE16(out[0].data() + 3), 0x8003u);
    // Counted as if the tank were empty: the whole order of 300, and a half room of 200 where the
    // plain request had 100.
    EXPECT_EQ(LoadLE16(out[0].data() + 7), 300u);
    EXPECT_EQ(LoadLE16(out[0].data() + 15), 200u);
    // Nothing to do: nothing is sent.
    out.clear();
    // Fuel now meets the order, the payload already did, and health 0 leaves no value to hand in.
    world.plane.fuel = 300;
    world.plane.health = 0;
    EXPECT_EQ(Request(false, true), 0);
    EXPECT_TRUE(out.empty());
    // Even a full service needs a scene, and below also a plane.
    world.plane.scene = -1;
    EXPECT_EQ(Request(true, true), 0);
    world.hasPlane = false;
    EXPECT_EQ(Request(true, true), 0);
}

TEST_F(AirfieldPlayer_, TheEndOfAFlightSettlesWithinTwoThousandUnits) {
    world.plane.health = 75;
    world.plane.paratroopers = 3;
    world.plane.cargoType = 1;
    // 2000 itself is still within reach; 2000.5 is not.
    world.distance = 2000.0f;
    ASSERT_EQ(Request(false, false), 1);
    ASSERT_EQ(out.size(), 2u);
    // The men go first, in a message of their own with a negative count, and to scene 4 from
    // NearestScene.
    EXPECT_EQ(out[0], (MESSAGE{kParatrooperRequest, static_cast<std::uint8_t>(-3), 3, 2, 4, 0}));
    EXPECT_EQ(LoadLE16(out[1].data() + 3), 4u);
    EXPECT_EQ(LoadLE16(out[1].data() + 5), 50u);  // a quarter of the cost
    // A room of 0xFFFF marks the request as a settlement, which the host does not answer.
    EXPECT_EQ(LoadLE16(out[1].data() + 11), 0xFFFFu);
    out.clear();
    world.distance = 2000.5f;
    EXPECT_EQ(Request(false, false), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(AirfieldPlayer_, ServiceAnswersRefuelAndRearmThePlane) {
    Answer(kFullService | kFillFuel | kFillAmmunition, 0, 0);
    // With both fill bits set, Repair(true) is the only call; the amounts of 0 in the answer are
    // not applied.
    EXPECT_EQ(world.plane.calls, (std::vector<std::string>{"repair refit"}));
    world.plane.calls.clear();
    // Without the fill bits the amounts of the answer are set as they stand. The state message
    // comes last, so it follows the changes to fuel and armament.
    Answer(kFullService | kNotCovered, 120, 40);
    EXPECT_EQ(world.plane.calls, (std::vector<std::string>{"repair", "repair fuel", "fuel 120", "ammo 40",
                                                           "repair arms", "rearmed", "state"}));
    // The log was not cleared after the first answer, so these five lines cover both.
    ASSERT_EQ(world.logged.size(), 5u);
    EXPECT_EQ(world.logged[0].substr(0, 7), "13:159 ");
    EXPECT_EQ(world.logged[2], "13:162");
    EXPECT_EQ(world.logged[4], "13:230");
    world.plane.calls.clear();
    world.logged.clear();
    Answer(kNoAmmunitionChange, 0, 0);  // a settle answer
    // Without kFullService the fuel goes through SetFuelAboveBase, and kNoAmmunitionChange keeps
    // the ammunition and armament calls out.
    EXPECT_EQ(world.plane.calls, (std::vector<std::string>{"repair", "fuel above 0", "state"}));
    EXPECT_EQ(world.logged, (std::vector<std::string>{"13:163"}));
}

TEST_F(AirfieldPlayer_, CargoAnswersSetWhatWasGrantedAndReturnTheExcess) {
    world.plane.cargoType = 2;
    world.plane.goods[1] = 80;
    world.plane.goods[0] = 10;
    // From offset 3, kind 2 first: 0, 80 and 5.
    std::uint8_t answer[kCargoAnswerSize] = {kCargoAnswer, 3, 2, 0, 0, 80, 0, 5, 0};
    player.OnMessage(world, answer, kCargoAnswerSize, out);
    // Kind 1 granted whole but only 50 fit: 30 go back to the nearest scene.
    ASSERT_EQ(out.size(), 1u);
    // The scene word is a plain 4 with no request bits, and the 30 stand at offset 7, the place of
    // kind 1.
    EXPECT_EQ(out[0], (MESSAGE{kCargoRequest, 3, 2, 4, 0, 0, 0, 30, 0, 0, 0}));
    // Weights in the player's unit.
    ASSERT_EQ(world.logged.size(), 2u);
    EXPECT_EQ(world.logged[0], "14:260");
    EXPECT_EQ(world.logged[1].rfind("13:259 ", 0), 0u);
    world.logged.clear();
    out.clear();
    // 0xF6, 0xFF is -10 as a signed word: 10 of kind 1 were refused, which is logged and sends
    // nothing.
    const std::uint8_t refused[kCargoAnswerSize] = {kCargoAnswer, 3, 2, 0, 0, 0xF6, 0xFF, 0, 0};
    player.OnMessage(world, refused, kCargoAnswerSize, out);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(world.logged.size(), 1u);
    EXPECT_EQ(world.logged[0].rfind("13:270 ", 0), 0u);
}

TEST_F(AirfieldPlayer_, ParatrooperAnswersFillThePlaneOrGiveBackWhatDoesNotFit) {
    world.plane.paratroopers = 4;
    // 3 men weigh 60, of which the plane holds 2, so one goes back as 0xFF, that is -1.
    const std::uint8_t granted[kParatrooperAnswerSize] = {kParatrooperAnswer, 3, 2, 3};
    player.OnMessage(world, granted, kParatrooperAnswerSize, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (MESSAGE{kParatrooperRequest, 0xFF, 3, 2, 4, 0}));
    out.clear();
    // Cargo is put aboard before the host has answered, so a grant of 0 has to unload it again.
    const std::uint8_t none[kParatrooperAnswerSize] = {kParatrooperAnswer, 3, 2, 0};
    player.OnMessage(world, none, kParatrooperAnswerSize, out);
    EXPECT_EQ(world.plane.calls.back(), "unload");
    // 0xFE is -2: two men were refused, which is logged with the bare count.
    const std::uint8_t refusedAll[kParatrooperAnswerSize] = {kParatrooperAnswer, 3, 2, 0xFE};
    player.OnMessage(world, refusedAll, kParatrooperAnswerSize, out);
    EXPECT_EQ(world.logged.back(), "13:280 2");
    EXPECT_TRUE(out.empty());
}

}  // namespace

namespace {

using namespace AIRFIELD_SERVICES;

// Offline the cargo is paid from the scene's storages themselves; in a
// network game the AI host is asked.
class CargoCommand_ : public AirfieldPlayer_ {
protected:
    void SetUp() override {
        PRODUCTION::PRODUCTION_TABLES tables;
        tables.storages = {{0, 1000, true}, {1, 1000, true}, {2, 1000, true}};
        PRODUCTION::SETTINGS settings;
        settings.initialStorage = 2;  // 20 of each kind
        PRODUCTION::Production().Load(settings, tables, 0);
        for (int kind = 0; kind < 3; ++kind) PRODUCTION::Production().AddMember(kind, kind, 10, 0, 0);
        // 4 is the index NearestScene returns; the storages, 10 from the centre, lie well inside
        // the radius.
        world.production = PRODUCTION::Production().AddScene(4, 0, 0, 0, 1000.0f, 0.0f);
    }
    void TearDown() override { PRODUCTION::Production().Unload(); }
};

TEST_F(CargoCommand_, OfflineParatroopersArePaidFromTheScene) {
    world.server = false;
    world.plane.cargoType = 1;
    player.CargoCommand(world, out);  // 4 aboard want 80 of kind 2: 20 there
    EXPECT_TRUE(out.empty());
    // An unload would be listed here; the 20 in stock still pay for one man, so none happens.
    EXPECT_EQ(world.plane.calls, (std::vector<std::string>{}));
    EXPECT_EQ(PRODUCTION::Production().ResourceTotal(0, 2), 0);
    // Unloading gives them back; what the storage cannot hold is refused.
    world.plane.paratroopers = 4;
    // The same command unloads when something is aboard: 4 men at 20 each put 80 into the emptied
    // storage.
    player.CargoCommand(world, out);
    EXPECT_EQ(world.plane.paratroopers, 0);
    EXPECT_EQ(PRODUCTION::Production().ResourceTotal(0, 2), 80);
    EXPECT_EQ(world.logged, (std::vector<std::string>{"14:267"}));
}

TEST_F(CargoCommand_, InANetworkGameTheHostIsAskedOnceAtATime) {
    world.plane.cargoType = 2;
    player.CargoCommand(world, out);
    ASSERT_EQ(out.size(), 1u);
    // The plane is filled first and the host then asked for just that, 30 of each kind. The scene
    // word is 0xC004, low byte first.
    EXPECT_EQ(out[0], (MESSAGE{kCargoRequest, 3, 2, 4, 0xC0, 30, 0, 30, 0, 30, 0}));
    EXPECT_EQ(player.CargoPending(), 5000u);
    // Without the pending mark this call would find the 30 of each kind aboard and unload them.
    player.CargoCommand(world, out);  // still waiting for the answer
    EXPECT_EQ(out.size(), 1u);
    // Too fast or too far: nothing.
    std::uint8_t answer[kCargoAnswerSize] = {kCargoAnswer, 3, 2, 30, 0, 30, 0, 30, 0};
    // Ends the wait, so that only speed and distance hold back the next two commands. 30 of each
    // kind fit within 50, so nothing is sent back.
    player.OnMessage(world, answer, kCargoAnswerSize, out);
    EXPECT_EQ(world.logged.back(), "14:254");
    world.plane.speed = 0.5f;
    player.CargoCommand(world, out);
    world.plane.speed = 0;
    world.distance = 2001;
    player.CargoCommand(world, out);
    EXPECT_EQ(out.size(), 1u);
    // Unloading at the scene tells the host without asking for an answer.
    world.distance = 10;
    player.CargoCommand(world, out);
    ASSERT_EQ(out.size(), 2u);
    // The scene word is now 0x4004: bit 15, set on loading, is clear.
    EXPECT_EQ(out[1], (MESSAGE{kCargoRequest, 3, 2, 4, 0x40, 30, 0, 30, 0, 30, 0}));
}

}  // namespace
