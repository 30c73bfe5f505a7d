/*
 * Turns film train records into live trains and places them afresh for each film time. A birth
 * builds the train; track and damage records only change the stored entry, and Update then
 * composes a full train state from it and applies it. Types and the trains' world are made on
 * demand by the first birth that needs them and are kept until Clear.
 */
#include "sortie/film/film_train_models.h"

#include <bit>
#include <cmath>

#include "units/trains/train.h"
#include "units/trains/train_records.h"
#include "units/trains/van_types.h"
#include "units/trains/world_train_world.h"

namespace SORTIE {

struct FILM_TRAIN_MODELS::TRAIN_ENTRY {
    std::unique_ptr<AI::TRAIN> train;
    AI::ROADPOS posed;  // the first car at the pose's film time
    float speed = 0.0f;
    int mode = 0;
    std::int32_t poseTime = 0;
    std::uint32_t dead = 0;
};

FILM_TRAIN_MODELS::FILM_TRAIN_MODELS() = default;

FILM_TRAIN_MODELS::~FILM_TRAIN_MODELS() {
    Clear();
}

void FILM_TRAIN_MODELS::Create(const FILM_REPLAY::TRAIN_BIRTH& birth, std::int32_t filmTime) {
    // A birth under a number in use replaces that train, and the old one is gone even if the new
    // one cannot be made.
    Destroy(birth.number);
    // The cars are drawn by the trains' world, the program's own while no
    // mission has put one in place.
    if (AI::CurrentTrainWorld() == nullptr) {
        world_ = std::make_unique<AI::WORLD_TRAIN_WORLD>();
        AI::InstallTrainWorld(world_.get());
    }
    if (types_ == nullptr) {
        types_ = std::make_unique<AI::VAN_TYPES>();
        types_->Load();
    }
    AI::TRAIN_CREATION record;
    record.firstObject = birth.locomotive;
    // The four track words are line, point, backward flag and the offset's raw float bits, in the
    // order FilmTrainSample writes them; 0x42C80000 in the last word is an offset of 100.0.
    record.position.line = static_cast<std::int32_t>(birth.track[0]);
    record.position.point = static_cast<std::int32_t>(birth.track[1]);
    record.position.backward = birth.track[2] != 0 ? 1 : 0;
    record.position.offset = std::bit_cast<float>(birth.track[3]);
    for (const FILM::TRAIN_RUN& run : birth.runs)
        if (run.count > 0)
            record.entries.emplace_back(run.type, run.count);
    if (!std::isfinite(record.position.offset))
        return;
    std::unique_ptr<AI::TRAIN> train = types_->CreateNetworkTrain(record, -1);
    if (train == nullptr)
        return;
    auto entry = std::make_unique<TRAIN_ENTRY>();
    entry->train = std::move(train);
    entry->posed = record.position;
    entry->poseTime = filmTime;
    trains_[birth.number] = std::move(entry);
    Update(filmTime);
}

void FILM_TRAIN_MODELS::Destroy(int number) {
    trains_.erase(number);
}

// The line stays the one given at birth, as a track record carries none. A record with a
// non-finite offset or speed is dropped whole, so the last good pose keeps running.
void FILM_TRAIN_MODELS::SetTrack(int number, const FILM_REPLAY::TRAIN_TRACK& track) {
    const auto found = trains_.find(number);
    const float offset = std::bit_cast<float>(track.distance);
    if (found == trains_.end() || !std::isfinite(offset) || !std::isfinite(track.speed))
        return;
    TRAIN_ENTRY& entry = *found->second;
    entry.posed.point = track.segment;
    entry.posed.backward = track.direction ? 1 : 0;
    entry.posed.offset = offset;
    entry.speed = track.speed;
    entry.mode = track.motion;
    entry.poseTime = track.filmTime;
}

void FILM_TRAIN_MODELS::SetCarDamaged(int number, int car, bool damaged) {
    const auto found = trains_.find(number);
    if (found == trains_.end() || car < 0 || car >= 32)
        return;
    std::uint32_t& dead = found->second->dead;
    // One bit a car, hence the limit of 32: damaging car 3 sets bit value 8, and mending it clears
    // only that bit. The train shows it at the next Update.
    dead = damaged ? dead | (1u << car) : dead & ~(1u << car);
}

void FILM_TRAIN_MODELS::Update(std::int32_t filmTime) {
    const AI::ROADMAP* map = AI::CurrentRoadMap();
    for (auto& [number, entry] : trains_) {
        AI::TRAIN_STATE state;
        state.side = entry->train->GetSide() >= 0 ? entry->train->GetSide() : 0;
        state.mode = entry->mode;
        state.speed = entry->speed;
        state.deadMask = entry->dead;
        // Counted from the recorded pose, not from the last frame, so no error builds up and the
        // film time may also go back: at speed 20, 500 ms after the pose adds 10 to the offset.
        state.position = entry->posed;
        // Train speeds are per second of film time.
        state.position.offset += entry->speed * static_cast<float>(filmTime - entry->poseTime) / 1000.0f;
        // Without a map, or with a line the map does not have, the train is left as it was.
        if (map == nullptr || state.position.line < 0 ||
            state.position.line >= static_cast<int>(map->Lines().size()))
            continue;
        AI::ApplyTrainState(*entry->train, state);
    }
}

void FILM_TRAIN_MODELS::Clear() {
    trains_.clear();
    types_.reset();
    // Taken out only if it is still the one in place, so a world installed by others stays; this
    // must come before the reset, or the global pointer would dangle.
    if (world_ != nullptr && AI::CurrentTrainWorld() == world_.get())
        AI::InstallTrainWorld(nullptr);
    world_.reset();
}

const AI::TRAIN* FILM_TRAIN_MODELS::Train(int number) const {
    const auto found = trains_.find(number);
    return found != trains_.end() ? found->second->train.get() : nullptr;
}

}  // namespace SORTIE
