#pragma once

// The film's floating airfields (carrier decks) as the film plays: made on
// a film ship or on their own (id, camp, position, heading), bound to a
// ship and freed, moved, and the film planes standing on their decks, each
// with its place and axes in the deck's frame (across, along, up) as the
// deck records (121 taken on, 122 released, 124 place, 125 axes) give them.
// Whoever shows the film puts those planes on their ship's deck each frame
// (a deck on no ship: where its own pose puts it, by its ship type's deck).
// An airfield destroyed forwards keeps its planes, which stand on it again
// when it is made again backwards. A deck record naming an airfield the
// film does not hold, or a plane on no deck, is skipped and noted in the
// debug log once a film.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "film/samples/film_vessel_samples.h"

namespace FILM {

class FILM_FLOAT_AF {
public:
    struct PASSENGER {
        int plane = 0;
        std::array<float, 3> spot{};
        std::array<float, 3> forward{0.0f, 1.0f, 0.0f};
        std::array<float, 3> up{0.0f, 0.0f, 1.0f};
    };
    // On a film ship (of no ship type and no pose of its own).
    FILM_FLOAT_AF(int id, int ship);
    // On its own: camp, position and heading byte (256 x pi / 32760
    // radians), and the type of the ship carrying it (-1: not known).
    FILM_FLOAT_AF(int id, int camp, float x, float y, int heading, int shipType = -1);

    int Id() const { return id_; }
    int Ship() const { return ship_; }
    int Camp() const { return camp_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    int Heading() const { return heading_; }
    int ShipType() const { return shipType_; }
    // The film ship it is on, or none (-1).
    void SetShip(int ship) { ship_ = ship; }
    void SetPose(float x, float y, int heading);
    // Nothing when the plane is already in that state.
    void AttachPlane(int plane);
    void DetachPlane(int plane);
    // Both false when the plane is not on this deck.
    bool SetPlaneSpot(int plane, const std::array<float, 3>& spot);
    bool SetPlanePose(int plane, const std::array<float, 3>& forward, const std::array<float, 3>& up);
    const PASSENGER* Passenger(int plane) const;
    const std::vector<PASSENGER>& Passengers() const { return passengers_; }

private:
    PASSENGER* Find(int plane);
    int id_;
    int ship_ = -1;
    int camp_ = 0;
    float x_ = 0.0f, y_ = 0.0f;
    int heading_ = 0;
    int shipType_ = -1;
    std::vector<PASSENGER> passengers_;
};

class FILM_FLOAT_AIRFIELDS {
public:
    FILM_FLOAT_AIRFIELDS();
    ~FILM_FLOAT_AIRFIELDS();
    // Replaces any airfield of the id (0-255). Made again backwards it takes
    // the planes it had when it was destroyed forwards.
    FILM_FLOAT_AF* Create(const FILM_FLOAT_AF& airfield, bool forward = true);
    FILM_FLOAT_AF* FindFilmFloatAirfield(int id);
    const FILM_FLOAT_AF* FindFilmFloatAirfield(int id) const;
    // Destroyed forwards it keeps its planes for the way back.
    void DestroyFilmFloatAirfield(int id, bool forward = true);
    // The airfield whose deck holds the film plane; null for none.
    const FILM_FLOAT_AF* DeckOf(int plane) const;
    // Records 121, 122, 124 and 125 of an existing film plane.
    void DeckRecord(std::span<const std::uint8_t> record, bool forward);
    // The film plane went or came: off any deck.
    void PlaneGone(int plane);
    void Clear();

private:
    std::array<std::unique_ptr<FILM_FLOAT_AF>, kFloatAirfields> airfields_;
    // Per id, the planes of each airfield destroyed forwards, the last last.
    std::array<std::vector<std::vector<FILM_FLOAT_AF::PASSENGER>>, kFloatAirfields> kept_;
    // Each plane's place and axes when it last left a deck, which it takes
    // again when played back onto it.
    std::array<FILM_FLOAT_AF::PASSENGER, 255> released_{};
    bool unknownAirfieldNoted_ = false;
    bool offDeckNoted_ = false;
};

// The deck records: 121, 122, 124 and 125.
constexpr bool IsDeckRecord(std::uint8_t opcode) {
    return opcode == 121 || opcode == 122 || opcode == 124 || opcode == 125;
}

}  // namespace FILM
