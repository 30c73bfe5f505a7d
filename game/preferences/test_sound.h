#pragma once

// The audio page's test sound, one per placement: the effect sound 68 played
// once per start, the engine sound 29 played at the engine volume until
// 2000 ms after the last engine change or Test click. A 10 ms time event
// on the game's time events stops the engine. The object lives while a
// sound-effects slider of its placement counts itself as a user.

#include <cstdint>

#include "base/events/time_events.h"
#include "preferences/pref_state.h"
#include "sound/sound_sources.h"

namespace UI {

class TEST_SOUND : public GAME::SOUND::OBJECT_OWN_ORG, public GAME::TIME_EVENT_CLIENT {
public:
    static constexpr int kEffectSound = 68;
    static constexpr int kEngineSound = 29;
    static constexpr int kEffectFlags = GAME::SOUND::SOURCE_DYNAMIC_CAMERA;
    static constexpr int kEngineFlags = GAME::SOUND::SOURCE_DYNAMIC_CAMERA | GAME::SOUND::kLevelOffset;
    static constexpr std::uint32_t kEngineMs = 2000;
    static constexpr std::uint32_t kTickMs = 10;

    // The clock of the engine's start time (null: the game clock).
    using CLOCK = std::uint32_t (*)();
    static void SetClock(CLOCK clock);

    // The placement's object, made with its first user; the last one deletes it.
    static TEST_SOUND& AddUser(PREF_PLACEMENT placement);
    static void RemoveUser(PREF_PLACEMENT placement);
    static TEST_SOUND* Current(PREF_PLACEMENT placement);
    static int Users(PREF_PLACEMENT placement);

    TEST_SOUND();
    ~TEST_SOUND() override;

    bool PlaysEffect() const { return effect_ != nullptr; }
    GAME::SOUND::SOURCE* EngineSource() const { return engine_; }
    void StartEffect();
    // Starts the engine sound, or moves its start time to now.
    void StartOrExtendEngine();
    // The 10 ms event: the engine stopped 2000 ms after its start time.
    std::uint32_t Tick();

    // 0.1 x the square root of the engine volume, less 1, for the engine.
    float GetLevelOffset(GAME::SOUND::SOURCE* source) override;
    void OnSourceAdded(GAME::SOUND::SOURCE* source) override;
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override;

private:
    GAME::SOUND::SOURCE* effect_ = nullptr;
    GAME::SOUND::SOURCE* engine_ = nullptr;
    std::uint32_t engineStart_ = 0;
    int starting_ = 0;
};

}  // namespace UI
