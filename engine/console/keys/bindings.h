#pragma once

// Key bindings: console lines attached to key codes (key_codes.h) inside named
// folders. Only the bindings of the current folder (the console variable
// bind_dir, initially "game") run, so a screen switches a whole set of
// bindings by switching the folder. Key dispatch (key_dispatch.h) runs them.
//
// The list lives from start-up level 0 to the calm-down; before and after,
// the operations do nothing and the list reads empty.

#include <new>  // placement new of the pooled list

#include "core/containers/pooled_list.h"
#include "core/text/strings.h"

namespace CONSOLE {

struct KEYBINDING {
    int key = -1;          // key code with modifier bits
    CORE::STRING command;  // the console line to run
    int pressed = 0;       // 1 between the press that ran the command and its release
    CORE::STRING folder;
};

using BINDING_LIST = CORE::LIST<KEYBINDING>;

// The bindings in the order they were made; null outside start-up level 0.
BINDING_LIST* GetBindings();

// bind_dir.
void SetBindFolder(const CORE::STRING& folder);
CORE::STRING GetBindFolder();

// Replaces the command of the binding with exactly this code in the current
// folder, or appends a new binding. The code -1 is ignored.
void Bind(int code, const CORE::STRING& command);
// Removes the first binding with exactly this code in the current folder
// (-1 is ignored; codes carrying ALT are negative and valid).
void Unbind(int code);
// "*" removes every binding; any other mask every binding whose folder
// matches it without case ('*' and '?').
void UnbindFolder(const CORE::STRING& mask);
void UnbindAll();

// Set by every change of the list; dispatch clears and reads it to notice a
// command that changed the bindings.
int GetBindingsChanged();
void SetBindingsChanged(int changed);

// ---- scripts ----

// The script line that makes the binding again in its own folder:
// bind "folder/key" "command" (without a line feed). A key that no name reads
// back as (key_names.h WritableKeyName) gives a comment line instead:
// // key 0x<code> has no name: "folder/0x<code>" "command".
CORE::STRING BindingScriptLine(const KEYBINDING& binding);
// One script line (with a line feed) for every binding whose folder matches
// the mask without case, in list order, appended to out. Each binding that
// cannot be written is also reported with an error line
// "<folder>/0x<code>: binding not saved (no key name reads back as this key)".
void AppendBindingScriptLines(CORE::STRING& out, const CORE::STRING& folderMask);
// The whole "savebindings" script of the folders matching the mask.
CORE::STRING BindingsScript(const CORE::STRING& folderMask);

}  // namespace CONSOLE
