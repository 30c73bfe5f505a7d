#pragma once

// Names of script sources that come from outside (a server's message, an
// include line): only a bare file name is taken, never a path.

#include <string>

namespace SCRIPT {

inline constexpr std::size_t kMaxScriptNameLength = 64;

// True for a bare file name: not empty, at most kMaxScriptNameLength
// characters, no separator, "..", ':' (drive letters), leading '!' (mounts)
// or control character.
bool IsBareScriptName(const std::string& name);

}  // namespace SCRIPT
