/*
 * Defines the destructor out of line; its body is the default one.
 */
#include "world/smoke_sources.h"

SMOKE_SOURCES::~SMOKE_SOURCES() = default;
