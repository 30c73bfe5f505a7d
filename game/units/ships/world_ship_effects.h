#pragma once

// The program's SHIP_EFFECTS: a ship's wake is the effects' SHIP_TRAIL_OWNER
// made from its wake file, following the ship's pose, fading while the ship
// is destroyed or stopped and going when the ship goes. The current game
// definition's ship speed factor shortens the wakes' lives. The burning smokes, sounds and
// the sinking show nothing yet.

#include <map>
#include <memory>

#include "units/ships/ship_effects.h"

namespace EFFECTS {
class SHIP_TRAIL_OWNER;
}

namespace AI {

class WORLD_SHIP_EFFECTS final : public SHIP_EFFECTS {
public:
    WORLD_SHIP_EFFECTS();
    ~WORLD_SHIP_EFFECTS();
    WORLD_SHIP_EFFECTS(const WORLD_SHIP_EFFECTS&) = delete;
    WORLD_SHIP_EFFECTS& operator=(const WORLD_SHIP_EFFECTS&) = delete;

    int AddSmoke(int, const VECTOR3&) override { return -1; }
    void StopSmoke(int) override {}
    void ReleaseSmoke(int) override {}
    void StartSound(int, int, int, const VECTOR3&) override {}
    void StopSound(int) override {}
    // A wake file that is not the 28-byte record makes none (-1).
    int MakeWake(const std::uint8_t* parameters, std::size_t bytes, const VECTOR3& position,
                 const VECTOR3& forward) override;
    void PlaceWake(int wake, const VECTOR3& position, const VECTOR3& forward) override;
    void FadeWake(int wake) override;
    void RestartWake(int wake) override;
    void ReleaseWake(int wake) override;
    void StartSinking(const char*, const char*, const char*, int, const VECTOR3&) override {}

    // Every wake gone (the world unloads).
    void Clear();
    EFFECTS::SHIP_TRAIL_OWNER* Wake(int wake) const;

private:
    std::map<int, std::unique_ptr<EFFECTS::SHIP_TRAIL_OWNER>> wakes_;
    int next_ = 1;
};

}  // namespace AI
