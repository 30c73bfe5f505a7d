/*
 * Makes the wave, definition and table files of a set of sounds from one text source.
 * SynthesiseSoundFiles parses the whole text first, then builds each sound's samples, wraps them
 * as a wave and writes a definition that names that wave. The table, added last, leads from a
 * sound's number to its definition. The checks in ParseSoundSource are what the later arithmetic
 * relies on, such as a positive rate and distances that differ.
 */
#include "gamedata/sound_synthesis.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <set>
#include <sstream>

#include "gamedata/prepared_data.h"
#include "sound/sound_wave.h"

namespace GAMEDATA {

namespace {

// Limit of the seconds field; a 16-bit tone of this length at 48000 Hz takes 960000 bytes.
constexpr float kMaxSeconds = 10.0f;

bool Fail(std::string* error, int line, const std::string& what) {
    *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

bool KnownKind(const std::string& kind) {
    return kind == "tone" || kind == "engine" || kind == "noise" || kind == "sweep";
}

// The name becomes part of file paths and of a space-separated line, so separators, dots and
// blanks are refused.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

// A fixed-seed generator: the same sounds every build.
struct NOISE {
    std::uint32_t state = 0x12345678u;
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Value of sample i, before clamping. The noise state moves on with each call for "noise" and
// "engine", so samples must be asked for in order from 0.
float Sample(const SOUND_SOURCE& s, int i, int count, NOISE& noise) {
    const float t = static_cast<float>(i) / static_cast<float>(s.rate);
    const float pi2 = 2.0f * std::numbers::pi_v<float>;
    const float end = static_cast<float>(count) / static_cast<float>(s.rate);
    if (s.kind == "noise") {
        // Decays to e^-4, about 2 percent, by the end, whatever the length.
        return noise.Next() * std::exp(-4.0f * t / end);
    }
    if (s.kind == "sweep") {
        // The phase is the integral of the rising pitch, not pitch times t. From 200 to 600 Hz in
        // 2 s, k is 200 and the end phase 400 + 400 = 800 periods, the mean 400 Hz over 2 s.
        const float k = (s.hertz2 - s.hertz) / end;
        return 0.8f * std::sin(pi2 * (s.hertz * t + 0.5f * k * t * t));
    }
    if (s.kind == "engine") {
        // Whole periods so the loop joins without a click.
        float v = 0.0f;
        for (int h = 1; h <= 5; ++h) {
            // Each harmonic is weakened by its number, which gives a buzz rather than a pure sine.
            v += std::sin(pi2 * s.hertz * static_cast<float>(h) * t) / static_cast<float>(h);
        }
        return 0.45f * v + 0.05f * noise.Next();
    }
    // tone: short fades at both ends unless it loops
    float fade = 1.0f;
    if (!s.loop) {
        // A ramp of 1/50 s at each end; 0.01 s in, the fade is 0.5. Without it a tone cut off
        // mid-wave would click.
        fade = std::fmin(1.0f, std::fmin(t, end - t) * 50.0f);
    }
    return 0.8f * fade * std::sin(pi2 * s.hertz * t);
}

void PutFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern; the shifts below then give little-endian bytes on any host.
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(bits >> (8 * i));
    }
}

void PutInt(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

}  // namespace

// Appends to *sounds as it goes, so the entries before a faulty line remain there on failure.
bool ParseSoundSource(const std::string& text, std::vector<SOUND_SOURCE>* sounds, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    std::set<int> numbers;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        // Keeps the decimal point a '.' whatever the global locale is.
        fields.imbue(std::locale::classic());
        SOUND_SOURCE s;
        std::string rest;
        if (!(fields >> s.number >> s.name >> s.kind >> s.seconds >> s.hertz >> s.hertz2 >> s.rate >>
              s.bits >> s.fullDistance >> s.silenceDistance >> s.loop >> s.keep >> s.level) ||
            (fields >> rest)) {
            return Fail(error, lineNumber, "expected 13 fields");
        }
        // insert reports false in second for a number already seen.
        if (s.number < 0 || s.number > 4095 || !numbers.insert(s.number).second) {
            return Fail(error, lineNumber, "number out of range or repeated");
        }
        if (!PlainName(s.name) || !KnownKind(s.kind)) {
            return Fail(error, lineNumber, "bad name or kind");
        }
        // Written as negated ranges so that a NaN, which fails every comparison, is refused too.
        if (!(s.seconds > 0.0f && s.seconds <= kMaxSeconds) || s.rate < 4000 || s.rate > 48000 ||
            (s.bits != 8 && s.bits != 16) || !(s.hertz >= 0.0f && s.hertz2 >= 0.0f)) {
            return Fail(error, lineNumber, "bad length, rate, bits or pitch");
        }
        // The strict > keeps the divisor in SoundDefinition from being zero.
        if (!(s.fullDistance >= 0.0f && s.silenceDistance > s.fullDistance) ||
            !(s.level >= 0.0f && s.level <= 1.0f)) {
            return Fail(error, lineNumber, "bad distances or level");
        }
        sounds->push_back(s);
    }
    return true;
}

std::string SynthesiseSamples(const SOUND_SOURCE& sound) {
    int count = static_cast<int>(sound.seconds * static_cast<float>(sound.rate));
    if (sound.kind == "engine" && sound.hertz > 0.0f) {
        const float period = static_cast<float>(sound.rate) / sound.hertz;
        const float periods = std::fmax(1.0f, std::round(static_cast<float>(count) / period));
        // Fits the length to whole periods, at least one. At 22050 Hz and a pitch of 90 a period
        // is 245 samples; 11245 samples are 45.9 periods, so 46 are made, 11270 samples.
        count = static_cast<int>(std::round(periods * period));
    }
    NOISE noise;
    std::string out;
    for (int i = 0; i < count; ++i) {
        const float v = std::fmax(-1.0f, std::fmin(1.0f, Sample(sound, i, count, noise)));
        if (sound.bits == 8) {
            // Unsigned with silence at 128: the clamped range gives 1 to 255, and 0.5 gives 192.
            out += static_cast<char>(static_cast<int>(std::lround(v * 127.0f)) + 128);
        } else {
            const auto value =
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
            out += static_cast<char>(value & 0xFF);
            out += static_cast<char>(value >> 8);
        }
    }
    return out;
}

std::string SoundDefinition(const SOUND_SOURCE& sound, const std::string& wavePath) {
    std::string out;
    PutFloat(out, sound.fullDistance);
    PutFloat(out, sound.silenceDistance);
    // Stored as a reciprocal: distances 50 and 550 give 0.002.
    PutFloat(out, 1.0f / (sound.silenceDistance - sound.fullDistance));
    PutInt(out, sound.loop);
    PutInt(out, sound.keep);
    PutFloat(out, sound.level);
    out += wavePath;
    out += '\0';
    return out;
}

bool SynthesiseSoundFiles(const std::string& folder, const std::string& text, std::vector<PACKED_FILE>* files,
                          std::string* error) {
    std::vector<SOUND_SOURCE> sounds;
    // Nothing has been added to *files yet, so a bad source leaves it unchanged.
    if (!ParseSoundSource(text, &sounds, error)) {
        return false;
    }
    const std::string prefix = folder.empty() ? std::string() : folder + "\\";
    std::vector<STRING_ENTRY> table;
    for (const SOUND_SOURCE& s : sounds) {
        const std::string samples = SynthesiseSamples(s);
        const CORE::ARRAY<unsigned char> wave =
            GAME::SOUND::WritePcmWave(1, s.rate, s.bits, samples.data(), static_cast<int>(samples.size()));
        const std::string wavePath = prefix + s.name + ".wav";
        const std::string definitionPath = prefix + s.name + ".snd";
        files->push_back(PACKED_FILE{wavePath, std::string(wave.begin(), wave.end())});
        files->push_back(PACKED_FILE{definitionPath, SoundDefinition(s, wavePath)});
        // The table names the definition, not the wave; the definition holds the wave's path.
        table.push_back(STRING_ENTRY{s.number, definitionPath});
    }
    files->push_back(PACKED_FILE{prefix + "Sounds.str", Scrambled(PlainStringTable(table))});
    return true;
}

}  // namespace GAMEDATA
