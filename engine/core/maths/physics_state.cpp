/*
 * Returns a used record to the value a new one starts with.
 */
#include "core/maths/physics_state.h"

void PHYSICS_STATE::Reset() {
    for (int i = 0; i < 6; ++i) values[i] = 0;
    values[6] = 1;
}
