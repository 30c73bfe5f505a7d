#pragma once

// The AI host's side of the airfield services: it answers the players'
// service, cargo and paratrooper requests from the scenes' production and
// keeps the cargo deliveries whose value the server is asked for (118)
// until their answer. Without a game server the player's program uses the
// same scene operations itself.

#include <array>
#include <cstdint>
#include <vector>

#include "world/airfield/airfield_messages.h"

namespace PRODUCTION {
class PRODUCTION_SCENE;
}

namespace AIRFIELD_SERVICES {

// What the host's handlers ask of the world and the mission.
class HOST_WORLD {
public:
    virtual ~HOST_WORLD() = default;
    virtual int SceneCount() = 0;
    // The production of a scene, null without the scene or production.
    virtual PRODUCTION::PRODUCTION_SCENE* SceneProduction(int scene) = 0;
    // The mission's per-camp paratrooper limit and those in the field.
    virtual int ParatrooperLimit(int camp) = 0;
    virtual int ParatroopersInField(int camp) = 0;
    virtual std::uint32_t Now() = 0;
};

// A delivery whose refused cargo the server values (118).
struct PENDING_DELIVERY {
    int sequence = 0;
    int scene = 0;
    int value = 0;
    std::int32_t refused[3] = {};  // by resource kind 0, 1, 2
    int client = 0;
};

class AIRFIELD_HOST {
public:
    static constexpr int kCamps = 5;

    // Handles a whole request (59, 106, 113, 115, 118; other codes and
    // short messages are skipped) and appends what to send. sequence: the
    // number a 118 sent now takes.
    void OnMessage(HOST_WORLD& world, const std::uint8_t* message, int length, int sequence, MESSAGES& out);

    void OnServiceRequest(HOST_WORLD& world, const std::uint8_t* message, MESSAGES& out);
    void OnCargoRequest(HOST_WORLD& world, const std::uint8_t* message, int sequence, MESSAGES& out);
    void OnParatrooperRequest(HOST_WORLD& world, const std::uint8_t* message, MESSAGES& out);
    void OnParatroopersSpent(const std::uint8_t* message);
    void OnDeliveryValue(const std::uint8_t* message, MESSAGES& out);

    // The value percentages of the resource kinds (the mission script sets them).
    int Percent(int kind) const { return percents_[static_cast<std::size_t>(kind)]; }
    void SetPercent(int kind, int percent);
    int Aboard(int camp) const { return aboard_[static_cast<std::size_t>(camp)]; }
    void Remember(const PENDING_DELIVERY& delivery) { pending_.push_back(delivery); }
    const std::vector<PENDING_DELIVERY>& Pending() const { return pending_; }
    // The mission's end: the pending deliveries and the counts go.
    void Reset();

private:
    std::array<int, 3> percents_{100, 100, 0};
    std::array<int, kCamps> aboard_{};
    std::vector<PENDING_DELIVERY> pending_;
};

// The program's host services.
AIRFIELD_HOST& AirfieldHost();

}  // namespace AIRFIELD_SERVICES
