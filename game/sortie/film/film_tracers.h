#pragma once

// The tracers of a played film's shots, drawn over each played frame's
// world through the film's camera: the 3D pass from the shots' tracer model,
// then the flat streaks, as in flight. The counts of a frame go to the
// shots' list (the probe reads them), the film's sums to the debug log.

namespace SORTIE {

// The tracer model kept for the film's world (nothing while it is kept).
void KeepFilmTracerModel();
// Nothing while no film plays.
void DrawFilmTracers();
// "Film tracers drawn: <m> models, <s> streaks in <b> batches" when any
// was, and the sums start again.
void LogFilmTracers();

}  // namespace SORTIE
