#pragma once

// A played film's ships: each film ship born gets the hull model and the
// wake of its type (the ship types read from the archives when the first
// one is born), placed by its poses and moved on from its last pose along
// its forward axis at its speed (a still pose holds it), the hull at the
// pose's whole orientation, the wake laid behind it. Played forwards, a
// wake foams while the ship makes 3 km/h or more and fades below; when the
// film jumps in time (played backwards, or the film time moving on by more
// than a second in one frame) every wake collapses at its stern and waits
// for forward play to grow again. A held film leaves the wakes as they are.
// A ship's destruction read forwards starts its sinking on its hull (the
// effects' dummy at the hull's waterline, gone once the hull is under) with
// the sinking sound; going back in time ends a sinking at once, and the
// destruction read forwards again starts it anew. A ship's hull, wake and sinking go
// with it and when the film stops. Without the world's ship effects a ship
// has no wake and no sinking; a type the game does not have is followed
// with neither.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "sortie/film/film_time_step.h"

class INTERFACE_OBJECT;
namespace AI {
class SHIP_TYPES;
struct SHIPINFO;
}  // namespace AI

namespace SORTIE {

class FILM_SHIP_MODELS {
public:
    using HULL_MAKER = std::unique_ptr<INTERFACE_OBJECT> (*)(const AI::SHIPINFO& type, int number);
    // hulls: the hull models' maker (the type's model from the archives by default).
    explicit FILM_SHIP_MODELS(HULL_MAKER hulls = nullptr);
    ~FILM_SHIP_MODELS();
    FILM_SHIP_MODELS(const FILM_SHIP_MODELS&) = delete;
    FILM_SHIP_MODELS& operator=(const FILM_SHIP_MODELS&) = delete;

    // A film ship of the game's type with that network code.
    void Create(int number, int typeId, float speed);
    // A film ship of the type (null: none the game has).
    void Create(int number, const AI::SHIPINFO* type, float speed);
    void Destroy(int number);
    void Place(int number, const std::array<float, 3>& position, const std::array<float, 3>& forward,
               const std::array<float, 3>& up, bool still, std::int32_t filmTime);
    // Where the ship is now; origin for none.
    std::array<float, 3> Position(int number) const;
    // The ship's deck as a frame of the world: its origin and its across,
    // along and up axes (the hull's deck height and angle; a type without
    // a deck, or none the game has, gives the ship's own axes at its
    // position). False for no such ship.
    struct DECK_FRAME {
        std::array<float, 3> origin{};
        std::array<float, 3> across{}, along{}, up{};
        // A place and a direction in the deck's frame, in the world.
        std::array<float, 3> Point(const std::array<float, 3>& r) const;
        std::array<float, 3> Direction(const std::array<float, 3>& r) const;
    };
    bool DeckFrame(int number, DECK_FRAME& frame) const;
    // A deck on no film ship as a floating airfield of its ship type's deck
    // (the game's type with that network code) stands at its own pose: its
    // centre over the place at the deck's height above the water or ground
    // there, along its heading byte (256 x pi / 32760 radians), up the
    // world's; a type the game lacks, or one without a deck, lies at that
    // height itself.
    DECK_FRAME OwnDeckFrame(int shipType, float x, float y, int heading);
    static DECK_FRAME OwnDeckFrame(const AI::SHIPINFO* type, float x, float y, int heading);
    // Distance per 20 ms.
    void SetSpeed(int number, float speed);
    // The ship's destruction (forwards): its sinking starts, once until the
    // film goes back.
    void StartSinking(int number);
    // Each played frame.
    void Update(std::int32_t filmTime, bool forward);
    void Clear();

    // The film ships followed (with a hull and wake or without).
    int Count() const { return static_cast<int>(ships_.size()); }
    // The ship's wake handle (-1: none).
    int Wake(int number) const;
    // The ship's hull in the world; null for none.
    INTERFACE_OBJECT* Hull(int number) const;
    bool Sinking(int number) const;

private:
    // The sinking's dummies are numbered from here by the film ship's number.
    static constexpr int kSinkingSerialBase = 900;

    struct SHIP {
        int handle = -1;
        std::unique_ptr<INTERFACE_OBJECT> hull;
        float speed = 0.0f;
        std::array<float, 3> posed{};
        std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
        std::array<float, 3> up{0.0f, 0.0f, 1.0f};
        std::array<float, 3> position{};
        bool still = true;
        bool sinking = false;
        float deckHeight = 0.0f;
        float deckAngle = 0.0f;  // radians from the ship's forward axis towards its right
        std::int32_t poseTime = 0;
    };
    AI::SHIP_TYPES& Types();
    static void EndSinking(SHIP& ship);
    void Move(SHIP& ship, std::int32_t filmTime) const;
    static void ShowHull(const SHIP& ship);
    HULL_MAKER hulls_;
    std::unique_ptr<AI::SHIP_TYPES> types_;
    std::map<int, SHIP> ships_;
    FILM_TIME_STEP time_;
};

}  // namespace SORTIE
