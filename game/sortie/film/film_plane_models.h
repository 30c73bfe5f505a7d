#pragma once

// A played film's planes drawn in its world: each film plane born gets its
// type's model, shown in the world's scene and placed on its recorded
// track every played frame (flying on from its last position record at its
// recorded velocity). The viewed plane (the player's, or the one the film
// watches) carries the view in the film's recorded view mode, unless the
// player's parachuter has it. Each plane's gunners' muzzles carry their
// fire, shown while the gunner's film gun flashes. The player's plane
// flying as a ghost is drawn in the ghost material. The player's film plane
// has the film's cockpit (film_cockpit_scene.h) from its birth; played
// backwards, the viewed plane shown in the cockpit view takes it. Each
// plane has its type's turrets (film_plane_turrets.h), turned by its
// gunners' film guns, from which the turret view looks.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include <optional>

#include "cockpit/view_host.h"
#include "film/replay/film_plane_track.h"
#include "sortie/film/film_cockpit_source.h"
#include "sortie/film/film_plane_fire.h"
#include "sortie/film/film_plane_turrets.h"

class INTERFACE_OBJECT;

namespace SORTIE {

class FILM_PLANE_GUNS;

class FILM_PLANE_MODELS {
public:
    FILM_PLANE_MODELS();
    ~FILM_PLANE_MODELS();
    FILM_PLANE_MODELS(const FILM_PLANE_MODELS&) = delete;
    FILM_PLANE_MODELS& operator=(const FILM_PLANE_MODELS&) = delete;

    // A film plane born (the player's becomes the viewed one) or gone.
    void Create(int number, int typeIndex, bool player, const std::array<float, 3>& position);
    void Destroy(int number);
    // A record naming the plane: its position records move its track.
    void Apply(int number, std::span<const std::uint8_t> record, bool forward, std::int32_t filmTime);
    // The plane standing on a moving deck: its track held there, at rest,
    // from the film time (a position record moves it on again).
    void PlaceOnDeck(int number, const std::array<float, 3>& position, const std::array<float, 3>& forward,
                     const std::array<float, 3>& up, std::int32_t filmTime);
    // Every model placed at the film time.
    void Update(std::int32_t filmTime);
    // Each gunner's fire shown while its gun's flash shows at the film time.
    void ShowGunnerFire(const FILM_PLANE_GUNS& guns, std::int32_t filmTime);
    // Each turret turned to its gunner's film gun's aim.
    void AimTurrets(const FILM_PLANE_GUNS& guns);
    // The plane's turret as the turret view sits on it: its parts, the
    // gunner's eye and the aim in the world (the gun's, else the turret's
    // rest direction); false for a turret its type lacks.
    bool TurretView(int number, int turret, const FILM::FILM_GUN* gun, COCKPIT::FILM_TURRET_VIEW& out) const;
    // The film's view mode, and the plane the film watches (-1: none).
    // Played backwards the cockpit view may show any film plane's cockpit
    // (forwards only the player's).
    void SetPlayingForward(bool forward) { forward_ = forward; }
    void SetViewMode(int mode);
    void Watch(int number);
    // A film parachuter takes the view from the planes (the player's while
    // he hangs under his canopy, or the viewer's choice; null: back to the
    // viewed plane).
    void ViewParachuter(INTERFACE_OBJECT* parachuter);
    INTERFACE_OBJECT* ViewedParachuter() const { return parachuter_; }
    // The player's film plane drawn in the ghost material (the world's
    // object models'); nothing without one.
    void GhostPlayer();
    // Every plane gone (the film stopped).
    void Clear();

    // The film plane's track; null for a number without a plane.
    const FILM::PLANE_TRACK* Track(int number) const;
    // What the film plane's cockpit shows now; none for a number without a plane.
    std::optional<FILM_COCKPIT_PLANE> CockpitPlane(int number) const;
    // The film plane as an object of the world (the view's target); null
    // for a number without a plane.
    INTERFACE_OBJECT* Object(int number) const;
    // The film plane the object draws; -1 for none.
    int NumberOf(const INTERFACE_OBJECT& object) const;
    int Viewed() const { return viewed_; }

private:
    struct PLANE;
    void ApplyView();
    // The view in the mode on the object; the mode set, 0 refused.
    int ViewOn(int mode, INTERFACE_OBJECT* viewed) const;
    // The next film plane after the viewed object (round again); null
    // when there is no other.
    INTERFACE_OBJECT* Partner(const INTERFACE_OBJECT* viewed) const;
    bool IsPlane(const INTERFACE_OBJECT* object) const;

    FILM_FIRE_MODEL fireModel_;
    std::map<int, std::unique_ptr<PLANE>> planes_;
    int viewed_ = -1;
    int viewMode_ = 0;
    // The film's cockpit for the plane (its type's, a plane with a model;
    // none for a plane without); nothing when it is built for it already.
    void BuildCockpit(int number);
    int cockpitPlane_ = -1;  // the plane the film's cockpit is built for
    bool forward_ = true;
    INTERFACE_OBJECT* parachuter_ = nullptr;
};

}  // namespace SORTIE
