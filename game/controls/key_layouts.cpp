/*
 * Gives the interface's virtual destructor its one out-of-line, defaulted definition.
 */
#include "controls/key_layouts.h"

KEY_LAYOUTS::~KEY_LAYOUTS() = default;
