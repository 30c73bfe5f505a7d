#pragma once

// What the preferences pages ask of their popups: joystick calibration, key
// definition, scheme names, the layout check, messages and the keys leave
// question. The program's answers open the real popups; tests install the
// recording ones of testing/.

#include <cstdint>

#include "core/text/strings.h"

namespace UI {

enum class PREF_PLACEMENT;

// The key cell a key popup opens over, in dialog units.
struct KEY_CELL {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class PREF_POPUPS {
public:
    virtual ~PREF_POPUPS() = default;
    virtual void OpenCalibration() = 0;
    // The key definition popup for a command's key slot (1 or 2) with the
    // chord it holds (0: none), over its cell.
    virtual void OpenKeyDefinition(int command, int slot, std::uint32_t oldChord, const KEY_CELL& cell) = 0;
    // The same click while the default scheme is shown: the default scheme
    // is never edited in place, this popup asks for a new scheme first.
    virtual void OpenDefaultKeyboardEdit(const CORE::STRING& defaultName, int command, std::uint32_t oldChord,
                                         const KEY_CELL& cell) = 0;
    virtual void OpenNewScheme() = 0;
    virtual void OpenSaveSchemeAs() = 0;
    virtual void OpenDeleteScheme(const CORE::STRING& scheme) = 0;
    virtual void OpenLayoutCheck() = 0;
    // The scheme that could not be loaded (text 2098 over its name).
    virtual void ShowSchemeLoadError(const CORE::STRING& scheme) = 0;
    // The load error's look with text 2113: the scheme could not be written.
    virtual void ShowSchemeWriteError(const CORE::STRING& scheme) = 0;
    // A message box with a game text and OK.
    virtual void ShowMessage(int textId) = 0;
    // Any popup of the pages open.
    virtual bool AnyOpen() const = 0;
    // Whether the page may be left: asked when the keys page is hidden with
    // unsaved keys.
    virtual bool KeysCanLeave(PREF_PLACEMENT placement) = 0;
};

// The installed ones (null: the program's quiet answers).
PREF_POPUPS& PrefPopups();
void SetPrefPopups(PREF_POPUPS* popups);

}  // namespace UI
