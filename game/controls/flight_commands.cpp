/*
 * Defines the virtual destructor of the FLIGHT_COMMANDS interface, nothing more.
 */
#include "controls/flight_commands.h"

FLIGHT_COMMANDS::~FLIGHT_COMMANDS() = default;
