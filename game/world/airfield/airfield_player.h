#pragma once

// The player's side of the airfield services: the service request when the
// plane stands at an airfield or ends its flight (59, with the cargo it
// still carries, 106 and 113), and the AI host's answers (60, 107, 114)
// applied to the player's plane.

#include <cstdint>
#include <string>

#include "core/maths/vector.h"
#include "world/airfield/airfield_messages.h"

namespace PRODUCTION {
class PRODUCTION_SCENE;
}

namespace AIRFIELD_SERVICES {

// What the services ask of the player's plane and its flight model
// (weights in kilograms).
class SERVICE_PLANE {
public:
    virtual ~SERVICE_PLANE() = default;
    virtual float CurrentFuel() = 0;
    virtual float FuelCapacity() = 0;
    virtual float OrderedFuel() = 0;
    virtual float FullAmmunition() = 0;
    // Ammunition and the three stores now, and as ordered.
    virtual float CurrentPayload() = 0;
    virtual float OrderedPayload() = 0;
    virtual int Cost() = 0;
    virtual int HealthPercent() = 0;
    virtual int Camp() = 0;
    virtual VECTOR3 Position() = 0;
    // The state in which no service is asked for away from an airfield.
    virtual bool Excluded() = 0;
    // The scene of the airfield the plane stands at; -1 none (or a kind-4 airfield).
    virtual int AirfieldScene() = 0;

    virtual void StopEngines() = 0;
    // The flight model repaired, refitted too when refit is set.
    virtual void Repair(bool refit) = 0;
    virtual void SendStateMessage() = 0;
    virtual void RefitKeepFuelDamage() = 0;
    virtual void SetFuel(float fuel) = 0;
    virtual void SetFuelAboveBase(float fuel) = 0;
    virtual bool FuelDamaged() = 0;
    virtual void RepairFuelDamage() = 0;
    virtual void RefitKeepArmamentDamage() = 0;
    virtual void SetAmmunition(float ammunition) = 0;
    virtual void AddAmmunition(float ammunition) = 0;
    virtual bool ArmamentDamaged() = 0;
    virtual void RepairArmamentDamage() = 0;
    virtual void MarkRearmed() = 0;

    virtual int Role() = 0;  // 5: transport
    // The plane's type carries goods or paratroopers.
    virtual bool TypeCarriesCargo() = 0;
    virtual float Speed() = 0;
    // Loads the type's standard cargo; false when it cannot.
    virtual bool LoadCargo() = 0;
    // 0 none, 1 paratroopers, 2 and more goods.
    virtual int CargoType() = 0;
    virtual int Paratroopers() = 0;
    // The goods aboard by resource kind 0, 1, 2.
    virtual void Goods(float amounts[3]) = 0;
    virtual void UnloadCargo() = 0;
    // Sets the goods by kind; taken: what the flight model could hold.
    virtual void SetGoods(const float amounts[3], float taken[3]) = 0;
    // Sets the paratroopers' weight; answers how many fitted.
    virtual int SetParatrooperWeight(float weight) = 0;
};

// What the player's side asks of the program.
class PLAYER_WORLD {
public:
    virtual ~PLAYER_WORLD() = default;
    // Null without a player plane.
    virtual SERVICE_PLANE* Plane() = 0;
    virtual bool ServerConnected() = 0;
    // The game definition's Type is its second choice (the campaign game).
    virtual bool CampaignGame() = 0;
    // The player's own client number in the game.
    virtual int ClientNumber() = 0;
    virtual std::uint32_t Now() = 0;
    // A game event line of kind (13, 14) with game text n and an argument.
    virtual void Log(int kind, int text, const std::string& argument) = 0;
    // The nearest scene of the camp and its distance; -1 none.
    virtual int NearestScene(const VECTOR3& position, int camp, float& distance) = 0;
    // A scene's production, for a game without a server; null none.
    virtual PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) = 0;
};

class AIRFIELD_PLAYER {
public:
    static constexpr float kSettleReach = 2000.0f;
    static constexpr float kCargoReach = 2000.0f;
    static constexpr float kCargoSpeed = 0.2f;
    static constexpr int kTransport = 5;

    // Appends the request to out; answers 1 when one was sent.
    int RequestAirfieldService(PLAYER_WORLD& world, bool full, bool atAirfield, MESSAGES& out);
    // The flight key command: loads or unloads the transport's cargo or
    // paratroopers at a scene of its camp, through the AI host in a
    // network game, with the scene itself without a server.
    void CargoCommand(PLAYER_WORLD& world, MESSAGES& out);
    // Handles a whole answer (60, 107, 114; other codes and short ones skipped).
    void OnMessage(PLAYER_WORLD& world, const std::uint8_t* message, int length, MESSAGES& out);

    void OnServiceAnswer(PLAYER_WORLD& world, const std::uint8_t* message);
    void OnCargoAnswer(PLAYER_WORLD& world, const std::uint8_t* message, MESSAGES& out);
    void OnParatrooperAnswer(PLAYER_WORLD& world, const std::uint8_t* message, MESSAGES& out);

    // Game times the requests were sent, 0 none pending.
    std::uint32_t ServicePending() const { return servicePending_; }
    std::uint32_t CargoPending() const { return cargoPending_; }

private:
    void CargoParatroopers(PLAYER_WORLD& world, SERVICE_PLANE& plane, int scene, bool loading, MESSAGES& out);
    void CargoGoods(PLAYER_WORLD& world, SERVICE_PLANE& plane, int scene, bool loading, MESSAGES& out);

    std::uint32_t servicePending_ = 0;
    std::uint32_t cargoPending_ = 0;
};

AIRFIELD_PLAYER& AirfieldPlayer();

// Message builders of the player's requests (amounts by kind 0, 1, 2).
MESSAGE ServiceRequest(int client, std::uint32_t sceneWord, const std::int32_t fields[7]);
MESSAGE CargoRequest(int client, std::uint32_t sceneWord, const std::int32_t amounts[3]);
MESSAGE ParatrooperRequest(int client, int count, std::uint32_t sceneWord);

}  // namespace AIRFIELD_SERVICES
