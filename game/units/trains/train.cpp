/*
 * Keeps a chain of rail cars moving as one body and joins it to the tasks, the sounds, the mission
 * group and the network. StepTick drives it: the top task acts first, usually by asking SetMode
 * for a mode, then MovingUpdate calls Move to shift the cars by one common distance and Refresh to
 * derive centre and velocity. SetMode may answer with another mode than the one asked for, so
 * callers go by its result. Car places, the order of cars_ and the bits of the two masks describe
 * the same thing and have to change together. Destroy only marks the train; the owner's later
 * delete does the leaving through the destructor.
 */
#include "units/trains/train.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "units/roads/road_map.h"
#include "units/tanks/tank_unit.h"
#include "units/trains/train_records.h"
#include "units/trains/train_world.h"
#include "units/unit_speed_factor.h"

namespace AI {

namespace {

float speedFactor = 1.0f;
TRAIN_WORLD* trainWorld = nullptr;

// Seconds per step. With kSendSteps at 50, a state goes out every 50 * 0.02 = 1 second.
constexpr float kStep = 0.02f;
// Added on each step to the signal distance of a standing train whose first car is dead. From 0 it
// takes 21 steps to pass kSignalDistance (21 * 200 = 4200), so such a train signals without
// moving.
constexpr float kStandingSignalDistance = 200.0f;
constexpr float kSignalDistance = 4000.0f;

// Places outside 0 to 31 give no bit, since shifting a 32-bit value by a negative count or by 32
// and more is undefined.
std::uint32_t BitOf(int place) {
    return place >= 0 && place < 32 ? 1u << place : 0u;
}

std::vector<TRAIN*>& ActiveTrainList() {
    static std::vector<TRAIN*> trains;
    return trains;
}

}  // namespace

float TrainSpeedFactor() {
    return speedFactor;
}

void SetTrainSpeedFactor(float factor) {
    speedFactor = UnitSpeedFactor(factor);
}

void InstallTrainWorld(TRAIN_WORLD* world) {
    trainWorld = world;
}

TRAIN_WORLD* CurrentTrainWorld() {
    return trainWorld;
}

// Compares the text of the class name, not its address. The static_cast rests on that name alone,
// so no other class may answer "TRAIN".
TRAIN* AsTrain(UNITI* unit) {
    if (unit == nullptr)
        return nullptr;
    const char* name = unit->GetClassName();
    return name != nullptr && std::string_view(name) == "TRAIN" ? static_cast<TRAIN*>(unit) : nullptr;
}

namespace {
constexpr int kTrainObjectFlags = 64;
}  // namespace

// A null first car leaves the train empty, which is why the methods below check for a train
// without cars.
TRAIN::TRAIN(std::unique_ptr<RAILCAR> first) : GAME_UNIT("", kTrainObjectFlags, kNetworkKind) {
    AddCar(std::move(first));
}

TRAIN::~TRAIN() {
    // Its tasks end with it (a train that removed itself still holds them).
    while (TopTask()->Kind() != kTaskKindNone) PopTask();
    // Comes before the cars go: it still needs them to be deactivated and to tell the reason for
    // leaving. It also clears active_, so that removing the last car doesn't call Destroy.
    Deactivate();
    while (!cars_.empty()) RemoveCar(*cars_.front());
}

bool TRAIN::AddCar(std::unique_ptr<RAILCAR> car) {
    if (car == nullptr || CarCount() >= kMaxCars)
        return false;
    // The reference stays valid after the pointer is moved into cars_, because only the ownership
    // moves and not the car.
    RAILCAR& c = *car;
    length_ += c.CarLength();
    c.leader = false;
    const VAN_TYPE_RECORD& record = c.Record();
    if (!record.IsLocomotive() || locomotive_ != nullptr) {
        if (!cars_.empty()) {
            const RAILCAR& last = *cars_.back();
            c.position = last.position;
            // Offsets grow towards the front, so a car behind gets a smaller one, with a gap of 1
            // between the two cars. With the last car at 100, its rear length 6 and the new front
            // length 5, the new car stands at 100 - 12 = 88.
            c.position.offset =
                last.position.offset - (last.Record().RearLength() + record.FrontLength() + 1.0f);
            c.side = side_;
        }
        c.place = CarCount();
        cars_.push_back(std::move(car));
        if (c.place == 0)
            c.leader = true;
    } else {
        locomotive_ = &record;
        if (!cars_.empty()) {
            const RAILCAR& first = *cars_.front();
            c.position = first.position;
            c.position.offset =
                first.position.offset + (first.Record().FrontLength() + record.RearLength() + 1.0f);
            if (first.leader)
                cars_.front()->leader = false;
        }
        // Places and mask bits move back together, or the dead and burning bits would point at the
        // wrong cars.
        for (auto& other : cars_) ++other->place;
        ShiftMasksBack();
        c.leader = true;
        c.place = 0;
        cars_.insert(cars_.begin(), std::move(car));
        // Follows the insertion so that the locomotive itself gets the side along with the wagons
        // already there.
        SetSide(record.Side());
    }
    c.train_ = this;
    // Indexes arrays of three, so it has to be 0, 1 or 2.
    const int kind = record.CargoKind();
    cargo[kind] += c.cargo;
    // A dead car brings its cargo into the sum but no capacity, matching what RemoveCar takes out
    // again.
    if (c.IsAlive())
        capacity[kind] += record.Capacity();
    c.PlaceOnRail();
    // Needs the new car already in cars_, as the centre is taken from the two end cars.
    Refresh();
    if (active_ && !c.IsActive())
        c.Activate();
    return true;
}

// Hands the car over to the caller; dropping the result deletes it. A car of another train gives
// null and changes nothing.
std::unique_ptr<RAILCAR> TRAIN::RemoveCar(RAILCAR& car) {
    auto it = std::find_if(cars_.begin(), cars_.end(), [&](const auto& c) { return c.get() == &car; });
    if (it == cars_.end())
        return nullptr;
    std::unique_ptr<RAILCAR> out = std::move(*it);
    cars_.erase(it);
    // Uses the car's old place, so it has to run before place is set to -1 below.
    DropMaskBit(out->place);
    for (auto& other : cars_)
        if (other->place > out->place)
            --other->place;
    length_ -= out->CarLength();
    const int kind = out->Record().CargoKind();
    cargo[kind] -= out->cargo;
    // A dead car's capacity left the train when it died.
    if (out->IsAlive())
        capacity[kind] -= out->Record().Capacity();
    out->place = -1;
    out->train_ = nullptr;
    out->leader = false;
    if (!cars_.empty()) {
        Refresh();
        cars_.front()->leader = true;
    } else if (active_) {
        // An active train that lost its last car asks for its own removal.
        Destroy();
    }
    return out;
}

// Frees bit 0 for the new front car: 101 in binary becomes 1010.
void TRAIN::ShiftMasksBack() {
    deadMask <<= 1;
    burningMask <<= 1;
}

// Closes the gap a removed car leaves. For mask 1011 in binary and place 1, the bit below stays
// (1), the bits above move down by one (100), and the result is 101.
void TRAIN::DropMaskBit(int place) {
    if (place < 0 || place >= 32)
        return;
    const std::uint32_t below = BitOf(place) - 1u;
    const auto drop = [&](std::uint32_t mask) {
        // Place 31 has no bits above it, and the shift by 32 it would need is undefined.
        const std::uint32_t above = place == 31 ? 0u : (mask >> (place + 1)) << place;
        return (mask & below) | above;
    };
    deadMask = drop(deadMask);
    burningMask = drop(burningMask);
}

void TRAIN::SetSide(int side) {
    for (auto& car : cars_) car->side = side;
    side_ = side;
    GAME_UNIT::SetSide(side);
}

float TRAIN::MaxSpeed() const {
    return locomotive_ != nullptr ? speedFactor * locomotive_->MaxSpeed() : 0.0f;
}

void TRAIN::StartSignal() {
    // Reset even when no sound can start, so the next attempt comes only after the full distance
    // again.
    distance = 0.0f;
    if (active_ && !signalSounding_ && trainWorld != nullptr)
        signalSounding_ = trainWorld->StartSound(*this, TRAIN_WORLD::kSignalSound);
}

// Clearing the engine flag lets MovingUpdate start the sound again on its next step while the
// train runs. Any other sound counts as the signal, and the distance to the next one runs from its
// end.
void TRAIN::SoundEnded(int sound) {
    if (sound == TRAIN_WORLD::kEngineSound) {
        engineSounding_ = false;
    } else {
        signalSounding_ = false;
        distance = 0.0f;
    }
}

// Fits the request to the current speed. A stop asked for at speed 10 becomes 1 (braking), and
// Move asks for 0 again once the speed runs out; cruising asked for at a standstill becomes 3,
// with a signal.
int TRAIN::SetMode(int m) {
    if (m == mode_)
        return m;
    // Without a locomotive nothing drives the train: it stands.
    if (locomotive_ == nullptr) {
        speed = 0.0f;
        if (mode_ != 0)
            previousMode_ = mode_, mode_ = 0;
        return 0;
    }
    RAILCAR* first = First();
    // With a dead first car whatever mode is asked for turns into braking, and into 0 once the
    // train stands.
    if (first != nullptr && first->hitPoints < 1)
        m = 1;
    switch (m) {
        case 1:
            if (speed <= 0.0f) {
                speed = 0.0f;
                // A train already standing gives no signal here, so the repeated calls from
                // MovingUpdate stay silent.
                if (mode_ != 0)
                    StartSignal();
                m = 0;
            }
            break;
        case 2:
            if (speed <= 0.0f) {
                speed = 0.0f;
                StartSignal();
                m = 3;
            }
            break;
        case 3:
            if (speed >= MaxSpeed()) {
                speed = MaxSpeed();
                m = 2;
            }
            break;
        // Takes 0 and any unknown mode as a wish to stop.
        default:
            if (speed > 0.0f) {
                m = 1;
            } else {
                speed = 0.0f;
                StartSignal();
                m = 0;
            }
            break;
    }
    if (m != mode_ && first != nullptr && trainWorld != nullptr) {
        // The plume of a dead first car is left on when the train stops.
        if (m == 0 && first->hitPoints > 0)
            trainWorld->StopPlume(*first);
        else if (mode_ == 0 && m != 0)
            trainWorld->StartPlume(*first);
    }
    // Also runs when the request ended in the mode already set: a standing train asked to brake
    // then has 0 in both fields.
    previousMode_ = mode_;
    mode_ = m;
    return m;
}

void TRAIN::Move(float dt) {
    if (locomotive_ == nullptr)
        return;
    const float a = locomotive_->Acceleration();
    float next = speed;
    switch (mode_) {
        case 0:
            if (engineSounding_ && trainWorld != nullptr)
                trainWorld->StopSound(*this, TRAIN_WORLD::kEngineSound);
            // A standing train moves nothing, so the car positions and the distance stay as they
            // are.
            engineSounding_ = false;
            return;
        case 1:
            next = speed - dt * a;
            break;
        case 3:
            next = speed + dt * a;
            break;
        default:
            break;
    }
    const float s = next + speed;
    // Mean of the old and new speed times the time. From speed 10 with acceleration 1 and dt 0.02,
    // next is 10.02 and d is 20.02 * 0.02 * 0.5 = 0.2002.
    float d = s * dt * 0.5f;
    const float vmax = MaxSpeed();
    const float inverse = locomotive_->InverseAcceleration();
    if (next < 0.0f) {
        d -= (dt - inverse * speed) * s * 0.5f;
        // Zeroed before SetMode(0), which would answer a speed above 0 with braking instead of a
        // stop.
        speed = 0.0f;
        SetMode(0);
    } else if (next >= vmax) {
        d -= (s * 0.5f - vmax) * (speed - vmax) * inverse;
        SetMode(2);
        speed = vmax;
    } else {
        speed = next;
    }
    // The same d for each car keeps the gaps set by AddCar.
    for (auto& car : cars_) {
        car->position.offset += d;
        car->PlaceOnRail();
    }
    distance += std::fabs(d);
}

// The centre is the midpoint between the first and last car, not a mean over all cars. Velocity
// follows the first car's direction, even where the train lies in a curve.
void TRAIN::Refresh() {
    if (cars_.empty())
        return;
    const VECTOR3& a = cars_.front()->at;
    const VECTOR3& b = cars_.back()->at;
    centre = VECTOR3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
    const VECTOR3& f = cars_.front()->forward;
    velocity = VECTOR3{f.x * speed, f.y * speed, f.z * speed};
}

void TRAIN::MovingUpdate() {
    if (remote) {
        // A copy runs on only for the steps it has been granted, then holds still until
        // extrapolationSteps is raised again.
        if (extrapolationSteps <= 0)
            return;
        --extrapolationSteps;
    }
    RAILCAR* first = First();
    // Asks for braking on each step, so a task can't keep a train with a dead first car running.
    if (first != nullptr && first->hitPoints <= 0 && SetMode(1) == 0)
        distance += kStandingSignalDistance;
    Move(kStep);
    Refresh();
    if (active_ && mode_ != 0 && !engineSounding_ && trainWorld != nullptr)
        engineSounding_ = trainWorld->StartSound(*this, TRAIN_WORLD::kEngineSound);
    if (distance > kSignalDistance)
        StartSignal();
    // Activate leaves the countdown at 0, so the first state goes out on the next step and then on
    // every 50th. It starts over even when SendState sends nothing.
    if (!remote && IsNetRegistered() && --sendCountdown_ <= 0) {
        SendState();
        sendCountdown_ = kSendSteps;
    }
}

void TRAIN::StepTick() {
    if (destroyed_)
        return;
    TASKI* top = TopTask();
    if (top != nullptr && top != &IdleTask())
        top->Factory().UpdateTask(top, this);
    // Checked again because the task may just have destroyed the train.
    if (!destroyed_)
        MovingUpdate();
}

VECTOR3 TRAIN::GetPosition() const {
    return cars_.empty() ? VECTOR3{0, 0, 0} : cars_.front()->at;
}

VECTOR3 TRAIN::GetDirection() const {
    // An empty train still gives a direction of length 1.
    return cars_.empty() ? VECTOR3{0, 1, 0} : cars_.front()->forward;
}

std::uint32_t TRAIN::GetEnemyMask() const {
    return cars_.empty() ? 0u : cars_.front()->GetEnemyMask();
}

void TRAIN::Activate() {
    // destroyed_ is never reset, so a destroyed train can't come back.
    if (active_ || destroyed_)
        return;
    active_ = true;
    ActiveTrainList().push_back(this);
    distance = 0.0f;
    for (auto& car : cars_) car->Activate();
    EnterGame();
    if (!remote && !cars_.empty())
        MSNGROUP::MoveMember(*cars_.front(), *this);
    // Only a local train registers; a copy already stands for a train registered elsewhere.
    if (!remote && !IsNetRegistered() && !cars_.empty()) {
        const auto record = WriteTrainCreation(*this);
        RegisterNetwork(kNetworkKind, record.data());
        sendCountdown_ = 0;
    }
}

bool TRAIN::ApplyNetState(const std::uint8_t* state, int length) {
    const ROADMAP* map = CurrentRoadMap();
    TRAIN_STATE received;
    // The length is tested before the cast, which would turn a negative one into a huge size. The
    // state is read into a local first, so a refused record leaves the train unchanged.
    if (!remote || map == nullptr || length < 0 ||
        !ReadTrainState(state, static_cast<std::size_t>(length), *map, &received))
        return false;
    ApplyTrainState(*this, received);
    return true;
}

// Motion alone: unlike MovingUpdate it uses up no extrapolationSteps, starts no engine sound and
// sends nothing.
void TRAIN::NetStep() {
    Move(kStep);
    Refresh();
}

bool TRAIN::SendState(int kind) {
    if (remote || !IsNetRegistered() || cars_.empty() || SendAICoordSetting() == 0)
        return false;
    const auto state = WriteTrainState(*this);
    SendNetState(kind, state.data());
    return true;
}

void TRAIN::Deactivate() {
    if (!active_)
        return;
    NotifyGunTargetRemoved();
    if (trainWorld != nullptr) {
        // Reads the sound flags, so they may be cleared only after this block.
        if (engineSounding_)
            trainWorld->StopSound(*this, TRAIN_WORLD::kEngineSound);
        if (signalSounding_)
            trainWorld->StopSound(*this, TRAIN_WORLD::kSignalSound);
        trainWorld->TrainGone(*this);
    }
    engineSounding_ = signalSounding_ = false;
    PushTaskOfKind(0, nullptr);
    active_ = false;
    std::erase(ActiveTrainList(), this);
    for (auto& car : cars_) car->Deactivate();
    const RAILCAR* first = First();
    // An empty train counts as destroyed, like one whose first car has no hit points left.
    LeaveGame(first != nullptr && first->hitPoints > 0 ? kReasonRemoved : kReasonDestroyed);
}

void TRAIN::OnUnitEvent(int value, GAME_OBJECT* other, int kind) {
    RAILCAR* first = First();
    if (other == nullptr || first == nullptr)
        return;
    const bool player = other->Owner() != nullptr;
    // Without an owning player the client number is -1.
    const UNIT_ATTACKER attacker{other->Side(), player ? other->Client() : -1, player};
    first->OnKillReport(static_cast<float>(value), &attacker, kind);
}

bool TRAIN::LossAttacker(UNIT_ATTACKER& attacker) const {
    return PartLossAttacker(0, attacker);
}

// False, with attacker untouched, when there is no car at the place or its attacker isn't known.
bool TRAIN::PartLossAttacker(int place, UNIT_ATTACKER& attacker) const {
    const RAILCAR* car = CarAt(place);
    if (car == nullptr || !car->LastAttacker().known)
        return false;
    const UNIT_LAST_ATTACKER& last = car->LastAttacker();
    attacker = UNIT_ATTACKER{last.side, last.playerNumber, last.playerNumber >= 0};
    return true;
}

// Only sets the flag, because the call can come from the train's own task or from RemoveCar, which
// go on using the object afterwards.
void TRAIN::Destroy() {
    destroyed_ = true;
}

// This is the live list: activating or deactivating a train inside a loop over it invalidates the
// loop's iterators.
const std::vector<TRAIN*>& ActiveTrains() {
    return ActiveTrainList();
}

}  // namespace AI
