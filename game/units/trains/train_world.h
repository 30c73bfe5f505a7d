#pragma once

// What trains ask of the world they run in: their sounds (the running engine
// and the signal), the locomotive's plume, the fires of dead cars and the
// cars' models on the railway. None installed: trains run silent and unseen.
// The program's answer is WORLD_TRAIN_WORLD (world_train_world.h).

namespace AI {

class TRAIN;
class RAILCAR;

class TRAIN_WORLD {
public:
    static constexpr int kEngineSound = 58;  // TrainEngine
    static constexpr int kSignalSound = 59;  // TrainSignal
    static constexpr int kPlumeEffect = 8;
    static constexpr int kWreckSmoke = 9, kHeavyWreckSmoke = 10;

    // Starts one of the train's sounds at its centre; false when none plays.
    // The world calls TRAIN::SoundEnded when it stops by itself.
    virtual bool StartSound(TRAIN& train, int sound) = 0;
    virtual void StopSound(TRAIN& train, int sound) = 0;
    virtual void StartPlume(RAILCAR& car) = 0;
    virtual void StopPlume(RAILCAR& car) = 0;
    // A dead car's explosion effect (of the given size) and smoke kind.
    virtual void StartWreck(RAILCAR& car, int effect, int size, int smoke) = 0;
    virtual void StopWreck(RAILCAR& car) = 0;
    // The car enters the world, moved, shows its wreck (or its own model
    // again), leaves the world.
    virtual void CarShown(RAILCAR& car) = 0;
    virtual void CarPlaced(RAILCAR& car) = 0;
    virtual void CarWrecked(RAILCAR& car, bool wreck) = 0;
    virtual void CarHidden(RAILCAR& car) = 0;
    // The train forgets the sounds it held (it goes).
    virtual void TrainGone(TRAIN& train) = 0;

protected:
    ~TRAIN_WORLD() = default;
};

void InstallTrainWorld(TRAIN_WORLD* world);
TRAIN_WORLD* CurrentTrainWorld();

}  // namespace AI
