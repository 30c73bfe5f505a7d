#pragma once

// A played film's rockets, bombs, drop tanks and torpedoes, in place of the
// mission's live ones: each is given where it was, its velocity (metres per
// second) and its change of velocity per 20 ms step at a film time, and
// every played frame moves it to the frame's film time, forwards or
// backwards. Bombs, drop tanks and falling torpedoes fall under gravity; a
// rocket accelerates by its recorded thrust until its burn-out leaves it
// gravity alone; a torpedo's run places it in the water, where it stays.
// The film playing shows its list (Playing), which the state probe reads;
// the stores' models go with them.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"
#include "mission/weapons/replayed_store_models.h"
#include "mission/weapons/weapon_film.h"

class REPLAYED_STORE {
public:
    // Metres per second gained each step of gravity alone.
    static constexpr float kGravityPerStep = 0.1962f;

    REPLAYED_STORE(WEAPON_FILM_KIND kind, int number, const VECTOR3& position, const VECTOR3& velocity,
                   const VECTOR3& accelerationPerStep, std::int32_t filmTime);
    // Where it is at the film time.
    void MoveTo(std::int32_t filmTime);
    // From the film time on it changes velocity by this each step (a
    // rocket's burn-out, or its thrust given back backwards).
    void Accelerate(const VECTOR3& accelerationPerStep, std::int32_t filmTime);
    // Held at the position from the film time on (a torpedo running), or
    // back on the path it was born on.
    void Hold(const VECTOR3& position, std::int32_t filmTime);
    void Release();

    WEAPON_FILM_KIND Kind() const { return kind_; }
    int Number() const { return number_; }
    bool Held() const { return held_; }
    const VECTOR3& WorldPosition() const { return position_; }
    const VECTOR3& WorldVelocity() const { return velocity_; }

private:
    struct PATH {
        VECTOR3 start, velocity, acceleration;
        std::int32_t time;
    };
    // The path's place and velocity at the film time.
    static void Follow(const PATH& path, std::int32_t filmTime, VECTOR3& position, VECTOR3& velocity);

    WEAPON_FILM_KIND kind_;
    int number_;
    PATH born_, path_;
    bool held_ = false;
    VECTOR3 position_, velocity_;
};

class REPLAYED_STORES {
public:
    REPLAYED_STORES() = default;
    ~REPLAYED_STORES();
    REPLAYED_STORES(const REPLAYED_STORES&) = delete;
    REPLAYED_STORES& operator=(const REPLAYED_STORES&) = delete;

    // A store of the kind and number replaces one the list holds; with a
    // model name its model shows where it goes.
    void Add(const REPLAYED_STORE& store, const char* modelName = nullptr);
    void Remove(WEAPON_FILM_KIND kind, int number);
    // The store of the kind and number; null when the list has none.
    REPLAYED_STORE* Find(WEAPON_FILM_KIND kind, int number);
    void Clear();
    void MoveTo(std::int32_t filmTime);
    const std::vector<REPLAYED_STORE>& Stores() const { return stores_; }
    int Count() const { return static_cast<int>(stores_.size()); }
    int Count(WEAPON_FILM_KIND kind) const;
    const REPLAYED_STORE_MODELS& Models() const { return models_; }

    // The list of the film playing (null: none); the list leaves it when it goes.
    static REPLAYED_STORES* Playing();
    static void SetPlaying(REPLAYED_STORES* stores);

private:
    std::vector<REPLAYED_STORE> stores_;
    REPLAYED_STORE_MODELS models_;
};
