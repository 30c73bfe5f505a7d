#pragma once

// The samples of a wave file (RIFF "WAVE", PCM of 8 or 16 bits in one or two
// channels) that the engine's sound device plays. The walk over the chunks
// stays inside the smaller of the RIFF size + 8 and the bytes held.
//
//   WAVE_SAMPLES wave;
//   if (ReadWaveSamples(bytes, size, wave)) output.CreateBuffer(wave.samples, ...);

namespace SOUND_WAVE {

struct WAVE_SAMPLES {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // Whole frames only (a partial last frame is left off).
    const unsigned char* samples = nullptr;
    int bytes = 0;
};

// True with the first "fmt " and "data" chunks of playable PCM; false for
// anything else (not RIFF "WAVE", a chunk missing or running past the end,
// another format, a block size that does not fit the channels and bits, no
// whole frame).
bool ReadWaveSamples(const unsigned char* data, int size, WAVE_SAMPLES& out);

}  // namespace SOUND_WAVE
