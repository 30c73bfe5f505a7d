/*
 * Plays the engine's positional sounds through the platform's sound output. Control runs from the
 * factory, which lists devices through the installed backend, to a creator for each device name,
 * then to a manager holding the opened output, and on to sources that each own one voice. A
 * manager turns a wave into a device buffer, and duplicates of a source share that buffer by
 * reference count. The buffer's holder also keeps the output alive, so a sound can still stop and
 * free its voice after its manager is gone. Live sources enter themselves in one list, which the
 * state probe walks.
 */
#include "setup/openal_sound_device.h"

#include <string>
#include <vector>

#include "console/output/console_output.h"
#include "core/runtime/exception.h"
#include "core/runtime/referenceable.h"
#include "platform/media/sound_output.h"
#include "setup/sound_listener.h"
#include "setup/sound_manager.h"
#include "setup/sound_wave_file.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace OPENAL_SOUND {

namespace {

// Larger wave files are refused rather than read whole.
constexpr int kLargestWave = 64 << 20;
constexpr int kLoopFlag = 1;

class SYSTEM_BACKEND : public OUTPUT_BACKEND {
public:
    // The default device first (the one the game's sound opens for its
    // stored default), then the others in the system's order.
    void List(CORE::ARRAY<CORE::STRING>& names) override {
        std::vector<std::string> found;
        platform::ListSoundDevices(found);
        const std::string first = platform::DefaultSoundDeviceName();
        if (!first.empty())
            names.Add(CORE::STRING(first.c_str()));
        // Skips the name already added: with default B and devices A, B, C the list becomes B, A,
        // C. An empty default adds nothing above, so the system's order stands.
        for (const std::string& name : found)
            if (name != first)
                names.Add(CORE::STRING(name.c_str()));
    }
    std::shared_ptr<platform::SoundOutput> Open(const CORE::STRING& name) override {
        return platform::SoundOutput::OpenShared(name.c_str());
    }
};

SYSTEM_BACKEND g_systemBackend;
OUTPUT_BACKEND* g_backend = &g_systemBackend;

// A wave's buffer on the device, shared by every source made from it.
class SAMPLE : public REFERENCEABLE {
public:
    SAMPLE(std::shared_ptr<platform::SoundOutput> output, int buffer, CORE::STRING name)
        : output(std::move(output)), buffer(buffer), name(std::move(name)) {}
    // Runs when the last source lets go of the sample. The output is still held here, because
    // members are destroyed after this body.
    ~SAMPLE() override { output->DeleteBuffer(buffer); }

    const std::shared_ptr<platform::SoundOutput> output;
    const int buffer;
    const CORE::STRING name;
};

class SOURCE;
// The device's live sources, oldest first (not owned). Never destroyed: a
// scene's sound may outlive the program's statics.
CORE::ARRAY<SOURCE*>& Sources() {
    static auto* sources = new CORE::ARRAY<SOURCE*>();
    return *sources;
}

class SOURCE : public SOUND_3D {
public:
    // Output() reaches the device through sample_, so sample_ must stay declared before voice_:
    // members are initialised in declaration order, whatever the order written here.
    explicit SOURCE(GCPTR<SAMPLE> sample) : sample_(std::move(sample)), voice_(Output().CreateVoice()) {
        Sources().Add(this);
        ApplyGains();
    }
    // Delegating gives the copy its own voice and list entry on the shared buffer. The pitch goes
    // through its setter so that the new voice receives it, and the gains are worked out afresh
    // for the current listener. Playback is not carried over: the copy starts silent until Play.
    SOURCE(const SOURCE& other) : SOURCE(other.sample_) {
        volume_ = other.volume_;
        minimum_ = other.minimum_;
        maximum_ = other.maximum_;
        position_ = other.position_;
        placed_ = other.placed_;
        SetSetting(other.pitch_);
        ApplyGains();
    }
    ~SOURCE() override {
        // The voice goes first, while sample_ still holds the buffer it plays; the buffer may be
        // deleted once this body ends.
        Output().DeleteVoice(voice_);
        CORE::ARRAY<SOURCE*>& sources = Sources();
        for (int i = 0; i < sources.Count(); ++i)
            if (sources[i] == this) {
                sources.Erase(i);
                break;
            }
    }

    // A sound already playing is left alone: it does not restart, and a different loop bit in mode
    // has no effect until it has stopped. Only bit 0 counts, so mode 3 loops and mode 2 does not.
    void Play(int mode) override {
        if (!IsPlaying())
            Output().Play(voice_, sample_->buffer, (mode & kLoopFlag) != 0);
    }
    void Stop() override { Output().Stop(voice_); }
    int IsPlaying() const override { return Output().IsPlaying(voice_) ? 1 : 0; }
    void SetVolume(float volume) override {
        volume_ = volume;
        ApplyGains();
    }
    // The second vector is ignored. The first call moves the source from equal side gains to
    // listener-based ones for the rest of its life.
    void SetPosition(const VECTOR3& position, const VECTOR3&) override {
        position_ = position;
        placed_ = true;
        ApplyGains();
    }
    void SetDistances(float minimum, float maximum) override {
        minimum_ = minimum;
        maximum_ = maximum;
        ApplyGains();
    }
    float GetSetting() const override { return pitch_; }
    void SetSetting(float value) override {
        // Zero, negative and NaN values fail this test and leave the earlier pitch in force.
        if (value > 0.0f) {
            pitch_ = value;
            Output().SetVoicePitch(voice_, value);
        }
    }

    SOURCE_VIEW View() const {
        return SOURCE_VIEW{sample_->name, position_, placed_, gains_.left, gains_.right};
    }

private:
    platform::SoundOutput& Output() const { return *sample_->output; }
    void ApplyGains() {
        const float volume = volume_ > 0.0f ? volume_ : 0.0f;
        // An unplaced source sounds equally on both sides, with a negative volume cut to 0: -0.5
        // gives 0 and 0. A placed one hands over the uncut volume_ and uses the listener as it
        // stands at this call.
        gains_ = placed_ ? SOUND_LAYER::PositionalGains(SOUND_LAYER::GetListener(), position_, minimum_,
                                                        maximum_, volume_)
                         : SOUND_LAYER::SIDE_GAINS{volume, volume};
        Output().SetVoiceGains(voice_, gains_.left, gains_.right);
    }

    GCPTR<SAMPLE> sample_;
    int voice_ = 0;
    float volume_ = 1.0f;
    float minimum_ = 10.0f;
    float maximum_ = 5000.0f;
    float pitch_ = 1.0f;
    VECTOR3 position_{0.0f, 0.0f, 0.0f};
    bool placed_ = false;
    SOUND_LAYER::SIDE_GAINS gains_;
};

class MANAGER;
// The manager made last, not owned; CurrentOutput compares it with the sound layer's current one.
MANAGER* g_manager = nullptr;

class MANAGER : public SOUND_MANAGER {
public:
    explicit MANAGER(std::shared_ptr<platform::SoundOutput> output) : output_(std::move(output)) {
        initialized_ = output_ ? 1 : 0;
        g_manager = this;
    }
    ~MANAGER() override {
        // A newer manager may have been made before this one is destroyed, and its registration
        // must survive.
        if (g_manager == this)
            g_manager = nullptr;
    }

    GCPTR<SOUND_3D> CreateSound3D(const CORE::STRING& name) override {
        try {
            return Load(VFS::OpenInputStream(name), name);
        } catch (const CORE::IOException&) {
            // A name that cannot be opened or read falls back to the base class here, whereas
            // LoadSound lets the exception reach its caller.
            return SOUND_MANAGER::CreateSound3D(name);
        }
    }
    GCPTR<SOUND_3D> CreateSound3D(const GCPTR<VFS::ISTREAM>& source) override {
        return Load(source, source->GetFullName());
    }
    GCPTR<SOUND> CreateSound(const CORE::STRING& name) override { return CreateSound3D(name); }
    GCPTR<SOUND> CreateSound(const GCPTR<VFS::ISTREAM>& source) override { return CreateSound3D(source); }
    GCPTR<SOUND_3D> LoadSound(const CORE::STRING& path) override {
        return Load(VFS::OpenInputStream(path), path);
    }
    GCPTR<SOUND_3D> DuplicateSound(const SOUND_3D& source) override {
        if (const auto* own = dynamic_cast<const SOURCE*>(&source))
            return GCPTR<SOUND_3D>(new SOURCE(*own));
        return SOUND_MANAGER::DuplicateSound(source);
    }

    platform::SoundOutput* Output() const { return output_.get(); }

private:
    // A source of the stream's wave; a silent one for what cannot play.
    GCPTR<SOUND_3D> Load(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& name) {
        const int size = stream->GetSize();
        SOUND_WAVE::WAVE_SAMPLES wave;
        int buffer = 0;
        // The limit is 67,108,864 bytes, and a wave of exactly that size is still loaded. For
        // other sizes buffer stays 0, which marks failure below.
        if (size > 0 && size <= kLargestWave) {
            CORE::ARRAY<unsigned char> bytes;
            bytes.Resize(size);
            // The parser gets the count really read, so a short read cannot make it take unread
            // bytes for wave data.
            const int read = stream->Read(bytes.begin(), size);
            if (SOUND_WAVE::ReadWaveSamples(bytes.begin(), read, wave))
                buffer = output_->CreateBuffer(wave.samples, wave.bytes, wave.channels, wave.bits, wave.rate);
        }
        if (buffer == 0) {
            CONSOLE::Printf("%s: not a playable wave", name.c_str());
            // A plain base sound stands in, so callers get an object rather than null.
            return GCPTR<SOUND_3D>(new SOUND_3D());
        }
        return GCPTR<SOUND_3D>(new SOURCE(GCPTR<SAMPLE>(new SAMPLE(output_, buffer, name))));
    }

    std::shared_ptr<platform::SoundOutput> output_;
};

class CREATOR : public SOUND_DEVICE_CREATOR {
public:
    explicit CREATOR(CORE::STRING name) : name(std::move(name)) {}
    // The backend is looked up now, not when the device was listed, so a replacement installed in
    // between opens the device.
    SOUND_MANAGER* CreateManager(WINDOW_HANDLE) override { return new MANAGER(g_backend->Open(name)); }
    const CORE::STRING name;
};

class FACTORY : public SOUND_FACTORY {
public:
    void EnumerateDevices(SOUND_DEVICE_LIST& devices) override {
        CORE::ARRAY<CORE::STRING> names;
        g_backend->List(names);
        for (const CORE::STRING& name : names) devices.Add(SOUND_DEVICE_DESC{name, &CreatorOf(name)});
    }

private:
    // One creator per name, kept while the factory lives: the device list
    // points at them.
    CREATOR& CreatorOf(const CORE::STRING& name) {
        // Enumerating again finds the same creator by name, so pointers in earlier lists stay
        // good. Holding creators by unique_ptr keeps their addresses fixed while the array grows.
        for (const std::unique_ptr<CREATOR>& creator : creators_)
            if (creator->name == name)
                return *creator;
        creators_.Add(std::make_unique<CREATOR>(name));
        return *creators_[creators_.Count() - 1];
    }

    CORE::ARRAY<std::unique_ptr<CREATOR>> creators_;
};

}  // namespace

// The backend is not owned and must outlive its use. Managers already made keep the output they
// opened.
void SetBackend(OUTPUT_BACKEND* backend) {
    g_backend = backend != nullptr ? backend : &g_systemBackend;
}

SOUND_FACTORY& Factory() {
    static FACTORY factory;
    return factory;
}

platform::SoundOutput* CurrentOutput() {
    return g_manager != nullptr && SOUND_MANAGER::GetCurrent() == g_manager ? g_manager->Output() : nullptr;
}

void ForEachPlaying(CORE::FUNCTION_REF<void(const SOURCE_VIEW&)> visit) {
    // The visitor must not create or destroy sources, since both change the list being walked.
    for (const SOURCE* source : Sources())
        if (source->IsPlaying())
            visit(source->View());
}

}  // namespace OPENAL_SOUND
