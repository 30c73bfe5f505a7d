#pragma once

// The maker of a vehicle's engine sound that knows whether its source
// plays: a lost channel or a deleted source leaves the engine silent until
// it is started again. Its sources go with it.

#include "sound/sound_sources.h"

namespace AI {

class UNIT_ENGINE_SOUND : public GAME::SOUND::OBJECT {
public:
    using GAME::SOUND::OBJECT::OBJECT;
    ~UNIT_ENGINE_SOUND() override { GAME::SOUND::DeleteObjectSources(this); }
    UNIT_ENGINE_SOUND(const UNIT_ENGINE_SOUND&) = delete;
    UNIT_ENGINE_SOUND& operator=(const UNIT_ENGINE_SOUND&) = delete;
    void OnSourceAdded(GAME::SOUND::SOURCE* source) override {
        GAME::SOUND::OBJECT::OnSourceAdded(source);
        playing_ = true;
    }
    void OnSourceRemoved(GAME::SOUND::SOURCE* source) override {
        GAME::SOUND::OBJECT::OnSourceRemoved(source);
        playing_ = false;
    }
    bool Playing() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace AI
