/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "controls/flight_setup.h"

FLIGHT_SETUP::~FLIGHT_SETUP() = default;
