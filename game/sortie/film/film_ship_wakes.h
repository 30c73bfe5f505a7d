#pragma once

// A played film's ships' wakes: each film ship born gets the wake of its
// type (the ship types read from the archives when the first one is born),
// laid behind it as its poses place it and as it moves on from its last
// pose along its forward axis at its speed (a still pose holds it). Played forwards, a wake foams while
// the ship makes 3 km/h or more and fades below; when the film jumps in
// time (played backwards, or the film time moving on by more than a second
// in one frame) every wake collapses at its stern and waits for forward
// play to grow again. A held film leaves the wakes as they are. Without the
// world's ship effects, or for a type the game does not have, a ship has no
// wake.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace AI {
class SHIP_TYPES;
}

namespace SORTIE {

class FILM_SHIP_WAKES {
public:
    FILM_SHIP_WAKES();
    ~FILM_SHIP_WAKES();
    FILM_SHIP_WAKES(const FILM_SHIP_WAKES&) = delete;
    FILM_SHIP_WAKES& operator=(const FILM_SHIP_WAKES&) = delete;

    void Create(int number, int typeId, float speed);
    // A film ship with the wake file's parameters (null: none).
    void Create(int number, const std::uint8_t* wake, std::size_t bytes, float speed);
    void Destroy(int number);
    void Place(int number, const std::array<float, 3>& position, const std::array<float, 3>& forward,
               bool still, std::int32_t filmTime);
    // Where the ship is now; origin for none.
    std::array<float, 3> Position(int number) const;
    // Distance per 20 ms.
    void SetSpeed(int number, float speed);
    // Each played frame.
    void Update(std::int32_t filmTime, bool forward);
    void Clear();

    // The film ships followed (with a wake or without).
    int Count() const { return static_cast<int>(wakes_.size()); }
    // The ship's wake handle (-1: none).
    int Wake(int number) const;

private:
    struct WAKE {
        int handle = -1;
        float speed = 0.0f;
        std::array<float, 3> posed{};
        std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
        std::array<float, 3> position{};
        bool still = true;
        std::int32_t poseTime = 0;
    };
    void Move(WAKE& wake, std::int32_t filmTime) const;
    std::unique_ptr<AI::SHIP_TYPES> types_;
    std::map<int, WAKE> wakes_;
    bool started_ = false;
    std::int32_t lastTime_ = 0;
};

}  // namespace SORTIE
