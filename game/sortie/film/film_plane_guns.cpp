/*
 * Decodes a gun record's owner word into plane and gunner and keeps one film gun for each such
 * pair, made on demand. Each gun sits in an OWNER, which looks up the plane's track at every
 * conversion, so aim and muzzle follow the plane without being updated, and which passes sound
 * calls to its own voice. All guns share one active list, which Update brings to the film time.
 */
#include "sortie/film/film_plane_guns.h"

#include "core/base/debug_log.h"
#include "film/replay/film_plane_track.h"
#include "planes/drawing/plane_sounds.h"
#include "sortie/film/film_gun_voice.h"
#include "sortie/film/film_plane_models.h"

namespace SORTIE {

namespace {

// The fire of a plane's gun runs on this long after its last round.
constexpr int kPlaneGunFireInterval = 200;
constexpr int kPlaneGunKind = 6;
// The film names no gun position of a gunner: every gunner sounds the
// planes' first gun sound.
constexpr int kPlaneGunSound = PLANES::PLANE_SOUND::kGuns[0];

// The order matters: forward (0,1,0) crossed with up (0,0,1) gives right (1,0,0); swapped, it
// would point left.
FILM::VEC3 TrackCross(const FILM::VEC3& a, const FILM::VEC3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

// One gun of a film plane: the plane's track as its frame.
struct FILM_PLANE_GUNS::OWNER : FILM::FILM_GUN_OWNER {
    // The gun receives a reference to this owner while it is being built, so it must stay the last
    // member, after all that its calls use.
    OWNER(const FILM_PLANE_MODELS& models, int number, FILM::ACTIVE_GUNS& active)
        : planes(models),
          plane(number),
          gun(*this, active, FILM::GunSounding(kPlaneGunSound, kPlaneGunFireInterval)) {}
    // Weights right, forward and up by d's parts. With the nose along (1,0,0) and up (0,0,1),
    // right is (0,-1,0), so d (0,1,0) becomes (1,0,0). Without a track d comes back unturned.
    FILM::VEC3 DirectionToWorld(const FILM::VEC3& d) const override {
        const FILM::PLANE_TRACK* track = planes.Track(plane);
        if (track == nullptr)
            return d;
        const FILM::VEC3& f = track->forward;
        const FILM::VEC3& u = track->up;
        const FILM::VEC3 r = TrackCross(f, u);
        return {d[0] * r[0] + d[1] * f[0] + d[2] * u[0], d[0] * r[1] + d[1] * f[1] + d[2] * u[1],
                d[0] * r[2] + d[1] * f[2] + d[2] * u[2]};
    }
    FILM::VEC3 PointToWorld(const FILM::VEC3& p) const override {
        const FILM::PLANE_TRACK* track = planes.Track(plane);
        const FILM::VEC3 turned = DirectionToWorld(p);
        if (track == nullptr)
            return turned;
        return {track->position[0] + turned[0], track->position[1] + turned[1],
                track->position[2] + turned[2]};
    }
    bool StartGunSound(int, int sound, const FILM::VEC3& at) override { return voice.Start(sound, at); }
    void MoveGunSound(int, const FILM::VEC3& at) override { voice.Move(at); }
    void StopGunSound(int) override { voice.Stop(); }

    // Held by reference: the plane models must outlive the guns.
    const FILM_PLANE_MODELS& planes;
    int plane;
    FILM_GUN_VOICE voice;  // before the gun, which stops it when it goes
    FILM::FILM_GUN gun;
};

FILM_PLANE_GUNS::FILM_PLANE_GUNS(const FILM_PLANE_MODELS& planes) : planes_(planes) {}

FILM_PLANE_GUNS::~FILM_PLANE_GUNS() {
    Clear();
}

bool FILM_PLANE_GUNS::IsPlaneGunRecord(int opcode, std::uint16_t owner) {
    const bool planeOpcode =
        (opcode >= 166 && opcode <= 168) || (opcode >= 172 && opcode <= 174) || opcode == 176;
    return planeOpcode && (owner & 7) == kPlaneGunKind;
}

FILM::FILM_GUN* FILM_PLANE_GUNS::Gun(std::uint16_t owner) {
    // Owner 782 is plane 3 (782 >> 8), gunner 1 (97 & 31), kind 6 in the low three bits. The kind
    // is not checked here; IsPlaneGunRecord does that.
    const int plane = owner >> 8, index = (owner >> 3) & 31;
    const auto key = std::make_pair(plane, index);
    if (const auto found = guns_.find(key); found != guns_.end())
        return &found->second->gun;
    // Nothing is stored for an unknown plane, so a later record can still make the gun once the
    // plane exists.
    if (planes_.Track(plane) == nullptr)
        return nullptr;
    DebugLogPrintf(nullptr, "Film plane %i gunner %i manned\n", plane, index);
    // The owner is held by pointer, so its address, which the gun refers to, stays fixed as the
    // map grows. The returned gun is valid until PlaneGone or Clear.
    return &guns_.emplace(key, std::make_unique<OWNER>(planes_, plane, active_)).first->second->gun;
}

const FILM::FILM_GUN* FILM_PLANE_GUNS::Find(int plane, int gunner) const {
    const auto found = guns_.find(std::make_pair(plane, gunner));
    return found != guns_.end() ? &found->second->gun : nullptr;
}

void FILM_PLANE_GUNS::PlaneGone(int plane) {
    // Each erased owner destroys its gun before its voice, as members go in reverse order.
    std::erase_if(guns_, [plane](const auto& entry) { return entry.first.first == plane; });
}

void FILM_PLANE_GUNS::Update(std::int32_t filmTime, bool forward) {
    active_.Update(filmTime, forward);
}

void FILM_PLANE_GUNS::Clear() {
    guns_.clear();
}

int FILM_PLANE_GUNS::FlashesShown(int plane, std::int32_t filmTime) const {
    int shown = 0;
    for (const auto& [key, owner] : guns_)
        shown += key.first == plane && owner->gun.FlashShown(filmTime) ? 1 : 0;
    return shown;
}

bool FILM_PLANE_GUNS::FlashShown(int plane, int gunner, std::int32_t filmTime) const {
    // A lookup only: a gunner no record has named shows no flash and gets no gun.
    const auto found = guns_.find(std::make_pair(plane, gunner));
    return found != guns_.end() && found->second->gun.FlashShown(filmTime);
}

}  // namespace SORTIE
