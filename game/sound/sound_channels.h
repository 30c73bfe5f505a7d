#pragma once

// The lower half of the game's sound: the output device, one shared device
// buffer per wave among all its players, and the 16 playing channels with
// volume (hundredths of a decibel, 0 full, -5000 quietest), pan (hundredths
// of a decibel taken off the opposite side) and frequency (Hz against the
// device rate). The positional work is done above (sound_sources.h).
//
//   SOUND::CHANNEL_INTERFACE::Open("Sound Card", 1, 22050, 2, nullptr);
//   SOUND::CHANNEL& channel = SOUND::CHANNEL_INTERFACE::Channel(0);
//   channel.Start(wave, 0, 0);
//   channel.SetVolume(0.5f);
//   SOUND::CHANNEL_INTERFACE::Close();

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"
#include "sound/sound_wave.h"

#include <cstdint>
#include <memory>

namespace platform {
class SoundOutput;
}

namespace GAME::SOUND {

class SOURCE;

inline constexpr int kChannelCount = 16;

// What the sources ask of one channel; the device's channels and test
// doubles implement it.
class CHANNEL_BASE {
public:
    virtual ~CHANNEL_BASE() = default;
    // 1 when the wave plays from its start (looping when asked).
    virtual int Start(const WAVE& wave, int loop, int keep) = 0;
    // Stops the wave and gives up the buffer.
    virtual void Stop() = 0;
    // 0 while the wave plays, else 1 (also without a buffer).
    virtual int IsStopped() const = 0;
    // 1 while the channel holds a buffer (playing or finished).
    virtual int HasBuffer() const = 0;
    virtual void SetVolume(float level) = 0;
    virtual void SetPan(int value) = 0;
    virtual void SetFrequency(int hertz) = 0;

    // The source that owns the channel, or null.
    SOURCE* source = nullptr;
};

// Where the channel interface finds and opens its devices; tests replace it
// (a loopback device rendering into memory).
class DEVICE_BACKEND {
public:
    virtual ~DEVICE_BACKEND() = default;
    // 0 when the devices cannot be enumerated.
    virtual int Enumerate(CORE::ARRAY<CORE::STRING>& names) = 0;
    // The named device, the default one for an empty name (shared with the
    // engine's sound manager when it chose the same); null on failure.
    virtual std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) = 0;
};

namespace CHANNEL_INTERFACE {

// A wave's device buffer shared by its players, found by the wave's address.
struct BUFFER : WHASH_NODE {
    static constexpr std::uint32_t kKeepBit = 0x80000000u;
    static constexpr std::uint32_t kHolderMask = 0x3FFFFFFFu;

    std::uint32_t references = 0;
    const unsigned char* wave = nullptr;
    int device = 0;
    int size = 0;

    bool MatchesKey(const void* key) const { return wave == key; }
    int Holders() const { return static_cast<int>(references & kHolderMask); }
};

// Opens the device whose description equals the text exactly, else the
// default one. Only a failed enumeration ends the program ("Can't enumerate
// DS"); any other failure releases what was made and answers 0 (no sound).
int Open(const char* description, int windowed, int rate, int sampleBytes, void* window);
// Releases every shared buffer (kept ones too), the channels and the device.
void Close();
// The devices a player chooses from: the system's in their order. The stored
// default "Sound Card" names none of them (Open takes it as the default
// device). 0 (none) when they cannot be enumerated.
inline constexpr const char* kDefaultDeviceName = "Sound Card";
int ListDevices(CORE::ARRAY<CORE::STRING>& names);
int IsOpen();

// The shared buffer of the wave, with one more holder (and the keep bit when
// asked); null when the wave gives no buffer.
BUFFER* AcquireBuffer(const WAVE& wave, int keep);
// One holder less; the last one frees a buffer without the keep bit.
void ReleaseBuffer(BUFFER* buffer);
// The device buffer made from a wave (0 when it cannot be read or played).
int CreateBufferFromWave(const WAVE& wave);
int BufferTableCount();

// The PCM format of the device (mono) and its rate.
const WAVE_FORMAT& DeviceFormat();
float DeviceRate();

// The device, or null while closed.
platform::SoundOutput* Output();
// null restores the system's own devices.
void SetBackend(DEVICE_BACKEND* backend);

}  // namespace CHANNEL_INTERFACE

// One of the 16 channels of the open device.
class CHANNEL : public CHANNEL_BASE {
public:
    int Start(const WAVE& wave, int loop, int keep) override;
    void Stop() override;
    int IsStopped() const override;
    int HasBuffer() const override { return buffer_ != nullptr ? 1 : 0; }
    void SetVolume(float level) override;
    void SetPan(int value) override;
    void SetFrequency(int hertz) override;
    // Gives up the playing buffer and the hold on the shared one.
    void Release();

    // The values last set: hundredths of a decibel, and Hz.
    int Volume() const { return volume_; }
    int Pan() const { return pan_; }
    int Frequency() const { return frequency_; }
    // The linear gains of the two sides.
    float LeftGain() const;
    float RightGain() const;

    void AttachVoice(int voice) { voice_ = voice; }
    int Voice() const { return voice_; }

private:
    void ApplyGains();

    CHANNEL_INTERFACE::BUFFER* buffer_ = nullptr;
    int voice_ = 0;
    int volume_ = 0;
    int pan_ = 0;
    int frequency_ = 0;
};

namespace CHANNEL_INTERFACE {
CHANNEL& Channel(int index);
}

// The system mixer is never touched: the game's wave volume is the device's
// overall gain and restoring it does nothing.
namespace MIXER {
void Open();
void Restore();
void Close();
}  // namespace MIXER

// The game's volume slider (0..1): the overall gain of the device; the level
// last set is kept (1 before any), with or without a device.
void SetWaveVolume(float level);
float WaveVolume();

}  // namespace GAME::SOUND
