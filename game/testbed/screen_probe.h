#pragma once

// The probe's screen line while a dialog is open: the dialog stack by name,
// top first, and the top dialog's focused control ("" none).

#include <string>

namespace TESTBED {

// "" while no dialog is open.
std::string ScreenLine(int frame);

}  // namespace TESTBED
