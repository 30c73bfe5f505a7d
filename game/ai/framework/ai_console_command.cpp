/*
 * Carries a console line to the named text commands: the registered wrapper hands its text to
 * RunAiConsoleLine, which checks permission, runs the command and prints the reply it left.
 */
#include "ai/framework/ai_console_command.h"

#include "ai/framework/ascii_commands.h"
#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"

namespace AI {

AI_COMMAND_HOST::~AI_COMMAND_HOST() = default;

namespace {

void AiCommand(const CORE::STRING& text) {
    RunAiConsoleLine(text.c_str());
}

}  // namespace

bool AiCommandsAllowed() {
    // Without a program around it (tools, the framework's own tests) there
    // is no network to refuse.
    AI_COMMAND_HOST* host = GAME::Installed<AI_COMMAND_HOST>();
    return host == nullptr || !host->Online() || host->AiHost();
}

void RunAiConsoleLine(const char* line) {
    if (!AiCommandsAllowed()) {
        // RunAsciiCommand, which normally empties the reply, is not reached here; without this
        // call ReplyText would still hold the previous command's answer.
        ClearReply();
        CONSOLE::Printf("ai: refused online (not the AI host)");
        return;
    }
    if (!RunAsciiCommand(line)) {
        CONSOLE::Printf("ai: no such command");
        return;
    }
    // A command may answer nothing, and then no empty line is printed. The reply goes through "%s"
    // because it may itself contain percent signs.
    if (ReplyText()[0] != 0)
        CONSOLE::Printf("%s", ReplyText());
}

void RegisterAiConsoleCommand() {
    UnregisterAiConsoleCommand();
    CONSOLE::RegisterVariable("ai", "runs a computer units' named command",
                              CONSOLE::CALL_WRAPPER1(&AiCommand));
}

void UnregisterAiConsoleCommand() {
    CONSOLE::UnregisterVariables("ai");
}

}  // namespace AI
