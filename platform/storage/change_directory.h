#pragma once

#include <string>

namespace platform {

// Makes folder the process's current directory; false on failure (errno tells why).
bool ChangeCurrentDirectory(const std::string& folder);

}  // namespace platform
