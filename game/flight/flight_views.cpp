/*
 * Gives the interface's virtual destructor its default body, out of line.
 */
#include "flight/flight_views.h"

FLIGHT_VIEWS::~FLIGHT_VIEWS() = default;
