#pragma once

// Sound output on OpenAL Soft: the list of output devices, one open device
// with its context, wave buffers and voices. A voice plays a mono wave with
// its own left and right gains: each wave is kept as two stereo buffers (the
// samples on one side, silence on the other) played by a pair of sources in
// step, routed straight to the output channels, so the two gains are exact
// whatever the device's panning. Distance attenuation is off.
//
//   auto output = platform::SoundOutput::OpenLoopback(22050);
//   int buffer = output->CreateBuffer(samples, bytes, 16, 22050);
//   int voice = output->CreateVoice();
//   output->Play(voice, buffer, false);
//   output->SetVoiceGains(voice, 1.0f, 0.5f);
//   output->Render(frames, count);   // loopback devices only

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The output devices (the all-devices list where offered). False when the
// library cannot enumerate.
bool ListSoundDevices(std::vector<std::string>& names);
// The name the library gives the device it opens for an empty name ("" when
// it names none).
std::string DefaultSoundDeviceName();

class SoundOutput {
public:
    // The named device, or the default one for an empty name; null on failure.
    static std::unique_ptr<SoundOutput> Open(const std::string& name);
    // The same, shared by every part of the program that opens that device
    // (the game's channels and the engine's sound manager): while one holder
    // keeps it, opening it again, by its name or as the default, answers the
    // same output, whose voices and buffers each holder keeps apart by id.
    static std::shared_ptr<SoundOutput> OpenShared(const std::string& name);
    // A device rendering stereo float frames at the rate into memory (Render);
    // null when the library lacks loopback devices.
    static std::unique_ptr<SoundOutput> OpenLoopback(int rate);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // The device's name as the device list gives it.
    const std::string& Name() const { return name_; }

    // A buffer of mono (or stereo, mixed down) PCM samples: 8-bit unsigned or
    // 16-bit signed little-endian. 0 for other widths, an empty or misaligned
    // block or a refusal of the library.
    int CreateBuffer(const void* pcm, int bytes, int channels, int bits, int rate);
    void DeleteBuffer(int buffer);
    // Buffers made so far (deleted ones included) and buffers alive.
    int BuffersMade() const { return buffersMade_; }
    int BuffersAlive() const;

    // A voice (a pair of sources); 0 when the library refuses.
    int CreateVoice();
    void DeleteVoice(int voice);
    // Plays the buffer from its start; false when it cannot.
    bool Play(int voice, int buffer, bool loop);
    // Stops and detaches the buffer.
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetVoiceGains(int voice, float left, float right);
    // Playback speed relative to the buffer's own rate (above 0).
    void SetVoicePitch(int voice, float pitch);

    // Overall output gain.
    void SetListenerGain(float gain);
    float ListenerGain() const;

    // Loopback devices: renders the frames (interleaved left, right) into
    // out; false on other devices.
    bool Render(float* out, int frames);

private:
    struct Impl;
    explicit SoundOutput(std::unique_ptr<Impl> impl);
    bool MakeCurrent() const;
    // The entry of the id with this device's context current, else null.
    template <class MAP>
    auto* Find(MAP& map, int id) const;

    std::unique_ptr<Impl> impl_;
    std::string name_;
    int buffersMade_ = 0;
};

}  // namespace platform
