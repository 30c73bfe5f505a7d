/*
 * Holds the out-of-line definition of the ARMING_SELECTION interface's defaulted virtual
 * destructor.
 */
#include "mission/network/arming_selection.h"

ARMING_SELECTION::~ARMING_SELECTION() = default;
