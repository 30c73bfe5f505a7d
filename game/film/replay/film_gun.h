#pragma once

// A gun of a replayed object (anti-aircraft sites, tanks, ships, soldiers,
// road cars, the gunners of planes): its aim from the gun and turret
// records, its fire state with the firing sound and the muzzle flash, all
// timed by film time in either playing direction. Guns that fire are kept
// in the film's active list, which updates them every frame.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace FILM {

using VEC3 = std::array<float, 3>;

// What owns film guns: the owner's frame to the world, and the firing sound
// of each of its guns (by the gun's index).
struct FILM_GUN_OWNER {
    virtual ~FILM_GUN_OWNER() = default;
    virtual VEC3 PointToWorld(const VEC3& point) const = 0;
    virtual VEC3 DirectionToWorld(const VEC3& direction) const = 0;
    // True when the sound started.
    virtual bool StartGunSound(int gun, int sound, const VEC3& position) = 0;
    virtual void MoveGunSound(int gun, const VEC3& position) = 0;
    virtual void StopGunSound(int gun) = 0;
    int gunCount = 0;  // the next gun's index
};

class FILM_GUN;

// The guns firing or with a sound running out.
class ACTIVE_GUNS {
public:
    void Join(FILM_GUN* gun);
    void Leave(FILM_GUN* gun);
    bool Contains(const FILM_GUN* gun) const;
    std::size_t Size() const { return guns_.size(); }
    // Every active gun once, at this film time and direction.
    void Update(std::int32_t filmTime, bool forward);

private:
    std::vector<FILM_GUN*> guns_;
};

// A gun as its owner records it.
struct GUN_DESCRIPTION {
    int sound = -1;        // the firing sound, -1 for none
    int fireInterval = 0;  // ms the sound runs after the last shot
    VEC3 offset{};         // the mount in the owner's frame
    VEC3 a{0, 0, 1}, b{1, 0, 0};
    std::string model;
};
inline GUN_DESCRIPTION GunSounding(int sound, int fireInterval) {
    GUN_DESCRIPTION description;
    description.sound = sound;
    description.fireInterval = fireInterval;
    return description;
}

class FILM_GUN {
public:
    FILM_GUN(FILM_GUN_OWNER& owner, ACTIVE_GUNS& active, const GUN_DESCRIPTION& description);
    ~FILM_GUN();
    FILM_GUN(const FILM_GUN&) = delete;
    FILM_GUN& operator=(const FILM_GUN&) = delete;

    // Angles in radians, by the 8192 steps of a turn.
    void SetAngles(float horizontal, float vertical);
    void SetAimVector(const VEC3& v);
    // The two aim bytes of the gun records.
    void SetAimPacked(std::uint8_t a, std::uint8_t b);
    // The turret aim of record 177: the vertical sine in bits 0..13 of the
    // first field (bit 14 its sign), the horizontal sine x 32767 / pi in the
    // second, bit 15 of the first the horizontal cosine's sign.
    void SetAimPacked16(std::uint16_t first, std::int16_t second);

    void FireOnce(std::int32_t filmTime, bool forward);
    void StartFiring(std::int32_t filmTime, bool forward);
    void StopFiring(bool forward);
    void Update(std::int32_t filmTime, bool forward);

    VEC3 MuzzleToWorld(const VEC3& point) const;
    VEC3 DirectionToWorld(const VEC3& direction) const;

    // The flash shows while firing and up to 40 ms of film time after a shot.
    bool FlashShown(std::int32_t filmTime) const;
    bool Firing() const { return firing_; }
    bool Continuous() const { return continuous_; }
    bool SoundPlaying() const { return soundPlaying_; }
    int Index() const { return index_; }
    const std::string& Model() const { return model_; }
    float HorizontalSine() const { return hSin_; }
    float HorizontalCosine() const { return hCos_; }
    float VerticalSine() const { return vSin_; }
    float VerticalCosine() const { return vCos_; }
    std::int32_t LastShot() const { return lastShot_; }

private:
    void Stop();

    FILM_GUN_OWNER& owner_;
    ACTIVE_GUNS& active_;
    int index_;
    bool firing_ = false, continuous_ = false;
    std::string model_;
    float hSin_ = 0, hCos_ = 1, vSin_ = 0, vCos_ = 1;
    std::array<VEC3, 3> axes_{};
    VEC3 offset_{};
    int sound_ = -1;
    bool soundPlaying_ = false;
    std::int32_t lastShot_ = -1, fireStart_ = 0;
    int fireInterval_ = 0;
    std::int32_t pendingShot_ = 0;
};

// A gun record (163 to 176) applied to its gun: aims, fire once, start,
// stop. Read backwards, a record that began fire stops the gun at once and
// one that ended it only aims. False for a record of another opcode or size.
bool ApplyGunRecord(FILM_GUN& gun, std::span<const std::uint8_t> record, std::int32_t filmTime, bool forward);

}  // namespace FILM
