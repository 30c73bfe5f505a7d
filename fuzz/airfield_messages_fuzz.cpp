// The airfield services' messages against a small production world: the
// first byte picks the side (bit 0: the AI host's requests, else a player's
// answers applied to a plane), then messages framed with a little-endian
// u16 length. A read past a message, an amount or a count going astray, or
// a pending delivery surviving its answer twice is a finding.

#include <vector>

#include "fuzz_engine.h"
#include "world/airfield/airfield_host.h"
#include "world/airfield/airfield_player.h"
#include "world/arena/production.h"

namespace {

using namespace AIRFIELD_SERVICES;

// Answers are constants, the clock included, so a run depends on the input alone. It reports two
// scenes while MakeProduction adds one, so requests for scene 1 are exercised as well.
class HostWorld : public HOST_WORLD {
public:
    int SceneCount() override { return 2; }
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) override {
        return PRODUCTION::Production().SceneOf(scene);
    }
    int ParatrooperLimit(int) override { return 20; }
    int ParatroopersInField(int) override { return 3; }
    std::uint32_t Now() override { return 1000; }
};

// The plane leaves something to do for each service: fuel and payload are below what is ordered,
// and both damage flags are set. Most setters do nothing, so a later message meets the same plane
// as the first.
class Plane : public SERVICE_PLANE {
public:
    float CurrentFuel() override { return 100; }
    float FuelCapacity() override { return 400; }
    float OrderedFuel() override { return 300; }
    float FullAmmunition() override { return 100; }
    float CurrentPayload() override { return 50; }
    float OrderedPayload() override { return 100; }
    int Cost() override { return 200; }
    int HealthPercent() override { return 80; }
    int Camp() override { return 0; }
    VECTOR3 Position() override { return {0, 0, 0}; }
    bool Excluded() override { return false; }
    int AirfieldScene() override { return 0; }
    void StopEngines() override {}
    void Repair(bool) override {}
    void SendStateMessage() override {}
    void RefitKeepFuelDamage() override {}
    void SetFuel(float) override {}
    void SetFuelAboveBase(float) override {}
    bool FuelDamaged() override { return true; }
    void RepairFuelDamage() override {}
    void RefitKeepArmamentDamage() override {}
    void SetAmmunition(float) override {}
    void AddAmmunition(float) override {}
    bool ArmamentDamaged() override { return true; }
    void RepairArmamentDamage() override {}
    void MarkRearmed() override {}
    int Role() override { return 5; }
    bool TypeCarriesCargo() override { return true; }
    float Speed() override { return 0; }
    bool LoadCargo() override { return true; }
    int CargoType() override { return 2; }
    int Paratroopers() override { return 3; }
    void Goods(float amounts[3]) override { amounts[0] = amounts[1] = amounts[2] = 40; }
    void UnloadCargo() override {}
    void SetGoods(const float amounts[3], float taken[3]) override {
        // At most 30 of each kind is accepted, so an offer of 40 is taken only in part and the
        // caller has to cope with the remainder.
        for (int i = 0; i < 3; ++i) taken[i] = amounts[i] > 30 ? 30 : amounts[i];
    }
    int SetParatrooperWeight(float weight) override {
        // Heavy loads are answered before the cast, which keeps huge floats from being converted
        // to int. A weight of 39 gives 1 and 40 gives 2.
        return weight > 40 ? 2 : static_cast<int>(weight) / 20;
    }
};

class PlayerWorld : public PLAYER_WORLD {
public:
    SERVICE_PLANE* Plane() override { return &plane; }
    bool ServerConnected() override { return true; }
    bool CampaignGame() override { return true; }
    int ClientNumber() override { return 5; }
    std::uint32_t Now() override { return 1000; }
    void Log(int, int, const std::string&) override {}
    int NearestScene(const VECTOR3&, int, float& distance) override {
        distance = 10;
        return 0;
    }
    PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) override {
        return PRODUCTION::Production().SceneOf(scene);
    }
    // The word class is needed because the member function Plane hides the type of the same name
    // in this scope.
    class Plane plane;
};

// The production world is shared by the whole process, so it is loaded anew for each input.
// Loading comes first, then the members, then linking, and the scene is made and filled last.
void MakeProduction() {
    PRODUCTION::PRODUCTION_TABLES tables;
    tables.storages = {{0, 1000, true}, {1, 1000, true}, {2, 1000, true}};
    tables.units = {{0, 0, 100, 5, 3000, 0b110, true}};
    PRODUCTION::SETTINGS settings;
    settings.initialStorage = 50;
    PRODUCTION::PRODUCTION_WORLD& world = PRODUCTION::Production();
    world.Load(settings, tables, 0);
    PRODUCTION::PRODUCTION_SCENE* scene = nullptr;
    std::vector<PRODUCTION::MEMBER*> members;
    for (int kind = 0; kind < 3; ++kind) members.push_back(world.AddMember(kind, kind, 100.0f * kind, 0, 0));
    // This member is not kept in the vector, so unlike the three before it, it is not added to the
    // scene by the loop below.
    world.AddMember(3, 2000, 0, 50, 0);
    world.Link();
    scene = world.AddScene(0, 0, 0, 0, 5000.0f, 5000.0f);
    for (PRODUCTION::MEMBER* member : members) scene->AddMember(*member);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1 << 16)
        return 0;
    MakeProduction();
    const bool host = (data[0] & 1) != 0;
    AIRFIELD_HOST hostSide;
    AIRFIELD_PLAYER playerSide;
    HostWorld hostWorld;
    PlayerWorld playerWorld;
    std::size_t at = 1;
    int sequence = 0;
    while (at + 2 <= size) {
        // The low byte comes first: 5 and 1 give 5 + 256 = 261.
        const std::size_t length = data[at] | static_cast<std::size_t>(data[at + 1]) << 8;
        at += 2;
        // After the step of two, at is no greater than size, so the subtraction cannot wrap. A
        // frame longer than the remaining bytes ends the loop, but the calls after it still run.
        if (length > size - at)
            break;
        // A copy of exactly the message, so a read past it is a finding.
        const std::vector<std::uint8_t> message(data + at, data + at + length);
        at += length;
        MESSAGES out;
        if (host)
            hostSide.OnMessage(hostWorld, message.data(), static_cast<int>(length), sequence++, out);
        else
            playerSide.OnMessage(playerWorld, message.data(), static_cast<int>(length), out);
        for (const MESSAGE& answer : out)
            if (answer.empty() || static_cast<int>(answer.size()) != MessageSize(answer[0]))
                __builtin_trap();
        for (int camp = 0; camp < AIRFIELD_HOST::kCamps; ++camp)
            if (hostSide.Aboard(camp) < 0)
                __builtin_trap();
    }
    MESSAGES out;
    // The player's own commands run for both sides, after the answers have left their state
    // behind. The flags come from the input's size: 6 sets both, 2 only the first.
    playerSide.RequestAirfieldService(playerWorld, (size & 2) != 0, (size & 4) != 0, out);
    playerSide.CargoCommand(playerWorld, out);
    // Clears the shared world so that nothing of this input is carried into the next.
    PRODUCTION::Production().Unload();
    return 0;
}
