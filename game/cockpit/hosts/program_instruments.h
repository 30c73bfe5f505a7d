#pragma once

// The on-screen instruments in the program: the five master gauges loaded
// from the models the data tool drew (the metric or British files by the
// units preference), copies placed in the loaded world's instrument scene
// for the slots the current pilot record chooses (its words at 160-176, 180
// and 188, changed as the slots change; words held for the run without a
// record), and the "instrument_slot" command:
// "<slot> <kind>" chooses a slot's gauge (-1 empties it), "<slot>" alone
// steps the slot through empty, altimeter .. horizon (the slot keys' work).
// The instruments are made with the first flying frame of the player's
// plane in a world and go with the player's cockpit.

namespace COCKPIT {
class ON_SCREEN_INSTRUMENTS;
}

namespace COCKPIT {

// The program's instruments, made for the current world when there are
// none yet and the player's plane flies; null otherwise.
COCKPIT::ON_SCREEN_INSTRUMENTS* ProgramInstruments();
// The program's instruments when they are made; never makes them.
const COCKPIT::ON_SCREEN_INSTRUMENTS* MadeProgramInstruments();
void DestroyProgramInstruments();
// The instrument scene over the frame while gauges are placed and shown.
void DrawProgramInstruments();

// The flight keys' slot commands 308 .. 312 step slots 0 .. 4; false for
// any other command.
bool RunInstrumentSlotCommand(int command);

void RegisterInstrumentCommands();
void UnregisterInstrumentCommands();

}  // namespace COCKPIT
