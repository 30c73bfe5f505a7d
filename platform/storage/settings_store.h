#pragma once

#include <optional>
#include <string>

namespace platform {

// The program's stored settings, in the role the system registry has on
// other systems: keys named by backslash-separated paths such as
// "Software\Tiv\OxlinEngine\CurrentVersion\Settings\Common", each holding
// named string values. Key paths and value names compare without ASCII case,
// like registry names; leading and trailing backslashes of a key path are
// ignored. A key exists when it was created or when a key below it exists.
//
// The store is one text file, SettingsStorePath(), read afresh whenever it
// changed on disk:
//
//   # comment               lines starting with '#' or ';' and blank lines are ignored
//   [Software\Tiv\OxlinEngine\CurrentVersion\Settings\Common]
//   vfslog = 1              a value of the key above: name, '=', value
//
// Spaces and tabs around names and values are trimmed. In names and values
// "\\" stands for one backslash and "\xHH" for the byte with that hex code;
// the writer uses "\xHH" for control bytes, for spaces at either end, and in
// names for '=' and for a leading '#', ';' or '['. Key paths are written as
// they are and may not hold control bytes. Value lines before the first key
// are ignored, and so are the value lines under a section line that names
// no usable key ("[" without "]"); when a name occurs twice in a key the
// last line wins.
//
// Writes keep every other line of the file (comments included) and replace
// the file atomically (temporary file in the same folder, synced, then
// renamed) with the file's mode kept; a new file is made 0600. A writer
// holds the lock file SettingsStorePath() + ".lock" (flock) from reading
// the file to the rename, so writers in several processes lose nothing. A
// missing file is an empty store. Calls are safe from any thread.

// Full path of the store file under ConfigFolder().
std::string SettingsStorePath();

bool SettingsKeyExists(const std::string& key);

// Creates the key when it does not exist. False when the key path is invalid
// (empty or with control bytes) or the file could not be written.
bool CreateSettingsKey(const std::string& key);

// The value, or nothing when the key or the value does not exist.
std::optional<std::string> ReadSettingsValue(const std::string& key, const std::string& name);

// Stores the value, creating the key when needed. False when the key path is
// invalid or the file could not be written (the store is then unchanged).
bool WriteSettingsValue(const std::string& key, const std::string& name, const std::string& value);

}  // namespace platform
