#pragma once

// Readers of the object trees "CORPUS6" .. "CORPUS11" into XOBJECT nodes.
// Each object's render object is read from its entry beside the tree's entry
// (opened and read each time, announced to the host) or, in CORPUS11, taken
// inline; every object read ends with the host's EndRecord(0).

#include "xobject/reader_nodes.h"

// Opens the entry, announces it to the host and reads its render object
// (category "ROBJECT", the entry's class).
GCPTR<XROBJECT> ReadRenderObjectFile(const CORE::STRING& path);
GCPTR<XROBJECT> ReadRenderObject(const CORE::STRING& className, const GCPTR<VFS::ISTREAM>& stream);
