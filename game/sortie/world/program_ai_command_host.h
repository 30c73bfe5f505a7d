#pragma once

// The program's answer to the "ai" console command's gate
// (PROGRAM_AI_COMMAND_HOST: AI_COMMAND_HOST): online from the planes'
// world, the AI host from the start options; the command is refused online
// unless this program is the AI host.

#include "ai/framework/ai_console_command.h"
#include "prefs/start_options.h"
#include "sortie/flight/flight_planes.h"

namespace SORTIE {

class PROGRAM_AI_COMMAND_HOST : public AI::AI_COMMAND_HOST {
public:
    explicit PROGRAM_AI_COMMAND_HOST(PROGRAM_PLANE_WORLD& world) : world_(world) {}
    bool Online() override { return world_.Online(); }
    bool AiHost() override { return StartOptions().aiHost != 0; }

private:
    PROGRAM_PLANE_WORLD& world_;
};

}  // namespace SORTIE
