#pragma once

// The console command "ai": passes its line to the named text command
// whose name begins it (ascii_commands.h) and prints the reply. Only the
// local console reaches it (it is no chat or network command); online it
// is refused unless this program is the AI host, as AI_COMMAND_HOST tells.

namespace AI {

// Whether the program plays online and whether it is the AI host; the shell
// installs it. Not installed: offline.
struct AI_COMMAND_HOST {
    static constexpr const char* kInterfaceName = "AI_COMMAND_HOST";
    static constexpr int kInterfaceVersion = 1;
    virtual ~AI_COMMAND_HOST();
    virtual bool Online() = 0;
    virtual bool AiHost() = 0;
};

// False online unless the AI host.
bool AiCommandsAllowed();
// Runs the line as a named command and prints the reply (or why nothing
// ran); the reply text stays readable afterwards.
void RunAiConsoleLine(const char* line);

void RegisterAiConsoleCommand();
void UnregisterAiConsoleCommand();

}  // namespace AI
