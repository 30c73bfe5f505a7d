/*
 * Defines the MISSION_RUNTIME interface's virtual destructor outside its header.
 */
#include "mission/core/mission_runtime.h"

MISSION_RUNTIME::~MISSION_RUNTIME() = default;
