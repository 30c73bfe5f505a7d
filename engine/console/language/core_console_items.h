#pragma once

// Console items over engine-core services, which the application registers
// among its own items at start-up and removes at shut-down:
//   stable_fps      int: the stable frame rate of the engine clock (0: real time)
//   algebra_levels  read-only: the maths acceleration levels of this processor,
//                   each "<number>: <name>"
//   algebra_level   int: the level in force; setting it selects a level
//                   (-1: the first listed)
//   algebra_detect  command: detects the levels again and selects the first

namespace CONSOLE {

void RegisterCoreConsoleItems();
void UnregisterCoreConsoleItems();

// The application's console start: RegisterEngineVariables, then the report
// line "con: initialized".
void StartConsole();

}  // namespace CONSOLE
