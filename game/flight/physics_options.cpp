/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "flight/physics_options.h"

PHYSICS_OPTIONS::~PHYSICS_OPTIONS() = default;
