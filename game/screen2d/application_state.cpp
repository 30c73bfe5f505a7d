/*
 * Gives the interface's virtual destructor its single definition outside the header.
 */
#include "screen2d/application_state.h"

APPLICATION_STATE::~APPLICATION_STATE() = default;
