#pragma once

// The profiling report: once per frame, after the frame object's step, the
// console's performance counters become milliseconds and shares of the frame
// and, while "timers" is on and the application is active and not
// minimised, lines on the info panel indented by the nesting of the timed
// stages. Running totals of the object-assignment stages and of the
// intersection-controller build grow every frame.

struct OBJECT_TOTALS {
    double intersectControllerBuild = 0;
    double dataAssignment = 0;        // DA
    double controllerAssignment = 0;  // CA
    double controllerRemoval = 0;     // CR
    double robjectRemoval = 0;        // RR
};
OBJECT_TOTALS& ObjectTotals();

// "objt_clear": zeroes DA, CA, CR and RR (not the intersection total).
void ClearObjectTotals();

void TimersReport();
