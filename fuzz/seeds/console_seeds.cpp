// Seeds of the console targets: the scripts "saveall" and "savebindings"
// write, after a few variables and bindings were made, and a script of
// the language's statement forms.

#include "console/keys/bindings.h"
#include "console/language/command_language.h"
#include "console/language/console_queue.h"
#include "console/language/scripts.h"
#include "console_fuzz.h"
#include "fuzz_engine.h"
#include "seeds.h"

namespace SEEDS {

namespace {

const char kBindings[] =
    "bind a \"echo game a\"; bind menu/ctrl+b \"echo y\"; bind menu$b1 z; bind \"map/SPACE\" \"x\"; "
    "bind shift+f1 \"help *\"";

const char kStatements[] =
    "// a comment\r\n"
    "var t_count 1; inc t_count; add t_count 5; dec t_count\r\n"
    "setvar t_text \"quoted \\\"text\\\"\"\r\n"
    "push t_count; pop t_count\r\n"
    "toggle t_flag; echo t_count; error \"no\"\r\n"
    "bind_dir menu\n"
    "unbindfolder menu; unbind a\r"
    "exec missing.cfg\r\n";

}  // namespace

void WriteConsoleSeeds() {
    FUZZ::FreshMemoryFolder();
    CONSOLE::Execute(kBindings, 1);
    CONSOLE::RunQueue();
    Save("key_bindings", "bindings.cfg", CONSOLE::BindingsScript("*").c_str());
    CONSOLE::Execute("var t_saved 5; saveall all.cfg", 1);
    CONSOLE::RunQueue();
    Save("console_script", "saveall.cfg", FileBytes("all.cfg"));
    Save("console_script", "statements.cfg", kStatements);
    FUZZ::ResetConsole();
}

}  // namespace SEEDS
