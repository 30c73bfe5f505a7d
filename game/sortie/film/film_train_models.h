#pragma once

// A played film's trains in its world: each film train born is made as the
// network makes another machine's train (the van types read from the
// archives at the first one born): its locomotive leading on the railway
// place its birth gives, its cars by their runs behind it. Each track
// record places its first car again; between them it runs on at its speed
// along the line, its cars laid behind it, every car drawn by the trains'
// world as a train copy's are (the program's trains' world put in place
// while the film plays, when none is), the film's damaged cars wrecked. A train
// goes with its death and when the film stops. Without a road map, or for
// a locomotive type the game does not have, a film train is not made.

#include <cstdint>
#include <map>
#include <memory>

#include "film/reader/film_replay.h"
#include "units/roads/road_map.h"

namespace AI {
class TRAIN;
class VAN_TYPES;
class WORLD_TRAIN_WORLD;
}  // namespace AI

namespace SORTIE {

class FILM_TRAIN_MODELS {
public:
    FILM_TRAIN_MODELS();
    ~FILM_TRAIN_MODELS();
    FILM_TRAIN_MODELS(const FILM_TRAIN_MODELS&) = delete;
    FILM_TRAIN_MODELS& operator=(const FILM_TRAIN_MODELS&) = delete;

    void Create(const FILM_REPLAY::TRAIN_BIRTH& birth, std::int32_t filmTime);
    void Destroy(int number);
    void SetTrack(int number, const FILM_REPLAY::TRAIN_TRACK& track);
    void SetCarDamaged(int number, int car, bool damaged);
    // Each played frame: every train run on to the film time.
    void Update(std::int32_t filmTime);
    void Clear();

    int Count() const { return static_cast<int>(trains_.size()); }
    // The film train; null for none.
    const AI::TRAIN* Train(int number) const;

private:
    struct TRAIN_ENTRY;
    std::unique_ptr<AI::WORLD_TRAIN_WORLD> world_;
    std::unique_ptr<AI::VAN_TYPES> types_;
    std::map<int, std::unique_ptr<TRAIN_ENTRY>> trains_;
};

}  // namespace SORTIE
