#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments the process was started with, program path first, as the
// system handed them over (read from /proc/self/cmdline). Empty when they
// cannot be read.
std::vector<std::string> ProcessArguments();

}  // namespace platform
