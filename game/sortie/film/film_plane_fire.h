#pragma once

// The muzzle fire of a film plane's gunners: under every muzzle of each
// gunner position the plane's type describes (the turret's first muzzle
// id and the barrels' ids after it present in the model, up to an id
// another part of a turret has) hangs a copy of the fire model, switched
// off; a gunner's fire shows while its film gun's flash does. Gunner n is
// the type's gunner position record n. The film carries no calibre: the
// fire is of one size, the mission's kept one, else the model file's
// (FireModel).

#include <memory>
#include <vector>

class OBJECT;
class INTERFACE_OBJECT;

namespace SORTIE {

class FILM_PLANE_FIRE {
public:
    FILM_PLANE_FIRE();
    ~FILM_PLANE_FIRE();
    FILM_PLANE_FIRE(const FILM_PLANE_FIRE&) = delete;
    FILM_PLANE_FIRE& operator=(const FILM_PLANE_FIRE&) = delete;

    // Copies of the fire model hung under the model's gunner muzzles by the
    // type record's gunner position records; answers the muzzles given
    // fire (none without a fire model).
    int Hang(OBJECT& model, const std::vector<unsigned char>& typeRecord, const OBJECT* fireModel);
    // The gunner's fire on or off.
    void Show(int gunner, bool shown);
    int Gunners() const { return static_cast<int>(fire_.size()); }
    bool Shown(int gunner) const;

private:
    std::vector<std::vector<OBJECT*>> fire_;
    std::vector<bool> shown_;
};

// The fire model of the film planes' gunners, loaded from its file once
// when the mission keeps none; null when the game has none.
class FILM_FIRE_MODEL {
public:
    FILM_FIRE_MODEL();
    ~FILM_FIRE_MODEL();
    const OBJECT* Get();

private:
    std::unique_ptr<INTERFACE_OBJECT> loaded_;
    bool tried_ = false;
};

}  // namespace SORTIE
