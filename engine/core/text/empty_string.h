#pragma once

#include "core/text/strings.h"

// A static empty STRING, created on first use, for functions that answer a
// reference to a string they may not have.
const CORE::STRING& GetEmptyString();
