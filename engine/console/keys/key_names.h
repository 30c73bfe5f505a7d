#pragma once

// Key names: one table of names for the key codes of key_codes.h, the parser
// that turns a name such as "shift+ctrl+a" into a code, and the US-layout
// key-to-character tables that feed the console's edit line.
//
// With the pad emulation on (the console variable xbox_emulation), joystick
// keys and axes print under their pad names and parse to pad codes ("J3" is
// "XB_A_0", code 300); pad names parse to pad codes either way.

#include "core/text/strings.h"

namespace CONSOLE {

// "CTRL+", "ALT+", "SHIFT+" for the modifiers that are set (in that order),
// then the name of the key part: its table name, the pad name of a pad code
// ("XB_A_0" for 300), or empty for an unnamed key.
CORE::STRING KeyName(int code);

// The code of a key name (without case), after any number of the prefixes
// "ctrl+", "alt+" and "shift+"; pad names give their pad codes. Returns 0 for
// an empty name (silently), for an unknown name ("<name>: invalid keyname")
// and for a modifier on a mouse, joystick or pad key ("<text>: cant be used
// with alt/ctrl/shift"); the messages go to the console as error lines.
int ParseKeyName(const char* text);

// The name that ParseKeyName turns back into exactly this code under the
// current pad emulation; false when there is none (an unnamed key; with the
// pad emulation on, a plain joystick key or a key with modifiers).
bool WritableKeyName(int code, CORE::STRING& name);

// The table name of key 0-255 ("" when the key has no name).
const char* KeyTableName(int key);

// The character or edit code (EDIT_CODE of key_codes.h) a key types, without
// or with SHIFT; 0 when it types nothing. Keys of 256 and above type nothing.
int KeyToChar(int key, int shift);

// The pad-emulation switch (xbox_emulation). The console's start-up registers
// the variable over this flag.
int* PadEmulationFlag();
inline bool IsPadEmulationOn() {
    return *PadEmulationFlag() != 0;
}

}  // namespace CONSOLE
