/*
 * Writes the calls that drive a sound as lines of text in one shared log, so a test can compare
 * what was asked for and in what order. The device registers itself while it lives and hands out a
 * manager, and the manager makes the sounds. That manager reads the device's set of paths through
 * a pointer, so paths added later count at once and the device must outlive it.
 */
#include "scene/testing/recording_sound.h"

#include <cstdio>

#include "vfs/exceptions.h"

namespace SCENE_TESTING {

namespace {

// Puts a space before each number, so the caller can append the result straight to a word: {1,
// 2.5} gives " 1 2.5". %g drops trailing zeros and keeps six significant digits.
std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    char buffer[32];
    for (float v : values) {
        std::snprintf(buffer, sizeof buffer, " %g", v);
        out += buffer;
    }
    return out;
}

}  // namespace

std::vector<std::string>& SoundLog() {
    static std::vector<std::string> log;
    return log;
}

void RECORDING_SOUND::Play(int loop) {
    playing = 1;
    SoundLog().push_back("play " + std::to_string(loop));
}
void RECORDING_SOUND::Stop() {
    playing = 0;
    SoundLog().push_back("stop");
}
void RECORDING_SOUND::SetVolume(float volume) {
    SoundLog().push_back("volume" + Numbers({volume}));
}
void RECORDING_SOUND::SetPosition(const VECTOR3& p, const VECTOR3& f) {
    SoundLog().push_back("position" + Numbers({p.x, p.y, p.z, f.x, f.y, f.z}));
}
void RECORDING_SOUND::SetVelocity(const VECTOR3& v) {
    velocity = v;
    SoundLog().push_back("velocity" + Numbers({v.x, v.y, v.z}));
}
void RECORDING_SOUND::SetConeAngles(float inside, float outside) {
    SoundLog().push_back("cone" + Numbers({inside, outside}));
}
void RECORDING_SOUND::SetDistances(float minimum, float maximum) {
    SoundLog().push_back("distances" + Numbers({minimum, maximum}));
}
void RECORDING_SOUND::SetSetting(float value) {
    setting = value;
    SoundLog().push_back("setting" + Numbers({value}));
}

GCPTR<SOUND_3D> RECORDING_SOUND_MANAGER::LoadSound(const CORE::STRING& path) {
    // Logged before the path is checked, so a failed load leaves its line too.
    SoundLog().push_back(std::string("load ") + path.c_str());
    if (!existing_->count(path.c_str()))
        OXLIN_THROW(VFS::OpeningException(path + ": cant open file"));
    return GCPTR<SOUND_3D>(new RECORDING_SOUND(path.c_str()));
}

GCPTR<SOUND_3D> RECORDING_SOUND_MANAGER::DuplicateSound(const SOUND_3D& source) {
    // The cast is unchecked, so the source must be a RECORDING_SOUND. The duplicate takes only its
    // path and starts stopped, with a zero setting and velocity.
    const auto& recorded = static_cast<const RECORDING_SOUND&>(source);
    SoundLog().push_back("duplicate " + recorded.Path());
    return GCPTR<SOUND_3D>(new RECORDING_SOUND(recorded.Path()));
}

RECORDING_SOUND_DEVICE::RECORDING_SOUND_DEVICE() {
    SOUND_MANAGER::Stop();
    RegisterSoundFactory(this);
    // Cleared last, so anything logged while the earlier layer stopped is gone too.
    SoundLog().clear();
}

RECORDING_SOUND_DEVICE::~RECORDING_SOUND_DEVICE() {
    // Stopped while this factory is still registered and its path set still exists.
    SOUND_MANAGER::Stop();
    UnregisterSoundFactory(this);
}

void RECORDING_SOUND_DEVICE::EnumerateDevices(SOUND_DEVICE_LIST& devices) {
    devices.Add(SOUND_DEVICE_DESC{kName, this});
}

SOUND_MANAGER* RECORDING_SOUND_DEVICE::CreateManager(WINDOW_HANDLE) {
    return new RECORDING_SOUND_MANAGER(&existing);
}

void RECORDING_SOUND_DEVICE::Select() {
    SOUND_MANAGER::EnumerateDevices();
    SOUND_MANAGER::Start(reinterpret_cast<WINDOW_HANDLE>(0x5150));  // any window: nothing draws
    SOUND_MANAGER::SelectDevice(kName);
}

}  // namespace SCENE_TESTING
