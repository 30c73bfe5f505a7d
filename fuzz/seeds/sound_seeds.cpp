// Seeds of the game's sound files: waves and a definition as the data tool
// writes them; the waves seed the engine's sound device too.

#include <string>

#include "gamedata/sound_synthesis.h"
#include "seeds.h"
#include "sound/sound_wave.h"

namespace SEEDS {

void WriteSoundSeeds() {
    GAMEDATA::SOUND_SOURCE sound;
    sound.kind = "tone";
    sound.seconds = 0.01f;
    sound.hertz = 440.0f;
    sound.fullDistance = 1.0f;
    sound.silenceDistance = 10.0f;
    for (int bits : {8, 16}) {
        sound.bits = bits;
        sound.rate = bits == 8 ? 11025 : 22050;
        const std::string samples = GAMEDATA::SynthesiseSamples(sound);
        const CORE::ARRAY<unsigned char> wave =
            GAME::SOUND::WritePcmWave(1, sound.rate, bits, samples.data(), static_cast<int>(samples.size()));
        for (const char* target : {"game_wave", "engine_wave"})
            Save(target, "mono" + std::to_string(bits) + ".wav", std::string(wave.begin(), wave.end()));
    }
    const unsigned char stereo[8] = {1, 0, 2, 0, 3, 0, 4, 0};
    const CORE::ARRAY<unsigned char> wave = GAME::SOUND::WritePcmWave(2, 22050, 16, stereo, 8);
    for (const char* target : {"game_wave", "engine_wave"})
        Save(target, "stereo.wav", std::string(wave.begin(), wave.end()));
    Save("game_wave", "engine.snd", GAMEDATA::SoundDefinition(sound, "SOUNDS\\Engine.wav"));
}

}  // namespace SEEDS
