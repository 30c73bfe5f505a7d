#pragma once

// A plane type's cockpit files: the description its type record names,
// read and checked (a short or lying file, or a model name outside the
// data tree, is refused with a debug-log line), and the model the
// plane-detail setting chooses, which surrounds the eye and so is never
// culled by its bounds. The player's cockpit and the film's load them so.

class OBJECT;

namespace COCKPIT {
class CBN_DRAW_CNTRL;
struct COCKPIT_DESCR;
}  // namespace COCKPIT

namespace SORTIE {

// The model (the caller's) with the description read into descr; null,
// noted in the debug log, when the name is empty or a file is missing or
// refused.
OBJECT* LoadCockpitFiles(const char* descrName, COCKPIT::COCKPIT_DESCR& descr);

// The cockpit model's draw controller; null without a model or controller.
const COCKPIT::CBN_DRAW_CNTRL* CockpitController(OBJECT* model);

}  // namespace SORTIE
