#pragma once

// A played film's plane gunners: the gun records of a plane's gun (166-168,
// 172-174, 176, the owner word's low bits 6, the gun's index above them and
// the plane's film number in its high byte) aim and fire a film gun of that
// film plane, made at the first record that names it and gone with its
// plane; the gun's frame is the plane's recorded track (x right, y along
// the nose, z up), so its aim and muzzle follow the plane. Every played
// frame brings the guns firing or running out to the film time. A number
// that is no film plane gets no gun. Each gun sounds the planes' first gun
// sound at its muzzle while it fires and its fire runs out; their muzzle
// flashes (FlashShown) show the gunners' fire on the film planes.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "film/replay/film_gun.h"

namespace SORTIE {

class FILM_PLANE_MODELS;

class FILM_PLANE_GUNS {
public:
    explicit FILM_PLANE_GUNS(const FILM_PLANE_MODELS& planes);
    ~FILM_PLANE_GUNS();
    FILM_PLANE_GUNS(const FILM_PLANE_GUNS&) = delete;
    FILM_PLANE_GUNS& operator=(const FILM_PLANE_GUNS&) = delete;

    // Whether a gun record of this opcode and owner word is a plane gun's.
    static bool IsPlaneGunRecord(int opcode, std::uint16_t owner);
    // The owner word of a plane's gunner (plane 0..255, gunner 0..31).
    static std::uint16_t GunnerOwner(int plane, int gunner) {
        return static_cast<std::uint16_t>((plane << 8) | (gunner << 3) | 6);
    }
    // The gun the owner word names; null when its plane is no film plane.
    FILM::FILM_GUN* Gun(std::uint16_t owner);
    // The plane's gunner's gun when a record has named it; null before.
    const FILM::FILM_GUN* Find(int plane, int gunner) const;
    // The plane's guns go with it.
    void PlaneGone(int plane);
    void Update(std::int32_t filmTime, bool forward);
    void Clear();
    int Count() const { return static_cast<int>(guns_.size()); }
    const FILM::ACTIVE_GUNS& Active() const { return active_; }
    // The guns of the plane whose muzzle flash shows at the film time.
    int FlashesShown(int plane, std::int32_t filmTime) const;
    // Whether the plane's gunner's muzzle flash shows at the film time.
    bool FlashShown(int plane, int gunner, std::int32_t filmTime) const;

private:
    struct OWNER;
    const FILM_PLANE_MODELS& planes_;
    FILM::ACTIVE_GUNS active_;
    // By plane number and gun index; the owner before its gun.
    std::map<std::pair<int, int>, std::unique_ptr<OWNER>> guns_;
};

}  // namespace SORTIE
