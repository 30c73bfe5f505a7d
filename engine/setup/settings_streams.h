#pragma once

// One settings stream per setup page: folder + '\' + page name, written
// compressed with the class names "SETTINGS" and the page's kind:
//
//   "Video"          "RenderSettings8"         render name, mode index, render settings
//   "Audio"          "SoundSettings7"          sound device name
//   "Input devices"  "MouseJoystickSettings7"  mouse, joystick, force-feedback flag, rudder, throttle
//   "Core"           "CoreSettings7"           library name, debugger byte

#include "core/containers/function_ref.h"
#include "setup/setup_events.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace SUBSYSTEMS_SETUP {

inline constexpr const char* kSettingsClass = "SETTINGS";
inline constexpr const char* kVideoClass = "RenderSettings8";
inline constexpr const char* kAudioClass = "SoundSettings7";
inline constexpr const char* kInputDevicesClass = "MouseJoystickSettings7";
inline constexpr const char* kCoreClass = "CoreSettings7";

// Saves or restores the page's stream for the event; nothing when the
// event's pattern does not name the page. A CORE::IOException while the
// stream is opened, read or written sets the event's error flag.
void SaveRestorePageStream(SAVE_RESTORE_SETTINGS_EVENT& event, const char* page, const char* className,
                           CORE::FUNCTION_REF<void(VFS::OSTREAM&)> save,
                           CORE::FUNCTION_REF<void(VFS::ISTREAM&)> restore);

}  // namespace SUBSYSTEMS_SETUP
