/*
 * Runs a gun's firing sound and writes its fire records to the film. Each Regulate call first
 * decides whether the owner can be filmed, then takes the firing or the silent path. openFire_
 * links the two: a burst gets one begin record, then aim changes, and an end record if it is
 * continuous. The sound has its own life beside this: source_ is set and cleared through the
 * source callbacks, and a looping sound may outlast the fire.
 */
#include "planes/weapons/gun_sound_film.h"

#include <algorithm>
#include <cmath>

#include "base/events/game_clock.h"
#include "world/engine_effects.h"

namespace SOUND = GAME::SOUND;

std::function<GUN_VIEW_STATE()>& GunViewState() {
    static std::function<GUN_VIEW_STATE()> cell;
    return cell;
}

namespace {

// The film being recorded, or null.
EFFECT_SERVICES* Film() {
    EFFECT_SERVICES* services = EFFECT_SERVICES::Current();
    return services != nullptr && services->Recording() ? services : nullptr;
}

}  // namespace

GUNSOUNDFILMCTRL::GUNSOUNDFILMCTRL(int soundNumber, std::uint32_t minimumSoundTime, FILMED_OBJECT* owner,
                                   int continuous)
    : owner_(owner), continuous_(continuous), soundNumber_(soundNumber), minimumSoundTime_(minimumSoundTime) {
    // Construction order fixes the gun numbers: an owner's first controller gets 0, the next 1.
    // Without an owner the index stays 0 and nothing is filmed.
    if (owner_ != nullptr)
        gunIndex_ = owner_->gunCount++;
}

GUNSOUNDFILMCTRL::~GUNSOUNDFILMCTRL() {
    if (SourceCount() != 0)
        SOUND::DeleteObjectSources(this);
}

void GUNSOUNDFILMCTRL::AttachToGun(AI::GUNBASE& gun) {
    source_ = nullptr;
    origin = gun.LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
}

void GUNSOUNDFILMCTRL::Stop(AI::GUNBASE& /*gun*/) {
    if (source_ != nullptr)
        SOUND::DeleteSource(source_);
    // The controller is gone after this line, so neither this method nor its caller may use it
    // again.
    delete this;
}

void GUNSOUNDFILMCTRL::OnSourceRemoved(SOUND::SOURCE* source) {
    // The removal of some other source must not drop the pointer to the current one.
    if (source == source_)
        source_ = nullptr;
}

void GUNSOUNDFILMCTRL::PackDirection(const AI::GUNBASE& gun, std::uint8_t& elevation, std::uint8_t& azimuth) {
    const float a = gun.sinYaw, b = gun.cosYaw, s = gun.sinPitch;
    // A sine outside -1..1 (or NaN) keeps to the six bits.
    const float size = std::isnan(s) ? 0.0f : std::min(std::fabs(s), 1.0f);
    // For s = -0.5, 31.5 rounds to 32 and the sign bit makes it 0x60; with b negative as well it
    // becomes 0xE0.
    int e = static_cast<int>(std::lround(size * 63.0f));
    if (s < 0.0f)
        e |= 0x40;
    if (b < 0.0f)
        e |= 0x80;
    elevation = static_cast<std::uint8_t>(e);
    // The clamp keeps the value within a signed byte before the casts. For a = -1 the product is
    // about -40.4, truncated to -40 and stored as 216.
    const double turned = std::isnan(a) ? 0.0 : std::clamp(a * 127.0 * 0.3183098861837907, -128.0, 127.0);
    azimuth = static_cast<std::uint8_t>(static_cast<std::int8_t>(static_cast<int>(turned)));
}

void GUNSOUNDFILMCTRL::FollowGun(const AI::GUNBASE& gun) {
    origin = gun.LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    velocity_ = gun.GetCarrierVelocity();
}

// Uses owner_ unchecked, so it may be reached only for a filmed gun, as Regulate ensures.
bool GUNSOUNDFILMCTRL::WatchedByPlayer() const {
    const auto& cell = GunViewState();
    if (!cell || owner_->filmKind != FILMED_OBJECT::kPlane)
        return false;
    const GUN_VIEW_STATE view = cell();
    return view.viewMode == GUN_VIEW_STATE::kGunView && view.watchedGun == gunIndex_ && view.hasPlayerPlane &&
           view.playerPlaneFilmNumber == owner_->GetFilmNumber();
}

bool GUNSOUNDFILMCTRL::DirectionChanged(const AI::GUNBASE& gun, std::uint8_t& elevation,
                                        std::uint8_t& azimuth) const {
    if (WatchedByPlayer())
        return false;
    PackDirection(gun, elevation, azimuth);
    // The comparison is with the last written direction, which starts as 0, 0. A gun whose first
    // direction packs to those bytes therefore opens with a plain begin record.
    return (elevation != lastElevation_ || azimuth != lastAzimuth_) &&
           owner_->filmKind != FILMED_OBJECT::kSoldier;
}

// Needs an owner and a recording film; Regulate checks both before calling.
void GUNSOUNDFILMCTRL::Write(std::uint8_t siteCode, std::uint8_t code, const std::uint8_t* direction) {
    EFFECT_SERVICES* film = Film();
    const int number = owner_->GetFilmNumber();
    std::vector<std::uint8_t> record;
    if (owner_->filmKind == FILMED_OBJECT::kAntiAircraftSite) {
        // Film number 300 is stored as 0x2C, 0x01 here, while the other kinds keep only 0x2C.
        record = {siteCode, static_cast<std::uint8_t>(number & 0xFF),
                  static_cast<std::uint8_t>((number >> 8) & 0xFF)};
    } else {
        if (gunIndex_ >= kUnrecordedGun)
            return;
        // The index takes the upper five bits and the kind the lower three: gun 2 of kind 1 gives
        // 17.
        record = {code, static_cast<std::uint8_t>((gunIndex_ << 3) | (owner_->filmKind & 7)),
                  static_cast<std::uint8_t>(number & 0xFF)};
    }
    if (direction != nullptr) {
        record.push_back(direction[0]);
        record.push_back(direction[1]);
    }
    film->RecordFilm(record);
}

void GUNSOUNDFILMCTRL::Regulate(AI::GUNBASE& gun) {
    const bool filmed = owner_ != nullptr && Film() != nullptr && owner_->GetFilmNumber() >= 0;
    std::uint8_t direction[2] = {0, 0};
    if (gun.Fires()) {
        if (soundNumber_ >= 0) {
            FollowGun(gun);
            // Renewed on every firing tick, so the minimum sound time counts from the last shot
            // and not from the start of the burst.
            fireTime_ = GAME::GAME_TIME::SystemNow();
            // source_ is filled by OnSourceAdded; while it stays null, each firing tick asks
            // again.
            if (source_ == nullptr)
                SOUND::CreateSource(this, soundNumber_, soundNumber_, SOUND::SOURCE_DYNAMIC, 0, nullptr);
        }
        if (!filmed)
            return;
        if (DirectionChanged(gun, direction[0], direction[1])) {
            if (openFire_ == 0)
                Write(continuous_ ? kSiteAimedContinuousFireBegins : kSiteAimedFireBegins,
                      continuous_ ? kAimedContinuousFireBegins : kAimedFireBegins, direction);
            else
                Write(kSiteAimChanged, kAimChanged, direction);
            openFire_ = 1;
            lastElevation_ = direction[0];
            lastAzimuth_ = direction[1];
            return;
        }
        if (openFire_ == 0) {
            Write(continuous_ ? kSiteContinuousFireBegins : kSiteFireBegins,
                  continuous_ ? kContinuousFireBegins : kFireBegins, nullptr);
            openFire_ = 1;
        }
        return;
    }
    if (filmed && openFire_ != 0 && continuous_ != 0) {
        if (DirectionChanged(gun, direction[0], direction[1])) {
            Write(kSiteAimedFireEnds, kAimedFireEnds, direction);
            lastElevation_ = direction[0];
            lastAzimuth_ = direction[1];
        } else {
            Write(kSiteContinuousFireEnds, kContinuousFireEnds, nullptr);
        }
    }
    // Cleared even when nothing is filmed, so that the next burst opens with a begin record.
    openFire_ = 0;
    if (source_ == nullptr)
        return;
    if (source_->definition != nullptr && source_->definition->loop != 0) {
        // With a minimum of 510 the loop still plays at 510 elapsed and is deleted at 511.
        if (GAME::GAME_TIME::SystemNow() - fireTime_ > minimumSoundTime_) {
            SOUND::DeleteSource(source_);
            return;
        }
    } else {
        // With a sound that does not loop, later bursts use the non-continuous begin codes and get
        // no end record.
        continuous_ = 0;
    }
    // A sound still playing after the fire keeps moving with the gun.
    FollowGun(gun);
}
