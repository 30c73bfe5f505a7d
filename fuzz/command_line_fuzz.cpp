// The command line: split into arguments, then searched for switches as
// settings are read.

#include <string>

#include "core/base/command_line.h"
#include "core/runtime/settings.h"
#include "fuzz_engine.h"

namespace {

const char* const kSettings[] = {"vfslog", "name", "nostrictifl", "n", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);  // up to the first zero byte
    CORE::SetCommandLine(line.c_str());
    const char* const* argv = CORE::GetArgv();
    for (int i = 0; i < CORE::GetArgc(); ++i) {
        if (argv[i] == nullptr)
            __builtin_trap();
    }
    for (const char* name : kSettings) {
        CORE::GetSetting(name, "default");
        CORE::GetIntSetting(name, 0);
    }
    CORE::SetCommandLine("fuzz");
    return 0;
}
