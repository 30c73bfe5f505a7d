/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "dialogs/dialog_toolkit.h"

DIALOG_TOOLKIT::~DIALOG_TOOLKIT() = default;
