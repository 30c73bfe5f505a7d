#pragma once

// Test support: sound channels that play nothing and only hold whether they
// were asked to play and the volume, pan and frequency last set, and a set
// of them in use while it lives.

#include "sound/sound_sources.h"

namespace SOUND_TESTING {

class COUNTING_CHANNEL : public GAME::SOUND::CHANNEL_BASE {
public:
    int Start(const GAME::SOUND::WAVE&, int, int) override {
        playing = true;
        return 1;
    }
    void Stop() override { playing = false; }
    int IsStopped() const override { return playing ? 0 : 1; }
    int HasBuffer() const override { return playing ? 1 : 0; }
    void SetVolume(float level) override { volume = level; }
    void SetPan(int value) override { pan = value; }
    void SetFrequency(int hertz) override { frequency = hertz; }
    bool playing = false;
    float volume = 0.0f;
    int pan = 0;
    int frequency = 0;
};

// Every channel counting while the set lives; none after it.
struct COUNTING_CHANNELS {
    COUNTING_CHANNELS() {
        for (int i = 0; i < GAME::SOUND::kChannelCount; ++i) pointers[i] = &channels[i];
        GAME::SOUND::UseChannels(pointers);
    }
    ~COUNTING_CHANNELS() { GAME::SOUND::UseChannels(nullptr); }
    COUNTING_CHANNELS(const COUNTING_CHANNELS&) = delete;
    COUNTING_CHANNELS& operator=(const COUNTING_CHANNELS&) = delete;
    COUNTING_CHANNEL channels[GAME::SOUND::kChannelCount];
    GAME::SOUND::CHANNEL_BASE* pointers[GAME::SOUND::kChannelCount] = {};
};

}  // namespace SOUND_TESTING
