/*
 * Plays waves on a fixed set of channels, each bound to one voice of a shared sound output. Open
 * picks the device and gives every channel its voice; Start then takes a device buffer from a
 * reference-counted table, sets the gains and plays. Device, table and channels live in one static
 * state, and Close takes them down in the order their dependencies need. Volume, pan and pitch are
 * remembered or converted here and passed on only while an output and a voice exist.
 */
#include "sound/sound_channels.h"

#include "base/checksums.h"
#include "files/fatal_report.h"
#include "platform/media/sound_output.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace GAME::SOUND {

namespace {

// Volumes and pans are in hundredths of a decibel, so this is -50 dB, the level given to a volume
// of 0.
constexpr int kQuietest = -5000;
constexpr int kPanLimit = 10000;
constexpr int kLowestFrequency = 100;
constexpr int kHighestFrequency = 100000;

using BUFFER = CHANNEL_INTERFACE::BUFFER;
using BUFFER_TABLE = WHASH<BUFFER, const void*>;

// The operating system's devices.
class SYSTEM_BACKEND : public DEVICE_BACKEND {
public:
    int Enumerate(CORE::ARRAY<CORE::STRING>& names) override {
        std::vector<std::string> found;
        if (!platform::ListSoundDevices(found)) {
            return 0;
        }
        for (const std::string& name : found) {
            names.Add(CORE::STRING(name.c_str()));
        }
        return 1;
    }
    std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        return platform::SoundOutput::OpenShared(name.c_str());
    }
};

// Everything shared by the channels and the interface functions. The output is empty while closed,
// which is what IsOpen and the channel methods test; the rate has a nonzero default because
// SetFrequency divides by it.
struct STATE {
    SYSTEM_BACKEND systemBackend;
    DEVICE_BACKEND* backend = &systemBackend;
    std::shared_ptr<platform::SoundOutput> output;
    std::unique_ptr<BUFFER_TABLE> table;
    CHANNEL channels[kChannelCount];
    WAVE_FORMAT deviceFormat;
    float rate = 22050.0f;
    int windowed = 1;
};

STATE& State() {
    static STATE state;
    return state;
}

// The table is made on first use and outlasts Close, which only empties it.
BUFFER_TABLE& Table() {
    STATE& state = State();
    if (!state.table) {
        state.table = std::make_unique<BUFFER_TABLE>(64, 1);
    }
    return *state.table;
}

void FreeBuffer(BUFFER* buffer) {
    // The buffer is itself a node of the table, so it must be unlinked before it is deleted or the
    // table would keep a dangling node.
    Table().Remove(buffer);
    if (State().output) {
        State().output->DeleteBuffer(buffer->device);
    }
    delete buffer;
}

// Converts to a linear amplitude factor: 0 gives 1, -2000 (-20 dB) gives 0.1 and -5000 gives about
// 0.003.
float DecibelGain(int hundredths) {
    return std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
}

}  // namespace

namespace CHANNEL_INTERFACE {

int ListDevices(CORE::ARRAY<CORE::STRING>& names) {
    // Collected in a local list first, so the caller's array is not touched when enumeration
    // fails.
    CORE::ARRAY<CORE::STRING> found;
    if (!State().backend->Enumerate(found))
        return 0;
    for (int i = 0; i < found.Count(); ++i) names.Add(found[i]);
    return 1;
}

int Open(const char* description, int windowed, int rate, int sampleBytes, void* window) {
    (void)window;
    // Opening again starts from nothing: voices and buffers of the earlier output are gone before
    // the new device is chosen.
    Close();
    STATE& state = State();
    CORE::ARRAY<CORE::STRING> names;
    if (!state.backend->Enumerate(names)) {
        SetErrorPlace("Sound\\SoundInterface", 15, __DATE__);
        ReportError(-3, "Can't enumerate DS");
    }
    // Stays as constructed when no name matches the description or none is given, and is passed to
    // the backend in that form.
    CORE::STRING chosen;
    for (int i = 0; i < names.Count(); ++i) {
        if (description != nullptr && std::strcmp(names[i].c_str(), description) == 0) {
            chosen = names[i];
            break;
        }
    }
    state.output = state.backend->OpenDevice(chosen);
    if (!state.output) {
        return 0;
    }
    for (CHANNEL& channel : state.channels) {
        const int voice = state.output->CreateVoice();
        // A partly equipped set of channels is not kept: Close deletes the voices already made and
        // drops the output.
        if (voice == 0) {
            Close();
            return 0;
        }
        channel.AttachVoice(voice);
    }
    state.windowed = windowed;
    state.rate = static_cast<float>(rate);
    // Describes mono PCM. At a rate of 22050 with 2 bytes per sample this gives 44100 bytes per
    // second, a block of 2 bytes and 16 bits.
    state.deviceFormat = WAVE_FORMAT{kWaveFormatPcm,
                                     1,
                                     static_cast<std::uint32_t>(rate),
                                     static_cast<std::uint32_t>(rate * sampleBytes),
                                     static_cast<std::uint16_t>(sampleBytes),
                                     static_cast<std::uint16_t>(sampleBytes * 8)};
    return 1;
}

void Close() {
    STATE& state = State();
    for (CHANNEL& channel : state.channels) {
        // Release comes before the voice is deleted, because it stops the playing voice and gives
        // back the channel's hold on its buffer.
        channel.Release();
        channel.source = nullptr;
        // The device may live on for the engine's sounds: the voices go now.
        if (state.output && channel.Voice() != 0)
            state.output->DeleteVoice(channel.Voice());
        channel.AttachVoice(0);
    }
    // What remains after the channels let go, such as buffers marked to be kept, is freed here
    // regardless of its count. The nodes are gathered first because FreeBuffer removes them from
    // the table, which would disturb the walk.
    if (state.table) {
        WHASH_ITERATOR walk(state.table.get());
        CORE::ARRAY<BUFFER*> all;
        for (WHASH_NODE* node = walk.First(); node != nullptr; node = walk.Next()) {
            all.Add(static_cast<BUFFER*>(node));
        }
        for (int i = 0; i < all.Count(); ++i) {
            FreeBuffer(all[i]);
        }
    }
    // Last, since deleting the voices and buffers above still needs the output. Other holders of
    // the shared output can keep it alive.
    state.output.reset();
}

int IsOpen() {
    return State().output ? 1 : 0;
}

int CreateBufferFromWave(const WAVE& wave) {
    WAVE_CHUNKS chunks;
    platform::SoundOutput* output = State().output.get();
    if (output == nullptr || !ReadWaveChunks(wave, chunks) || !IsPlayablePcm(chunks.format)) {
        return 0;
    }
    const WAVE_FORMAT& format = chunks.format;
    // Cuts a trailing partial block: 1003 bytes with a block of 4 leave 1000.
    const int usable = chunks.sampleBytes - chunks.sampleBytes % format.blockAlign;
    return output->CreateBuffer(chunks.samples, usable, format.channels, format.bitsPerSample,
                                static_cast<int>(format.samplesPerSecond));
}

// Buffers are found by the address of the wave's bytes, not by their content. The bytes at an
// address must therefore stay the same wave for as long as its buffer is in the table. Each
// successful call needs one ReleaseBuffer.
BUFFER* AcquireBuffer(const WAVE& wave, int keep) {
    const std::uint32_t hash = HashPointer(wave.bytes);
    BUFFER* buffer = Table().Find(hash, wave.bytes);
    if (buffer != nullptr) {
        ++buffer->references;
        if (keep) {
            // Once set, the mark is not cleared by later calls without keep, so the buffer stays
            // until Close.
            buffer->references |= BUFFER::kKeepBit;
        }
        return buffer;
    }
    // No table entry is made when the wave cannot be read or played, so a later call tries again.
    const int device = CreateBufferFromWave(wave);
    if (device == 0) {
        return nullptr;
    }
    buffer = new BUFFER;
    buffer->hash = hash;
    buffer->wave = wave.bytes;
    buffer->device = device;
    buffer->size = wave.size;
    buffer->references = 1u | (keep ? BUFFER::kKeepBit : 0u);
    Table().Insert(buffer);
    return buffer;
}

void ReleaseBuffer(BUFFER* buffer) {
    // The holder check keeps the decrement from running below zero on a kept buffer that nobody
    // holds.
    if (buffer == nullptr || buffer->Holders() == 0) {
        return;
    }
    --buffer->references;
    if (buffer->Holders() == 0 && (buffer->references & BUFFER::kKeepBit) == 0) {
        FreeBuffer(buffer);
    }
}

int BufferTableCount() {
    return State().table ? State().table->Count() : 0;
}

const WAVE_FORMAT& DeviceFormat() {
    return State().deviceFormat;
}
float DeviceRate() {
    return State().rate;
}
platform::SoundOutput* Output() {
    return State().output.get();
}

void SetBackend(DEVICE_BACKEND* backend) {
    // Null returns to the system's devices. The backend is not owned and must stay valid while
    // set; an output already open is unaffected until the next Open.
    State().backend = backend != nullptr ? backend : &State().systemBackend;
}

CHANNEL& Channel(int index) {
    // An index out of range gives the first or last channel instead of reading outside the array.
    return State().channels[std::clamp(index, 0, kChannelCount - 1)];
}

}  // namespace CHANNEL_INTERFACE

int CHANNEL::Start(const WAVE& wave, int loop, int keep) {
    // The earlier sound ends even if the new one cannot start. Restarting a wave that was neither
    // kept nor held elsewhere creates its device buffer anew.
    Release();
    platform::SoundOutput* output = CHANNEL_INTERFACE::Output();
    if (output == nullptr || voice_ == 0) {
        return 0;
    }
    buffer_ = CHANNEL_INTERFACE::AcquireBuffer(wave, keep);
    if (buffer_ == nullptr) {
        return 0;
    }
    // Set before playing, so that the sound does not begin with gains left on the voice from
    // earlier.
    ApplyGains();
    if (!output->Play(voice_, buffer_->device, loop != 0)) {
        // Gives back the reference just acquired, so a failed start leaves the channel empty.
        Release();
        return 0;
    }
    return 1;
}

void CHANNEL::Stop() {
    Release();
}

void CHANNEL::Release() {
    if (buffer_ == nullptr) {
        return;
    }
    if (platform::SoundOutput* output = CHANNEL_INTERFACE::Output(); output != nullptr && voice_ != 0) {
        // The voice is stopped before its buffer is released, since that release may delete the
        // device buffer it is playing.
        output->Stop(voice_);
    }
    CHANNEL_INTERFACE::ReleaseBuffer(buffer_);
    buffer_ = nullptr;
}

// A sound that has run out counts as stopped, yet the channel holds its buffer until the next
// Release.
int CHANNEL::IsStopped() const {
    platform::SoundOutput* output = CHANNEL_INTERFACE::Output();
    if (buffer_ == nullptr || output == nullptr) {
        return 1;
    }
    return output->IsPlaying(voice_) ? 0 : 1;
}

void CHANNEL::SetVolume(float level) {
    // Maps 1 to 0 and 0 to -5000 evenly in decibels; 0.5 becomes -2500, an amplitude of about
    // 0.056.
    const float hundredths = level * 5000.0f - 5000.0f;
    // Limited before truncation: a NaN or a huge level stays in range.
    volume_ = hundredths >= 0.0f ? 0 : hundredths > kQuietest ? static_cast<int>(hundredths) : kQuietest;
    ApplyGains();
}

void CHANNEL::SetPan(int value) {
    pan_ = std::clamp(value, -kPanLimit, kPanLimit);
    ApplyGains();
}

void CHANNEL::SetFrequency(int hertz) {
    frequency_ = hertz;
    platform::SoundOutput* output = CHANNEL_INTERFACE::Output();
    if (output == nullptr || voice_ == 0) {
        return;
    }
    // 0 asks for the wave's own speed; others are limited to the range a
    // channel can play.
    const int limited = hertz == 0 ? static_cast<int>(CHANNEL_INTERFACE::DeviceRate())
                                   : std::clamp(hertz, kLowestFrequency, kHighestFrequency);
    // The pitch is relative to the device rate: 44100 at a device rate of 22050 gives 2, and a
    // request of 0 gives 1.
    output->SetVoicePitch(voice_, static_cast<float>(limited) / CHANNEL_INTERFACE::DeviceRate());
}

// Pan only weakens the far side and never boosts the near one. At full volume a pan of 2000 leaves
// the right at 1 and brings the left to 0.1.
float CHANNEL::LeftGain() const {
    return DecibelGain(volume_) * DecibelGain(pan_ > 0 ? -pan_ : 0);
}

float CHANNEL::RightGain() const {
    return DecibelGain(volume_) * DecibelGain(pan_ < 0 ? pan_ : 0);
}

void CHANNEL::ApplyGains() {
    if (platform::SoundOutput* output = CHANNEL_INTERFACE::Output(); output != nullptr && voice_ != 0) {
        output->SetVoiceGains(voice_, LeftGain(), RightGain());
    }
}

namespace MIXER {
void Open() {}
void Restore() {}
void Close() {}
}  // namespace MIXER

namespace {
float g_waveVolume = 1.0f;
}  // namespace

void SetWaveVolume(float level) {
    // The limited level is remembered even without an output, so WaveVolume reports it either way.
    g_waveVolume = std::clamp(level, 0.0f, 1.0f);
    if (platform::SoundOutput* output = CHANNEL_INTERFACE::Output(); output != nullptr) {
        output->SetListenerGain(g_waveVolume);
    }
}

float WaveVolume() {
    return g_waveVolume;
}

}  // namespace GAME::SOUND
