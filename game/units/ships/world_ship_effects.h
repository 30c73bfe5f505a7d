#pragma once

// The program's SHIP_EFFECTS: a ship's wake is the effects' SHIP_TRAIL_OWNER
// made from its wake file, following the ship's pose, fading while the ship
// is destroyed or stopped and going when the ship goes. The current game
// definition's ship speed factor shortens the wakes' lives. The burning
// smokes are the installed smoke sources' at world points; the sounds are
// the game's, each on an owner of its own at its point until stopped; the
// sinking is the effects' ship demise on the ship's scene object.

#include <map>
#include <memory>

#include "units/ships/ship_effects.h"

class SMOKE_INTERFACE;
struct SMOKE_SOURCES;

namespace EFFECTS {
class SHIP_TRAIL_OWNER;
}
namespace GAME::SOUND {
class OBJECT_OWN_ORG;
}

namespace AI {

class WORLD_SHIP_EFFECTS final : public SHIP_EFFECTS {
public:
    WORLD_SHIP_EFFECTS();
    ~WORLD_SHIP_EFFECTS();
    WORLD_SHIP_EFFECTS(const WORLD_SHIP_EFFECTS&) = delete;
    WORLD_SHIP_EFFECTS& operator=(const WORLD_SHIP_EFFECTS&) = delete;

    // The smoke sources the burning smokes come from (null: none, no smoke).
    void SetSmokeSources(SMOKE_SOURCES* sources) { smokeSources_ = sources; }
    // -1 without smoke sources or when the kind makes none.
    int AddSmoke(int effect, const VECTOR3& worldPoint) override;
    void StopSmoke(int smoke) override;
    void ReleaseSmoke(int smoke) override;
    // The sound numbered kind at the point, known by its id.
    void StartSound(int id, int kind, int level, const VECTOR3& worldPoint) override;
    void StopSound(int id) override;
    // A wake file that is not the 28-byte record makes none (-1).
    int MakeWake(const std::uint8_t* parameters, std::size_t bytes, const VECTOR3& position,
                 const VECTOR3& forward) override;
    void PlaceWake(int wake, const VECTOR3& position, const VECTOR3& forward) override;
    void FadeWake(int wake) override;
    void RestartWake(int wake) override;
    void ResetWake(int wake) override;
    void ReleaseWake(int wake) override;
    void StartSinking(const char*, const char*, const char*, int number, const VECTOR3&,
                      OBJECT* shipObject) override;

    // Every wake, smoke and sound gone (the world unloads).
    void Clear();
    int SmokeCount() const { return static_cast<int>(smokes_.size()); }
    int SoundCount() const { return static_cast<int>(sounds_.size()); }
    EFFECTS::SHIP_TRAIL_OWNER* Wake(int wake) const;

private:
    std::map<int, std::unique_ptr<EFFECTS::SHIP_TRAIL_OWNER>> wakes_;
    SMOKE_SOURCES* smokeSources_ = nullptr;
    std::map<int, SMOKE_INTERFACE*> smokes_;
    std::map<int, std::unique_ptr<GAME::SOUND::OBJECT_OWN_ORG>> sounds_;
    int next_ = 1;
};

}  // namespace AI
