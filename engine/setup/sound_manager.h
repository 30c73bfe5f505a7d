#pragma once

// The engine's sound layer: one sound output device chosen by name from the
// devices the sound factories offer (sound_devices.h), whose sound manager is
// the current one. When no device is chosen or a device fails, the silent
// manager (this class itself) takes its place, so that sounds can always be
// made. While a real device is active the layer also opens CD audio and the
// mixer (cd_audio.h, mixer_volumes.h).
//
//   SOUND_MANAGER::Start(window);           // the silent manager
//   SOUND_MANAGER::SelectDevice("No Sound");
//   GCPTR<SOUND_3D> engine = SOUND_MANAGER::GetSound3D("sounds\\engine.wav");
//   SOUND_MANAGER::Stop();

#include "console/window/application_window.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "setup/sound_objects.h"

namespace VFS {
class ISTREAM;
}

class SOUND_MANAGER : public WINDOWS_MESSAGE_PARSER {
public:
    // The device name that stands for no device.
    static constexpr const char* kNoSound = "No Sound";

    // Joins the application's message parsers.
    SOUND_MANAGER();
    // Leaves them.
    ~SOUND_MANAGER() override;

    // 1 for a usable manager.
    int IsInitialized() const { return initialized_; }

    // Completed CD plays move on to the next track.
    std::intptr_t Process(int& passOn, const WINDOW_MESSAGE& message) override;

    // The sounds of the device (silent here).
    virtual GCPTR<SOUND_3D> CreateSound3D(const CORE::STRING& name);
    virtual GCPTR<SOUND_3D> CreateSound3D(const GCPTR<VFS::ISTREAM>& source);
    virtual GCPTR<SOUND> CreateSound(const CORE::STRING& name);
    virtual GCPTR<SOUND> CreateSound(const GCPTR<VFS::ISTREAM>& source);
    // The sample of the path, loaded from its file: VFS::OpeningException
    // when it cannot be opened.
    virtual GCPTR<SOUND_3D> LoadSound(const CORE::STRING& path);
    // A new source playing the same sample.
    virtual GCPTR<SOUND_3D> DuplicateSound(const SOUND_3D& source);
    virtual void Update() {}
    virtual void UpdateListener() {}
    virtual void Flush() {}

    // ---- the sound layer ----

    // Installs the silent manager. Answers 0 when no device is listed (the
    // window is then not kept), else keeps the window and answers 1.
    static int Start(WINDOW_HANDLE window);
    // "No Sound" installs the silent manager and answers 1; another name
    // selects the listed device of exactly that name, 0 when none has it.
    static int SelectDevice(const CORE::STRING& name);
    // Selects a device of the list; 1 on success. A failing device leaves the
    // silent manager ("Can not initialize %s" on the console).
    static int SelectDeviceByIndex(int index);
    // Lets every sound factory add its devices.
    static void EnumerateDevices();
    // Releases every sound, CD audio, the mixer and the manager, empties the
    // device list and removes the devices' console variables.
    static void Stop();
    // The cached positional sound of the name's canonical path, else a new
    // one of the current manager (then cached). Without a manager (before
    // Start, after Stop) a silent sound that is not cached.
    static GCPTR<SOUND_3D> GetSound3D(const CORE::STRING& name);

    // A new source of the path's sample: the sample is loaded once per
    // canonical path (LoadSound) and cached; every call answers a
    // DuplicateSound of it. A file that cannot be opened raises
    // VFS::OpeningException (also without a manager, which gives silent
    // sources).
    static GCPTR<SOUND_3D> OpenSound3D(const CORE::STRING& path);

    static SOUND_MANAGER* GetCurrent();
    // -1 while the silent manager (or none) is current.
    static int GetCurrentDeviceIndex();
    static int GetCachedSoundCount();

protected:
    int initialized_ = 1;
};
