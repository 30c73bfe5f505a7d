/*
 * Defines the interface's virtual destructor out of line, giving its implementations one
 * definition to link against.
 */
#include "mission/records/pilot_records.h"

PILOT_RECORDS::~PILOT_RECORDS() = default;
