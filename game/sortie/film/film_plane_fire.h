#pragma once

// The muzzle fire of a film plane's gunners: under every muzzle of each
// gunner position the plane's type describes (the turret's first muzzle
// id and the barrels' ids after it present in the model) hangs a copy of
// the mission's kept fire model, else of the fire model file, switched
// off; a gunner's fire shows while its film gun's flash does.

#include <cstdint>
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

    // Fire hung under the model's gunner muzzles by the type record's gunner
    // position records; answers the muzzles given fire.
    int Hang(OBJECT& model, const std::vector<unsigned char>& typeRecord);
    // The gunner's fire on or off.
    void Show(int gunner, bool shown);
    int Gunners() const { return static_cast<int>(fire_.size()); }
    bool Shown(int gunner) const;

private:
    // The fire model the copies are made of; null when the game has none.
    const OBJECT* Master();

    std::vector<std::vector<OBJECT*>> fire_;
    std::vector<bool> shown_;
    std::unique_ptr<INTERFACE_OBJECT> master_;
    bool masterTried_ = false;
};

}  // namespace SORTIE
