#pragma once

// Integer mission variables: a named value of the mission's table that
// stands for an integer field elsewhere, so that a mission assigning the name
// sets the field.

#include <cstdint>

namespace W3 {
class NAMED_VALUES;
}

// Adds "name" bound to target: 1 when added, 0 when the table already holds
// a value of that name (found without regard to case; the table is left as
// it was).
int AddIntVariable(W3::NAMED_VALUES& table, std::int32_t* target, const char* name);
