/*
 * Reads a live train into the plain values a film stores. FilmTrainSample takes one train, and
 * GatherFilmTrains runs it over the active ones, pairing each sample with its train's address as
 * key.
 */
#include "sortie/film/film_trains.h"

#include <algorithm>
#include <bit>

#include "units/trains/train.h"

namespace SORTIE {

FILM::TRAIN_SAMPLE FilmTrainSample(const AI::TRAIN& train) {
    FILM::TRAIN_SAMPLE sample;
    const AI::RAILCAR* first = train.First();
    // A first car on a negative line still has its values sampled, but counts as not placed.
    sample.placed = first != nullptr && first->position.line >= 0;
    if (first == nullptr)
        return sample;
    const AI::ROADPOS& at = first->position;
    sample.track = {static_cast<std::uint32_t>(at.line), static_cast<std::uint32_t>(at.point),
                    at.backward != 0 ? 1u : 0u, std::bit_cast<std::uint32_t>(at.offset)};
    sample.locomotive = first->Record().ObjectNumber() & 0xFF;
    // The first car is stored apart as the locomotive, so a train of 5 cars gives a count of 4 and
    // cars[0] is car 1. Cars beyond the array's size are left out.
    sample.carCount = std::min(train.CarCount() - 1, static_cast<int>(sample.cars.size()));
    for (int i = 0; i < sample.carCount; ++i)
        sample.cars[i] = static_cast<std::uint8_t>(train.CarAt(i + 1)->Record().ObjectNumber() & 0xFF);
    sample.motion = train.Mode() & 7;
    sample.speed = train.speed;
    sample.damaged = train.deadMask;
    sample.secondValue = train.burningMask;
    return sample;
}

void GatherFilmTrains(std::vector<FILM::LIVE_ENTRY<FILM::TRAIN_SAMPLE>>& trains) {
    for (const AI::TRAIN* train : AI::ActiveTrains())
        trains.push_back({static_cast<const void*>(train), FilmTrainSample(*train)});
}

}  // namespace SORTIE
