#pragma once

#include <string>

namespace platform {

// The process's current directory as the system gives it ("/home/user/game").
// Empty on failure (errno tells why).
std::string CurrentDirectory();

}  // namespace platform
