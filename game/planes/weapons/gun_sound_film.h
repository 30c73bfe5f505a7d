#pragma once

// GUNSOUNDFILMCTRL: a gun's firing sound at its muzzle and its fire and aim
// records in the film being recorded. Made once per gun by the unit
// builders and registered as a regulator of the gun, which runs it every
// tick; it ends through Stop.
//
// Film records (little-endian; the owner is named by its 16-bit film number
// for an anti-aircraft site, else by (gun index << 3 | film kind) and the
// film number's low byte; guns with index 31 or more of other kinds are not
// recorded):
//   163/164 166/167  fire begins (164/167 continuous)
//   165 168          continuous fire ends
//   169/170 172/173  fire begins with its direction
//   171 174          continuous fire ends with a new direction
//   175 176          direction changed during fire
// The direction is two bytes, E (elevation) and A (azimuth).
//
//     auto* sound = new GUNSOUNDFILMCTRL(definition.sound, 510, &unit, 1);
//     gun.AttachStepped(*sound);

#include <cstdint>
#include <functional>
#include <vector>

#include "flight/elements/element_arena.h"
#include "planes/weapons/gun_base.h"
#include "sound/sound_sources.h"

// What the cockpit views tell of the player's view: the view mode (18 is
// the gun view), the index of the watched gun, and the film number of the
// player's plane while one exists.
struct GUN_VIEW_STATE {
    static constexpr int kGunView = 18;
    int viewMode = 0;
    int watchedGun = -1;
    bool hasPlayerPlane = false;
    int playerPlaneFilmNumber = -1;
};
// Filled by the views; empty: no gun view.
std::function<GUN_VIEW_STATE()>& GunViewState();

// A plane's are made in its element arena beside its guns.
class GUNSOUNDFILMCTRL : public AI::REGULATOR<AI::GUNBASE>,
                         public GAME::SOUND::OBJECT_OWN_ORG,
                         public FLIGHT::IN_ARENA {
public:
    enum : std::uint8_t {
        kSiteFireBegins = 163,
        kSiteContinuousFireBegins = 164,
        kSiteContinuousFireEnds = 165,
        kFireBegins = 166,
        kContinuousFireBegins = 167,
        kContinuousFireEnds = 168,
        kSiteAimedFireBegins = 169,
        kSiteAimedContinuousFireBegins = 170,
        kSiteAimedFireEnds = 171,
        kAimedFireBegins = 172,
        kAimedContinuousFireBegins = 173,
        kAimedFireEnds = 174,
        kSiteAimChanged = 175,
        kAimChanged = 176,
    };
    // Guns of this index or above (kinds other than the sites) are not recorded.
    static constexpr int kUnrecordedGun = 31;

    // The gun index is the owner's gun count, which this raises by one. A
    // negative sound number: the gun has no sound.
    GUNSOUNDFILMCTRL(int soundNumber, std::uint32_t minimumSoundTime, FILMED_OBJECT* owner, int continuous);
    ~GUNSOUNDFILMCTRL() override;

    void Start(AI::GUNBASE& gun) override { AttachToGun(gun); }
    // The gun lets go: the source goes and the controller deletes itself.
    void Stop(AI::GUNBASE& gun) override;
    void Regulate(AI::GUNBASE& gun) override;
    // No source yet; the muzzle at the gun's zero point.
    void AttachToGun(AI::GUNBASE& gun);

    VECTOR3 GetVelocity() override { return velocity_; }
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override;
    void OnSourceAdded(GAME::SOUND::SOURCE* source) override { source_ = source; }

    // The direction's two bytes: E holds round(|s| x 63) in bits 0-5, 0x40
    // for s < 0 and 0x80 for b < 0; A is a x 127 / pi truncated.
    static void PackDirection(const AI::GUNBASE& gun, std::uint8_t& elevation, std::uint8_t& azimuth);

    int GunIndex() const { return gunIndex_; }
    bool Continuous() const { return continuous_ != 0; }
    bool FireOpen() const { return openFire_ != 0; }
    GAME::SOUND::SOURCE* Source() const { return source_; }

private:
    void FollowGun(const AI::GUNBASE& gun);
    bool WatchedByPlayer() const;
    // The direction bytes when they are to be written (not watched, changed,
    // not a soldier); false otherwise.
    bool DirectionChanged(const AI::GUNBASE& gun, std::uint8_t& elevation, std::uint8_t& azimuth) const;
    void Write(std::uint8_t siteCode, std::uint8_t code, const std::uint8_t* direction);

    FILMED_OBJECT* owner_;
    int gunIndex_ = 0;
    int continuous_;
    int openFire_ = 0;
    int soundNumber_;
    std::uint8_t lastElevation_ = 0;
    std::uint8_t lastAzimuth_ = 0;
    GAME::SOUND::SOURCE* source_ = nullptr;
    std::uint32_t fireTime_ = 0;
    std::uint32_t minimumSoundTime_;
    VECTOR3 velocity_{0.0f, 0.0f, 0.0f};
};
