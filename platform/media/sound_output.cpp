/*
 * Drives OpenAL Soft for device listing, opening and playback. An output owns a device and a
 * context inside Impl, along with maps from integer ids to pairs of OpenAL names. Callers create
 * buffers and voices first, then join them in Play. OpenAL calls act on the current context, so
 * methods that touch buffers or voices go through MakeCurrent, directly or by way of Find.
 * OpenShared also keeps a locked table of weak references, so that one device is not opened twice
 * while someone holds it.
 */
#include "platform/media/sound_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {

namespace {

// The left and right halves of a buffer or a voice.
using Pair = std::array<ALuint, 2>;

// The device list: the all-devices list where offered, else the plain one.
// Entries are zero-terminated strings ended by an empty one.
const ALCchar* DeviceListText() {
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
        return alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);
    }
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE) {
        return alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    }
    return nullptr;
}

// One sample as a signed 16-bit value, from 8-bit unsigned or 16-bit signed
// little-endian data.
int SampleAt(const unsigned char* data, int index, int bits) {
    if (bits == 8) {
        // Centres the unsigned byte and scales it to the 16-bit range: 0 becomes -32768, 128
        // becomes 0 and 255 becomes 32512.
        return (static_cast<int>(data[index]) - 128) * 256;
    }
    const unsigned char* p = data + 2 * index;
    // The cast through int16_t restores the sign: bytes 0x00 0x80 join to 0x8000 and come out as
    // -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

}  // namespace

bool ListSoundDevices(std::vector<std::string>& names) {
    names.clear();
    const ALCchar* list = DeviceListText();
    if (list == nullptr) {
        return false;
    }
    // Steps over each name and its terminator until the empty entry. For "ab", "cde" and the end
    // mark, the pointer moves by 3, then by 4, then stops. A list with no entries still answers
    // true, with names empty.
    while (*list != '\0') {
        names.emplace_back(list);
        list += std::strlen(list) + 1;
    }
    return true;
}

std::string DefaultSoundDeviceName() {
    const ALCchar* name = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
        name = alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER);
    } else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE) {
        name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    }
    return name != nullptr ? name : "";
}

namespace {

// The shared outputs open now, by the names they were asked for and
// reported under.
struct SHARED_OUTPUTS {
    // Held by OpenShared for its whole run, including the opening of the device, so two threads
    // asking for the same device cannot both open it.
    std::mutex lock;
    // Weak references: the table does not keep a device open. An entry whose output is gone stays
    // until a later open under that name replaces it.
    std::map<std::string, std::weak_ptr<SoundOutput>> byName;
};

SHARED_OUTPUTS& SharedOutputs() {
    static SHARED_OUTPUTS outputs;
    return outputs;
}

}  // namespace

struct SoundOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool directChannels = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::map<int, Pair> buffers;
    std::map<int, Pair> voices;
    // Buffers and voices draw from this one counter, so an id never names both. It starts at 1
    // because 0 is the failure answer.
    int nextId = 1;

    // Also cleans up after a failed open, when context or device may still be null. Sources go
    // before buffers, since OpenAL refuses to delete a buffer attached to a source, and the
    // context goes before the device that it belongs to.
    ~Impl() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (auto& [id, voice] : voices) {
                alSourceStopv(2, voice.data());
                alDeleteSources(2, voice.data());
            }
            for (auto& [id, buffer] : buffers) {
                alDeleteBuffers(2, buffer.data());
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    // Context settings shared by every kind of device.
    bool Prepare() {
        // The context must be current before the lines below, which set and query the state of the
        // current context.
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
            return false;
        }
        alDistanceModel(AL_NONE);
        directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
        return alGetError() == AL_NO_ERROR;
    }
};

SoundOutput::SoundOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // The name the all-devices list gives it where offered, as listed.
    const ALCchar* name = nullptr;
    if (alcIsExtensionPresent(impl_->device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
        name = alcGetString(impl_->device, ALC_ALL_DEVICES_SPECIFIER);
    }
    // Falls back to the plain device name, which is also what a device missing from the
    // all-devices list gets.
    if (name == nullptr || *name == '\0') {
        name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    }
    name_ = name != nullptr ? name : "";
}

SoundOutput::~SoundOutput() = default;

std::unique_ptr<SoundOutput> SoundOutput::Open(const std::string& name) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (impl->device == nullptr) {
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    // On failure the local Impl is destroyed on return, which closes the device and whatever
    // context was made.
    if (!impl->Prepare()) {
        return nullptr;
    }
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(impl)));
}

std::shared_ptr<SoundOutput> SoundOutput::OpenShared(const std::string& name) {
    SHARED_OUTPUTS& shared = SharedOutputs();
    const std::lock_guard<std::mutex> hold(shared.lock);
    // An empty name is turned into the default device's name for the lookup, so opening the
    // default and opening the same device by name can meet at one entry. Open below still gets the
    // empty name and lets the library choose.
    const std::string key = name.empty() ? DefaultSoundDeviceName() : name;
    if (auto found = shared.byName.find(key); found != shared.byName.end()) {
        // lock() gives null once the last holder has let go; the code then falls through and opens
        // the device afresh.
        if (std::shared_ptr<SoundOutput> output = found->second.lock()) {
            return output;
        }
    }
    std::shared_ptr<SoundOutput> output = Open(name);
    if (output) {
        // Registered under both the requested name and the reported one, as the two may differ; a
        // later request by either finds this output.
        shared.byName[key] = output;
        shared.byName[output->Name()] = output;
    }
    return output;
}

std::unique_ptr<SoundOutput> SoundOutput::OpenLoopback(int rate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return nullptr;
    }
    // Extension functions are looked up at run time, and both must be found before a device is
    // opened.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || impl->render == nullptr) {
        return nullptr;
    }
    impl->device = open(nullptr);
    if (impl->device == nullptr) {
        return nullptr;
    }
    impl->loopback = true;
    // Pairs of attribute and value, ended by 0. The stereo float format fixed here is the one
    // Render relies on for its float buffer.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->Prepare()) {
        return nullptr;
    }
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(impl)));
}

template <class MAP>
auto* SoundOutput::Find(MAP& map, int id) const {
    auto found = map.find(id);
    // The context is switched only once the id is known, so an unknown id leaves the current
    // context alone. The pointer refers to the map's own element and is good until that element is
    // erased.
    return found != map.end() && MakeCurrent() ? &found->second : nullptr;
}

bool SoundOutput::MakeCurrent() const {
    // Skips the switch when this output's context is already current; with several outputs open,
    // another one's may be.
    if (alcGetCurrentContext() == impl_->context) {
        return true;
    }
    return alcMakeContextCurrent(impl_->context) == ALC_TRUE;
}

int SoundOutput::CreateBuffer(const void* pcm, int bytes, int channels, int bits, int rate) {
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2) || rate <= 0 || bytes <= 0 ||
        !MakeCurrent()) {
        return 0;
    }
    // Bytes in one frame across its channels: 16-bit stereo gives 2 * 16 / 8 = 4, so a block of 10
    // bytes is refused below as it ends in half a frame.
    const int frameBytes = channels * bits / 8;
    if (bytes % frameBytes != 0) {
        return 0;
    }
    const int frames = bytes / frameBytes;
    const auto* data = static_cast<const unsigned char*>(pcm);
    // Side buffers: the mono sample on one side, silence on the other.
    std::vector<std::int16_t> left(static_cast<std::size_t>(frames) * 2, 0);
    std::vector<std::int16_t> right(left.size(), 0);
    for (int i = 0; i < frames; ++i) {
        int sample = SampleAt(data, i * channels, bits);
        if (channels == 2) {
            // The sum is formed in int, so two samples of 32767 add up to 65534 and halve back to
            // 32767 without overflow.
            sample = (sample + SampleAt(data, i * channels + 1, bits)) / 2;
        }
        // Output frames are interleaved left, right: frame 3 puts its sample at left[6] and
        // right[7], while left[7] and right[6] keep their zeros.
        left[2 * static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sample);
        right[2 * static_cast<std::size_t>(i) + 1] = static_cast<std::int16_t>(sample);
    }
    ALuint names[2] = {0, 0};
    // OpenAL keeps the first error until it is read. Reading it here drops one left by earlier
    // calls, so the check below speaks for this call alone.
    alGetError();
    alGenBuffers(2, names);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    // Size in bytes of each side buffer: 100 frames make 200 values, hence 400 bytes. OpenAL
    // copies the data, so the vectors may go when the method returns.
    const auto size = static_cast<ALsizei>(left.size() * sizeof(std::int16_t));
    alBufferData(names[0], AL_FORMAT_STEREO16, left.data(), size, rate);
    alBufferData(names[1], AL_FORMAT_STEREO16, right.data(), size, rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(2, names);
        return 0;
    }
    const int id = impl_->nextId++;
    impl_->buffers[id] = Pair{names[0], names[1]};
    // Counts successful creations only and is not lowered by DeleteBuffer, unlike BuffersAlive,
    // which reads the map's size.
    ++buffersMade_;
    return id;
}

void SoundOutput::DeleteBuffer(int buffer) {
    if (Pair* names = Find(impl_->buffers, buffer)) {
        alDeleteBuffers(2, names->data());
        impl_->buffers.erase(buffer);
    }
}

int SoundOutput::BuffersAlive() const {
    return static_cast<int>(impl_->buffers.size());
}

int SoundOutput::CreateVoice() {
    if (!MakeCurrent()) {
        return 0;
    }
    ALuint sources[2] = {0, 0};
    alGetError();
    alGenSources(2, sources);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    for (ALuint source : sources) {
        // A position of zero relative to the listener puts both sources at the listener, so moving
        // the listener would not pan them.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // Sends each source's stereo channels straight to the matching outputs where the extension
        // exists; without it the library's normal mixing applies.
        if (impl_->directChannels) {
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        }
    }
    const int id = impl_->nextId++;
    impl_->voices[id] = Pair{sources[0], sources[1]};
    return id;
}

void SoundOutput::DeleteVoice(int voice) {
    if (Pair* sources = Find(impl_->voices, voice)) {
        alSourceStopv(2, sources->data());
        alDeleteSources(2, sources->data());
        impl_->voices.erase(voice);
    }
}

bool SoundOutput::Play(int voice, int buffer, bool loop) {
    // Both ids are resolved before anything changes, so an unknown voice or buffer leaves a
    // playing voice untouched.
    Pair* sources = Find(impl_->voices, voice);
    Pair* names = Find(impl_->buffers, buffer);
    if (sources == nullptr || names == nullptr) {
        return false;
    }
    alGetError();
    // A source accepts a new buffer only while it is not playing or paused, so a voice in use is
    // stopped first and restarts from the beginning.
    alSourceStopv(2, sources->data());
    for (int side = 0; side < 2; ++side) {
        alSourcei((*sources)[side], AL_BUFFER, static_cast<ALint>((*names)[side]));
        alSourcei((*sources)[side], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // Both sides start in the same mixing step.
    alSourcePlayv(2, sources->data());
    return alGetError() == AL_NO_ERROR;
}

void SoundOutput::Stop(int voice) {
    if (Pair* sources = Find(impl_->voices, voice)) {
        alSourceStopv(2, sources->data());
        for (ALuint source : *sources) {
            // Detaching matters for DeleteBuffer: OpenAL will not delete a buffer that a source
            // still holds.
            alSourcei(source, AL_BUFFER, 0);
        }
    }
}

bool SoundOutput::IsPlaying(int voice) const {
    ALint state = AL_STOPPED;
    if (const Pair* sources = Find(impl_->voices, voice)) {
        // The left source stands for the pair, since both are started and stopped together. An
        // unknown voice keeps the initial AL_STOPPED and answers false.
        alGetSourcei((*sources)[0], AL_SOURCE_STATE, &state);
    }
    return state == AL_PLAYING;
}

void SoundOutput::SetVoiceGains(int voice, float left, float right) {
    if (Pair* sources = Find(impl_->voices, voice)) {
        alSourcef((*sources)[0], AL_GAIN, left);
        alSourcef((*sources)[1], AL_GAIN, right);
    }
}

void SoundOutput::SetVoicePitch(int voice, float pitch) {
    Pair* sources = Find(impl_->voices, voice);
    if (sources != nullptr && pitch > 0.0f) {
        // Both sides get the same pitch; different values would let the two halves drift apart.
        alSourcef((*sources)[0], AL_PITCH, pitch);
        alSourcef((*sources)[1], AL_PITCH, pitch);
    }
}

void SoundOutput::SetListenerGain(float gain) {
    if (MakeCurrent() && gain >= 0.0f) {
        alListenerf(AL_GAIN, gain);
    }
}

float SoundOutput::ListenerGain() const {
    ALfloat gain = 0.0f;
    if (MakeCurrent()) {
        alGetListenerf(AL_GAIN, &gain);
    }
    return gain;
}

bool SoundOutput::Render(float* out, int frames) {
    if (!impl_->loopback || frames < 0 || !MakeCurrent()) {
        return false;
    }
    // Writes two floats per frame, so out needs room for 2 * frames values: 512 frames fill 1024
    // floats.
    impl_->render(impl_->device, out, frames);
    return true;
}

}  // namespace platform
