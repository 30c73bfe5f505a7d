#pragma once

// The menus' switches and the current pilot record between flights: the
// record's words copied into the switches the pages keep for the run when a
// mission starts, and the requested tags copied back when the flight menu
// ends.

namespace UI {

// With a current pilot record: the altimeter (140; the film's too when it is
// ground or sea level), airspeed (144), full-screen radar (192, the film's
// too), tags shown (184), target brackets (200, off where the arena refuses
// them), airfield highlighting (68), the requested tags (204) and the
// message lines' mode (148). Nothing without a record.
void TakeRecordSettings();

// The requested tags into the current record's 204 (nothing without one).
void KeepRequestedTags();

}  // namespace UI
