#pragma once

// The element factory: the element class of each record type of the
// physics data, made for the model that owns the tree. Only the model calls
// it (its own records and, through the owner interface, its elements'
// children), so the element base knows no concrete element.

#include <cstdint>

class PLN_ELEM;
class PLN_ELEM_OWNER;

// The element of a record's type (2 to 10), built by the caller; null for
// any other type.
PLN_ELEM* MakeRecordElement(std::int32_t type, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
