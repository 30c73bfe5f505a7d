// Console scripts: the script file reader and the command language, run as
// "exec" runs them. File commands reach only memory folders.

#include "console_fuzz.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutFile("input.cfg", data, size);
    try {
        FUZZ::ExecScript("input.cfg");
    } catch (const CORE::Exception&) {
        // refused: the console's own error
    }
    FUZZ::ResetConsole();
    return 0;
}
