#pragma once

// Console scripts: text files of console lines, run with "exec" and written
// by "saveall" and "savebindings". Lines are written with CR LF; reading
// accepts CR LF, LF or CR line ends. Empty lines and lines starting with
// "//" are skipped.

#include "core/text/strings.h"

namespace CONSOLE {

// Runs the script: the scripts search folders (vfs/search_folders.h) are
// tried in order; the lines of the first file found run with activate 1
// while its folder is the current search folder. Raises VFS::OpeningException
// "<name>: script not found" when no folder has it.
void ExecFile(const CORE::STRING& name);

// Runs the lines of a script text whose file lies in folder.
void RunScriptText(const CORE::STRING& text, const CORE::STRING& folder);

// The "saveall" script: a header that resets the bindings, every saved
// variable, and every binding in its own folder.
CORE::STRING SettingsScript(const CORE::STRING& fileName);

// The file names that exec, saveall and savebindings take from a console
// line stay inside the file system's tree: a relative path without a device
// ("!UNC", "!MEM"...: a first component beginning with '!'), without a drive
// (':'), not starting with a separator and without a ".." component. Any
// other name gives the error line "<command>: \"<name>\": <reason>" and
// false. (Program code that calls ExecFile or WriteScriptFile directly is
// not limited.)
bool CheckScriptFileName(const char* command, const CORE::STRING& name);

// Writes the text to the file with CR LF line ends. A file that cannot be
// written gives the error line "<file>: cant write script" and false.
bool WriteScriptFile(const CORE::STRING& fileName, const CORE::STRING& text);

}  // namespace CONSOLE
