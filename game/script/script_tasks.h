#pragma once

// What the scripts' task host functions ask of the computer units: the kind
// of a unit's top or active task, a task of a kind pushed against a target,
// and the unit its active task works on. Units go by their 32-bit handles
// (0 for none; a stale handle finds nothing). The computer units implement
// it and the program installs it; without it the task functions answer 0.

#include <cstdint>

struct SCRIPT_TASKS {
    static constexpr const char* kInterfaceName = "SCRIPT_TASKS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCRIPT_TASKS();

    // The kind of the unit's top task, or of its active task (the one under
    // its player-driven and movement tasks); 0 for none.
    virtual int TaskKind(std::uint32_t unit, bool active) = 0;
    // Pushes a task of the kind (1 to 4; 0 empties the stack) against the
    // target (0: none); answers the kind of the unit's top task after it.
    virtual int PushTask(std::uint32_t unit, int kind, std::uint32_t target) = 0;
    // The handle of the unit the active task works on; 0 for none.
    virtual std::uint32_t TaskTarget(std::uint32_t unit) = 0;
};
