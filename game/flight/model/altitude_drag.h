#pragma once

// How drag grows with altitude on the arcade and intermediate levels: a
// piecewise linear factor chosen by the level, the engines' critical altitude
// and the plane class (propeller engines), or a fixed rule (jets).

namespace FLIGHT {

// level 0 arcade or 1 intermediate; planeClass 0 fighter .. 5 transport.
float PropellerAltitudeDragFactor(int level, float criticalAltitude, int planeClass, float altitude);
float JetAltitudeDragFactor(int level, float altitude);

}  // namespace FLIGHT
