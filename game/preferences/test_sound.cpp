#include "preferences/test_sound.h"

#include <memory>

#include "base/events/game_clock.h"
#include "sound/sound_sources.h"

namespace UI {
namespace {

std::unique_ptr<TEST_SOUND> gSound;
int gUsers = 0;
GAME::SOUND::SOURCE* gStarted = nullptr;

void Notified(GAME::SOUND::SOURCE* source, int added) {
    if (added != 0)
        gStarted = source;
    else if (gSound)
        gSound->Forget(source);
}

GAME::SOUND::SOURCE* StartCameraSound(int number) {
    gStarted = nullptr;
    GAME::SOUND::CreateCameraSourceEx(number, Notified);
    return gStarted;
}

void StopSound(GAME::SOUND::SOURCE* source) {
    GAME::SOUND::DeleteSource(source);
}

TEST_SOUND::STARTER gStarter = StartCameraSound;
TEST_SOUND::STOPPER gStopper = StopSound;

}  // namespace

void TEST_SOUND::SetPlayer(STARTER starter, STOPPER stopper) {
    gStarter = starter != nullptr ? starter : StartCameraSound;
    gStopper = stopper != nullptr ? stopper : StopSound;
}

TEST_SOUND& TEST_SOUND::AddUser() {
    if (!gSound)
        gSound = std::make_unique<TEST_SOUND>();
    ++gUsers;
    return *gSound;
}

void TEST_SOUND::RemoveUser() {
    if (gUsers > 0 && --gUsers == 0)
        gSound.reset();
}

TEST_SOUND* TEST_SOUND::Current() {
    return gSound.get();
}

TEST_SOUND::~TEST_SOUND() {
    GAME::SOUND::SOURCE* engine = engine_;
    engine_ = effect_ = nullptr;
    if (engine != nullptr)
        gStopper(engine);
}

void TEST_SOUND::StartEffect() {
    effect_ = gStarter(kEffectSound);
}

void TEST_SOUND::StartOrExtendEngine() {
    engineStop_ = GAME::SystemMilliseconds() + kEngineMs;
    if (engine_ == nullptr)
        engine_ = gStarter(kEngineSound);
}

void TEST_SOUND::Update() {
    if (engine_ != nullptr && static_cast<std::int32_t>(GAME::SystemMilliseconds() - engineStop_) >= 0) {
        GAME::SOUND::SOURCE* engine = engine_;
        engine_ = nullptr;
        gStopper(engine);
    }
}

void TEST_SOUND::Forget(GAME::SOUND::SOURCE* source) {
    if (source == effect_)
        effect_ = nullptr;
    if (source == engine_)
        engine_ = nullptr;
}

}  // namespace UI
