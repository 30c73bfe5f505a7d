#pragma once

// The program's world of the trains: each train's engine and signal sounds
// are sources of the game's sound on a sound owner at the train's centre
// (Doppler on), whose removal tells the train its sound ended; the plume and
// a dead car's fire start as the world's engine effects at the car. Each
// active car shows its type's model (the game text its record names) in the
// world at its place on the line, its wreck's model once it died.

#include <map>
#include <memory>

#include "units/trains/train_world.h"

namespace AI {

class WORLD_TRAIN_WORLD final : public TRAIN_WORLD {
public:
    WORLD_TRAIN_WORLD();
    ~WORLD_TRAIN_WORLD();

    bool StartSound(TRAIN& train, int sound) override;
    void StopSound(TRAIN& train, int sound) override;
    void StartPlume(RAILCAR& car) override;
    void StopPlume(RAILCAR&) override {}
    void StartWreck(RAILCAR& car, int effect, int size, int smoke) override;
    void StopWreck(RAILCAR&) override {}
    void CarShown(RAILCAR& car) override;
    void CarPlaced(RAILCAR& car) override;
    void CarWrecked(RAILCAR& car, bool wreck) override;
    void CarHidden(RAILCAR& car) override;
    void TrainGone(TRAIN& train) override;

    int SoundOwners() const { return static_cast<int>(owners_.size()); }

private:
    class OWNER;
    class CAR_MODEL;
    std::map<TRAIN*, std::unique_ptr<OWNER>> owners_;
    std::map<RAILCAR*, std::unique_ptr<CAR_MODEL>> models_;
};

}  // namespace AI
