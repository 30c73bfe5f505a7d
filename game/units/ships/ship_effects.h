#pragma once

// What a ship asks of the world's effects: the burning smokes of its damage
// boxes (made, stopped to die away, released), the burning and engine
// sounds, its wake (made from the wake file's parameters, faded out and
// restarted) and the start of its sinking, named by the controllers' type
// names "C_SHIPTRAIL", "C_SHIP_DEMISE" and "C_O_DEMISE". None installed:
// the ship shows nothing.

#include <cstddef>
#include <cstdint>

#include "core/maths/vector.h"

class OBJECT;

namespace AI {

class SHIP_EFFECTS {
public:
    static constexpr const char* kWakeController = "C_SHIPTRAIL";
    static constexpr const char* kDemiseController = "C_SHIP_DEMISE";
    static constexpr const char* kModelDemiseController = "C_O_DEMISE";

    // A handle of the new smoke (-1: none).
    virtual int AddSmoke(int effect, const VECTOR3& worldPoint) = 0;
    virtual void StopSmoke(int smoke) = 0;
    virtual void ReleaseSmoke(int smoke) = 0;
    virtual void StartSound(int id, int kind, int level, const VECTOR3& worldPoint) = 0;
    virtual void StopSound(int id) = 0;
    // A handle of the new wake (-1: none).
    virtual int MakeWake(const std::uint8_t* parameters, std::size_t bytes, const VECTOR3& position,
                         const VECTOR3& forward) = 0;
    // The ship's pose each step, which the wake follows to the stern.
    virtual void PlaceWake(int /*wake*/, const VECTOR3& /*position*/, const VECTOR3& /*forward*/) {}
    virtual void FadeWake(int wake) = 0;
    virtual void RestartWake(int wake) = 0;
    // The wake collapsed at the stern and held there until restarted (a
    // played film jumping in time).
    virtual void ResetWake(int /*wake*/) {}
    // The ship is gone: its wake goes with it.
    virtual void ReleaseWake(int /*wake*/) {}
    // The ship's scene object carries the sinking (null: the ship is not drawn).
    virtual void StartSinking(const char* wakeController, const char* dummyController,
                              const char* modelController, int number, const VECTOR3& position,
                              OBJECT* shipObject) = 0;

protected:
    ~SHIP_EFFECTS() = default;
};
void InstallShipEffects(SHIP_EFFECTS* effects);
SHIP_EFFECTS* ShipEffects();

}  // namespace AI
