#include "sortie/film/film_ship_wakes.h"

#include "units/ships/ship_effects.h"
#include "units/ships/ship_types.h"

namespace SORTIE {

namespace {

// Film speeds are metres per 20 ms step.
constexpr float kKmhPerFilmSpeed = 3.6f / 0.02f;
constexpr float kFoamingKmh = 3.0f;
constexpr std::int32_t kJumpMs = 1000;
constexpr float kStepMs = 20.0f;

VECTOR3 WakeVector(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[1], v[2]};
}

}  // namespace

FILM_SHIP_WAKES::FILM_SHIP_WAKES() = default;

FILM_SHIP_WAKES::~FILM_SHIP_WAKES() {
    Clear();
}

void FILM_SHIP_WAKES::Create(int number, int typeId, float speed) {
    const AI::SHIPINFO* type = nullptr;
    if (AI::ShipEffects() != nullptr) {
        if (types_ == nullptr) {
            types_ = std::make_unique<AI::SHIP_TYPES>();
            types_->Load();
        }
        type = types_->FindByNetCode(typeId);
    }
    if (type != nullptr)
        Create(number, type->wake, type->wakeBytes, speed);
    else
        Create(number, nullptr, 0, speed);
}

void FILM_SHIP_WAKES::Create(int number, const std::uint8_t* wake, std::size_t bytes, float speed) {
    Destroy(number);
    WAKE& made = wakes_[number];
    made.speed = speed;
    AI::SHIP_EFFECTS* effects = AI::ShipEffects();
    if (effects != nullptr && wake != nullptr)
        made.handle = effects->MakeWake(wake, bytes, WakeVector(made.position), WakeVector(made.forward));
}

void FILM_SHIP_WAKES::Destroy(int number) {
    const auto found = wakes_.find(number);
    if (found == wakes_.end())
        return;
    if (AI::SHIP_EFFECTS* effects = AI::ShipEffects(); effects != nullptr && found->second.handle >= 0) {
        effects->FadeWake(found->second.handle);
        effects->ReleaseWake(found->second.handle);
    }
    wakes_.erase(found);
}

void FILM_SHIP_WAKES::Place(int number, const std::array<float, 3>& position,
                            const std::array<float, 3>& forward, bool still, std::int32_t filmTime) {
    const auto found = wakes_.find(number);
    if (found == wakes_.end())
        return;
    WAKE& wake = found->second;
    wake.posed = wake.position = position;
    wake.forward = forward;
    wake.still = still;
    wake.poseTime = filmTime;
    if (AI::SHIP_EFFECTS* effects = AI::ShipEffects(); effects != nullptr && wake.handle >= 0)
        effects->PlaceWake(wake.handle, WakeVector(position), WakeVector(forward));
}

std::array<float, 3> FILM_SHIP_WAKES::Position(int number) const {
    const auto found = wakes_.find(number);
    return found != wakes_.end() ? found->second.position : std::array<float, 3>{};
}

void FILM_SHIP_WAKES::Move(WAKE& wake, std::int32_t filmTime) const {
    const float steps = wake.still ? 0.0f : static_cast<float>(filmTime - wake.poseTime) / kStepMs;
    for (int i = 0; i < 3; ++i) wake.position[i] = wake.posed[i] + wake.forward[i] * wake.speed * steps;
}

void FILM_SHIP_WAKES::SetSpeed(int number, float speed) {
    if (const auto found = wakes_.find(number); found != wakes_.end())
        found->second.speed = speed;
}

void FILM_SHIP_WAKES::Update(std::int32_t filmTime, bool forward) {
    const bool held = started_ && filmTime == lastTime_;
    const bool jumped = started_ && (!forward || filmTime < lastTime_ || filmTime - lastTime_ > kJumpMs);
    started_ = true;
    lastTime_ = filmTime;
    if (held)
        return;
    AI::SHIP_EFFECTS* effects = AI::ShipEffects();
    for (auto& [number, wake] : wakes_) {
        Move(wake, filmTime);
        if (effects == nullptr || wake.handle < 0)
            continue;
        effects->PlaceWake(wake.handle, WakeVector(wake.position), WakeVector(wake.forward));
        if (jumped)
            effects->ResetWake(wake.handle);
        else if (wake.speed * kKmhPerFilmSpeed < kFoamingKmh)
            effects->FadeWake(wake.handle);
        else
            effects->RestartWake(wake.handle);
    }
}

void FILM_SHIP_WAKES::Clear() {
    while (!wakes_.empty()) Destroy(wakes_.begin()->first);
    started_ = false;
}

int FILM_SHIP_WAKES::Wake(int number) const {
    const auto found = wakes_.find(number);
    return found != wakes_.end() ? found->second.handle : -1;
}

}  // namespace SORTIE
