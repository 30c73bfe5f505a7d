#pragma once

// The audio page's test sound: the effect sound 68 played once, the engine
// sound 29 played until a stop time that each engine change moves on. One
// object serves the two volume sliders and the Test button; it lives while a
// sound-effects slider counts itself as a user.

#include <cstdint>

namespace GAME::SOUND {
class SOURCE;
}

namespace UI {

class TEST_SOUND {
public:
    static constexpr int kEffectSound = 68;
    static constexpr int kEngineSound = 29;
    static constexpr std::uint32_t kEngineMs = 2000;

    // How the sounds start and stop (tests record them): the source made, or null.
    using STARTER = GAME::SOUND::SOURCE* (*)(int number);
    using STOPPER = void (*)(GAME::SOUND::SOURCE* source);
    // Null: the camera sources of the sound module.
    static void SetPlayer(STARTER starter, STOPPER stopper);

    // The shared object, made with the first user; the last one deletes it.
    static TEST_SOUND& AddUser();
    static void RemoveUser();
    static TEST_SOUND* Current();

    bool PlaysEffect() const { return effect_ != nullptr; }
    bool HasEngine() const { return engine_ != nullptr; }
    void StartEffect();
    // Starts the engine sound, or moves its stop time to now + kEngineMs.
    void StartOrExtendEngine();
    // Stops the engine at its stop time.
    void Update();
    // The sources went away.
    void Forget(GAME::SOUND::SOURCE* source);

    ~TEST_SOUND();

private:
    GAME::SOUND::SOURCE* effect_ = nullptr;
    GAME::SOUND::SOURCE* engine_ = nullptr;
    std::uint32_t engineStop_ = 0;
};

}  // namespace UI
