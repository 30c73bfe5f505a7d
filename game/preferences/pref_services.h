#pragma once

// What the preferences pages ask of the screens that come later: the popups
// (advanced video, joystick calibration, key definition, scheme names, the
// layout check, the leave questions) and the video restart. The program's
// answers until those screens land do nothing and leave every question
// answered "stay"; tests install the recording ones of testing/.

#include "core/text/strings.h"

namespace UI {

struct VIDEO_SETTINGS;

class PREF_POPUPS {
public:
    virtual ~PREF_POPUPS() = default;
    virtual void OpenAdvancedVideo() = 0;
    virtual void OpenCalibration() = 0;
    // The key definition popup for a command's key column (1 or 2); the
    // default-layout editor for the built-in scheme.
    virtual void OpenKeyDefinition(int command, int column, bool defaultScheme) = 0;
    virtual void OpenNewScheme() = 0;
    virtual void OpenSaveSchemeAs() = 0;
    virtual void OpenDeleteScheme(const CORE::STRING& scheme) = 0;
    virtual void OpenLayoutCheck() = 0;
    // The scheme that could not be loaded (text 2098 over its name).
    virtual void ShowSchemeLoadError(const CORE::STRING& scheme) = 0;
    // A message box with a game text and OK.
    virtual void ShowMessage(int textId) = 0;
    // Any popup of the pages open.
    virtual bool AnyOpen() const = 0;
    // Whether the page may be left: asked when the video page is hidden with
    // unapplied settings, and when the keys page is hidden with unsaved keys.
    virtual bool VideoCanLeave() = 0;
    virtual bool KeysCanLeave() = 0;
};

class VIDEO_RESTART {
public:
    virtual ~VIDEO_RESTART() = default;
    // The pending settings need a new driver or screen mode.
    virtual void RequestRestart(const VIDEO_SETTINGS& pending) = 0;
};

// The installed ones (null: the program's quiet answers).
PREF_POPUPS& PrefPopups();
void SetPrefPopups(PREF_POPUPS* popups);
VIDEO_RESTART& VideoRestart();
void SetVideoRestart(VIDEO_RESTART* restart);

}  // namespace UI
