/*
 * Gives the plane-type interface's virtual destructor its single out-of-line definition.
 */
#include "planes/plane_types.h"

PLANE_TYPES::~PLANE_TYPES() = default;
