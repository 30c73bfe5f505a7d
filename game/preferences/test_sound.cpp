/*
 * Plays the audio page's effect and engine test sounds through one counted object per placement.
 * Starting a sound creates a source, and OnSourceAdded stores it as effect or engine according to
 * starting_; OnSourceRemoved clears it again. A repeating time event ends the engine sound once
 * its start time lies far enough back. Each AddUser needs a matching RemoveUser, as the last one
 * deletes the object.
 */
#include "preferences/test_sound.h"

#include <cmath>

#include "base/events/game_clock.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

// Either sound is null and users is 0, or the object exists and users counts its holders.
struct PLACED_SOUND {
    TEST_SOUND* sound = nullptr;
    int users = 0;
};
PLACED_SOUND gPlaced[2];

PLACED_SOUND& Placed(PREF_PLACEMENT placement) {
    return gPlaced[placement == PREF_PLACEMENT::ARENA ? 0 : 1];
}

std::uint32_t GameNow() {
    return GAME::GAME_TIME::Now();
}
TEST_SOUND::CLOCK gClock = GameNow;

}  // namespace

void TEST_SOUND::SetClock(CLOCK clock) {
    gClock = clock != nullptr ? clock : GameNow;
}

TEST_SOUND& TEST_SOUND::AddUser(PREF_PLACEMENT placement) {
    PLACED_SOUND& placed = Placed(placement);
    if (placed.sound == nullptr) {
        placed.sound = new TEST_SOUND();
        placed.users = 0;
    }
    ++placed.users;
    return *placed.sound;
}

void TEST_SOUND::RemoveUser(PREF_PLACEMENT placement) {
    PLACED_SOUND& placed = Placed(placement);
    // The old count is compared: 2 leaves one user, 1 deletes the object. A call at 0 deletes
    // null, which does nothing, and the reset undoes the step to -1.
    if (placed.users-- <= 1) {
        delete placed.sound;
        placed = PLACED_SOUND{};
    }
}

TEST_SOUND* TEST_SOUND::Current(PREF_PLACEMENT placement) {
    return Placed(placement).sound;
}

int TEST_SOUND::Users(PREF_PLACEMENT placement) {
    return Placed(placement).users;
}

TEST_SOUND::TEST_SOUND() {
    origin = VECTOR3{0.0f, 1.0f, 0.0f};
    GAME::TIME_EVENTS::Add(this, this, 0, gClock() + kTickMs, [this](int) { return Tick(); });
}

TEST_SOUND::~TEST_SOUND() {
    // The event's function holds this, so it must be gone before the object is.
    GAME::TIME_EVENTS::RemoveAllOf(this);
    GAME::SOUND::DeleteObjectSources(this);
    effect_ = engine_ = nullptr;
}

void TEST_SOUND::StartEffect() {
    // Set only around CreateSource, so that OnSourceAdded can tell which of the two sounds the new
    // source belongs to.
    starting_ = kEffectSound;
    GAME::SOUND::CreateSource(this, 0, kEffectSound, kEffectFlags, 0, nullptr);
    starting_ = 0;
}

void TEST_SOUND::StartOrExtendEngine() {
    if (engine_ != nullptr) {
        engineStart_ = gClock();
        return;
    }
    starting_ = kEngineSound;
    GAME::SOUND::CreateSource(this, 0, kEngineSound, kEngineFlags, 0, nullptr);
    starting_ = 0;
}

std::uint32_t TEST_SOUND::Tick() {
    const std::uint32_t now = gClock();
    // The signed difference stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 is 512
    // ms. At exactly 2000 ms the sound still plays; a later tick ends it.
    if (engine_ != nullptr &&
        static_cast<std::int32_t>(now - engineStart_) > static_cast<std::int32_t>(kEngineMs))
        GAME::SOUND::DeleteSource(engine_);
    return now + kTickMs;
}

float TEST_SOUND::GetLevelOffset(GAME::SOUND::SOURCE* source) {
    if (source == nullptr || source != engine_)
        return 0.0f;
    const int volume = GameConfig().engineVolume;
    // Volume 100 gives 0, 25 gives -0.5 and 0 gives -1; a negative volume counts as 0, which keeps
    // the root defined.
    return 0.1f * std::sqrt(static_cast<float>(volume > 0 ? volume : 0)) - 1.0f;
}

void TEST_SOUND::OnSourceAdded(GAME::SOUND::SOURCE* source) {
    OBJECT_OWN_ORG::OnSourceAdded(source);
    if (starting_ == kEngineSound) {
        engine_ = source;
        engineStart_ = gClock();
    } else {
        effect_ = source;
    }
}

void TEST_SOUND::OnSourceRemoved(GAME::SOUND::SOURCE* source) {
    if (source == engine_) {
        // Once cleared, Tick stops deleting and the next StartOrExtendEngine creates a new source.
        engine_ = nullptr;
        engineStart_ = 0;
    } else if (source == effect_) {
        effect_ = nullptr;
    }
    OBJECT_OWN_ORG::OnSourceRemoved(source);
}

}  // namespace UI
