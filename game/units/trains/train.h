#pragma once

// A train: the chain of rail cars on one railway line, its first car leading
// and the others following at fixed distances. The train owns its cars and
// the motion: one speed, a motion mode (0 stopped, 1 braking, 2 cruising,
// 3 accelerating) that its tasks set, and the 0.02 s step moving every car
// along the line. It sums its cars' cargo and capacity per kind, keeps masks
// of its dead and burning cars (at most 32 cars, one bit each), sounds its
// engine and signal and smokes while it runs. Without a locomotive it has no
// speed or acceleration of its own and stays in mode 0. The train is the
// game object its first car speaks for: a local train registers with the
// running session under its creation record when activated and sends its
// state every second; a copy takes received states checked against the
// current road map. It is a mission group (a number of its own while it
// lives) whose member is its first car.

#include <cstdint>
#include <memory>
#include <vector>

#include "units/trains/rail_car.h"
#include "units/unit_life.h"

namespace AI {

// The game's train speed factor (1 until a mission sets it).
float TrainSpeedFactor();
void SetTrainSpeedFactor(float factor);

class TRAIN final : public GAME_UNIT, public MSNGROUP {
public:
    static constexpr int kMaxCars = 32;
    static constexpr int kNetworkKind = 4;
    // Steps between two state records of a local train.
    static constexpr int kSendSteps = 50;

    // A train of the first car (at its line position).
    explicit TRAIN(std::unique_ptr<RAILCAR> first);
    ~TRAIN() override;

    // Appends a wagon (or a locomotive to a train that has one); the first
    // locomotive goes to the front and the others move back one place.
    // Refused (false, the car dropped) past 32 cars.
    bool AddCar(std::unique_ptr<RAILCAR> car);
    // Takes the car out; the cars behind it move forward one place.
    std::unique_ptr<RAILCAR> RemoveCar(RAILCAR& car);
    void SetSide(int side) override;
    // The mode actually set.
    int SetMode(int mode);
    void Move(float dt);
    // Centre and velocity from the cars.
    void Refresh();
    // One simulation step: the motion and the sounds.
    void MovingUpdate();
    // The top task acts, then the step.
    void StepTick();
    // The world tells the train its sound stopped by itself.
    void SoundEnded(int sound);

    const std::vector<std::unique_ptr<RAILCAR>>& Cars() const { return cars_; }
    RAILCAR* First() const { return cars_.empty() ? nullptr : cars_.front().get(); }
    RAILCAR* CarAt(int place) const {
        return place >= 0 && place < static_cast<int>(cars_.size()) ? cars_[place].get() : nullptr;
    }
    int CarCount() const { return static_cast<int>(cars_.size()); }
    const VAN_TYPE_RECORD* Locomotive() const { return locomotive_; }
    float MaxSpeed() const;
    float Length() const { return length_; }
    int Mode() const { return mode_; }
    int PreviousMode() const { return previousMode_; }
    bool IsActive() const { return active_; }
    // Destroy was asked for: the train's owner deletes it after the step.
    bool IsDestroyed() const { return destroyed_; }

    float speed = 0.0f;
    std::int32_t capacity[3] = {0, 0, 0};
    std::int32_t cargo[3] = {0, 0, 0};
    std::uint32_t deadMask = 0;
    std::uint32_t burningMask = 0;
    float distance = 0.0f;  // since the last signal
    VECTOR3 centre{0, 0, 0};
    VECTOR3 velocity{0, 0, 0};
    int networkNumber = -1;
    bool remote = false;
    int extrapolationSteps = 0;  // a replica steps only while above 0

    // ---- as unit ----
    const char* GetName() const override { return "TRAIN"; }
    const char* GetClassName() const override { return "TRAIN"; }
    // The train stands for its first car as a game object (a van).
    int GetObjectType() const override { return RAILCAR::kObjectType; }
    int GetSide() const override { return side_; }
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    std::uint32_t GetEnemyMask() const override;
    int GetUnitCount() const override { return CarCount(); }
    int GetAIKind() const override { return kAiKindUnit; }
    bool IsAlive() const override { return !remote && !destroyed_; }
    void Activate() override;
    void Deactivate() override;
    // Leaves the world; the owner deletes the train after the step.
    void Destroy() override;

    // ---- as mission group: the first car of a local train is its member ----
    // Number() is the network number; the group's is MSNGROUP::Number().
    using GAME_UNIT::Number;
    int FillMapRecord(MSNGROUP_MAP_RECORD& /*record*/) override { return 0; }

    // ---- network ----
    bool ApplyNetState(const std::uint8_t* state, int length) override;
    // The server's kill report by the other object (its side, and its
    // client when a player owns it): the first car's kill report with the
    // kind as the place (0 the first, n the n-th after it); nothing without
    // an attacker or for a place beyond the cars.
    void OnUnitEvent(int value, GAME_OBJECT* other, int kind) override;
    // The first car's last attacker, and a later car's for its own loss.
    bool LossAttacker(UNIT_ATTACKER& attacker) const override;
    bool PartLossAttacker(int place, UNIT_ATTACKER& attacker) const override;
    void NetStep() override;
    // A train reaches its length beyond its first car.
    float NearReach() const override { return length_; }
    // The state record to the session (kind < 0: the frame packer), only
    // while "SendAICoord" is not 0; whether it went.
    bool SendState(int kind = -1);

private:
    void StartSignal();
    void ShiftMasksBack();
    void DropMaskBit(int place);

    std::vector<std::unique_ptr<RAILCAR>> cars_;
    const VAN_TYPE_RECORD* locomotive_ = nullptr;
    int mode_ = 0;
    int previousMode_ = -1;
    int side_ = -1;
    float length_ = 0.0f;
    bool active_ = false;
    bool destroyed_ = false;
    bool engineSounding_ = false;
    bool signalSounding_ = false;
    int sendCountdown_ = 0;
};

// Whether the unit is a train (its class name "TRAIN"); null otherwise.
TRAIN* AsTrain(UNITI* unit);
// The active trains, in the order they were activated.
const std::vector<TRAIN*>& ActiveTrains();

}  // namespace AI
