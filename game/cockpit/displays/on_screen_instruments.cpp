/*
 * Keeps the slot table, the scene's gauges and the caller's preference words in step. Create reads
 * the words and places the gauges, later slot changes update table, count, scene and words, and
 * Destroy empties the slots without erasing the preferences. Scene and words are borrowed pointers
 * and must stay valid until Destroy. The needle functions turn flight values into angles in
 * radians and touch none of that state.
 */
#include "cockpit/displays/on_screen_instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "files/game_texts.h"

namespace COCKPIT {

namespace {

constexpr double kTurnPerThousand = 0.006283185307179587;
constexpr double kTurnPerHundredThousand = 0.0006283185307179586;
constexpr float kVariometerLimit = 3.0892327f;
constexpr int kStepJump = 50;

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kInstrumentSlots;
}

}  // namespace

void ON_SCREEN_INSTRUMENTS::LargePosition(int slot, float out[3]) {
    out[0] = 0.42f * static_cast<float>(slot) - 1.25f, out[1] = 1.0f, out[2] = -0.9f;
}

void ON_SCREEN_INSTRUMENTS::SmallPosition(int slot, float out[3]) {
    out[0] = 0.42f * static_cast<float>(slot) - 2.0f, out[1] = 1.0f, out[2] = -1.45f;
}

void ON_SCREEN_INSTRUMENTS::Position(int slot, float out[3]) const {
    if (large_)
        LargePosition(slot, out);
    else
        SmallPosition(slot, out);
}

void ON_SCREEN_INSTRUMENTS::Create(INSTRUMENT_WORDS words, INSTRUMENT_SCENE* scene) {
    Destroy();
    words_ = words;
    scene_ = scene;
    // A null word counts as on, as does any value but 0. The size must be known before the loop
    // below, since PlaceInstrument asks Position for the spot.
    shown_ = words_.shown == nullptr || *words_.shown != 0;
    large_ = words_.large == nullptr || *words_.large != 0;
    if (words_.slots == nullptr)
        return;
    for (int slot = 0; slot < kInstrumentSlots; ++slot) {
        const int word = words_.slots[slot];
        if (word >= 1 && word <= kInstrumentKinds)
            PlaceInstrument(word - 1, slot);
    }
}

void ON_SCREEN_INSTRUMENTS::Destroy() {
    // Passing false keeps the stored kinds, so a later Create with the same words asks for the
    // same gauges. The scene pointer is cleared afterwards because removal still uses it.
    for (int slot = 0; slot < kInstrumentSlots; ++slot) RemoveInstrument(slot, false);
    words_ = INSTRUMENT_WORDS{};
    scene_ = nullptr;
}

bool ON_SCREEN_INSTRUMENTS::PlaceInstrument(int kind, int slot) {
    if (!ValidSlot(slot) || kind < 0 || kind >= kInstrumentKinds)
        return false;
    if (kinds_[slot] != -1)
        RemoveInstrument(slot, false);
    float position[3];
    Position(slot, position);
    // Without a gauge to put there the slot stays empty and the count as it was.
    if (scene_ != nullptr && !scene_->PlaceGauge(slot, kind, position))
        return false;
    ++placed_;
    kinds_[slot] = kind;
    if (words_.slots != nullptr)
        words_.slots[slot] = kind + 1;
    return true;
}

int ON_SCREEN_INSTRUMENTS::RemoveInstrument(int slot, bool forget) {
    if (!ValidSlot(slot) || kinds_[slot] == -1)
        return -1;
    --placed_;
    if (scene_ != nullptr)
        scene_->RemoveGauge(slot);
    kinds_[slot] = -1;
    if (forget && words_.slots != nullptr)
        words_.slots[slot] = 0;
    return 0;
}

void ON_SCREEN_INSTRUMENTS::CycleInstrumentSlot(int slot) {
    if (!shown_ || !ValidSlot(slot))
        return;
    const int kind = kinds_[slot];
    if (kind == -1) {
        PlaceInstrument(0, slot);
        return;
    }
    // Removal resets the table entry, so the kind was read first. Kind 1 moves on to 2; kind 4
    // leaves the slot empty and its word 0.
    RemoveInstrument(slot, false);
    if (kind < kInstrumentKinds - 1)
        PlaceInstrument(kind + 1, slot);
    else if (words_.slots != nullptr)
        words_.slots[slot] = 0;
}

int ON_SCREEN_INSTRUMENTS::GetInstrumentSlotKind(int slot) const {
    return ValidSlot(slot) ? kinds_[slot] : -1;
}

void ON_SCREEN_INSTRUMENTS::SetShown(bool shown) {
    shown_ = shown;
    if (words_.shown != nullptr)
        *words_.shown = shown ? 1 : 0;
}

void ON_SCREEN_INSTRUMENTS::SetLargeInstruments(bool large) {
    // Position reads large_, so the flag changes before the gauges move.
    large_ = large;
    if (words_.large != nullptr)
        *words_.large = large ? 1 : 0;
    for (int slot = 0; slot < kInstrumentSlots; ++slot)
        if (kinds_[slot] != -1 && scene_ != nullptr) {
            float position[3];
            Position(slot, position);
            scene_->MoveGauge(slot, position);
        }
}

const char* GetInstrumentKindName(int kind) {
    return GAME::GameText(kind < 0 ? 81 : 690 + kind);
}

// An altitude of 12500 gives half a turn (500 of 1000), a quarter (2500 of 10000) and, when not
// metric, an eighth (12500 of 100000).
ALTIMETER_HANDS AltimeterHands(int altitude, bool metric) {
    ALTIMETER_HANDS hands;
    // Remainders keep the sign: a negative altitude turns the hands backwards.
    hands.thousands = static_cast<float>(std::fmod(static_cast<double>(altitude), 1000.0) * kTurnPerThousand);
    const float tenth = static_cast<float>(altitude) * 0.1f;
    hands.tenThousands =
        static_cast<float>(std::fmod(static_cast<double>(std::lround(tenth)), 1000.0) * kTurnPerThousand);
    hands.third = !metric;
    if (hands.third)
        hands.hundredThousands = static_cast<float>(static_cast<double>(tenth) * kTurnPerHundredThousand);
    return hands;
}

// Smoothing is per call, not per second: from 0, a metric speed of 10 aims at 1.571 and the first
// call stores 0.157. The clamped value is what is stored, so no excess builds up beyond the stop.
float VARIOMETER_NEEDLE::Update(float verticalSpeed, int stepCount, bool metric) {
    const float target = verticalSpeed * (metric ? 0.1570796326f : 0.15450456f);
    if (std::abs(stepCount - lastSteps_) <= kStepJump)
        smoothed_ = target * 0.1f + smoothed_ * 0.9f;
    else
        smoothed_ = target;
    lastSteps_ = stepCount;
    smoothed_ = std::clamp(smoothed_, -kVariometerLimit, kVariometerLimit);
    return smoothed_ - 1.5707964f;
}

// For type 0 the factor is about 1 at a density of 1.225 and falls in thinner air. A metric 100 of
// another type gives 360 of 800, or 0.45 of a turn.
float AirspeedNeedle(float forwardAirSpeed, float airDensity, int airspeedType, bool metric) {
    float v = forwardAirSpeed < 0.0f ? forwardAirSpeed * 0.5f : forwardAirSpeed;
    if (airspeedType == 0)
        v *= std::sqrt(std::max(0.0f, airDensity * 0.8161473f));
    const float f = metric ? 3.6f * 0.007853981633974483f : 2.236936f * 0.012566370614359173f;
    return v * f;
}

}  // namespace COCKPIT
