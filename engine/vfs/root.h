#pragma once

#include "core/runtime/referenceable.h"

namespace VFS {

class ENUMERATOR;

// The start-up holder's counted pointer to the root folder: null before
// start-up level -666 wakes, empty until VFS::Initialize fills it.
GCPTR<ENUMERATOR>* RootHolder();

}  // namespace VFS
