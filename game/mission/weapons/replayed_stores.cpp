/*
 * Replays stores as closed formulas of film time, so a jump of any size, forwards or backwards,
 * needs no stepping in between. Each store holds the path it was born on and the path it follows
 * now; Accelerate starts a new current path, Hold freezes the store and Release goes back to the
 * birth path. The list keeps stores and models in step by kind and number, and MoveTo moves the
 * stores before it places their models.
 */
#include "mission/weapons/replayed_stores.h"

#include <algorithm>

namespace {

REPLAYED_STORES* gPlayingStores = nullptr;

constexpr float kStoreStepSeconds = 0.02f;
constexpr float kStoreStepMs = 20.0f;

VECTOR3 StoreAdvanced(const VECTOR3& a, const VECTOR3& b, float s) {
    return VECTOR3{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

}  // namespace

REPLAYED_STORE::REPLAYED_STORE(WEAPON_FILM_KIND kind, int number, const VECTOR3& position,
                               const VECTOR3& velocity, const VECTOR3& accelerationPerStep,
                               std::int32_t filmTime)
    : kind_(kind),
      number_(number),
      born_{position, velocity, accelerationPerStep, filmTime},
      path_(born_),
      position_(position),
      velocity_(velocity) {}

// n steps on: v = v0 + a n, x = x0 + (v0 n + a n^2 / 2) x 0.02 s.
void REPLAYED_STORE::Follow(const PATH& path, std::int32_t filmTime, VECTOR3& position, VECTOR3& velocity) {
    // Negative before the path's own time, which runs the same formula backwards. With gravity's
    // -0.1962 per step, 100 ms is 5 steps: the velocity changes by -0.981 and the acceleration's
    // share of the height is 0.5 x 25 x 0.02 x -0.1962, about -0.049.
    const float steps = static_cast<float>(filmTime - path.time) / kStoreStepMs;
    velocity = StoreAdvanced(path.velocity, path.acceleration, steps);
    position = StoreAdvanced(StoreAdvanced(path.start, path.velocity, steps * kStoreStepSeconds),
                             path.acceleration, 0.5f * steps * steps * kStoreStepSeconds);
}

void REPLAYED_STORE::MoveTo(std::int32_t filmTime) {
    if (!held_)
        Follow(path_, filmTime, position_, velocity_);
}

void REPLAYED_STORE::Accelerate(const VECTOR3& accelerationPerStep, std::int32_t filmTime) {
    VECTOR3 position, velocity;
    // The new path starts at the place and velocity the old one has at this time, so the store
    // does not jump. The shown position changes only with the next MoveTo.
    Follow(path_, filmTime, position, velocity);
    path_ = PATH{position, velocity, accelerationPerStep, filmTime};
}

void REPLAYED_STORE::Hold(const VECTOR3& position, std::int32_t /*filmTime*/) {
    // The path is left as it was; MoveTo skips a held store, so no film time moves it until
    // Release.
    held_ = true;
    position_ = position;
    velocity_ = VECTOR3{0.0f, 0.0f, 0.0f};
}

void REPLAYED_STORE::Release() {
    held_ = false;
    // Changes made by Accelerate are dropped as well. The held position and zero velocity stay
    // until the next MoveTo.
    path_ = born_;
}

REPLAYED_STORES::~REPLAYED_STORES() {
    // Another list may have been set as the playing one since, and that one must stay.
    if (gPlayingStores == this)
        gPlayingStores = nullptr;
}

void REPLAYED_STORES::Add(const REPLAYED_STORE& store, const char* modelName) {
    Remove(store.Kind(), store.Number());
    stores_.push_back(store);
    if (modelName != nullptr && models_.Show(store.Kind(), store.Number(), modelName))
        models_.Place(stores_);
}

void REPLAYED_STORES::Remove(WEAPON_FILM_KIND kind, int number) {
    std::erase_if(stores_, [&](const REPLAYED_STORE& s) { return s.Kind() == kind && s.Number() == number; });
    models_.Remove(kind, number);
}

void REPLAYED_STORES::Clear() {
    stores_.clear();
    models_.Clear();
}

REPLAYED_STORE* REPLAYED_STORES::Find(WEAPON_FILM_KIND kind, int number) {
    // The pointer goes into the vector, so it holds only until the next Add, Remove or Clear.
    for (REPLAYED_STORE& store : stores_)
        if (store.Kind() == kind && store.Number() == number)
            return &store;
    return nullptr;
}

void REPLAYED_STORES::MoveTo(std::int32_t filmTime) {
    for (REPLAYED_STORE& store : stores_) store.MoveTo(filmTime);
    models_.Place(stores_);
}

int REPLAYED_STORES::Count(WEAPON_FILM_KIND kind) const {
    return static_cast<int>(std::count_if(stores_.begin(), stores_.end(),
                                          [kind](const REPLAYED_STORE& s) { return s.Kind() == kind; }));
}

REPLAYED_STORES* REPLAYED_STORES::Playing() {
    return gPlayingStores;
}

void REPLAYED_STORES::SetPlaying(REPLAYED_STORES* stores) {
    gPlayingStores = stores;
}
