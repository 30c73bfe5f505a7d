#pragma once

// A recording sound device for the scene tests: its manager opens only the
// paths it is told exist (others raise VFS::OpeningException), and its
// sources log every call ("play 1", "position 1 2 3 0 0 1", ...) into one
// shared log. Install with RECORDING_SOUND_DEVICE device; device.Select().

#include <set>
#include <string>
#include <vector>

#include "setup/sound_devices.h"
#include "setup/sound_manager.h"

namespace SCENE_TESTING {

std::vector<std::string>& SoundLog();

class RECORDING_SOUND : public SOUND_3D {
public:
    explicit RECORDING_SOUND(std::string path) : path_(std::move(path)) {}
    void Play(int loop) override;
    void Stop() override;
    int IsPlaying() const override { return playing; }
    void SetVolume(float volume) override;
    void SetPosition(const VECTOR3& position, const VECTOR3& facing) override;
    void SetVelocity(const VECTOR3& velocity) override;
    void SetConeAngles(float inside, float outside) override;
    void SetDistances(float minimum, float maximum) override;
    float GetSetting() const override { return setting; }
    void SetSetting(float value) override;

    int playing = 0;
    float setting = 0;
    VECTOR3 velocity{0, 0, 0};
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class RECORDING_SOUND_MANAGER : public SOUND_MANAGER {
public:
    explicit RECORDING_SOUND_MANAGER(const std::set<std::string>* existing) : existing_(existing) {}
    GCPTR<SOUND_3D> LoadSound(const CORE::STRING& path) override;
    GCPTR<SOUND_3D> DuplicateSound(const SOUND_3D& source) override;

private:
    const std::set<std::string>* existing_;
};

class RECORDING_SOUND_DEVICE : public SOUND_FACTORY, public SOUND_DEVICE_CREATOR {
public:
    static constexpr const char* kName = "Recorder";
    RECORDING_SOUND_DEVICE();
    // Stops the sound layer and leaves the device list.
    ~RECORDING_SOUND_DEVICE() override;
    void EnumerateDevices(SOUND_DEVICE_LIST& devices) override;
    SOUND_MANAGER* CreateManager(WINDOW_HANDLE window) override;
    // Starts the layer with this device current.
    void Select();

    std::set<std::string> existing;  // paths that open
};

}  // namespace SCENE_TESTING
