/*
 * Keeps one current manager, its device index, the window and a cache of sounds by path. A change
 * of device first releases what the old one held and puts the silent manager in place, then tries
 * the new one, so a failure ends in silence. A Start that finds a device has to come before the
 * first real selection, because it supplies the window. After Stop there is no manager, and the
 * static sound getters answer silent sounds.
 */
#include "setup/sound_manager.h"

#include "console/language/console_registry.h"
#include "console/output/console_output.h"
#include "core/containers/string_hash.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "setup/cd_audio.h"
#include "setup/mixer_volumes.h"
#include "setup/sound_devices.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

SOUND_MANAGER* g_current = nullptr;
int g_currentIndex = -1;
WINDOW_HANDLE g_window = nullptr;

using SOUND_CACHE = CORE::STRING_HASH<GCPTR<SOUND_3D>>;
WAKEUP<SOUND_CACHE, 0> g_cache;

void EmptyCache() {
    if (g_cache.Get() != nullptr)
        g_cache->Clear();
}

// Deleting null does nothing, so this may run without a manager; deleting a manager also takes it
// off the message parsers.
void DestroyCurrent() {
    delete g_current;
    g_current = nullptr;
}

void InstallSilentManager() {
    DestroyCurrent();
    g_current = new SOUND_MANAGER();
    g_currentIndex = -1;
}

// Lets go of what the current device holds: its sounds, CD audio and the
// mixer (which puts the saved volumes back).
void ReleaseDeviceResources() {
    // The cached references are dropped while the manager that made the sounds still exists.
    EmptyCache();
    CD_AUDIO::Close();
    MIXER_VOLUMES::Close();
}

// Lets go of the current device; the silent manager takes its place.
void ReleaseDevice() {
    ReleaseDeviceResources();
    InstallSilentManager();
}

}  // namespace

SOUND_MANAGER::SOUND_MANAGER() {
    APPLICATION::RegisterParser(this);
}

SOUND_MANAGER::~SOUND_MANAGER() {
    APPLICATION::UnregisterParser(this);
}

// passOn is cleared only when CD_AUDIO accepts the notice; in every other case it stays as it
// came.
std::intptr_t SOUND_MANAGER::Process(int& passOn, const WINDOW_MESSAGE& message) {
    if (message.message == WINDOW_MESSAGES::MM_MCINOTIFY &&
        message.wParam == WINDOW_MESSAGES::MCI_NOTIFY_SUCCESSFUL &&
        CD_AUDIO::OnPlayCompleted(message.lParam, g_window))
        passOn = 0;
    return 0;
}

GCPTR<SOUND_3D> SOUND_MANAGER::CreateSound3D(const CORE::STRING&) {
    return GCPTR<SOUND_3D>(new SOUND_3D());
}

GCPTR<SOUND_3D> SOUND_MANAGER::CreateSound3D(const GCPTR<VFS::ISTREAM>&) {
    return GCPTR<SOUND_3D>(new SOUND_3D());
}

GCPTR<SOUND> SOUND_MANAGER::CreateSound(const CORE::STRING&) {
    return GCPTR<SOUND>(new SOUND());
}

GCPTR<SOUND> SOUND_MANAGER::CreateSound(const GCPTR<VFS::ISTREAM>&) {
    return GCPTR<SOUND>(new SOUND());
}

int SOUND_MANAGER::Start(WINDOW_HANDLE window) {
    // Comes before the count check, so a Start that answers 0 still leaves a silent manager to
    // make sounds.
    ReleaseDevice();
    if (GetSoundDeviceCount() == 0)
        return 0;
    g_window = window;
    return 1;
}

int SOUND_MANAGER::SelectDevice(const CORE::STRING& name) {
    if (name == kNoSound) {
        ReleaseDevice();
        return 1;
    }
    // When two devices share a name, the first in the list is taken.
    for (int i = 0; i < GetSoundDeviceCount(); ++i)
        if (GetSoundDevice(i).name == name)
            return SelectDeviceByIndex(i);
    return 0;
}

int SOUND_MANAGER::SelectDeviceByIndex(int index) {
    // Choosing the active device again keeps its manager and cached sounds. The silent manager has
    // index -1, so -1 answers 1 while it is current.
    if (index == g_currentIndex)
        return 1;
    // An index out of range, or a missing window, also gives up the device that was active.
    ReleaseDevice();
    if (index < 0 || index >= GetSoundDeviceCount() || g_window == nullptr)
        return 0;

    const SOUND_DEVICE_DESC& device = GetSoundDevice(index);
    // ReleaseDevice has just installed a silent manager; it must be deleted before its pointer is
    // overwritten.
    DestroyCurrent();
    g_current = device.creator->CreateManager(g_window);
    if (g_current != nullptr && g_current->IsInitialized()) {
        CD_AUDIO::Open();
        MIXER_VOLUMES::Open();
        g_currentIndex = index;
        return 1;
    }
    // Deletes a manager that was made but did not initialise; a null one needs no more than the
    // replacement.
    InstallSilentManager();
    CONSOLE::Printf("Can not initialize %s", device.name.c_str());
    return 0;
}

void SOUND_MANAGER::EnumerateDevices() {
    SOUND_LAYER::EnumerateDevices();
}

// Unlike ReleaseDevice, this installs no silent manager, so GetCurrent answers null afterwards.
void SOUND_MANAGER::Stop() {
    ReleaseDeviceResources();
    DestroyCurrent();
    g_currentIndex = -1;
    SOUND_LAYER::ClearDevices();
    for (const char* name :
         {"s_volume", "volume", "cd_volume", "reverse_stereo", "sound", "doppler_shift_scale"})
        CONSOLE::UnregisterVariables(name);
}

GCPTR<SOUND_3D> SOUND_MANAGER::GetSound3D(const CORE::STRING& name) {
    if (g_current == nullptr || g_cache.Get() == nullptr)
        return GCPTR<SOUND_3D>(new SOUND_3D());
    const CORE::STRING key = CORE::NormalizePathLower(name);
    if (GCPTR<SOUND_3D>* cached = g_cache->Find(key))
        return *cached;
    // The manager gets the name as the caller wrote it; the normalised form serves only as the
    // key. A null answer is not cached, so the next call tries again.
    GCPTR<SOUND_3D> sound = g_current->CreateSound3D(name);
    if (sound != nullptr)
        g_cache->Insert(key, sound);
    return sound;
}

GCPTR<SOUND_3D> SOUND_MANAGER::LoadSound(const CORE::STRING& path) {
    // Goes through the virtual stream overload, so a device that overrides that one has its files
    // loaded without its own LoadSound.
    return CreateSound3D(VFS::OpenInputStream(path));
}

GCPTR<SOUND_3D> SOUND_MANAGER::DuplicateSound(const SOUND_3D&) {
    return GCPTR<SOUND_3D>(new SOUND_3D());
}

GCPTR<SOUND_3D> SOUND_MANAGER::OpenSound3D(const CORE::STRING& path) {
    if (g_current == nullptr || g_cache.Get() == nullptr) {
        VFS::OpenInputStream(path);  // a missing file is refused here too
        return GCPTR<SOUND_3D>(new SOUND_3D());
    }
    const CORE::STRING key = CORE::NormalizePathLower(path);
    // The cache is shared with GetSound3D: a sound either of them stored is found by the other.
    // GetSound3D hands out the entry itself, this method a duplicate.
    GCPTR<SOUND_3D>* cached = g_cache->Find(key);
    if (cached == nullptr) {
        // An exception from here leaves the cache unchanged.
        GCPTR<SOUND_3D> sample = g_current->LoadSound(path);
        if (sample == nullptr)
            return sample;
        g_cache->Insert(key, sample);
        cached = g_cache->Find(key);
    }
    return g_current->DuplicateSound(**cached);
}

SOUND_MANAGER* SOUND_MANAGER::GetCurrent() {
    return g_current;
}

int SOUND_MANAGER::GetCurrentDeviceIndex() {
    return g_currentIndex;
}

int SOUND_MANAGER::GetCachedSoundCount() {
    return g_cache.Get() != nullptr ? g_cache->Count() : 0;
}
