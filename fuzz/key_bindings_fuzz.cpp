// Key-binding files (the scripts "savebindings" writes): read with "exec",
// written again from the bindings made, and that file read once more.

#include "console/keys/bindings.h"
#include "console/language/scripts.h"
#include "console_fuzz.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::FreshMemoryFolder();
    FUZZ::PutFile("input.cfg", data, size);
    try {
        FUZZ::ExecScript("input.cfg");
        CONSOLE::WriteScriptFile("again.cfg", CONSOLE::BindingsScript("*"));
        CONSOLE::UnbindAll();
        FUZZ::ExecScript("again.cfg");
    } catch (const CORE::Exception&) {
        // refused: the console's own error
    }
    FUZZ::ResetConsole();
    return 0;
}
