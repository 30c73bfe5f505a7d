#pragma once

// The on-screen instruments: five slots along the bottom of the outside
// view, each empty or holding one gauge kind (0 altimeter, 1 variometer,
// 2 airspeed indicator, 3 compass, 4 artificial horizon), mirrored in the
// preference words (kind + 1, 0 empty); and the needle angles the gauges
// turn to from the flight values. Placing the gauge models in the world's
// instrument scene goes through INSTRUMENT_SCENE.

#include <cstdint>

namespace COCKPIT {

inline constexpr int kInstrumentSlots = 5;
inline constexpr int kInstrumentKinds = 5;

// The world's instrument scene as the slots use it.
class INSTRUMENT_SCENE {
public:
    virtual ~INSTRUMENT_SCENE() = default;
    // Puts a gauge of the kind at the position; false when none can be made.
    virtual bool PlaceGauge(int slot, int kind, const float position[3]) = 0;
    virtual void RemoveGauge(int slot) = 0;
    virtual void MoveGauge(int slot, const float position[3]) = 0;
};

// Where the instruments' preference words live: the slots' kind + 1 (five
// words in a row), shown, large; a null word is not kept. The program's are
// the current pilot record's.
struct INSTRUMENT_WORDS {
    std::int32_t* slots = nullptr;
    std::int32_t* shown = nullptr;
    std::int32_t* large = nullptr;
};

// The preference words held together (tests, a program without a record).
struct INSTRUMENT_PREFERENCES {
    std::int32_t slots[kInstrumentSlots] = {};
    std::int32_t shown = 1;
    std::int32_t large = 1;
    INSTRUMENT_WORDS Words() { return {slots, &shown, &large}; }
};

class ON_SCREEN_INSTRUMENTS {
public:
    static void LargePosition(int slot, float out[3]);
    static void SmallPosition(int slot, float out[3]);

    // Takes the settings and places the preferred gauges; a word outside
    // 0..5 (a damaged record) leaves its slot empty.
    void Create(INSTRUMENT_WORDS words, INSTRUMENT_SCENE* scene);
    void Create(INSTRUMENT_PREFERENCES* preferences, INSTRUMENT_SCENE* scene) {
        Create(preferences != nullptr ? preferences->Words() : INSTRUMENT_WORDS{}, scene);
    }
    void Destroy();
    bool PlaceInstrument(int kind, int slot);
    // -1 when the slot was empty.
    int RemoveInstrument(int slot, bool forget);
    // Empty, altimeter .. horizon, empty; nothing while hidden.
    void CycleInstrumentSlot(int slot);
    int GetInstrumentSlotKind(int slot) const;
    void SetLargeInstruments(bool large);
    bool Shown() const { return shown_; }
    bool Large() const { return large_; }
    // Shows or hides every gauge (the preferences follow).
    void SetShown(bool shown);
    int Placed() const { return placed_; }

private:
    void Position(int slot, float out[3]) const;

    INSTRUMENT_WORDS words_;
    INSTRUMENT_SCENE* scene_ = nullptr;
    int kinds_[kInstrumentSlots] = {-1, -1, -1, -1, -1};
    int placed_ = 0;
    bool shown_ = true;
    bool large_ = true;
};

// Game text 690 + kind, or 81 below 0.
const char* GetInstrumentKindName(int kind);

// The altimeter's hands for an altitude in display units: the thousands and
// ten-thousands hands, and the hundred-thousands hand (British units only).
struct ALTIMETER_HANDS {
    float thousands = 0.0f;
    float tenThousands = 0.0f;
    float hundredThousands = 0.0f;
    bool third = false;
};
ALTIMETER_HANDS AltimeterHands(int altitude, bool metric);

// The variometer's smoothed needle: eases towards the target, jumps after
// more than 50 flight-model steps.
class VARIOMETER_NEEDLE {
public:
    // Answers the needle angle.
    float Update(float verticalSpeed, int stepCount, bool metric);
    float Smoothed() const { return smoothed_; }

private:
    float smoothed_ = 0.0f;
    int lastSteps_ = 0;
};

// The airspeed needle: forward air speed, backwards halved, indicated with
// the density, one turn per 800 km/h or 500 mph.
float AirspeedNeedle(float forwardAirSpeed, float airDensity, int airspeedType, bool metric);

}  // namespace COCKPIT
