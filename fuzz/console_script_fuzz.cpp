// Console scripts: the script file reader and the command language, run as
// "exec" runs them. File commands reach only the memory file system.

#include "console/command_language.h"
#include "console/console_queue.h"
#include "console_reset.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.cfg", data, size);
    try {
        CONSOLE::Execute("exec !MEM\\fuzz\\input.cfg", 1);
        CONSOLE::RunQueue();
    } catch (const CORE::Exception&) {
        // refused: the console's own error
    }
    FUZZ::ResetConsole();
    return 0;
}
