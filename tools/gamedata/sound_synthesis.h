#pragma once

// The game's sounds, made in code: from a source text naming each sound
// number's wave (kind of synthesis, length, pitch, format) and its
// definition (distances, loop and keep flags, level), the tool writes the
// PCM wave files, their 24-byte definition files and the sound table
// "Sounds.str" that numbers them.
//
// Source lines (UTF-8, '#' starts a comment line), fields separated by spaces:
//   <number> <name> <kind> <seconds> <hertz> <hertz2> <rate> <bits> <d0> <d1> <loop> <keep> <level>
// kinds: tone (a sine), engine (a looping harmonic buzz), noise (a decaying
// burst), sweep (a sine gliding from hertz to hertz2). A file
// "<folder>\<name>.sounds.txt" gives "<folder>\<name>.wav", "<folder>\<name>.snd"
// per sound and "<folder>\Sounds.str".

#include <string>
#include <vector>

namespace GAMEDATA {

struct SOUND_SOURCE {
    int number = 0;
    std::string name;
    std::string kind;
    float seconds = 0.0f;
    float hertz = 0.0f;
    float hertz2 = 0.0f;
    int rate = 22050;
    int bits = 16;
    float fullDistance = 0.0f;
    float silenceDistance = 0.0f;
    int loop = 0;
    int keep = 0;
    float level = 1.0f;
};

struct PACKED_FILE {
    std::string path;
    std::string bytes;
};

// false with a message naming the line on a fault.
bool ParseSoundSource(const std::string& text, std::vector<SOUND_SOURCE>* sounds, std::string* error);

// The mono PCM samples of a sound (8-bit unsigned or 16-bit little-endian).
std::string SynthesiseSamples(const SOUND_SOURCE& sound);
// The definition file: d0, d1, 1 / (d1 - d0), loop, keep, level, wave name.
std::string SoundDefinition(const SOUND_SOURCE& sound, const std::string& wavePath);

// Every file of the sounds of a source text, paths under the folder ('\'-separated).
bool SynthesiseSoundFiles(const std::string& folder, const std::string& text, std::vector<PACKED_FILE>* files,
                          std::string* error);

}  // namespace GAMEDATA
