/*
 * Defines the interface's virtual destructor out of line, with default behaviour.
 */
#include "world/objects/smoke_sources.h"

SMOKE_SOURCES::~SMOKE_SOURCES() = default;
