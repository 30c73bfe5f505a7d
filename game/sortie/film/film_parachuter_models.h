#pragma once

// A played film's parachuters drawn in its world: each film parachuter born
// gets the model of its kind (a person under his canopy, or the cargo
// container), shown in the world's scene and placed by its position
// records; a film parachuter does not move between them. Without its model
// file (a game without it) it is replayed undrawn.

#include <array>
#include <map>
#include <memory>

class INTERFACE_OBJECT;

namespace SORTIE {

class FILM_PARACHUTER_MODELS {
public:
    FILM_PARACHUTER_MODELS();
    ~FILM_PARACHUTER_MODELS();
    FILM_PARACHUTER_MODELS(const FILM_PARACHUTER_MODELS&) = delete;
    FILM_PARACHUTER_MODELS& operator=(const FILM_PARACHUTER_MODELS&) = delete;

    // A film parachuter of the kind born at the position, or gone.
    void Create(int number, int kind, const std::array<float, 3>& position);
    void Destroy(int number);
    // Its position and its forward and up axes.
    void Place(int number, const std::array<float, 3>& position, const std::array<float, 3>& forward,
               const std::array<float, 3>& up);
    void Clear();

    // The film parachuter as an object of the world; null for a number
    // without one (or one whose model did not load).
    INTERFACE_OBJECT* Object(int number) const;
    std::array<float, 3> Position(int number) const;

private:
    struct PARACHUTER;
    std::map<int, std::unique_ptr<PARACHUTER>> parachuters_;
};

}  // namespace SORTIE
