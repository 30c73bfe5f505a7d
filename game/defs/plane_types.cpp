/*
 * Supplies the interface's virtual destructor out of line, in a single translation unit.
 */
#include "defs/plane_types.h"

PLANE_TYPES::~PLANE_TYPES() = default;
