#pragma once

// Loading object files: LoadCorpus reads the object tree of a file once
// into a prototype (with the controllers of the file's intention placed on
// it), keeps it until the caches are freed (REGISTRY::FREEHASH_EVENT) and
// hands out copies.

#include "core/text/strings.h"

class OBJECT;

// A new copy of the prototype of (file, object entry, intention entry), its
// controllers attached. Callers pass OBJECT::RootName() and
// OBJECT::RootIntentionName(); the caller owns the copy (DeleteSceneObject).
// A missing intention entry is no error; every other failure propagates
// with nothing cached and the search folders restored.
OBJECT* LoadCorpus(const CORE::STRING& fileName, const CORE::STRING& objectEntry,
                   const CORE::STRING& intentionEntry);

// The shared prototype itself (built on first request); not to be changed.
OBJECT* GetCorpusPrototype(const CORE::STRING& fileName, const CORE::STRING& objectEntry,
                           const CORE::STRING& intentionEntry);
