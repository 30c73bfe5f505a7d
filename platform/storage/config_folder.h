#pragma once

#include <string>

namespace platform {

// Folder that holds the program's stored settings (the registry stand-in).
// OXLIN_CONFIG_HOME overrides it (tests point it at a scratch folder);
// otherwise $XDG_CONFIG_HOME/oxlin, then $HOME/.config/oxlin, then the
// password database's home folder + "/.config/oxlin". The single-copy lock
// lives here too.
std::string ConfigFolder();

}  // namespace platform
