// Key-binding files (the scripts "savebindings" writes): read with "exec",
// written again from the bindings made, and that file read once more.

#include "console/bindings.h"
#include "console/command_language.h"
#include "console/console_queue.h"
#include "console/scripts.h"
#include "console_reset.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.cfg", data, size);
    try {
        CONSOLE::Execute("exec !MEM\\fuzz\\input.cfg", 1);
        CONSOLE::RunQueue();
        CONSOLE::WriteScriptFile("!MEM\\fuzz\\again.cfg", CONSOLE::BindingsScript("*"));
        CONSOLE::UnbindAll();
        CONSOLE::Execute("exec !MEM\\fuzz\\again.cfg", 1);
        CONSOLE::RunQueue();
    } catch (const CORE::Exception&) {
        // refused: the console's own error
    }
    FUZZ::ResetConsole();
    return 0;
}
